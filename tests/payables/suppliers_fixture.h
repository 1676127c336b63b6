/*
 * Gives each payables test a freshly loaded agency in a known state and reads results back from
 * the data files. SetUp loads the agency, writes the settings, seeds the ledger and adds the
 * suppliers; a test then runs payables code on a.ds and checks what reached the files. The reading
 * helpers cut one fixed-length record out of a file, counting records from 1, and the offset
 * constants locate the fields inside it. Print output lands in tray, where printedPage picks it
 * up.
 */
#pragma once
// An agency for the payables tests: the default chart, the two sample
// suppliers and four more, settings with a year-end, an exchange rate and
// both check counters, a paper tray, and the data files read back as bytes.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payables/suppliers.h"
#include "platform/printer.h"
#include "store/dates.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/lengths.h"
#include "tests/support/pagereader.h"
#include "tests/support/texts.h"

namespace vezna::test {

// Offsets in the record layouts.
namespace pyb {
// Offsets count bytes from 0. Most fields end where the next one starts: Street at 32 is 25 bytes
// long and City follows at 57. Between Purge at 190 and Rate at 207 lie bytes that no constant
// names.
constexpr size_t Name = 0, Street = 32, City = 57, Zip = 82, Phones = 93, Street2 = 105, Number = 130,
                 Purchases = 132, Payments = 140, Balance = 148, Class = 156, Fod = 157, Phone2 = 158,
                 Reserved170 = 170, Future = 172, Misc = 180, Purge = 190, Rate = 207, SalesTax = 211;
}
namespace pyd {
constexpr size_t Date = 0, Reference = 8, Amount = 18, Description = 26, Supplier = 58, Cleared = 60, Payee = 62,
                 FodAmount = 94, Invoice = 102, Tax = 106, FodFlag = 110, DepartKey = 111, Check = 119,
                 Status = 121, OtherMark = 122, BaseCost = 132, Open = 148, Part = 161, ItemClass = 195, Paid = 196;
}
namespace acd {
constexpr size_t Date = 0, Account = 8, Reference = 10, Check = 20, Description = 24, Debit = 56, Credit = 64,
                 BankFlag = 74, Remitted = 75, Journal = 77;
}
namespace acc {
constexpr size_t Balance = 63;
}
namespace dfl {
constexpr size_t Journal = 271, CheckFod = 304, CheckUsd = 306;
}
namespace prd {
constexpr size_t Date = 0, Withholding = 40, Medicare = 48, SocSec = 56, Employee = 72, Remit = 123;
}

// A ledger line as the tests compare it.
struct Line {
    int16_t account;
    double debit;
    double credit;
    int16_t journal;
    // Amounts are compared exactly, so an expected double has to be the very value stored; 0.1 +
    // 0.2 would not match 0.3.
    bool operator==(const Line&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Line& l)
{
    return o << "{" << l.account << " D " << l.debit << " C " << l.credit << " J " << l.journal << "}";
}

struct PayablesAgency : ::testing::Test {
    void SetUp() override
    {
        a.load();
        DefaultsRecord& d = a.ds.Defaults;
        d.AgencyName = "SUNNY TRAVEL";
        d.EinNumber = "12-3456789";
        d.YearEndKey = DateKey("31-12-24");
        d.JournalNumber = 40;
        // The two counters start 200 apart, so a check number tells which of them it came from.
        d.CheckNumberUSD = 500;
        d.CheckNumberFOD = 700;
        d.FodExchangeRate = 1.25f;
        WriteDefaults(a.ds);
        // The ledger as any first posting leaves it: its placeholder record 1.
        AccountDetailRecord placeholder;
        ClearAccountDetailRecord(placeholder);
        // Put only into an empty ledger, so that loaded lines are not overwritten. With just the
        // placeholder, lineCount() is 1 and the first line a test posts is record 2.
        if (a.ds.file(AcdFile).count() == 0) a.ds.file(AcdFile).put(1, placeholder);
        addSupplier(102, "BLUE HOTELS", " HOTEL    ", false, "12 HARBOUR ROAD", "SEASIDE");
        addSupplier(103, "EURO TOURS", " TOUR CO  ", true, "1 RUE DE LA PAIX", "PARIS");
        addSupplier(104, "OFFICE SUPPLY", " EXPENSES ", false, "9 MILL LANE", "SAMPLETOWN");
        addSupplier(105, "STATE TAX BOARD", " MISC     ", false, "1 CAPITOL WAY", "CAPITAL CITY");
    }

    void addSupplier(int16_t code, const std::string& name, const std::string& cls, bool fod,
                     const std::string& street, const std::string& city)
    {
        SupplierFields f;
        f.Name = name;
        f.Street = street;
        f.City = city;
        f.Zip = "00" + std::to_string(code);
        f.ClassLine = cls;
        f.Fod = fod;
        // ASSERT_GT leaves only addSupplier, so SetUp goes on to the next supplier; GoogleTest
        // then skips the test body because a fatal failure was recorded.
        ASSERT_GT(AddSupplier(a.ds, code, f), 0) << code;
    }

    int32_t supplierRecordNo(int16_t code)
    {
        SupplierRecord r;
        int32_t n = 0;
        // ASSERT_* cannot be used in a function that returns a value, so an unknown code is
        // recorded as a failure and the caller goes on.
        EXPECT_TRUE(FindSupplier(a.ds, code, r, &n)) << code;
        return n;
    }
    std::string supplier(int16_t code)
    {
        return RecordAt(a.bytes("pyb.dta"), PybLen, static_cast<size_t>(supplierRecordNo(code)));
    }
    size_t payments() const { return a.bytes("pyd.dta").size() / PydLen; }
    std::string payment(size_t n) const { return RecordAt(a.bytes("pyd.dta"), PydLen, n); }
    size_t lineCount() const { return a.bytes("acd.dta").size() / AcdLen; }
    std::string line(size_t n) const { return RecordAt(a.bytes("acd.dta"), AcdLen, n); }
    // The ledger lines from record `first` on.
    std::vector<Line> linesFrom(size_t first) const
    {
        std::vector<Line> out;
        const std::string acdBytes = a.bytes("acd.dta");
        // The bound is inclusive because records count from 1; a first past the end gives an empty
        // vector.
        for (size_t n = first; n <= acdBytes.size() / AcdLen; ++n) {
            const std::string l = RecordAt(acdBytes, AcdLen, n);
            out.push_back({IntegerAt(l, acd::Account), DoubleAt(l, acd::Debit), DoubleAt(l, acd::Credit),
                           IntegerAt(l, acd::Journal)});
        }
        return out;
    }
    std::string settings() const { return RecordAt(a.bytes("dfl.dta"), DflLen, 1); }
    int16_t journalOnFile() const { return IntegerAt(settings(), dfl::Journal); }
    int16_t usdCounterOnFile() const { return IntegerAt(settings(), dfl::CheckUsd); }
    int16_t fodCounterOnFile() const { return IntegerAt(settings(), dfl::CheckFod); }
    // Two of these maps, taken before and after a call, are equal only if all six files kept every
    // byte.
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> f;
        for (const char* n : {"pyb.dta", "pyd.dta", "prd.dta", "acc.dta", "acd.dta", "dfl.dta"}) f[n] = a.bytes(n);
        return f;
    }
    // A pay record written from the layout: date, the three deductions, the
    // remitted flag.
    void addPay(const std::string& date, double withholding, double medicare, double socSec, const char* remit = "Y")
    {
        PayRecord p;
        ClearPayRecord(p);
        p.PayDate = date;
        p.WithholdingTax = withholding;
        p.MedicareTax = medicare;
        p.SocSecTax = socSec;
        p.EmployeeNumber = 100;
        p.RemitFlag = remit;
        a.ds.file(PrdFile).add(p);
    }
    // The pages of the one document the tray got.
    std::vector<std::string> printedPage(size_t doc = 0, size_t page = 0)
    {
        EXPECT_GT(tray.printed.size(), doc);
        // EXPECT_GT does not stop the function, so this return keeps printed[doc] from being read
        // past the end.
        if (tray.printed.size() <= doc) return {};
        return PageLines(tray.printed[doc].at(page));
    }

    Agency a;
    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    // prn is given the addresses of tray and dialogs, so it stays declared after them: members are
    // built in this order and destroyed in reverse.
    Printer prn{&tray, &dialogs};
};

} // namespace vezna::test
