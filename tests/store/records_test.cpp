/*
 * Pins the byte layout of the data file records, and the default chart and sample records built on
 * them. A record is filled or cleared, copied out as raw bytes and compared whole with an expected
 * string, so a write that strays outside its field fails as surely as a wrong value. Small
 * factories wrap each record type in a function returning bytes, which lets one table hold cases
 * for many types. The chart tests tie account numbers, names, classes and constants to each other,
 * and the sample tests check the values a new agency starts with.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "store/chart.h"
#include "store/records.h"
#include "tests/support/bytes.h"

namespace vezna {
namespace {

using namespace std::string_literals;

// Copies the object's memory as it stands, which gives the bytes of the file record only because
// the record types are packed and hold plain data.
template <class R>
std::string BytesOf(const R& r)
{
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// A fresh record with one field written: the bytes of the whole record.
template <class R>
std::function<std::string()> Written(std::function<void(R&)> set)
{
    // The setter is captured by value, since the returned function runs later, when the argument
    // is gone.
    return [set] {
        // The braces zero the record, reserved bytes included, so every nonzero byte in the result
        // comes from the setter.
        R r{};
        set(r);
        return BytesOf(r);
    };
}

// Packed members are misaligned: compare copies, never references to them.
template <class T>
T Val(T v)
{
    return v;
}

// The text must not be longer than the width: the subtraction is unsigned and would wrap to a huge
// count.
std::string Padded(const std::string& s, size_t width) { return s + std::string(width - s.size(), ' '); }

// The s suffix keeps the zero bytes. Built from a plain literal, the string would end at the first
// of them and be empty.
const std::string kOneDouble = "\x00\x00\x00\x00\x00\x00\xF0\x3F"s; // 1.0, little-endian
const std::string kOneSingle = "\x00\x00\x80\x3F"s;                 // 1.0f

// One row of the layout table. The record is built only when bytes is called, inside the trace for
// that row, so a failure is reported under the name in what.
struct FieldCase {
    const char* what;
    std::function<std::string()> bytes;
    size_t offset;
    std::string expected; // the field's bytes; every other byte stays zero
};

TEST(Records, FieldsLandAtTheirOffsetsLittleEndian)
{
    // Numbers are chosen so that swapped bytes show: 258 is 0x0102 and must be stored as 02 01.
    // Array rows fix both start and stride: the fourth DeductionName lies at 119, three widths of
    // 20 after the first at 59. Text rows expect blanks up to the field's width, as in "NO " for a
    // field of three. The fourth invoice line has fields of its own, such as LineSupplier4 at 474,
    // because it does not follow the first three in the layout.
    const std::vector<FieldCase> cases = {
        {"Defaults.AgencyState", Written<DefaultsRecord>([](auto& r) { r.AgencyState = "NY"; }), 48, "NY"},
        {"Defaults.DeductionName 4", Written<DefaultsRecord>([](auto& r) { r.DeductionName[3] = "UNION"; }), 119,
         Padded("UNION", 20)},
        {"Defaults.JournalNumber", Written<DefaultsRecord>([](auto& r) { r.JournalNumber = 258; }), 271, "\x02\x01"s},
        {"Defaults.NextInvoiceNumber", Written<DefaultsRecord>([](auto& r) { r.NextInvoiceNumber = 1000; }), 273,
         "\xE8\x03\x00\x00"s},
        {"Defaults.FodExchangeRate", Written<DefaultsRecord>([](auto& r) { r.FodExchangeRate = 1.0f; }), 277,
         kOneSingle},
        {"Defaults.YearEndKey", Written<DefaultsRecord>([](auto& r) { r.YearEndKey = 0x01020304; }), 296,
         "\x04\x03\x02\x01"s},
        {"Defaults.CheckNumberUSD", Written<DefaultsRecord>([](auto& r) { r.CheckNumberUSD = -2; }), 306, "\xFE\xFF"s},
        {"Defaults.StandardComment 4", Written<DefaultsRecord>([](auto& r) { r.StandardComment[3] = "THANK YOU"; }),
         577, Padded("THANK YOU", 60)},
        {"Account.TotalsAccount", Written<AccountRecord>([](auto& r) { r.TotalsAccount = 250; }), 2, "\xFA\x00"s},
        {"Account.AccountName", Written<AccountRecord>([](auto& r) { r.AccountName = "TOUR COS"; }), 38,
         Padded("TOUR COS", 25)},
        {"Account.PurgeMark", Written<AccountRecord>([](auto& r) { r.PurgeMark = "X"; }), 191, "X"},
        {"Account.FutureTotal", Written<AccountRecord>([](auto& r) { r.FutureTotal = 1.0; }), 200, kOneDouble},
        {"Account.PriorMonthTotal 12", Written<AccountRecord>([](auto& r) { r.PriorMonthTotal[11] = 1.0; }), 498,
         kOneDouble},
        {"Account.FutureMonthTotal 1", Written<AccountRecord>([](auto& r) { r.FutureMonthTotal[0] = 1.0; }), 506,
         kOneDouble},
        {"Account.FutureMonthTotal 12", Written<AccountRecord>([](auto& r) { r.FutureMonthTotal[11] = 1.0; }), 594,
         kOneDouble},
        {"Detail.CheckNumber", Written<AccountDetailRecord>([](auto& r) { r.CheckNumber = 0x11223344; }), 20,
         "\x44\x33\x22\x11"s},
        {"Detail.Credit", Written<AccountDetailRecord>([](auto& r) { r.Credit = 1.0; }), 64, kOneDouble},
        {"Detail.JournalNumber", Written<AccountDetailRecord>([](auto& r) { r.JournalNumber = 7; }), 77, "\x07\x00"s},
        {"Invoice.InvoiceNumber", Written<InvoiceRecord>([](auto& r) { r.InvoiceNumber = 1001; }), 1,
         "\xE9\x03\x00\x00"s},
        {"Invoice.InvoiceTotal", Written<InvoiceRecord>([](auto& r) { r.InvoiceTotal = 1.0; }), 119, kOneDouble},
        {"Invoice.LineSupplier 3", Written<InvoiceRecord>([](auto& r) { r.LineSupplier[2] = 101; }), 219,
         "\x65\x00"s},
        {"Invoice.LineTax 2", Written<InvoiceRecord>([](auto& r) { r.LineTax[1] = 1.0f; }), 279, kOneSingle},
        {"Invoice.LineTicket 3", Written<InvoiceRecord>([](auto& r) { r.LineTicket[2] = "0123456789"; }), 307,
         "0123456789"},
        {"Invoice.LineConj 2", Written<InvoiceRecord>([](auto& r) { r.LineConj[1] = "CONJ"; }), 336, "CONJ"},
        {"Invoice.LineTax2 3", Written<InvoiceRecord>([](auto& r) { r.LineTax2[2] = 1.0f; }), 370, kOneSingle},
        {"Invoice.LinePayMethod 4", Written<InvoiceRecord>([](auto& r) { r.LinePayMethod[3] = "C"; }), 425, "C"},
        {"Invoice.AgentCommission 2", Written<InvoiceRecord>([](auto& r) { r.AgentCommission[1] = 1.0f; }), 470,
         kOneSingle},
        {"Invoice.LineSupplier4", Written<InvoiceRecord>([](auto& r) { r.LineSupplier4 = 0x0102; }), 474,
         "\x02\x01"s},
        {"Invoice.LineConj4", Written<InvoiceRecord>([](auto& r) { r.LineConj4 = "CONJ"; }), 513, "CONJ"},
        {"Invoice.LineTax2_4", Written<InvoiceRecord>([](auto& r) { r.LineTax2_4 = 1.0f; }), 523, kOneSingle},
        {"Invoice.SaveMode", Written<InvoiceRecord>([](auto& r) { r.SaveMode = "E"; }), 619, "E"},
        {"Client.ClientNumber", Written<ClientRecord>([](auto& r) { r.ClientNumber = 101; }), 142, "\x65\x00"s},
        {"Client.FutureAmount", Written<ClientRecord>([](auto& r) { r.FutureAmount = 1.0; }), 179, kOneDouble},
        {"Client.RegularRate", Written<ClientRecord>([](auto& r) { r.RegularRate = 1.0f; }), 210, kOneSingle},
        {"Client.CardNumber", Written<ClientRecord>([](auto& r) { r.CardNumber = "4000"; }), 239, Padded("4000", 20)},
        {"Receipt.CheckNumber", Written<ReceiptRecord>([](auto& r) { r.CheckNumber = 1; }), 31, "\x01\x00\x00\x00"s},
        {"Receipt.FodFlag", Written<ReceiptRecord>([](auto& r) { r.FodFlag = "Y"; }), 60, "Y"},
        {"Receipt.FodAmount", Written<ReceiptRecord>([](auto& r) { r.FodAmount = 1.0; }), 67, kOneDouble},
        {"Supplier.SupplierNumber", Written<SupplierRecord>([](auto& r) { r.SupplierNumber = 100; }), 130,
         "\x64\x00"s},
        {"Supplier.PurgeMark", Written<SupplierRecord>([](auto& r) { r.PurgeMark = "X"; }), 190, "X"},
        {"Supplier.CommissionRate", Written<SupplierRecord>([](auto& r) { r.CommissionRate = 1.0f; }), 207,
         kOneSingle},
        {"Supplier.SalesTaxApplies", Written<SupplierRecord>([](auto& r) { r.SalesTaxApplies = "NO"; }), 211, "NO "},
        {"Payment.DepartKey", Written<PaymentRecord>([](auto& r) { r.DepartKey = 1.0; }), 111, kOneDouble},
        {"Payment.CheckNumber", Written<PaymentRecord>([](auto& r) { r.CheckNumber = -1; }), 119, "\xFF\xFF"s},
        {"Payment.Passengers", Written<PaymentRecord>([](auto& r) { r.Passengers = 3; }), 190, "\x03\x00"s},
        {"Payment.ItemClass", Written<PaymentRecord>([](auto& r) { r.ItemClass = "M"; }), 195, "M"},
        {"Payment.AgentShare", Written<PaymentRecord>([](auto& r) { r.AgentShare = 1.0; }), 197, kOneDouble},
        {"Employee.Allowances", Written<EmployeeRecord>([](auto& r) { r.Allowances = 2; }), 184, "\x02\x00"s},
        {"Employee.EmployeeNumber", Written<EmployeeRecord>([](auto& r) { r.EmployeeNumber = 100; }), 228,
         "\x64\x00"s},
        {"Employee.IncludeFuta", Written<EmployeeRecord>([](auto& r) { r.IncludeFuta = "Y"; }), 311, "Y"},
        {"Employee.PayPeriods", Written<EmployeeRecord>([](auto& r) { r.PayPeriods = 52; }), 360, "\x34\x00"s},
        {"Employee.VacationPayRate", Written<EmployeeRecord>([](auto& r) { r.VacationPayRate = 1.0; }), 386,
         kOneDouble},
        {"Pay.EmployeeNumber", Written<PayRecord>([](auto& r) { r.EmployeeNumber = 100; }), 72, "\x64\x00"s},
        {"Pay.Benefit2", Written<PayRecord>([](auto& r) { r.Benefit2 = 1.0; }), 115, kOneDouble},
        {"Pay.PayCheckNumber", Written<PayRecord>([](auto& r) { r.PayCheckNumber = 0x0203; }), 124, "\x03\x02"s},
        {"Itinerary.FareBasis 7", Written<ItineraryRecord>([](auto& r) { r.FareBasis[6] = "YLOW"; }), 344,
         Padded("YLOW", 7)},
        {"Itinerary.ItineraryComment2", Written<ItineraryRecord>([](auto& r) { r.ItineraryComment2 = "B"; }), 502,
         Padded("B", 60)},
        {"Itinerary.HotelRooms", Written<ItineraryRecord>([](auto& r) { r.HotelRooms = 2; }), 845, "\x02\x00"s},
        {"Itinerary.ItineraryComment3", Written<ItineraryRecord>([](auto& r) { r.ItineraryComment3 = "C"; }), 1055,
         Padded("C", 60)},
        {"Itinerary.CarRatePeriod", Written<ItineraryRecord>([](auto& r) { r.CarRatePeriod = 2; }), 1179,
         "\x02\x00"s},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string b = c.bytes();
        // The expected record is zero everywhere but in the one field. The replacement puts in as
        // many bytes as it takes out, so the length stays that of the record and a field reaching
        // past the end would show.
        std::string expected(b.size(), '\0');
        expected.replace(c.offset, c.expected.size(), c.expected);
        EXPECT_EQ(b, expected);
    }
}

TEST(Records, AccountMonthBucketsFollowTheSplitLayout)
{
    // The edges of each run of months: January to May from 87, July to November from 127, with
    // June at 79 and December at 192 on their own. Within a run the step is 8 bytes, so May is 87
    // + 4 * 8 = 119.
    const std::vector<std::pair<int, size_t>> buckets = {
        {1, 87}, {2, 95}, {5, 119}, {6, 79}, {7, 127}, {11, 159}, {12, 192},
    };
    for (const auto& [month, offset] : buckets) {
        SCOPED_TRACE(month);
        AccountRecord r{};
        r.setMonthTotal(month, 1.0);
        std::string expected(sizeof r, '\0');
        expected.replace(offset, 8, kOneDouble);
        EXPECT_EQ(BytesOf(r), expected);
        // Reading back goes through the same split as writing, so it is checked apart from the
        // bytes: a month sent to the wrong place by both would still read back as 1.0.
        EXPECT_EQ(r.monthTotal(month), 1.0);
    }

    AccountRecord r{};
    // Gives each month its own value, 10 for January up to 120 for December, so that a mix-up
    // between two months cannot go unnoticed.
    for (int m = 1; m <= 12; ++m) r.setMonthTotal(m, m * 10.0);
    const std::string before = BytesOf(r);
    // A month outside 1 to 12 is ignored when set and reads as 0. The byte comparison after the
    // loop shows that none of the three attempts touched a neighbouring field.
    for (int bad : {0, 13, -1}) {
        r.setMonthTotal(bad, 99.0);
        EXPECT_EQ(r.monthTotal(bad), 0.0) << bad;
    }
    EXPECT_EQ(BytesOf(r), before);
    EXPECT_EQ(Val(r.MonthTotal06), 60.0);
    EXPECT_EQ(Val(r.MonthTotal01_05[0]), 10.0);
    // Index 4 of the run that starts in July is November: 11 * 10 = 110.
    EXPECT_EQ(Val(r.MonthTotal07_11[4]), 110.0);
    EXPECT_EQ(Val(r.MonthTotal12), 120.0);
}

TEST(Records, TextFieldsPadWithBlanksAndCutAtTheirWidth)
{
    ClientRecord r{};
    // A zeroed record holds zero bytes in its text fields, not blanks. Blanks appear once
    // something is assigned, and assigning an empty text is enough to fill the whole field with
    // them.
    EXPECT_EQ(r.ClientName.str(), std::string(32, '\0'));
    r.ClientZip = "12345";
    EXPECT_EQ(r.ClientZip.str(), "12345      ");
    r.ClientZip = "";
    EXPECT_EQ(r.ClientZip.str(), std::string(11, ' '));
    r.ClientName = std::string(40, 'N'); // longer than the field: cut, the street stays untouched
    EXPECT_EQ(r.ClientName.str(), std::string(32, 'N'));
    EXPECT_EQ(r.ClientStreet.str(), std::string(25, '\0'));
    r.ClientClass = "IC";
    // ClientClass is one byte wide, so "IC" is cut to "I". Byte 179 already belongs to
    // FutureAmount and must stay zero.
    EXPECT_EQ(test::TextAt(BytesOf(r), 178, 2), "I\0"s);
}

// Text runs as [begin, end) byte ranges, read from the record layouts.
using Runs = std::vector<std::pair<size_t, size_t>>;

// Runs a clearing function over a record full of 0x5A, which is neither blank nor zero, so any
// byte the function leaves alone shows up in the comparison. Starting from a zeroed record would
// hide a number that was never cleared.
template <class R>
std::function<std::string()> Cleared(void (*clear)(R&))
{
    return [clear] {
        R r;
        std::memset(static_cast<void*>(&r), 0x5A, sizeof r);
        clear(r);
        return BytesOf(r);
    };
}

// The size is written out as a number and not taken from sizeof, so a record that grows or shrinks
// fails here as well.
struct ClearCase {
    const char* what;
    std::function<std::string()> bytes;
    size_t size;
    Runs text;
};

// Builds what a cleared record must look like: zero bytes throughout, with blanks over the text
// ranges. The end of a range is not part of it, so {4, 6} covers bytes 4 and 5.
std::string BlanksIn(size_t size, const Runs& runs)
{
    std::string s(size, '\0');
    for (const auto& [b, e] : runs) s.replace(b, e - b, std::string(e - b, ' '));
    return s;
}

// Class and type side by side, then the 25 bytes of the name up to the balance at 63, then the
// purge mark. Kept as a constant because the test of MakeDefaultAccount starts from the same
// cleared record.
const Runs kAccountText = {{4, 6}, {38, 63}, {191, 192}};

TEST(Records, ClearBlanksEveryTextAndZeroesEveryNumberReservedIncluded)
{
    // Text fields that touch are given as one range: {72, 75} in the ledger line is three fields
    // of one byte. What lies between the ranges is numbers or reserved space, such as the debit
    // and credit in bytes 56 to 71, and must come out as zero.
    const std::vector<ClearCase> cases = {
        {"Account", Cleared(&ClearAccountRecord), 890, kAccountText},
        {"AccountDetail", Cleared(&ClearAccountDetailRecord), 79, {{0, 8}, {10, 20}, {24, 56}, {72, 75}}},
        {"Invoice",
         Cleared(&ClearInvoiceRecord),
         621,
         {{0, 1}, {7, 39}, {41, 93}, {127, 215}, {287, 320}, {332, 362}, {390, 466}, {498, 509}, {513, 523},
          {531, 617}, {619, 621}}},
        {"Client", Cleared(&ClearClientRecord), 259, {{0, 142}, {178, 179}, {187, 188}, {214, 259}}},
        {"Receipt", Cleared(&ClearReceiptRecord), 75, {{6, 31}, {43, 51}, {55, 56}, {60, 61}}},
        {"Supplier", Cleared(&ClearSupplierRecord), 214, {{0, 130}, {156, 170}, {180, 191}, {211, 214}}},
        {"Payment",
         Cleared(&ClearPaymentRecord),
         205,
         {{0, 18}, {26, 58}, {60, 94}, {110, 111}, {121, 122}, {160, 161}, {165, 168}, {192, 197}}},
        {"Employee",
         Cleared(&ClearEmployeeRecord),
         395,
         {{0, 83}, {99, 133}, {165, 166}, {174, 175}, {183, 184}, {186, 187}, {227, 228}, {230, 247}, {311, 312},
          {394, 395}}},
        {"Pay", Cleared(&ClearPayRecord), 138, {{0, 8}, {74, 75}, {123, 124}, {126, 127}, {137, 138}}},
        {"Itinerary",
         Cleared(&ClearItineraryRecord),
         1181,
         {{8, 562}, {568, 652}, {656, 664}, {668, 845}, {847, 869}, {873, 983}, {995, 1051}, {1055, 1175}}},
        {"Defaults",
         Cleared(&ClearRecord<DefaultsRecord>),
         811,
         {{48, 267}, {281, 282}, {286, 296}, {300, 301}, {303, 304}, {312, 637}}},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.bytes(), BlanksIn(c.size, c.text));
    }
}

// The field lists that drive clearing cover each record without gaps or overlaps.
template <class R>
void ExpectFieldsTile()
{
    // Walks the list in order, with next as the offset where the following field has to start. A
    // larger offset means a gap, a smaller one an overlap or a list out of order; either would
    // leave the clearing incomplete or wrong.
    size_t next = 0;
    std::set<std::string> names;
    for (const FieldSpan& f : RecordFields<R>()) {
        EXPECT_EQ(f.offset, next) << f.name;
        // insert reports false for a name already in the set, which catches a field listed twice.
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        next = f.offset + f.size;
    }
    // The last field must end where the record ends, otherwise trailing reserved bytes would be
    // left out of the clearing.
    EXPECT_EQ(next, sizeof(R));
}

TEST(Records, FieldListsTileEachRecord)
{
    // A record type is checked only if it is named here, so a new one needs its own line.
    ExpectFieldsTile<DefaultsRecord>();
    ExpectFieldsTile<AccountRecord>();
    ExpectFieldsTile<AccountDetailRecord>();
    ExpectFieldsTile<InvoiceRecord>();
    ExpectFieldsTile<ClientRecord>();
    ExpectFieldsTile<ReceiptRecord>();
    ExpectFieldsTile<SupplierRecord>();
    ExpectFieldsTile<PaymentRecord>();
    ExpectFieldsTile<EmployeeRecord>();
    ExpectFieldsTile<PayRecord>();
    ExpectFieldsTile<ItineraryRecord>();
}

TEST(RecordsDefaultChart, FortyThreeAccountsAscendingWithTheirClasses)
{
    const auto& chart = DefaultChart();
    ASSERT_EQ(chart.size(), 43u);
    // Strictly ascending, which also rules out a number used twice.
    for (size_t i = 1; i < chart.size(); ++i) EXPECT_LT(chart[i - 1].number, chart[i].number);
    EXPECT_EQ(chart.front().number, 100);
    EXPECT_EQ(chart.back().number, 680);

    // The sub-accounts and the totals account of each. The totals number may be above or below its
    // sub-account: 231 leads to 250, but 266 leads to 265. All other accounts must have type R and
    // a totals number of 0.
    const std::map<int, int> subAccounts = {{231, 250}, {232, 250}, {233, 250}, {266, 265}};
    for (const DefaultAccount& a : chart) {
        SCOPED_TRACE(a.number);
        // The class follows from the number: below 200 an asset, below 350 a liability, below 400
        // equity, below 500 revenue and above that expense. Account 360 is thus Q and 440 is R.
        const char cls = a.number < 200 ? 'A' : a.number < 350 ? 'L' : a.number < 400 ? 'Q' : a.number < 500 ? 'R' : 'E';
        EXPECT_EQ(a.cls, cls);
        const auto sub = subAccounts.find(a.number);
        EXPECT_EQ(a.type, sub != subAccounts.end() ? 'S' : 'R');
        EXPECT_EQ(a.totals, sub != subAccounts.end() ? sub->second : 0);
    }

    // Keyed by position in the chart, not by account number: position 15 is account 234. An
    // account inserted in the middle shifts every later entry of this table.
    const std::vector<std::pair<size_t, std::string>> names = {
        {0, "BANK-TRUST HOLDING"},    {5, "BANK-FOD DEPOSIT"},  {15, "FEDERAL UNEMP. TAX PAYABLE"},
        {21, "SALES TAX CREDITS"},    {23, "CURRENT EARNINGS"}, {28, "BUS/AUTO COS"},
        {37, "EMPLOYEE DEDUCTION1"},  {42, "ARC VARIANCE"},
    };
    for (const auto& [i, name] : names) EXPECT_EQ(chart[i].name, name) << i;
}

TEST(RecordsDefaultChart, NamedAccountsAreTheChartsNumbersAndNames)
{
    // Each named account against the number and name it has in the chart,
    // in the chart's order; a renumbered constant would move a posting.
    struct Named {
        int16_t constant;
        int16_t number;
        const char* name;
    };
    const std::vector<Named> named = {
        {BankTrustHolding, 100, "BANK-TRUST HOLDING"},
        {BankTrustDeposit, 101, "BANK-TRUST DEPOSIT"},
        {BankGeneralHolding, 102, "BANK-GENERAL HOLDING"},
        {BankGeneralDeposit, 103, "BANK-GENERAL DEPOSIT"},
        {BankFodHolding, 104, "BANK-FOD HOLDING"},
        {BankFodDeposit, 105, "BANK-FOD DEPOSIT"},
        {ExchangeVariance, 110, "EXCHANGE VARIANCE"},
        {AccountsReceivableUsd, 120, "ACCOUNTS RECEIVABLE USD"},
        {AccountsReceivableFod, 121, "ACCOUNTS RECEIVABLE FOD"},
        {AccountsPayableUsd, 220, "ACCOUNTS PAYABLE USD"},
        {AccountsPayableFod, 221, "ACCOUNTS PAYABLE FOD"},
        {VacationPayHolding, 230, "VACATION PAY HOLDING"},
        {SocialSecurityPayable, 231, "SOCIAL SECURITY PAYABLE"},
        {MedicarePayable, 232, "MEDICARE PAYABLE"},
        {EmployeeTaxesPayable, 233, "EMPLOYEE TAXES PAYABLE"},
        {FederalUnempTaxPayable, 234, "FEDERAL UNEMP. TAX PAYABLE"},
        {StateUnempTaxPayable, 235, "STATE UNEMP. TAX PAYABLE"},
        {CommissionHoldingUsd, 240, "COMMISSION HOLDING USD"},
        {CommissionHoldingFod, 241, "COMMISSION HOLDING FOD"},
        {PayrollRemittance, 250, "PAYROLL REMITTANCE"},
        {SalesTaxPayable, 265, "SALES TAX PAYABLE"},
        {SalesTaxCredits, 266, "SALES TAX CREDITS"},
        {RetainedEarnings, 359, "RETAINED EARNINGS"},
        {CurrentEarnings, 360, "CURRENT EARNINGS"},
        {TourRevenues, 440, "TOUR REVENUES"},
        {MiscellaneousRevenues, 445, "MISCELLANEOUS REVENUES"},
        {ClientDiscounts, 470, "CLIENT DISCOUNTS"},
        {AirlineCos, 505, "AIRLINE COS"},
        {BusAutoCos, 510, "BUS/AUTO COS"},
        {RailwayCos, 515, "RAILWAY COS"},
        {InsuranceCos, 520, "INSURANCE COS"},
        {CruiseCos, 525, "CRUISE COS"},
        {HotelCos, 530, "HOTEL COS"},
        {TourCos, 540, "TOUR COS"},
        {MiscellaneousCos, 545, "MISCELLANEOUS COS"},
        {EmployeeWages, 660, "EMPLOYEE WAGES"},
        {EmployeeBenefits, 661, "EMPLOYEE BENEFITS"},
        {EmployeeDeduction1, 662, "EMPLOYEE DEDUCTION1"},
        {EmployeeDeduction2, 663, "EMPLOYEE DEDUCTION2"},
        {EmployeeDeduction3, 664, "EMPLOYEE DEDUCTION3"},
        {EmployeeDeduction4, 665, "EMPLOYEE DEDUCTION4"},
        {AgentCommissions, 670, "AGENT COMMISSIONS"},
        {ArcVariance, 680, "ARC VARIANCE"},
    };
    const auto& chart = DefaultChart();
    // Equal sizes, together with the comparison by position, mean that an account added to the
    // chart also needs a constant and a row here.
    ASSERT_EQ(named.size(), chart.size());
    for (size_t i = 0; i < named.size(); ++i) {
        SCOPED_TRACE(named[i].name);
        EXPECT_EQ(named[i].constant, named[i].number);
        EXPECT_EQ(chart[i].number, named[i].number);
        // Both names become strings so that the characters are compared, not the addresses of two
        // literals.
        EXPECT_EQ(std::string(chart[i].name), named[i].name);
    }
}

TEST(RecordsDefaultChart, SupplierClassesPostCostOfSalesToTheirAccounts)
{
    // Expenses and other firms have no account of their own (the payables
    // window leaves it to be typed), nor has a letter of no class.
    const struct {
        char supplierClass;
        int16_t account;
    } cases[] = {{'A', 505}, {'B', 510}, {'R', 515}, {'I', 520}, {'C', 525}, {'H', 530}, {'T', 540},
                 {'M', 545}, {'E', 0},   {'O', 0},   {'X', 0},   {' ', 0},   {'a', 0}};
    for (const auto& c : cases) EXPECT_EQ(CostOfSalesAccountOf(c.supplierClass), c.account) << c.supplierClass;
}

TEST(RecordsDefaultChart, MakeDefaultAccountSetsOnlyTheChartFields)
{
    // Written out here and not looked up in the chart, so the test depends on the conversion
    // alone. A sub-account is used because it fills the totals number as well.
    const DefaultAccount sub{233, "EMPLOYEE TAXES PAYABLE", 'L', 'S', 250};
    std::string expected = BlanksIn(890, kAccountText);
    // Both account numbers in one step, low byte first: 233 is 0x00E9 and 250 is 0x00FA. Class and
    // type follow directly at byte 4, and everything else keeps its cleared value.
    expected.replace(0, 4, "\xE9\x00\xFA\x00"s);
    expected.replace(4, 2, "LS");
    expected.replace(38, 25, Padded("EMPLOYEE TAXES PAYABLE", 25));
    EXPECT_EQ(BytesOf(MakeDefaultAccount(sub)), expected);

    // The third entry of the chart, a regular account: type R and no totals account, with the
    // purge mark left blank.
    const AccountRecord bank = MakeDefaultAccount(DefaultChart()[2]);
    EXPECT_EQ(Val(bank.AccountNumber), 102);
    EXPECT_EQ(bank.AccountName.trimmed(), "BANK-GENERAL HOLDING");
    EXPECT_EQ(bank.AccountClass.str(), "A");
    EXPECT_EQ(bank.AccountType.str(), "R");
    EXPECT_EQ(Val(bank.TotalsAccount), 0);
    EXPECT_EQ(bank.PurgeMark.str(), " ");
}

TEST(RecordsSamples, ClientsAndSuppliersOnFirstUse)
{
    const auto clients = SampleClients();
    // Wanted values are matched by position, so a client added to the samples needs a pair here
    // too. The same holds for the supplier table further down.
    const std::vector<std::pair<int16_t, int16_t>> numberAgent = {{100, 0}, {101, 1}};
    for (size_t i = 0; i < clients.size(); ++i) {
        const ClientRecord& c = clients[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(Val(c.ClientNumber), numberAgent[i].first);
        EXPECT_EQ(Val(c.AgentNumber), numberAgent[i].second);
        EXPECT_EQ(c.ClientClass.str(), "I");
        // These texts only have to be present; their wording may change without touching the test.
        // Fields the samples do not use must hold blanks, not zero bytes, which shows that the
        // record was cleared before it was filled.
        for (const std::string& t : {c.ClientName.trimmed(), c.ClientStreet.trimmed(), c.ClientCity.trimmed(),
                                     c.ClientZip.trimmed(), c.Phone1.trimmed(), c.CardNumber.trimmed()})
            EXPECT_FALSE(t.empty());
        EXPECT_EQ(c.PurgeMark.str(), " ");
        EXPECT_EQ(c.Phone2.str(), std::string(12, ' '));
        EXPECT_EQ(Val(c.Balance), 0.0);
        EXPECT_EQ(Val(c.RegularRate), 0.0f);
    }
    // Two clients with the same name could not be told apart by it.
    EXPECT_NE(clients[0].ClientName.trimmed(), clients[1].ClientName.trimmed());

    const auto suppliers = SampleSuppliers();
    struct Expected {
        int16_t number;
        const char* cls;
        float rate;
    };
    // The rates carry the f suffix because the record stores single precision. The double 0.14 is
    // a different value, and an exact comparison with it would fail.
    const Expected want[] = {{100, "T", 0.14f}, {101, "A", 0.09f}};
    for (size_t i = 0; i < suppliers.size(); ++i) {
        const SupplierRecord& s = suppliers[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(Val(s.SupplierNumber), want[i].number);
        EXPECT_EQ(s.SupplierClass.str(), want[i].cls);
        EXPECT_EQ(Val(s.CommissionRate), want[i].rate);
        EXPECT_EQ(s.FodSupplier.str(), "N");
        // Read from the bytes to show the blank that fills the third place of the field.
        EXPECT_EQ(test::TextAt(BytesOf(s), 211, 3), "NO ");
        for (const std::string& t : {s.SupplierName.trimmed(), s.SupplierStreet.trimmed(),
                                     s.SupplierCity.trimmed(), s.SupplierZip.trimmed(), s.SupplierPhones.trimmed()})
            EXPECT_FALSE(t.empty());
        EXPECT_EQ(s.PurgeMark.str(), " ");
        EXPECT_EQ(Val(s.Balance), 0.0);
    }
}

TEST(RecordsSamples, EmployeeIsPaidWeekly)
{
    const EmployeeRecord e = SampleEmployee();
    // Numbers and flags are read at their file offsets, which checks the sample and the layout
    // together; the remaining fields are read by name. With 52 pay periods a year, the pay rate of
    // 550 is for one week.
    const std::string b = BytesOf(e);
    EXPECT_EQ(test::IntegerAt(b, 228), 100);
    EXPECT_EQ(test::TextAt(b, 311, 1), "Y");  // IncludeFuta
    EXPECT_EQ(test::TextAt(b, 183, 1), "N");  // Married
    EXPECT_EQ(test::TextAt(b, 174, 1), "N");  // HoldVacationPay
    EXPECT_EQ(test::DoubleAt(b, 247), 50.0);  // Commission
    EXPECT_EQ(test::IntegerAt(b, 184), 1);    // Allowances
    EXPECT_EQ(test::IntegerAt(b, 360), 52);   // PayPeriods
    EXPECT_EQ(test::DoubleAt(b, 175), 550.0); // PayRate
    EXPECT_FALSE(e.LastName.trimmed().empty());
    EXPECT_FALSE(e.EmployeeStreet.trimmed().empty());
    EXPECT_EQ(e.EmployeePurgeMark.str(), " ");
    EXPECT_EQ(Val(e.YtdGrossPay), 0.0);
    // The number is left blank over its full width of 11, as clearing sets it, so the sample
    // employee carries none.
    EXPECT_EQ(e.SocialSecurityNo.str(), std::string(11, ' '));
}

} // namespace
} // namespace vezna
