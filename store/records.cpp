/*
 * Reads and writes the scattered month buckets of an account record and builds starting data: a
 * default chart of accounts and sample clients, suppliers and an employee. Both month accessors
 * get their byte position from MonthTotalOffset, so the bucket layout is worked out in one place.
 * The builders clear a record first and then fill in fields, because clearing afterwards would
 * wipe them. A row of DefaultChart becomes an account record through MakeDefaultAccount.
 */
#include "store/records.h"
#include "store/chart.h"

#include <cstring>
#include <string_view>

namespace vezna {

namespace {

// Byte offset of a current-year month bucket; -1 for a month outside 1..12.
// The buckets are not contiguous in the file, so month order and file order
// differ.
std::ptrdiff_t MonthTotalOffset(int month)
{
    if (month == 6) return offsetof(AccountRecord, MonthTotal06);
    // Buckets are 8-byte doubles: month 3 lies 8 * (3 - 1) = 16 bytes into MonthTotal01_05, and
    // month 8 lies 8 bytes into MonthTotal07_11.
    if (month >= 1 && month <= 5) return offsetof(AccountRecord, MonthTotal01_05) + 8 * (month - 1);
    if (month >= 7 && month <= 11) return offsetof(AccountRecord, MonthTotal07_11) + 8 * (month - 7);
    if (month == 12) return offsetof(AccountRecord, MonthTotal12);
    return -1;
}

} // namespace

// The buckets are misaligned packed doubles: go through the bytes.
double AccountRecord::monthTotal(int month) const
{
    const std::ptrdiff_t off = MonthTotalOffset(month);
    // A month outside 1 to 12 reads as 0, the same as an empty bucket, so a caller that must tell
    // them apart checks the month first.
    double v = 0;
    if (off >= 0) std::memcpy(&v, reinterpret_cast<const unsigned char*>(this) + off, sizeof v);
    return v;
}

void AccountRecord::setMonthTotal(int month, double v)
{
    const std::ptrdiff_t off = MonthTotalOffset(month);
    // For month 0 or 13 the amount is dropped without an error; ChangeMonthTotals tests the range
    // before it calls.
    if (off >= 0) std::memcpy(reinterpret_cast<unsigned char*>(this) + off, &v, sizeof v);
}

void ClearAccountRecord(AccountRecord& r) { ClearRecord(r); }
void ClearAccountDetailRecord(AccountDetailRecord& r) { ClearRecord(r); }
void ClearInvoiceRecord(InvoiceRecord& r) { ClearRecord(r); }
void ClearClientRecord(ClientRecord& r) { ClearRecord(r); }
void ClearReceiptRecord(ReceiptRecord& r) { ClearRecord(r); }
void ClearSupplierRecord(SupplierRecord& r) { ClearRecord(r); }
void ClearPaymentRecord(PaymentRecord& r) { ClearRecord(r); }
void ClearEmployeeRecord(EmployeeRecord& r) { ClearRecord(r); }
void ClearPayRecord(PayRecord& r) { ClearRecord(r); }
void ClearItineraryRecord(ItineraryRecord& r) { ClearRecord(r); }

// The class letter steers posting. A debit of 20 to an E account raises its balance by 20 and
// repeats on current earnings, class Q, where it lowers the balance by 20; on CLIENT DISCOUNTS,
// class R, it lowers both. A row of type S must name its totals account, as SALES TAX CREDITS
// names SalesTaxPayable, for postings to repeat there; rows of type R carry 0.
const std::array<DefaultAccount, 43>& DefaultChart()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid. A
    // 44th row would not compile, while a missing one would leave a value-initialized row at the
    // end.
    static const std::array<DefaultAccount, 43> chart{{
        {BankTrustHolding, "BANK-TRUST HOLDING", 'A', 'R', 0},
        {BankTrustDeposit, "BANK-TRUST DEPOSIT", 'A', 'R', 0},
        {BankGeneralHolding, "BANK-GENERAL HOLDING", 'A', 'R', 0},
        {BankGeneralDeposit, "BANK-GENERAL DEPOSIT", 'A', 'R', 0},
        {BankFodHolding, "BANK-FOD HOLDING", 'A', 'R', 0},
        {BankFodDeposit, "BANK-FOD DEPOSIT", 'A', 'R', 0},
        {ExchangeVariance, "EXCHANGE VARIANCE", 'A', 'R', 0},
        {AccountsReceivableUsd, "ACCOUNTS RECEIVABLE USD", 'A', 'R', 0},
        {AccountsReceivableFod, "ACCOUNTS RECEIVABLE FOD", 'A', 'R', 0},
        {AccountsPayableUsd, "ACCOUNTS PAYABLE USD", 'L', 'R', 0},
        {AccountsPayableFod, "ACCOUNTS PAYABLE FOD", 'L', 'R', 0},
        {VacationPayHolding, "VACATION PAY HOLDING", 'L', 'R', 0},
        {SocialSecurityPayable, "SOCIAL SECURITY PAYABLE", 'L', 'S', PayrollRemittance},
        {MedicarePayable, "MEDICARE PAYABLE", 'L', 'S', PayrollRemittance},
        {EmployeeTaxesPayable, "EMPLOYEE TAXES PAYABLE", 'L', 'S', PayrollRemittance},
        {FederalUnempTaxPayable, "FEDERAL UNEMP. TAX PAYABLE", 'L', 'R', 0},
        {StateUnempTaxPayable, "STATE UNEMP. TAX PAYABLE", 'L', 'R', 0},
        {CommissionHoldingUsd, "COMMISSION HOLDING USD", 'L', 'R', 0},
        {CommissionHoldingFod, "COMMISSION HOLDING FOD", 'L', 'R', 0},
        {PayrollRemittance, "PAYROLL REMITTANCE", 'L', 'R', 0},
        {SalesTaxPayable, "SALES TAX PAYABLE", 'L', 'R', 0},
        {SalesTaxCredits, "SALES TAX CREDITS", 'L', 'S', SalesTaxPayable},
        {RetainedEarnings, "RETAINED EARNINGS", 'Q', 'R', 0},
        {CurrentEarnings, "CURRENT EARNINGS", 'Q', 'R', 0},
        {TourRevenues, "TOUR REVENUES", 'R', 'R', 0},
        {MiscellaneousRevenues, "MISCELLANEOUS REVENUES", 'R', 'R', 0},
        {ClientDiscounts, "CLIENT DISCOUNTS", 'R', 'R', 0},
        {AirlineCos, "AIRLINE COS", 'E', 'R', 0},
        {BusAutoCos, "BUS/AUTO COS", 'E', 'R', 0},
        {RailwayCos, "RAILWAY COS", 'E', 'R', 0},
        {InsuranceCos, "INSURANCE COS", 'E', 'R', 0},
        {CruiseCos, "CRUISE COS", 'E', 'R', 0},
        {HotelCos, "HOTEL COS", 'E', 'R', 0},
        {TourCos, "TOUR COS", 'E', 'R', 0},
        {MiscellaneousCos, "MISCELLANEOUS COS", 'E', 'R', 0},
        {EmployeeWages, "EMPLOYEE WAGES", 'E', 'R', 0},
        {EmployeeBenefits, "EMPLOYEE BENEFITS", 'E', 'R', 0},
        {EmployeeDeduction1, "EMPLOYEE DEDUCTION1", 'E', 'R', 0},
        {EmployeeDeduction2, "EMPLOYEE DEDUCTION2", 'E', 'R', 0},
        {EmployeeDeduction3, "EMPLOYEE DEDUCTION3", 'E', 'R', 0},
        {EmployeeDeduction4, "EMPLOYEE DEDUCTION4", 'E', 'R', 0},
        {AgentCommissions, "AGENT COMMISSIONS", 'E', 'R', 0},
        {ArcVariance, "ARC VARIANCE", 'E', 'R', 0},
    }};
    return chart;
}

AccountRecord MakeDefaultAccount(const DefaultAccount& a)
{
    AccountRecord r;
    ClearAccountRecord(r);
    r.AccountNumber = a.number;
    r.TotalsAccount = a.totals;
    // cls and type are single characters with no terminator, so the length 1 is needed; taken as C
    // strings they would be read past their end.
    r.AccountClass = std::string_view(&a.cls, 1);
    r.AccountType = std::string_view(&a.type, 1);
    r.AccountName = a.name;
    return r;
}

std::array<ClientRecord, 2> SampleClients()
{
    std::array<ClientRecord, 2> c;
    // Clearing and the shared class come first for both records; the assignments after the loop
    // add what is particular to each.
    for (ClientRecord& r : c) {
        ClearClientRecord(r);
        r.ClientClass = "I";
    }
    c[0].ClientNumber = 100;
    c[0].AgentNumber = 0;
    c[0].ClientName = "SAMPLE CLIENT ONE";
    c[0].ClientStreet = "100 FIRST AVENUE";
    c[0].ClientCity = "SAMPLETOWN";
    c[0].ClientZip = "00100";
    c[0].Phone1 = "555-555-0100";
    c[0].CardNumber = "0000 1111 2222 3333";

    c[1].ClientNumber = 101;
    c[1].AgentNumber = 1;
    c[1].ClientName = "SAMPLE CLIENT TWO";
    c[1].ClientStreet = "200 SECOND STREET";
    c[1].ClientCity = "EXAMPLE CITY";
    c[1].ClientZip = "00200";
    c[1].Phone1 = "555-555-0101";
    c[1].CardNumber = "0000 4444 5555 6666";
    return c;
}

std::array<SupplierRecord, 2> SampleSuppliers()
{
    std::array<SupplierRecord, 2> s;
    // These defaults are common to both suppliers; the trailing blank in "NO " is part of the
    // three-character value assigned.
    for (SupplierRecord& r : s) {
        ClearSupplierRecord(r);
        r.FodSupplier = "N";
        r.SalesTaxApplies = "NO ";
    }
    // Supplier numbers 100 and 101 also occur as client numbers, so a number identifies a record
    // only together with its kind.
    s[0].SupplierNumber = 100;
    s[0].SupplierName = "SAMPLE TOUR OPERATOR";
    s[0].SupplierClass = "T";
    s[0].CommissionRate = 0.14f;
    s[0].SupplierStreet = "300 THIRD ROAD";
    s[0].SupplierCity = "SAMPLETOWN";
    s[0].SupplierZip = "00300";
    s[0].SupplierPhones = "555-555-0102";

    s[1].SupplierNumber = 101;
    s[1].SupplierName = "SAMPLE AIRLINE";
    s[1].SupplierClass = "A";
    s[1].CommissionRate = 0.09f;
    s[1].SupplierStreet = "400 FOURTH BOULEVARD";
    s[1].SupplierCity = "EXAMPLE CITY";
    s[1].SupplierZip = "00400";
    s[1].SupplierPhones = "555-555-0103";
    return s;
}

EmployeeRecord SampleEmployee()
{
    EmployeeRecord e;
    // Fields not assigned below keep their cleared state, so a new field needs a value here only
    // when that state does not suit it.
    ClearEmployeeRecord(e);
    e.EmployeeNumber = 100;
    e.LastName = "SAMPLE";
    e.FirstName = "EMPLOYEE";
    e.EmployeeStreet = "500 FIFTH LANE";
    e.EmployeeCityState = "SAMPLETOWN ST";
    e.EmployeeZip = "00500";
    e.EmployeePhone = "555-555-0104";
    e.IncludeFuta = "Y";
    e.Married = "N";
    e.HoldVacationPay = "N";
    e.Commission = 50;
    e.Allowances = 1;
    e.PayPeriods = 52;
    e.PayRate = 550;
    return e;
}

} // namespace vezna
