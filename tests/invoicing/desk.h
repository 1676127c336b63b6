/*
 * Enters, edits and saves invoices without any window and reads the results back from the data
 * files as raw bytes. A Desk holds the agency, the work file and the screen values. A test begins
 * with newInvoice or editInvoice, types details and stores each one before moving to the next,
 * fills in the payment and calls save; saveNew runs that whole path for a new invoice. The record
 * lookups share the buffers of the data set, so each step works on the client, supplier and
 * invoice that the step before left there. The offsets pick single fields out of the bytes, and
 * the Expect functions compare ledger lines.
 */
#pragma once
// An agency at the invoice screen: clients and suppliers of every kind, the
// settings of the worked examples, and the steps the main window takes to
// enter, edit and save an invoice.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "invoicing/saving.h"
#include "invoicing/workfile.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/lengths.h"

namespace vezna::test {

// Offsets in the record layouts.
namespace inv {
// Counted from 0. The Line fields hold details 1 to 3 side by side: suppliers are 2 bytes apart,
// so detail 2 is at 215 + 2 = 217, and base costs 4 apart, so detail 3 is at 227 + 8 = 235. Detail
// 4 has fields of its own, from Supplier4 on.
constexpr size_t Number = 1, Client = 5, InvoiceDate = 7, DueDate = 15, DepartDate = 23, ReturnDate = 31, Agent = 39,
                 From = 41, To = 61, Phone = 81, CashPaid = 93, Balance = 101, AmountPaid = 109, Reserved117 = 117,
                 Total = 119, PaidMark = 127, ClassAtSave = 128, CommissionFlag = 129, Fod = 130, Extra = 134,
                 Reserved214 = 214, LineSupplier = 215, LinePassengers = 221, LineBaseCost = 227, LineCommission = 239,
                 LineBaseFare = 251, LineStdFare = 263, LineTax = 275, LineTicket = 287, LineSalesTax = 317,
                 LineCard = 320, LineConj = 332, Origin = 344, AgentRate = 352, LineTax2 = 362, SalesTaxTotal = 374,
                 Name = 390, PayMethod = 422, Card = 426, AgentCommission = 466, Supplier4 = 474, Passengers4 = 476,
                 BaseCost4 = 478, Commission4 = 482, BaseFare4 = 486, Street2 = 531, Street = 556, City = 581,
                 Zip = 606, SaveMode = 619;
}
namespace pyd {
// Widths differ between fields that look alike: UnitTax has 8 bytes up to UnitBaseCost, but
// UnitCard and UnitTax2 have only 4 before the next field. Read each with the function for its
// width, or the bytes of its neighbour come in.
constexpr size_t EntryDate = 0, Reference = 8, Amount = 18, Description = 26, Conj = 48, Supplier = 58,
                 PayMethod = 61, Payee = 62, FodAmount = 94, Invoice = 102, TaxAmount = 106, FodFlag = 110,
                 DepartKey = 111, Check = 119, Status = 121, UnitTax = 124, UnitBaseCost = 132, UnitCommission = 140,
                 Open = 148, UnitCard = 156, SalesTax = 160, UnitBaseFare = 168, UnitStdFare = 176, Client = 184,
                 UnitTax2 = 186, Passengers = 190, Reserved192 = 192, ItemClass = 195, PaidFlag = 196,
                 AgentShare = 197;
}
namespace rcd {
// Amount has 8 bytes before Date, while Credit has only 4 before FodFlag.
constexpr size_t Client = 0, Invoice = 2, Description = 6, Check = 31, Amount = 35, Date = 43, Tax = 51, Class = 55,
                 Credit = 56, FodFlag = 60, Cash = 63, FodAmount = 67;
}
namespace rcv {
// Purchases, Payments and Balance follow each other 8 bytes apart, here and in the pyb record
// below, though they start at different places.
constexpr size_t Name = 0, Number = 142, Purchases = 146, Payments = 154, Balance = 162, Class = 178, Future = 179,
                 Purge = 187;
}
namespace pyb {
constexpr size_t Name = 0, Number = 130, Purchases = 132, Payments = 140, Balance = 148, Future = 172;
}
namespace acd {
// These are the places from which ledgerFrom fills a Posted.
constexpr size_t Date = 0, Account = 8, Reference = 10, Check = 20, Description = 24, Debit = 56, Credit = 64,
                 BankFlag = 74, Journal = 77;
}
namespace acc {
constexpr size_t Number = 0, DebitTotal = 22, CreditTotal = 30, Balance = 63, FutureTotal = 200;
}
namespace dfl {
constexpr size_t Journal = 271, NextInvoice = 273, LastTicket = 316;
}

// One ledger line as acd.dta holds it.
struct Posted {
    int16_t account;
    double debit;
    double credit;
    int16_t journal;
    int32_t check;
    std::string bankFlag;
    std::string date;
    std::string reference;
};

// A ledger line a test expects: account and amount, debit when positive.
struct Expected {
    int16_t account;
    // Both sides are compared, so the side that is not posted is given as 0.
    double debit;
    double credit;
};

// A detail line as typed into the screen.
struct TestLine {
    int16_t supplier = 0;
    int passengers = 1;
    double cost = 0;
    double fare = 0;
    double tax = 0;
    double tax2 = 0;
    double card = 0;
    std::string commission; // as typed: ".1", "45", "1"
    std::string salesTax = "N";
    std::string ticket;
    bool conjunction = false;
};

inline std::string AmountText(double v)
{
    // Zero becomes an empty text, as in a box left blank; other amounts get two decimals, so 12.5
    // gives 12.50.
    if (v == 0) return "";
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", v);
    return t;
}

inline DetailEntry Entry(const TestLine& l)
{
    DetailEntry e;
    // No passengers leaves the box empty instead of showing a 0.
    e.Passengers = l.passengers ? std::to_string(l.passengers) : "";
    e.BaseCost = AmountText(l.cost);
    e.Tax = AmountText(l.tax);
    e.Tax2 = AmountText(l.tax2);
    e.CardAmount = AmountText(l.card);
    e.Commission = l.commission;
    e.BaseFare = AmountText(l.fare);
    // A TestLine has a single fare, which fills both fare boxes.
    e.StdFare = AmountText(l.fare);
    e.SalesTax = l.salesTax;
    e.Ticket = l.ticket;
    e.Conjunction = l.conjunction;
    return e;
}

// What the screen shows for a stored line (unit values, the commission as an
// amount or a rate as the detail shows it).
inline DetailEntry EntryFromLine(const PaymentRecord& r)
{
    DetailEntry e;
    e.Passengers = r.Passengers ? std::to_string(r.Passengers) : "";
    e.BaseCost = AmountText(r.UnitBaseCost);
    e.Tax = AmountText(r.UnitTax);
    e.Tax2 = AmountText(r.UnitTax2);
    e.CardAmount = AmountText(r.UnitCardAmount);
    e.BaseFare = AmountText(r.UnitBaseFare);
    e.StdFare = AmountText(r.UnitStdFare);
    const double c = r.UnitCommission;
    char t[32];
    // Above 1 it is an amount, so 45 gives 45.00. Between 0 and 1 it is a rate, cut to four
    // significant digits so that a stored 0.1 reads 0.1 without the tail of its binary form. Zero
    // or less gives an empty text.
    if (c > 1) std::snprintf(t, sizeof t, "%.2f", c);
    else if (c > 0) std::snprintf(t, sizeof t, "%.4g", c);
    else t[0] = 0;
    e.Commission = c == 1 ? "1" : t;
    e.SalesTax = r.SalesTaxFlag.trimmed();
    e.Ticket = r.Reference.trimmed();
    e.Conjunction = r.ConjMark.trimmed() == "CONJ";
    return e;
}

// One invoice at a time is in hand: work and screen are reused, and newInvoice and editInvoice
// reset them. The files keep everything saved so far, so one Desk can save several invoices and
// then edit an earlier one.
struct Desk {
    Agency a; // today 15-03-24, year-end 28-02-25
    InvoiceWork work;
    InvoiceScreen screen;

    Desk()
    {
        a.load();
        DataSet& ds = a.ds;
        ds.Defaults.SalesTaxRate = 0.07f;
        ds.Defaults.FodExchangeRate = 1.25f;
        WriteDefaults(ds);
        addClient(300, "JONES MARY", "I");
        addClient(301, "ACME CORP", "C");
        // The one client of class S, with a regular and an insurance rate; chooseClient also
        // enters such a client as the agent.
        addClient(302, "SUE AGENT", "S", 0.5f, 0.25f);
        addSupplier(200, "SKYWAYS AIRLINE", "A", "N");
        addSupplier(201, "GRAND HOTEL", "H", "N");
        addSupplier(202, "EUROTOURS", "T", "Y");
        addSupplier(203, "SAFE INSURANCE", "I", "N");
        addSupplier(204, "SUNNY TOURS", "T", "N");
        addSupplier(205, "EURORAIL", "R", "Y");
        addSupplier(210, "CITY BUS", "B", "N");
        addSupplier(211, "OCEAN CRUISES", "C", "N");
        addSupplier(212, "ODDS AND ENDS", "M", "N");
        addSupplier(213, "OTHER THINGS", "O", "N");
        addSupplier(214, "OFFICE SUPPLY", "E", "N");
        // Loaded again now that the clients and suppliers are on file, so that a test starts from
        // the files as they stand.
        a.load();
    }

    DataSet& ds() { return a.ds; }

    void addClient(int16_t number, const char* name, const char* cls, float regular = 0, float insurance = 0)
    {
        ClientRecord c;
        ClearClientRecord(c);
        c.ClientNumber = number;
        c.ClientName = name;
        c.ClientClass = cls;
        c.ClientStreet = "12 ELM STREET";
        c.ClientStreet2 = "SUITE 5";
        c.ClientCity = "SPRINGFIELD";
        c.ClientZip = "01234";
        c.Phone1 = "555-0100";
        c.Phone2 = "555-0199";
        c.RegularRate = regular;
        c.InsuranceRate = insurance;
        a.ds.file(RcvFile).add(c);
    }
    void addSupplier(int16_t number, const char* name, const char* cls, const char* fod)
    {
        SupplierRecord s;
        ClearSupplierRecord(s);
        s.SupplierNumber = number;
        s.SupplierName = name;
        s.SupplierClass = cls;
        s.FodSupplier = fod;
        s.SalesTaxApplies = "NO ";
        a.ds.file(PybFile).add(s);
    }

    // New Inv with the client chosen.
    void newInvoice(int16_t client, bool fod = false)
    {
        // The work file of the invoice before may still be open, and must be closed before the
        // screen is reset and a new one opened.
        CloseWorkFile(ds(), work);
        screen = InvoiceScreen{};
        screen.NewMode = true;
        // Proposed before anything is entered; saveNew returns this number for finding the invoice
        // later.
        screen.PendingInvoiceNumber = ProposeInvoiceNumber(ds());
        ClearInvoiceRecord(ds().Invoice);
        OpenWorkFile(ds(), work);
        // Comes after the screen is reset, since it writes the client and agent texts into it.
        chooseClient(client);
        screen.AccountingDate = "15-03-24";
        screen.FodCurrency = fod;
    }
    void chooseClient(int16_t client)
    {
        screen.ClientText = std::to_string(client);
        EXPECT_TRUE(FindClient(ds(), client, ds().Client)) << client;
        // Tests the buffer that FindClient has just filled. Client 302 thus gets 302 as agent too,
        // while for client 300 the agent text is left alone.
        if (ds().Client.ClientClass == "S") screen.AgentText = std::to_string(client);
    }

    // Edit Inv on a stored invoice: the screen shows it and detail 1.
    void editInvoice(int32_t number)
    {
        CloseWorkFile(ds(), work);
        int32_t recordNo = 0;
        // A failed ASSERT leaves only this function, so the calling test goes on with its next
        // statement.
        ASSERT_TRUE(FindInvoice(ds(), number, ds().Invoice, &recordNo)) << number;
        const InvoiceRecord& r = ds().Invoice;
        screen = InvoiceScreen{};
        screen.EditMode = true;
        // The place of the stored record goes along with the edit mode, so that the save is told
        // which record is being edited.
        screen.EditRecordNo = recordNo;
        screen.ClientText = std::to_string(r.ClientNumber);
        EXPECT_TRUE(FindClient(ds(), r.ClientNumber, ds().Client));
        // Agent 0 means none and shows as an empty box.
        screen.AgentText = r.AgentNumber ? std::to_string(r.AgentNumber) : "";
        screen.InvoiceDate = r.InvoiceDate.str();
        screen.DueDate = r.DueDate.str();
        screen.DepartDate = r.DepartDate.str();
        screen.ReturnDate = r.ReturnDate.str();
        screen.TravelFrom = r.TravelFrom.trimmed();
        screen.TravelTo = r.TravelTo.trimmed();
        screen.Phone = " " + r.ClientPhone.str();
        screen.CashText = AmountText(r.CashPaid);
        screen.AgentRateText = r.AgentCommRate.trimmed();
        screen.FodCurrency = r.FodInvoice == "Y";
        screen.AccountingDate = "15-03-24";
        OpenWorkFile(ds(), work);
        // Needs the open work file and the invoice read above. The detail to show is then taken
        // from the Payment buffer, so nothing may touch that buffer before the next two lines have
        // used it.
        RebuildWorkLines(ds(), work, r);
        screen.Detail = EntryFromLine(ds().Payment);
        pickSupplier(ds().Payment.SupplierNumber);
    }

    void pickSupplier(int16_t supplier)
    {
        if (supplier > 0) EXPECT_TRUE(FindSupplier(ds(), supplier, ds().Supplier)) << supplier;
        else ClearSupplierRecord(ds().Supplier);
    }
    DetailContext context() const
    {
        // Taken from the screen at each call. In saveNew the earlier details are stored before pay
        // runs, so they are stored with the payment method the screen began with.
        return DetailContext{screen.NewMode, screen.AccountingDate, screen.PaymentMethod, screen.Passenger.Name};
    }
    // Shows detail n with these values typed in.
    void typeDetail(int n, const TestLine& l)
    {
        // Details count from 1. This number goes to the store step with the work file, so it must
        // be set before storeShown.
        work.CurrentDetail = static_cast<int16_t>(n);
        pickSupplier(l.supplier);
        screen.Detail = Entry(l);
    }
    // Moves on from the shown detail, storing it.
    void storeShown() { StoreInvoiceDetail(ds(), work, screen.Detail, context()); }
    // Types the lines into details 1.. in turn; the last stays shown.
    void enterLines(const std::vector<TestLine>& lines)
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            typeDetail(static_cast<int>(i + 1), lines[i]);
            // With three lines, details 1 and 2 are stored and 3 stays in screen.Detail, which
            // save hands over with the screen. An empty list stores nothing.
            if (i + 1 < lines.size()) storeShown();
        }
    }
    void pay(double cash, const char* method = "CHECK", const char* check = "")
    {
        // Cash of 0 leaves the cash box empty.
        screen.CashText = AmountText(cash);
        screen.PaymentMethod = method;
        screen.CheckText = check;
    }

    SaveResult save()
    {
        // The question is announced before the call because it comes up during the save, and only
        // when a work file is open.
        if (work.isOpen()) a.messages.expect("Save Current Invoice?", Buttons::OKCancel, Icon::Question, "Attention!");
        return SaveInvoice(ds(), work, screen);
    }
    // Enters and saves a new invoice; returns its number.
    int32_t saveNew(int16_t client, const std::vector<TestLine>& lines, double cash = 0, bool fod = false,
                    const char* method = "CHECK", const char* check = "")
    {
        newInvoice(client, fod);
        enterLines(lines);
        pay(cash, method, check);
        // Noted before the save, so that the caller gets the number under which this invoice was
        // entered.
        const int32_t number = screen.PendingInvoiceNumber;
        // Compared as ints, so that a failure prints plain numbers.
        EXPECT_EQ(static_cast<int>(save().Outcome), static_cast<int>(SaveOutcome::Saved));
        return number;
    }

    // ---- reading the files back ----
    std::string bytes(const std::string& name) const { return a.bytes(name); }
    // Whole records only: the division drops an unfinished one at the end. As records count from
    // 1, this is also the number of the last.
    size_t records(const std::string& name, size_t length) const { return bytes(name).size() / length; }
    std::string record(const std::string& name, size_t length, size_t n) const
    {
        return RecordAt(bytes(name), length, n);
    }
    std::string lastRecord(const std::string& name, size_t length) const
    {
        // The file must hold at least one record, since an empty one would ask for record 0.
        return record(name, length, records(name, length));
    }
    std::string invoiceRecord(int32_t number)
    {
        int32_t recordNo = 0;
        // A record of its own receives the lookup, so the invoice in the data set's buffer stays
        // as the test left it. What is returned comes from the file, not from this record.
        InvoiceRecord r;
        EXPECT_TRUE(FindInvoice(ds(), number, r, &recordNo)) << number;
        return record("inv.dta", InvLen, static_cast<size_t>(recordNo));
    }
    std::string clientRecord(int16_t number)
    {
        int32_t recordNo = 0;
        ClientRecord r;
        EXPECT_TRUE(FindClient(ds(), number, r, &recordNo)) << number;
        return record("rcv.dta", RcvLen, static_cast<size_t>(recordNo));
    }
    std::string supplierRecord(int16_t number)
    {
        int32_t recordNo = 0;
        SupplierRecord r;
        EXPECT_TRUE(FindSupplier(ds(), number, r, &recordNo)) << number;
        return record("pyb.dta", PybLen, static_cast<size_t>(recordNo));
    }
    std::string accountRecord(int16_t number)
    {
        int32_t recordNo = 0;
        EXPECT_TRUE(FindAccount(ds(), number, &recordNo)) << number;
        return record("acc.dta", AccLen, static_cast<size_t>(recordNo));
    }

    // Take this before a save and give it to ledgerFrom afterwards to get just the new lines. It
    // counts a placeholder record too, which ledgerFrom leaves out.
    size_t ledgerCount() const { return records("acd.dta", AcdLen); }
    // The ledger lines after the first `from`.
    std::vector<Posted> ledgerFrom(size_t from) const
    {
        std::vector<Posted> out;
        const std::string all = bytes("acd.dta");
        // Records count from 1, so with from = 3 the first one read is record 4. If nothing was
        // added the result is empty.
        for (size_t n = from + 1; n <= all.size() / AcdLen; ++n) {
            const std::string l = RecordAt(all, AcdLen, n);
            if (IntegerAt(l, acd::Account) == 0) continue; // the placeholder of an empty file
            out.push_back({IntegerAt(l, acd::Account), DoubleAt(l, acd::Debit), DoubleAt(l, acd::Credit),
                           IntegerAt(l, acd::Journal), LongAt(l, acd::Check), TextAt(l, acd::BankFlag, 1),
                           TextAt(l, acd::Date, 8), TextAt(l, acd::Reference, 10)});
        }
        return out;
    }

    // Every file of the agency folder, for comparing before and after.
    std::map<std::string, std::string> snapshot() const
    {
        // Whole contents by file name, so comparing two snapshots shows a file added, removed or
        // changed in a single byte.
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(a.dir.path()))
            files[e.path().filename().string()] = bytes(e.path().filename().string());
        return files;
    }
};

inline void ExpectLedger(const std::vector<Posted>& got, const std::vector<Expected>& want)
{
    // Stops here when the counts differ, so the loop cannot read past the end of got. The order of
    // the lines counts as well.
    ASSERT_EQ(got.size(), want.size()) << "ledger lines";
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].account, want[i].account) << "line " << i;
        // Half a cent of tolerance lets through the rounding of binary fractions, but not a
        // difference of one cent.
        EXPECT_NEAR(got[i].debit, want[i].debit, 0.005) << "debit of line " << i << " (" << got[i].account << ")";
        EXPECT_NEAR(got[i].credit, want[i].credit, 0.005) << "credit of line " << i << " (" << got[i].account << ")";
    }
}

inline void ExpectBalanced(const std::vector<Posted>& lines)
{
    double debits = 0, credits = 0;
    for (const Posted& p : lines) {
        debits += p.debit;
        credits += p.credit;
    }
    // Only the sums are compared: a debit of 850 balances credits of 500 and 350, whatever their
    // accounts.
    EXPECT_NEAR(debits, credits, 0.005) << "debits against credits";
}

// The text must not be longer than width: the difference is unsigned and would wrap round to a
// huge count.
inline std::string Padded(const std::string& s, size_t width) { return s + std::string(width - s.size(), ' '); }

} // namespace vezna::test
