#pragma once
// Saving the invoice on screen: the checks and questions, the invoice record
// filled from the screen, and its posting.
#include <array>
#include <cstdint>
#include <string>

#include "invoicing/posting.h"
#include "invoicing/workfile.h"

namespace vezna {

class DataSet;

// The six boxes of the passenger window; all empty when it was closed by Esc.
struct PassengerBoxes {
    std::string Name, Street, Street2, City, Zip, Phone;
};

// What the save reads from the invoice screen. The flags are read and set.
struct InvoiceScreen {
    bool NewMode = false;  // tag of New Inv
    bool EditMode = false; // tag of Edit Inv
    bool Saved = false;    // tag of Save: the invoice on screen has been saved
    int32_t PendingInvoiceNumber = 0; // reserved by New Inv
    int32_t EditRecordNo = 0;         // where Edit Inv read the invoice from

    std::string ClientText;  // Text1
    std::string AgentText;   // Text2
    std::string Phone;       // Combo6, the selected entry
    std::string InvoiceDate, DueDate, DepartDate, ReturnDate; // Text3..Text6
    std::array<std::string, 4> ExtraPassengers;                // Text7..Text10
    std::string TravelFrom, TravelTo;                          // Text11, Text12
    std::string AccountingDate; // Text26
    bool FodCurrency = false;   // Combo3 shows the FOD entry
    std::string PaymentMethod = "CHECK"; // Combo4
    std::string CashText;      // Text23
    std::string CheckText;     // Text28
    std::string AgentRateText; // Text29

    PassengerBoxes Passenger;
    std::string PassengerTag; // "NAM" when the name was edited through the menu

    DetailEntry Detail; // the detail shown

    std::string ApplicationTitle = "Vezna";
};

enum class SaveOutcome {
    Ended,        // refused or not confirmed; nothing was written
    AlreadySaved, // beeped; the window moves the focus to the passenger count
    Saved,        // written and posted (in browse mode: nothing to write)
    NotSaved,     // a read or write failed: nothing of the save was written; reported, work file kept
};

struct SaveResult {
    SaveOutcome Outcome = SaveOutcome::Ended;
    bool UnloadPassengerWindow = false; // its boxes were taken
    bool ShowRefund = false;            // RefundAmount is above 0: show the refund window
};

// The save button. On Saved the new and edit flags are emptied, the save flag
// is set, the cash box is emptied, the work file is gone and the data files
// have been opened afresh; ds.Invoice holds the invoice as stored.
SaveResult SaveInvoice(DataSet& ds, InvoiceWork& work, InvoiceScreen& screen);

// New Inv's number: the settings' next number, at least 1000, raised past
// every number already on file.
int32_t ProposeInvoiceNumber(DataSet& ds);

} // namespace vezna
