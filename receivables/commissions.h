#pragma once
// What the agency owes a sales agent for a travel period in one currency:
// the agent's share of each invoice's supplier commission, the agent's
// shares of miscellaneous commission income, less deductions; the printed
// statement, and on a final run the marks that settle it and the payout
// with the agent's check and its ledger lines.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "store/records.h"

namespace vezna {

class DataSet;

// The agency's commission on an invoice and the agent's share of it.
struct InvoiceCommission {
    double agency = 0;
    double agent = 0;
};

// The class letter of each ticket line's supplier; 0 for a line without a
// supplier or whose supplier is not on file.
using LineClasses = std::array<char, 4>;

// The commission arithmetic: pure, the same for the list and the statement.
InvoiceCommission CommissionOf(const InvoiceRecord& invoice, float regularRate, float insuranceRate,
                               const LineClasses& classes);

// The supplier classes of an invoice's lines, looked up into a record of
// its own.
LineClasses SupplierClassesOf(DataSet& ds, const InvoiceRecord& invoice);

// What selects the agent's invoices.
struct StatementPeriod {
    std::string start;        // Text8
    std::string end;          // Text9
    bool fod = false;         // Combo3 shows "FOD"
    bool byDeparture = false; // Check1 "Dep. Date"
};

// A row of the window's invoice lists: the invoice's record and number
// beside the line shown (0 for the total line).
struct CommissionRow {
    int32_t recordNo = 0;
    int32_t invoiceNumber = 0;
    std::string line;
};

// getivc: every invoice of the agent's key in the period and currency with
// commission outstanding, in file order, then the total line. The agent's
// key is its record's agent number; an agent without one has no invoices.
std::vector<CommissionRow> OutstandingAgentInvoices(DataSet& ds, const ClientRecord& agent, const StatementPeriod& period);

// An invoice of the window's chosen list: its number and where the list
// found it in inv.dta (0 when not known).
struct ChosenInvoice {
    ChosenInvoice(int32_t number, int32_t recordNo = 0) : invoiceNumber(number), recordNo(recordNo) {}
    int32_t invoiceNumber;
    int32_t recordNo;
};

// The statement's fields as the print reads them.
struct StatementForm {
    int32_t agentRecordNo = 0;  // the agent chosen; 0 for none
    StatementPeriod period;
    std::string postingDate;    // Text1 "Acc't Date"
    std::vector<ChosenInvoice> chosen;  // List2, in order
    std::string vacation, agencyDeductions, miscDeductions;  // Text2, Text3, Text4
    std::string comment1, comment2;                          // Text5, Text6
    bool printCheck = true;     // Combo2 shows "Check"
    std::string checkNumber;    // Text7
    bool final = false;         // Combo1 shows "Final"
};

// The statement worked out before anything is printed.
struct Statement {
    ClientRecord agent{};
    struct Invoice {
        int32_t recordNo;
        InvoiceRecord record;
        InvoiceCommission commission;
    };
    struct Item {
        int32_t recordNo;
        PaymentRecord record;
    };
    std::vector<Invoice> invoices;
    std::vector<Item> items;
    double invoiceTotal = 0, agencyTotal = 0, agentTotal = 0;
    double itemCommission = 0, itemShare = 0;
    std::array<float, 3> deductions{};  // vacation split, agency, miscellaneous
    double deducted = 0;                // their sum
    double net = 0;                     // to the cent
};

Statement WorkOutStatement(DataSet& ds, const ClientRecord& agent, const StatementForm& form);

// The statement on the printer (60 lines a page, a new page at 54), not yet
// ended.
void LayOutStatement(DataSet& ds, Printer& prn, const Statement& s, const StatementForm& form);

// The agent's check (42 lines a page), ended.
void LayOutCommissionCheck(Printer& prn, const Statement& s, const StatementForm& form, int16_t checkNumber,
                           const std::string& date);

// The payout item appended to pyd.dta.
PaymentRecord CommissionPayout(const Statement& s, bool fod, const std::string& date, int16_t checkNumber);

enum class StatementOutcome {
    Refused,     // refused with its message; nothing printed or written
    NotPrinted,  // the statement (or the first check) was not delivered; nothing written
    Printed,     // a test run: printed, nothing written
    Settled,     // a final run: printed, marked, paid and posted
};

// Print: works the statement out, prints it and, on a final run, only once
// it is delivered prints the checks and writes every mark, the payout, the
// counter and the ledger lines in one change.
StatementOutcome PrintCommissionStatement(DataSet& ds, Printer& prn, const StatementForm& form);

} // namespace vezna
