/*
 * Builds a small set of books whose records are written by hand, so that report tests can compare
 * lines and totals with known figures. The builder functions clear a record and fill the fields
 * the reports need. The static lists hold the records in file order, and a test may also read them
 * directly. SetUp() writes the settings and the lists to the files and then loads everything
 * again, because the indexes are built on loading. A test that changes the files itself has to
 * call reload() before it runs a report.
 */
#pragma once
// One small agency for the client, supplier and invoice reports: clients,
// invoices, receipts, suppliers and payables, written to their files and
// loaded as the program loads them. Today is 15-03-24, the year ends
// 31-12-24.
//
// Clients (file order): 101 ACME CORP (agent 7), 102 BAKER JANE, 7 SMITH
// AGENT, 0 GONE CLIENT.
// Invoices (file order, which is also passenger-name order):
//   1004 BAKER JANE   FOD  05-03-24  300.00 owing, client 102
//   1005 BROWN TOM    USD  01-04-24  100.00 owing, client 102, agent 7
//   1001 JONES ROBERT USD  01-03-24  1000.00, 400.00 owing, due 15-02-24,
//                          departs 20-04-24, client 101, agent 7, lines
//   1002 JONES MARY   USD  10-03-24  500.00 owing, no due date, departs
//                          05-03-24, client 101, agent 7
//   1003 ZED ANNA     USD  31-03-24  200.00 paid ("X"), client 101
// Receipts, payables and suppliers: see Receipts(), Payables(), Suppliers().
#include <vector>

#include "store/dates.h"
#include "store/loading.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/texts.h"

namespace vezna::test {

// The record is cleared before it is filled, so the fields not passed in hold their cleared values
// and not whatever was in memory. The other builders do the same.
inline ClientRecord Client(int16_t number, const char* name, int16_t agent, double purchases, double balance)
{
    ClientRecord c;
    ClearClientRecord(c);
    c.ClientNumber = number;
    c.ClientName = name;
    c.AgentNumber = agent;
    c.TotalPurchases = purchases;
    c.Balance = balance;
    c.ClientClass = "C";
    return c;
}

// Nothing is derived here: the balance is not worked out from receipts, and the paid mark stays
// blank even when the balance is 0. A paid invoice needs its mark set by the caller, as for ZED
// ANNA.
inline InvoiceRecord Invoice(int32_t number, int16_t client, int16_t agent, const char* passenger, const char* date,
                             bool fod, double total, double balance)
{
    InvoiceRecord r;
    ClearInvoiceRecord(r);
    r.InvoiceNumber = number;
    r.ClientNumber = client;
    r.AgentNumber = agent;
    r.PassengerName = passenger;
    r.InvoiceDate = date;
    r.FodInvoice = fod ? "Y" : "N";
    r.InvoiceTotal = total;
    r.Balance = balance;
    r.PaidMark = " ";
    return r;
}

// The amount and its cash and credit parts are set separately and not compared, so the caller
// keeps them in step. The USD value of an FOD receipt is left cleared.
inline ReceiptRecord Receipt(int16_t client, int32_t invoice, const char* description, double amount,
                             const char* date, float cash, float credit, const char* fod)
{
    ReceiptRecord r;
    ClearReceiptRecord(r);
    r.ClientNumber = client;
    r.InvoiceNumber = invoice;
    r.Description = description;
    r.Amount = amount;
    r.ReceiptDate = date;
    r.CashPart = cash;
    r.CreditPart = credit;
    r.FodFlag = fod;
    return r;
}

// The flag is text and not a bool, so that a supplier with neither "Y" nor "N" can be made, as 204
// is.
inline SupplierRecord Supplier(int16_t number, const char* name, const char* cls, const char* fod, double purchases,
                               double balance, float rate)
{
    SupplierRecord s;
    ClearSupplierRecord(s);
    s.SupplierNumber = number;
    s.SupplierName = name;
    s.SupplierClass = cls;
    s.FodSupplier = fod;
    s.TotalPurchases = purchases;
    s.Balance = balance;
    s.CommissionRate = rate;
    return s;
}

// The last three arguments matter mostly for entries that carry a check, so ordinary payables
// leave them out and get check number 0 and a blank reference.
inline PaymentRecord Payable(int16_t supplier, int32_t invoice, double amount, double open, const char* status,
                             const char* fod, const char* date, const char* payee, const char* description = "TICKET",
                             int16_t check = 0, const char* reference = "")
{
    PaymentRecord p;
    ClearPaymentRecord(p);
    p.SupplierNumber = supplier;
    p.InvoiceNumber = invoice;
    p.Amount = amount;
    p.OpenBalance = open;
    p.Status = status;
    p.FodFlag = fod;
    p.EntryDate = date;
    p.PayeeName = payee;
    p.Description = description;
    p.CheckNumber = check;
    p.Reference = reference;
    return p;
}

struct ReportAgency : ::testing::Test {
    void SetUp() override
    {
        a.load();
        a.ds.Defaults.AgencyName = "SUNNY TRAVEL";
        a.ds.Defaults.YearEndKey = DateKey("31-12-24");
        // The settings have to be in the file before reload() closes and reads the files again.
        WriteDefaults(a.ds);
        // Only the fixture's own clients and suppliers.
        a.ds.file(RcvFile).truncate(0);
        a.ds.file(PybFile).truncate(0);
        for (const ClientRecord& c : Clients()) a.ds.file(RcvFile).add(c);
        for (const InvoiceRecord& r : Invoices()) a.ds.file(InvFile).add(r);
        for (const ReceiptRecord& r : Receipts()) a.ds.file(RcdFile).add(r);
        for (const SupplierRecord& s : Suppliers()) a.ds.file(PybFile).add(s);
        for (const PaymentRecord& p : Payables()) a.ds.file(PydFile).add(p);
        // Has to come last: the records above were added behind the back of the indexes built by
        // the first load.
        reload();
    }

    // The files read again, their indexes built, as at start.
    void reload()
    {
        a.ds.closeAll();
        a.load();
    }
    // For reports on a missing kind of record. One file is cut to nothing and the others keep
    // theirs, so invoices may then name clients that no longer exist. The reload keeps the indexes
    // from pointing at the records removed.
    void empty(int fileNumber)
    {
        a.ds.file(fileNumber).truncate(0);
        reload();
    }

    // The edges are in the amounts: 102 has purchases of a single cent, 7 has a credit balance of
    // 20, and the client numbered 0 carries 99 in both fields, so a total that counts it is
    // visibly off. Client 7 is also the agent named by 101 and by several invoices.
    static std::vector<ClientRecord> Clients()
    {
        return {Client(101, "ACME CORP", 7, 1500, 250), Client(102, "BAKER JANE", 0, 0.01, 0),
                Client(7, "SMITH AGENT", 0, 0, -20), Client(0, "GONE CLIENT", 0, 99, 99)};
    }

    // The dates sit on the edges reports select by: 31-03-24 and 01-04-24 fall on either side of a
    // month end, and ROBERT's due date lies before today while his departure lies after it. MARY
    // has no due date, so code that ages invoices meets a blank one.
    static std::vector<InvoiceRecord> Invoices()
    {
        InvoiceRecord baker = Invoice(1004, 102, 0, "BAKER JANE", "05-03-24", true, 300, 300);
        baker.DueDate = "05-03-24";
        InvoiceRecord brown = Invoice(1005, 102, 7, "BROWN TOM", "01-04-24", false, 100, 100);
        InvoiceRecord robert = Invoice(1001, 101, 7, "JONES ROBERT", "01-03-24", false, 1000, 400);
        robert.DueDate = "15-02-24";
        robert.DepartDate = "20-04-24";
        robert.TravelFrom = "TORONTO";
        robert.TravelTo = "LONDON";
        // Amounts are put both in the first array entry and in the separately named fields ending
        // in 4, which lie outside the arrays. A sum that reads just one of the two places comes
        // out short.
        robert.LinePassengers[0] = 2;
        robert.LineCommission[0] = 50;
        robert.LineCardAmount[0] = 100;
        robert.LineTax2[0] = 5;
        robert.LinePassengers4 = 1;
        robert.LineCommission4 = 10;
        robert.LineTax2_4 = 2.5f;
        robert.SalesTaxTotal = 30;
        InvoiceRecord mary = Invoice(1002, 101, 7, "JONES MARY", "10-03-24", false, 500, 500);
        mary.DepartDate = "05-03-24";
        mary.TravelFrom = "NEW YORK";
        mary.TravelTo = "MIAMI BEACH FLORIDA";
        InvoiceRecord zed = Invoice(1003, 101, 0, "ZED ANNA", "31-03-24", false, 200, 0);
        zed.DueDate = "31-03-24";
        zed.DepartDate = "31-03-24";
        zed.PaidMark = "X";
        return {baker, brown, robert, mary, zed};
    }

    // The receipts are not matched to the invoice balances: 1001 has 600 + 25 received but owes
    // 400 of 1000, and 1002 owes its full 500 despite a receipt of 150. Expected figures must come
    // from the file a report reads. Invoice 999 is not on file, and its receipt has a blank FOD
    // flag.
    static std::vector<ReceiptRecord> Receipts()
    {
        return {
            Receipt(101, 1001, "DEPOSIT", 600, "01-03-24", 600, 0, "N"),
            Receipt(102, 1004, "FOD DEPOSIT", 100, "10-03-24", 0, 100, "Y"),
            Receipt(101, 1002, "LATE PAYMENT", 150, "01-04-24", 150, 0, "N"),
            Receipt(101, 999, "OLD INVOICE", 50, "31-03-24", 50, 0, " "),
            Receipt(101, 1001, "SECOND", 25, "20-03-24", 0, 25, "N"),
            Receipt(101, 1003, "FINAL", 200, "31-03-24", 200, 0, "N"),
        };
    }

    // The file is in name order and not in number order, 203 standing before 202, so the two ways
    // of sorting can be told apart. Supplier 0 and the blank flag of 204 are the odd records a
    // report has to decide about.
    static std::vector<SupplierRecord> Suppliers()
    {
        return {Supplier(201, "AIR CANADA", "A", "N", 5000, 50, 0.09f), Supplier(203, "BUS LINES", "B", "N", 0, 60, 0),
                Supplier(202, "EURO TOURS", "T", "Y", 800, 100, 0.1f), Supplier(0, "NO NUMBER", "M", "N", 5, 5, 0),
                Supplier(204, "ODD FLAG", "M", " ", 10, 10, 0)};
    }

    // Covers the status codes N, Y, B, T, W and C. Invoice 1001 has payables from more than one
    // supplier and two from 201, one with nothing open and one with 50, so grouping and open
    // amounts can be checked. The two entries with status T carry checks 501 and 502: one has no
    // supplier and the other no invoice.
    static std::vector<PaymentRecord> Payables()
    {
        PaymentRecord p1 = Payable(201, 1001, 300, 0, "N", "N", "05-03-24", "AIR CANADA", "TICKET TO LONDON ON AC");
        p1.UnitCommission = 30;
        PaymentRecord p2 = Payable(201, 1001, 200, 50, "Y", "N", "12-03-24", "AIR CANADA", "TICKET CHANGE");
        p2.UnitCardAmount = 20;
        p2.TaxAmount = 4;
        PaymentRecord p8 = Payable(203, 1003, 60, 60, "B", "N", "31-03-24", "BUS LINES", "COACH");
        // Departs well before its entry date of 31-03-24, so selecting by departure and by entry
        // gives different answers.
        p8.DepartKey = DateKey("15-02-24");
        return {
            p1,
            p2,
            Payable(202, 1002, 100, 100, "Y", "Y", "15-03-24", "EURO TOURS", "TOUR"),
            Payable(202, 1002, 80, 80, "N", "Y", "20-03-24", "EURO TOURS", "TOUR EXTRA"),
            Payable(0, 1001, 40, 40, "T", "N", "25-03-24", "JONES ROBERT", "REFUND", 501, "REFUND"),
            Payable(201, 0, 450, 450, "T", "N", "28-03-24", "AIR CANADA", "PAYMENT", 502, "CHQ502"),
            Payable(201, 1003, 120, 0, "W", "N", "30-03-24", "AIR CANADA", "TICKET"),
            p8,
            Payable(203, 1001, 10, 0, "C", " ", "26-03-24", "BUS LINES", "TRANSFER", 77),
        };
    }

    Agency a;
};

} // namespace vezna::test
