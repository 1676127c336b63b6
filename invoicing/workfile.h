#pragma once
// The work file "pyx": the pending detail lines of the invoice on screen, one
// payment record per detail, always four while it is open. It lives in the
// current folder under file number 12 and goes away when the invoice is saved
// or the screen cleared.
#include <cstdint>
#include <string>

#include "store/records.h"

namespace vezna {

class DataSet;

constexpr int WorkFileLines = 4;
constexpr const char* WorkFileName = "pyx";

// What the invoice screen keeps about its lines while it lives.
struct InvoiceWork {
    int16_t CurrentDetail = 0; // the detail shown, 1..4
    int16_t WorkLineCount = 0; // records in the work file; 0 when it is not open
    double NextTicketNumber = 0; // proposed for the next airline or rail line
    std::string PendingCard1, PendingCard2; // card numbers typed on details 1 and 2

    bool isOpen() const { return WorkLineCount > 0; }
};

// What the detail controls hold, as typed.
struct DetailEntry {
    std::string Passengers;  // Text14
    std::string BaseCost;    // Text15
    std::string Tax;         // Text16
    std::string Tax2;        // Text17
    std::string CardAmount;  // Text18
    std::string Commission;  // Text19: a rate up to 1, an amount per passenger above 1
    std::string BaseFare;    // Text20
    std::string StdFare;     // Text21
    std::string SalesTax;    // text22, "Y" or "N"
    std::string CardNumber;  // Text24
    std::string Ticket;      // Text25
    bool Conjunction = false; // Check1
};

// The header values a stored detail takes with it.
struct DetailContext {
    bool NewMode = false;
    std::string AccountingDate; // Text26; empty means today
    std::string PaymentMethod;  // Combo4: "CHECK", "CASH" or "CrCARD"
    std::string PassengerName;  // the passenger window's name, for a client of class "C" or "S"
};

// Opens "pyx" (creating it with four cleared lines when empty), shows detail 1:
// record 1 goes into the payment buffer. Throws FileError when it cannot.
void OpenWorkFile(DataSet& ds, InvoiceWork& work);
// Closes and deletes "pyx"; nothing about it can fail the caller.
void CloseWorkFile(DataSet& ds, InvoiceWork& work);

// Line n (1..4) of the open work file. Throw FileError.
PaymentRecord ReadWorkLine(DataSet& ds, int n);
void WriteWorkLine(DataSet& ds, int n, const PaymentRecord& line);

// The work-file record the shown detail becomes: the record stored for the
// detail so far, with the controls' values, the client, the invoice and the
// supplier in their buffers. Writes nothing.
PaymentRecord BuildPendingLine(DataSet& ds, const InvoiceWork& work, const DetailEntry& entry,
                               const DetailContext& context);

// Stores the shown detail: the pending line goes into the work file at the
// current detail (when the file is open), the card number of details 1 and 2
// is kept, and the ticket counter moves for an airline or rail ticket. The
// payment buffer is cleared afterwards. Returns the accounting date used
// (today when the box was empty), for the window to show. Throws FileError.
std::string StoreInvoiceDetail(DataSet& ds, InvoiceWork& work, const DetailEntry& entry,
                               const DetailContext& context);

// Ticket numbers. Only a ticket number made of digits alone moves the counter:
// to the number + 1, or + 2 for a conjunction ticket, which uses the next
// number too; the settings' LastTicketNumber takes it and the settings record
// is written at once. Returns true when the counter moved. Throws FileError.
bool AdvanceTicketNumber(DataSet& ds, InvoiceWork& work, const std::string& supplierClass, const std::string& ticket,
                         bool conjunction);
// The counter as it stands in the settings, read at start.
void LoadNextTicketNumber(DataSet& ds, InvoiceWork& work);
// The number as the ticket box shows it: digits only.
std::string TicketNumberText(double number);

// Edit Inv: the four work lines are built afresh from the stored invoice (a
// file left from an earlier run is overwritten), its card numbers become the
// pending ones, detail 1 is shown. Returns the
// number of lines in use: the last whose base cost, commission or base fare is
// not 0. Throws FileError.
int RebuildWorkLines(DataSet& ds, InvoiceWork& work, const InvoiceRecord& invoice);

// A line that carries a value the posting would book.
bool LineHasValues(const PaymentRecord& line);

} // namespace vezna
