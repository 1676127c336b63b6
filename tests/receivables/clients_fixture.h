/*
 * Builds a small agency on disk for a test and gives the means to change it and look at the
 * result. SetUp loads the agency, writes the settings and empties five record files; a test then
 * fills those it needs, runs the program and reads raw bytes at fixed offsets instead of going
 * through the record types, so a field written in the wrong place shows. For postings, ledgerCount
 * is taken before and handed to ledgerSince afterwards.
 */
#pragma once
// An agency for the receivables tests: the default chart, settings with an
// exchange rate of 1.25 and both check counters, and client, supplier,
// invoice and payables files filled from small fixtures. The files are read
// back as bytes.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/dates.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/lengths.h"

namespace vezna::test {

// Byte offsets in dfl.dta, counted from 0.
constexpr size_t DflJournal = 271, DflCheckFod = 304, DflCheckUsd = 306;

// One ledger line as acd.dta holds it.
struct Posted {
    int16_t account;
    double debit;
    double credit;
    // In the expected postings the first line carries the journal number and the lines after it 0.
    int16_t journal = 0;
    std::string reference = "";
    // Amounts may differ by less than 0.0005, which absorbs binary rounding but not a cent; the
    // other fields must match exactly.
    bool operator==(const Posted& o) const
    {
        auto near = [](double x, double y) { return std::abs(x - y) < 0.0005; };
        return account == o.account && near(debit, o.debit) && near(credit, o.credit) && journal == o.journal &&
               reference == o.reference;
    }
};
// GoogleTest prints a line through this when a comparison fails, for example {102 D 100 C 0 j41
// '1000'}.
inline std::ostream& operator<<(std::ostream& os, const Posted& p)
{
    return os << "{" << p.account << " D " << p.debit << " C " << p.credit << " j" << p.journal << " '" << p.reference
              << "'}";
}

inline ClientRecord MakeClient(int16_t code, const std::string& name, const char* cls = "I", double balance = 0,
                               float reg = 0, float ins = 0, int16_t agent = 0)
{
    ClientRecord c;
    // Clearing comes first, as it would wipe the values set below.
    ClearClientRecord(c);
    c.ClientNumber = code;
    c.ClientName = name;
    c.ClientClass = cls;
    c.Balance = balance;
    // Purchases equal the balance, so the client has paid nothing yet.
    c.TotalPurchases = balance;
    c.RegularRate = reg;
    c.InsuranceRate = ins;
    c.AgentNumber = agent;
    c.ClientStreet = "1 HIGH STREET";
    c.ClientCity = "SPRINGFIELD";
    c.ClientZip = "12345";
    return c;
}

inline SupplierRecord MakeSupplier(int16_t code, const std::string& name, const char* cls)
{
    SupplierRecord s;
    ClearSupplierRecord(s);
    s.SupplierNumber = code;
    s.SupplierName = name;
    s.SupplierClass = cls;
    s.FodSupplier = "N";
    return s;
}

inline InvoiceRecord MakeInvoice(int32_t number, int16_t client, double total, bool fod = false)
{
    InvoiceRecord r;
    ClearInvoiceRecord(r);
    r.InvoiceNumber = number;
    r.ClientNumber = client;
    r.InvoiceDate = "10-02-24";
    r.DepartDate = "20-02-24";
    r.InvoiceTotal = total;
    // The invoice starts wholly unpaid.
    r.Balance = total;
    r.FodInvoice = fod ? "Y" : "N";
    r.CommissionFlag = "N";
    r.PassengerName = "JONES MARY";
    return r;
}

struct ClientsAgency : ::testing::Test {
    void SetUp() override
    {
        a.load();
        DefaultsRecord& d = a.ds.Defaults;
        d.AgencyName = "SUNNY TRAVEL";
        d.YearEndKey = DateKey("31-12-24");
        // The next posting takes number 41.
        d.JournalNumber = 40;
        // 1.25 is exact in binary, so 100 FOD is 125 USD without rounding.
        d.FodExchangeRate = 1.25f;
        d.CheckNumberUSD = 500;
        d.CheckNumberFOD = 700;
        WriteDefaults(a.ds);
        fill(RcvFile, std::vector<ClientRecord>{});
        fill(PybFile, std::vector<SupplierRecord>{});
        fill(RcdFile, std::vector<ReceiptRecord>{});
        fill(PydFile, std::vector<PaymentRecord>{});
        fill(InvFile, std::vector<InvoiceRecord>{});
    }

    void reload()
    {
        a.ds.closeAll();
        LoadDataFiles(a.ds);
    }
    template <class R>
    void fill(int file, const std::vector<R>& records)
    {
        RecordFile& f = a.ds.file(file);
        f.truncate(0);
        // Record numbers start at 1, so the first element is read back with client(1) or
        // invoice(1).
        int32_t n = 1;
        for (const R& r : records) f.put(n++, r);
        reload();
    }
    void setRate(float rate)
    {
        a.ds.Defaults.FodExchangeRate = rate;
        WriteDefaults(a.ds);
    }

    // Comparing two of these maps shows that nothing was written between them; dfl.dta is among
    // the files, so a journal number used up in vain shows too.
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> f;
        for (const char* n : {"rcv.dta", "rcd.dta", "inv.dta", "pyd.dta", "acc.dta", "acd.dta", "dfl.dta"})
            f[n] = a.bytes(n);
        return f;
    }
    size_t ledgerCount() const { return a.bytes("acd.dta").size() / AcdLen; }
    // The ledger lines written after the first `from` lines.
    std::vector<Posted> ledgerSince(size_t from) const
    {
        const std::string acd = a.bytes("acd.dta");
        std::vector<Posted> out;
        for (size_t n = from + 1; n <= acd.size() / AcdLen; ++n) {
            const std::string r = RecordAt(acd, AcdLen, n);
            if (IntegerAt(r, 8) == 0) continue;  // the placeholder of a new ledger file
            std::string ref = TextAt(r, 10, 10);
            while (!ref.empty() && ref.back() == ' ') ref.pop_back();
            out.push_back({IntegerAt(r, 8), DoubleAt(r, 56), DoubleAt(r, 64), IntegerAt(r, 77), ref});
        }
        return out;
    }
    std::string ledgerLine(size_t n) const { return RecordAt(a.bytes("acd.dta"), AcdLen, n); }
    std::string client(size_t n) const { return RecordAt(a.bytes("rcv.dta"), RcvLen, n); }
    std::string invoice(size_t n) const { return RecordAt(a.bytes("inv.dta"), InvLen, n); }
    std::string payment(size_t n) const { return RecordAt(a.bytes("pyd.dta"), PydLen, n); }
    size_t payments() const { return a.bytes("pyd.dta").size() / PydLen; }
    // Reads the file and not a.ds.Defaults, so a number raised in memory alone does not show.
    int16_t journalOnFile() const { return IntegerAt(a.bytes("dfl.dta"), DflJournal); }

    Agency a;
};

} // namespace vezna::test
