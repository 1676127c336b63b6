/*
 * Expands each field list three times: inside a packed struct to declare the members, inside a
 * check struct to prove offsets at compile time, and inside RecordFields to build a run-time table
 * of FieldSpan entries. ClearRecord walks that table, so changing a list changes the struct, its
 * checks and its clearing together. The order matters: the structs must be defined while one-byte
 * packing is in force, and the RecordFields specializations must come before code that uses them.
 * The closing declarations supply the starting contents, a default chart of accounts and sample
 * records, in these same record types.
 */
#pragma once
// The eleven record types of the data files, byte for byte as they are stored.
//
// Each record is described once, by a field list F(offset, type, name, dims):
// the list declares the struct members in file order, checks at compile time
// that every member sits at its stated offset, and tells the clearing code
// which byte ranges are text. Unused ("reserved") parts of a record are named
// by their offset and kept in the layout so that records read and written back
// carry them unchanged.
//
// Packed members must never be bound to a reference or pointer (they are
// misaligned): copy the value, or use a record's helpers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "store/text.h"

namespace vezna {

// Decides whether a field is cleared to blanks or to zeros. Any type that does not match the
// specialization below counts as a number, raw byte fields such as uint8_t included.
template <class T>
struct IsTextField : std::false_type {};
// Matches a bare Text of any width, but not an array of them: Text<20>[4] would fall back to the
// false case above. That is why the field lists keep the array part in a separate dims argument
// and the table asks about the element type only.
template <std::size_t N>
struct IsTextField<Text<N>> : std::true_type {};

// One member of a record as it lies in the file.
struct FieldSpan {
    // Counted in bytes from the start of the record, so it can be added directly to an unsigned
    // char pointer to the record.
    std::size_t offset;
    // Covers the whole member, all array elements included: DeductionName, four Text<20>, is one
    // span of 4 * 20 = 80 bytes.
    std::size_t size;
    // True for a Text member or an array of Text; the whole span then holds characters and is
    // blank when empty, not zero.
    bool text;
    // Points to a string literal made from the member name, so it stays valid for the whole run
    // and must not be freed.
    const char* name;
};

// Scalars pass an empty dims, which leaves a plain member; arrays pass for example [4], which
// lands after the name as C++ requires. Types in a list must not contain a top-level comma,
// because the preprocessor does not treat angle brackets as grouping and would split the type into
// two arguments.
#define VEZNA_DECLARE_FIELD(off, T, name, dims) T name dims;
// Relies on an alias R for the record, which the place of expansion has to supply. A member of the
// wrong width shows up at the member after it: if AccountName grew from 25 to 26 bytes, Balance
// would move from 63 to 64 and its check would stop the build.
#define VEZNA_CHECK_FIELD(off, T, name, dims) \
    static_assert(offsetof(R, name) == (off), "field " #name " is not at offset " #off);
// The size check covers what the offset checks cannot, the width of the last member: in
// DefaultsRecord, 637 + 174 must give 811. Trivially copyable permits a record to be copied as raw
// bytes, and standard layout is what makes offsetof well defined. The helper struct exists only to
// give the alias R a scope of its own for each record. It bears the record's own name, so the
// alias has to be spelled ::vezna::Record; the bare name would find the helper itself.
#define VEZNA_CHECK_LAYOUT(Record, bytes, FIELDS)                                         \
    static_assert(sizeof(Record) == (bytes), #Record " must be " #bytes " bytes");        \
    static_assert(std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record>); \
    namespace layout_check {                                                              \
    struct Record {                                                                       \
        using R = ::vezna::Record;                                                        \
        FIELDS(VEZNA_CHECK_FIELD)                                                         \
    };                                                                                    \
    }

#pragma pack(push, 1)

// ---- dfl.dta: the settings record (811 bytes) ----
#define VEZNA_DEFAULTS_FIELDS(F)                      \
    F(0, float, SocSecRate, )                         \
    F(4, float, reserved4, )                          \
    F(8, float, SocSecWageBase, )                     \
    F(12, float, SocSecEmployerRate, )                \
    F(16, float, reserved16, )                        \
    F(20, float, MedicareRate, )                      \
    F(24, float, FutaWageBase, )                      \
    F(28, float, MedicareEmployerRate, )              \
    F(32, float, FutaRate, )                          \
    F(36, float, StateUnempRate, )                    \
    F(40, float, StateWageBase, )                     \
    F(44, float, FutaMaxCredit, )                     \
    F(48, Text<2>, AgencyState, )                     \
    F(50, Text<9>, reserved50, )                      \
    F(59, Text<20>, DeductionName, [4])               \
    F(139, Text<20>, BenefitName, [2])                \
    F(179, Text<34>, AgencyName, )                    \
    F(213, Text<8>, AccessCode, )                     \
    F(221, Text<14>, EinNumber, )                     \
    F(235, Text<32>, DataDirectory, )                 \
    F(267, float, reserved267, )                      \
    F(271, int16_t, JournalNumber, )                  \
    F(273, int32_t, NextInvoiceNumber, )              \
    F(277, float, FodExchangeRate, )                  \
    F(281, Text<1>, ShowHints, )                      \
    F(282, float, SalesTaxRate, )                     \
    F(286, Text<10>, ArcDate, )                       \
    F(296, int32_t, YearEndKey, )                     \
    F(300, Text<1>, reserved300, )                    \
    F(301, int16_t, reserved301, )                    \
    F(303, Text<1>, reserved303, )                    \
    F(304, int16_t, CheckNumberFOD, )                 \
    F(306, int16_t, CheckNumberUSD, )                 \
    F(308, int16_t, reserved308, )                    \
    F(310, int16_t, UseSupplierCurrency, )            \
    F(312, Text<1>, reserved312, [4])                 \
    F(316, Text<10>, LastTicketNumber, )              \
    F(326, Text<25>, AgencyStreet, )                  \
    F(351, Text<15>, AgencyCity, )                    \
    F(366, Text<11>, AgencyZip, )                     \
    F(377, Text<12>, AgencyPhone, )                   \
    F(389, Text<8>, ArcNumber, )                      \
    F(397, Text<60>, StandardComment, [4])            \
    F(637, uint8_t, reserved637, [174])

// Rates and wage bases are floats, which hold about seven significant digits, so comparing one
// with a double constant for equality can fail. The tail, reserved637, is declared as uint8_t and
// not as Text, so clearing sets its 174 bytes to 0 and not to blanks.
struct DefaultsRecord {
    VEZNA_DEFAULTS_FIELDS(VEZNA_DECLARE_FIELD)
};

// ---- acc.dta: ledger accounts (890 bytes) ----
// The current-year buckets lie in four pieces: June, January-May, July-November
// and December. Reach them by month through monthTotal / setMonthTotal.
#define VEZNA_ACCOUNT_FIELDS(F)                       \
    F(0, int16_t, AccountNumber, )                    \
    F(2, int16_t, TotalsAccount, )                    \
    F(4, Text<1>, AccountClass, )                     \
    F(5, Text<1>, AccountType, )                      \
    F(6, double, reserved6, [2])                      \
    F(22, double, DebitTotal, )                       \
    F(30, double, CreditTotal, )                      \
    F(38, Text<25>, AccountName, )                    \
    F(63, double, Balance, )                          \
    F(71, double, reserved71, )                       \
    F(79, double, MonthTotal06, )                     \
    F(87, double, MonthTotal01_05, [5])               \
    F(127, double, MonthTotal07_11, [5])              \
    F(167, double, reserved167, [3])                  \
    F(191, Text<1>, PurgeMark, )                      \
    F(192, double, MonthTotal12, )                    \
    F(200, double, FutureTotal, )                     \
    F(208, double, reserved208, )                     \
    F(216, int16_t, reserved216, )                    \
    F(218, double, reserved218, [24])                 \
    F(410, double, PriorMonthTotal, [12])             \
    F(506, double, FutureMonthTotal, [12])            \
    F(602, double, reserved602, [24])                 \
    F(794, double, reserved794, [12])

// Packing is essential here: reserved6 is a double at offset 6, which natural alignment would push
// to 8, shifting everything behind it. Because the current-year buckets are split, a month cannot
// be turned into one array index: March is MonthTotal01_05[2] at 87 + 2 * 8 = 103, while September
// is MonthTotal07_11[2] at 127 + 2 * 8 = 143. PriorMonthTotal and FutureMonthTotal are single
// arrays of twelve. The accessors pass doubles by value, so no caller needs a pointer to a
// misaligned bucket.
struct AccountRecord {
    VEZNA_ACCOUNT_FIELDS(VEZNA_DECLARE_FIELD)

    // Current-year bucket of a calendar month 1..12; any other month reads 0.
    double monthTotal(int month) const;
    // Sets that bucket; any other month changes nothing.
    void setMonthTotal(int month, double v);
};

// ---- acd.dta: ledger lines (79 bytes) ----
#define VEZNA_ACCOUNT_DETAIL_FIELDS(F)                \
    F(0, Text<8>, EntryDate, )                        \
    F(8, int16_t, AccountNumber, )                    \
    F(10, Text<10>, Reference, )                      \
    F(20, int32_t, CheckNumber, )                     \
    F(24, Text<32>, Description, )                    \
    F(56, double, Debit, )                            \
    F(64, double, Credit, )                           \
    F(72, Text<1>, AccountClass, )                    \
    F(73, Text<1>, AccountType, )                     \
    F(74, Text<1>, BankFlag, )                        \
    F(75, int16_t, RemittedMark, )                    \
    F(77, int16_t, JournalNumber, )

// CheckNumber is 32 bits wide here and in ReceiptRecord, but 16 bits in PaymentRecord, and
// PayCheckNumber in PayRecord is 16 bits as well. A number above 32767 therefore fits a ledger
// line but not those two records. Description also differs in width between records: 32 bytes
// here, 25 in a receipt and 22 in a payment, so the longest text does not survive a copy to the
// others whole.
struct AccountDetailRecord {
    VEZNA_ACCOUNT_DETAIL_FIELDS(VEZNA_DECLARE_FIELD)
};
// The RemittedMark of a sales-tax line whose tax has been paid over; the
// purge keeps every other sales-tax line, whatever its date.
constexpr int16_t RemittedMarkPaid = 100;

// ---- inv.dta: invoices (621 bytes) ----
// Lines 1-3 are parallel arrays; line 4 has fields of its own further on.
#define VEZNA_INVOICE_FIELDS(F)                       \
    F(0, Text<1>, reserved0, )                        \
    F(1, int32_t, InvoiceNumber, )                    \
    F(5, int16_t, ClientNumber, )                     \
    F(7, Text<8>, InvoiceDate, )                      \
    F(15, Text<8>, DueDate, )                         \
    F(23, Text<8>, DepartDate, )                      \
    F(31, Text<8>, ReturnDate, )                      \
    F(39, int16_t, AgentNumber, )                     \
    F(41, Text<20>, TravelFrom, )                     \
    F(61, Text<20>, TravelTo, )                       \
    F(81, Text<12>, ClientPhone, )                    \
    F(93, float, CashPaid, )                          \
    F(97, float, reserved97, )                        \
    F(101, double, Balance, )                         \
    F(109, double, AmountPaid, )                      \
    F(117, int16_t, reserved117, )                    \
    F(119, double, InvoiceTotal, )                    \
    F(127, Text<1>, PaidMark, )                       \
    F(128, Text<1>, ClientClassAtSave, )              \
    F(129, Text<1>, CommissionFlag, )                 \
    F(130, Text<1>, FodInvoice, )                     \
    F(131, Text<3>, reserved131, )                    \
    F(134, Text<20>, ExtraPassenger, [4])             \
    F(214, Text<1>, reserved214, )                    \
    F(215, int16_t, LineSupplier, [3])                \
    F(221, int16_t, LinePassengers, [3])              \
    F(227, float, LineBaseCost, [3])                  \
    F(239, float, LineCommission, [3])                \
    F(251, float, LineBaseFare, [3])                  \
    F(263, float, LineStdFare, [3])                   \
    F(275, float, LineTax, [3])                       \
    F(287, Text<10>, LineTicket, [3])                 \
    F(317, Text<1>, LineSalesTax, [3])                \
    F(320, float, LineCardAmount, [3])                \
    F(332, Text<4>, LineConj, [3])                    \
    F(344, Text<8>, OriginDate, )                     \
    F(352, Text<10>, AgentCommRate, )                 \
    F(362, float, LineTax2, [3])                      \
    F(374, double, SalesTaxTotal, )                   \
    F(382, double, reserved382, )                     \
    F(390, Text<32>, PassengerName, )                 \
    F(422, Text<1>, LinePayMethod, [4])               \
    F(426, Text<20>, CardNumber, [2])                 \
    F(466, float, AgentCommission, [2])               \
    F(474, int16_t, LineSupplier4, )                  \
    F(476, int16_t, LinePassengers4, )                \
    F(478, float, LineBaseCost4, )                    \
    F(482, float, LineCommission4, )                  \
    F(486, float, LineBaseFare4, )                    \
    F(490, float, LineStdFare4, )                     \
    F(494, float, LineTax4, )                         \
    F(498, Text<10>, LineTicket4, )                   \
    F(508, Text<1>, LineSalesTax4, )                  \
    F(509, float, LineCardAmount4, )                  \
    F(513, Text<4>, LineConj4, )                      \
    F(517, Text<6>, reserved517, )                    \
    F(523, float, LineTax2_4, )                       \
    F(527, float, reserved527, )                      \
    F(531, Text<25>, PassengerStreet2, )              \
    F(556, Text<25>, PassengerStreet, )               \
    F(581, Text<25>, PassengerCity, )                 \
    F(606, Text<11>, PassengerZip, )                  \
    F(617, int16_t, reserved617, )                    \
    F(619, Text<1>, SaveMode, )                       \
    F(620, Text<1>, reserved620, )

struct InvoiceRecord {
    VEZNA_INVOICE_FIELDS(VEZNA_DECLARE_FIELD)
};

// ---- rcv.dta: clients and sales agents (259 bytes) ----
#define VEZNA_CLIENT_FIELDS(F)                        \
    F(0, Text<32>, ClientName, )                      \
    F(32, Text<25>, ClientStreet, )                   \
    F(57, Text<25>, ClientCity, )                     \
    F(82, Text<11>, ClientZip, )                      \
    F(93, Text<12>, Phone1, )                         \
    F(105, Text<12>, Phone2, )                        \
    F(117, Text<25>, reserved117, )                   \
    F(142, int16_t, ClientNumber, )                   \
    F(144, int16_t, AgentNumber, )                    \
    F(146, double, TotalPurchases, )                  \
    F(154, double, TotalPayments, )                   \
    F(162, double, Balance, )                         \
    F(170, double, reserved170, )                     \
    F(178, Text<1>, ClientClass, )                    \
    F(179, double, FutureAmount, )                    \
    F(187, Text<1>, PurgeMark, )                      \
    F(188, double, LastYearPurchases, )               \
    F(196, double, YearBeforePurchases, )             \
    F(204, int16_t, reserved204, )                    \
    F(206, float, InsuranceRate, )                    \
    F(210, float, RegularRate, )                      \
    F(214, Text<25>, ClientStreet2, )                 \
    F(239, Text<20>, CardNumber, )

// ClientNumber at 142 and AgentNumber at 144 are separate 16-bit numbers, so neither can exceed
// 32767. The two rates at 206 and 210 are floats, while the running totals and balances are
// doubles.
struct ClientRecord {
    VEZNA_CLIENT_FIELDS(VEZNA_DECLARE_FIELD)
};

// ---- rcd.dta: client receipts (75 bytes) ----
#define VEZNA_RECEIPT_FIELDS(F)                       \
    F(0, int16_t, ClientNumber, )                     \
    F(2, int32_t, InvoiceNumber, )                    \
    F(6, Text<25>, Description, )                     \
    F(31, int32_t, CheckNumber, )                     \
    F(35, double, Amount, )                           \
    F(43, Text<8>, ReceiptDate, )                     \
    F(51, float, TaxAmount, )                         \
    F(55, Text<1>, ClientClass, )                     \
    F(56, float, CreditPart, )                        \
    F(60, Text<1>, FodFlag, )                         \
    F(61, int16_t, reserved61, )                      \
    F(63, float, CashPart, )                          \
    F(67, double, FodAmount, )

// Amount and FodAmount are doubles, but TaxAmount, CreditPart and CashPart are floats, so storing
// a computed double in one of those rounds it. For example 123456.78 becomes 123456.78125 as a
// float, because neighbouring floats of that size are 0.0078125 apart. Parts added up from the
// floats should be rounded to cents before they are compared with Amount.
struct ReceiptRecord {
    VEZNA_RECEIPT_FIELDS(VEZNA_DECLARE_FIELD)
};

// ---- pyb.dta: suppliers (214 bytes) ----
#define VEZNA_SUPPLIER_FIELDS(F)                      \
    F(0, Text<32>, SupplierName, )                    \
    F(32, Text<25>, SupplierStreet, )                 \
    F(57, Text<25>, SupplierCity, )                   \
    F(82, Text<11>, SupplierZip, )                    \
    F(93, Text<12>, SupplierPhones, )                 \
    F(105, Text<25>, SupplierStreet2, )               \
    F(130, int16_t, SupplierNumber, )                 \
    F(132, double, TotalPurchases, )                  \
    F(140, double, TotalPayments, )                   \
    F(148, double, Balance, )                         \
    F(156, Text<1>, SupplierClass, )                  \
    F(157, Text<1>, FodSupplier, )                    \
    F(158, Text<12>, SupplierPhone2, )                \
    F(170, int16_t, reserved170, )                    \
    F(172, double, FuturePurchases, )                 \
    F(180, Text<10>, SupplierMisc, )                  \
    F(190, Text<1>, PurgeMark, )                      \
    F(191, double, LastYearPurchases, )               \
    F(199, double, YearBeforePurchases, )             \
    F(207, float, CommissionRate, )                   \
    F(211, Text<3>, SalesTaxApplies, )

// The first four members have the same names in substance, widths and offsets as in ClientRecord,
// but the layouts part after the phone field at 93: offset 105 is a second street line here and a
// second phone there, and the record number is at 130 here and at 142 there. Code shared between
// the two has to go through the members and not through common offsets.
struct SupplierRecord {
    VEZNA_SUPPLIER_FIELDS(VEZNA_DECLARE_FIELD)
};

// ---- pyd.dta and the work file: payables, payments, pending lines (205 bytes) ----
#define VEZNA_PAYMENT_FIELDS(F)                       \
    F(0, Text<8>, EntryDate, )                        \
    F(8, Text<10>, Reference, )                       \
    F(18, double, Amount, )                           \
    F(26, Text<22>, Description, )                    \
    F(48, Text<10>, ConjMark, )                       \
    F(58, int16_t, SupplierNumber, )                  \
    F(60, Text<1>, ClearedMark, )                     \
    F(61, Text<1>, PayMethod, )                       \
    F(62, Text<32>, PayeeName, )                      \
    F(94, double, FodAmount, )                        \
    F(102, int32_t, InvoiceNumber, )                  \
    F(106, float, TaxAmount, )                        \
    F(110, Text<1>, FodFlag, )                        \
    F(111, double, DepartKey, )                       \
    F(119, int16_t, CheckNumber, )                    \
    F(121, Text<1>, Status, )                         \
    F(122, int16_t, OtherPaymentMark, )               \
    F(124, double, UnitTax, )                         \
    F(132, double, UnitBaseCost, )                    \
    F(140, double, UnitCommission, )                  \
    F(148, double, OpenBalance, )                     \
    F(156, float, UnitCardAmount, )                   \
    F(160, Text<1>, SalesTaxFlag, )                   \
    F(161, float, PartPayment, )                      \
    F(165, Text<3>, reserved165, )                    \
    F(168, double, UnitBaseFare, )                    \
    F(176, double, UnitStdFare, )                     \
    F(184, int16_t, ClientNumber, )                   \
    F(186, float, UnitTax2, )                         \
    F(190, int16_t, Passengers, )                     \
    F(192, Text<3>, reserved192, )                    \
    F(195, Text<1>, ItemClass, )                      \
    F(196, Text<1>, PaidFlag, )                       \
    F(197, double, AgentShare, )

// One layout serves both files named above, so a change to this list alters the format of each of
// them. Amounts are mixed in precision: Amount, OpenBalance, UnitTax and UnitBaseCost are doubles,
// while TaxAmount, UnitCardAmount, PartPayment and UnitTax2 are floats. Convert the floats to
// double and round before testing a sum for equality or for zero.
struct PaymentRecord {
    VEZNA_PAYMENT_FIELDS(VEZNA_DECLARE_FIELD)
};

// ---- prl.dta: employees (395 bytes) ----
#define VEZNA_EMPLOYEE_FIELDS(F)                      \
    F(0, Text<15>, LastName, )                        \
    F(15, Text<10>, FirstName, )                      \
    F(25, Text<25>, EmployeeStreet, )                 \
    F(50, Text<25>, EmployeeCityState, )              \
    F(75, Text<8>, reserved75, )                      \
    F(83, double, ExtraWithholding, )                 \
    F(91, double, reserved91, )                       \
    F(99, Text<11>, EmployeeZip, )                    \
    F(110, Text<11>, SocialSecurityNo, )              \
    F(121, Text<12>, EmployeePhone, )                 \
    F(133, double, reserved133, [4])                  \
    F(165, Text<1>, reserved165, )                    \
    F(166, double, VacationPay, )                     \
    F(174, Text<1>, HoldVacationPay, )                \
    F(175, double, PayRate, )                         \
    F(183, Text<1>, Married, )                        \
    F(184, int16_t, Allowances, )                     \
    F(186, Text<1>, EmployeePurgeMark, )              \
    F(187, double, YtdNetPay, )                       \
    F(195, double, YtdPeriods, )                      \
    F(203, double, YtdGrossPay, )                     \
    F(211, double, reserved211, )                     \
    F(219, double, YtdWithholding, )                  \
    F(227, Text<1>, reserved227, )                    \
    F(228, int16_t, EmployeeNumber, )                 \
    F(230, Text<1>, EmployeePaidMark, )               \
    F(231, Text<8>, StartDate, )                      \
    F(239, Text<8>, EndDate, )                        \
    F(247, double, Commission, )                      \
    F(255, double, Deduction1, )                      \
    F(263, double, YtdDeduction1, )                   \
    F(271, double, YtdDeduction2, )                   \
    F(279, double, YtdMedicare, )                     \
    F(287, double, YtdSocSec, )                       \
    F(295, double, Deduction2, )                      \
    F(303, double, YtdCommission, )                   \
    F(311, Text<1>, IncludeFuta, )                    \
    F(312, double, Deduction3, )                      \
    F(320, double, Deduction4, )                      \
    F(328, double, Benefit1, )                        \
    F(336, double, YtdDeduction3, )                   \
    F(344, double, YtdDeduction4, )                   \
    F(352, double, YtdBenefit1, )                     \
    F(360, int16_t, PayPeriods, )                     \
    F(362, double, Benefit2, )                        \
    F(370, double, YtdBenefit2, )                     \
    F(378, double, reserved378, )                     \
    F(386, double, VacationPayRate, )                 \
    F(394, Text<1>, reserved394, )

// The four deductions and their year-to-date partners are scattered and must be addressed by name,
// not by stepping a pointer: Deduction1 is at 255, Deduction2 at 295, Deduction3 at 312 and
// Deduction4 at 320. Benefit1 and Benefit2 are likewise apart, at 328 and 362. Allowances and
// PayPeriods are 16-bit integers, whereas YtdPeriods is a double and can hold a fraction.
struct EmployeeRecord {
    VEZNA_EMPLOYEE_FIELDS(VEZNA_DECLARE_FIELD)
};

// ---- prd.dta: pays (138 bytes) ----
#define VEZNA_PAY_FIELDS(F)                           \
    F(0, Text<8>, PayDate, )                          \
    F(8, double, NetPay, )                            \
    F(16, double, Periods, )                          \
    F(24, double, GrossPay, )                         \
    F(32, double, reserved32, )                       \
    F(40, double, WithholdingTax, )                   \
    F(48, double, MedicareTax, )                      \
    F(56, double, SocSecTax, )                        \
    F(64, double, Deduction2, )                       \
    F(72, int16_t, EmployeeNumber, )                  \
    F(74, Text<1>, reserved74, )                      \
    F(75, double, Commission, )                       \
    F(83, double, Deduction1, )                       \
    F(91, double, Deduction3, )                       \
    F(99, double, Deduction4, )                       \
    F(107, double, Benefit1, )                        \
    F(115, double, Benefit2, )                        \
    F(123, Text<1>, RemitFlag, )                      \
    F(124, int16_t, PayCheckNumber, )                 \
    F(126, Text<1>, reserved126, )                    \
    F(127, double, reserved127, )                     \
    F(135, int16_t, reserved135, )                    \
    F(137, Text<1>, reserved137, )

// The deductions are not in numeric order: Deduction2 comes first at 64, and 1, 3 and 4 follow at
// 83, 91 and 99. Copying a block of bytes from an EmployeeRecord would mix them up, so each amount
// has to be assigned member by member. EmployeeNumber is the same 16-bit type as in
// EmployeeRecord.
struct PayRecord {
    VEZNA_PAY_FIELDS(VEZNA_DECLARE_FIELD)
};

// ---- itn.dta: itineraries, one per invoice (1181 bytes) ----
#define VEZNA_ITINERARY_FIELDS(F)                     \
    F(0, int32_t, InvoiceNumber, )                    \
    F(4, int16_t, reserved4, )                        \
    F(6, int16_t, ClientNumber, )                     \
    F(8, Text<15>, FlightCity, [7])                   \
    F(113, Text<8>, FlightDate, [7])                  \
    F(169, Text<8>, FlightTime, [7])                  \
    F(225, Text<7>, FlightCarrier, [7])               \
    F(274, Text<4>, FlightNumber, [7])                \
    F(302, Text<7>, FareBasis, [7])                   \
    F(351, Text<20>, CruiseLine, )                    \
    F(371, Text<20>, CruiseShip, )                    \
    F(391, Text<15>, CruiseSailingFrom, )             \
    F(406, Text<8>, CruiseSailingDate, )              \
    F(414, Text<8>, CruiseDuration, )                 \
    F(422, Text<10>, CruiseDeck, )                    \
    F(432, Text<10>, CruiseCabin, )                   \
    F(442, Text<60>, ItineraryComment1, )             \
    F(502, Text<60>, ItineraryComment2, )             \
    F(562, int16_t, CruiseSmoking, )                  \
    F(564, int16_t, CruiseSitting, )                  \
    F(566, int16_t, CruiseCabinType, )                \
    F(568, Text<20>, PackageCompany, )                \
    F(588, Text<8>, PackageLocator, )                 \
    F(596, Text<20>, PackageBookedWith, )             \
    F(616, Text<12>, PackageDestination, )            \
    F(628, Text<8>, PackageStartDate, )               \
    F(636, Text<8>, PackageEndDate, )                 \
    F(644, Text<8>, PackageDepositDate, )             \
    F(652, float, PackageDepositAmount, )             \
    F(656, Text<8>, PackageFinalDate, )               \
    F(664, float, PackageFinalAmount, )               \
    F(668, Text<11>, PackageHotel, )                  \
    F(679, Text<11>, PackageOccupancy, )              \
    F(690, Text<11>, PackageCarCompany, )             \
    F(701, Text<11>, PackageCarType, )                \
    F(712, Text<25>, HotelName, )                     \
    F(737, Text<25>, HotelAddress, )                  \
    F(762, Text<25>, HotelCity, )                     \
    F(787, Text<12>, HotelPhone, )                    \
    F(799, Text<8>, HotelArrival, )                   \
    F(807, Text<8>, HotelDeparture, )                 \
    F(815, Text<20>, HotelCard, )                     \
    F(835, Text<10>, HotelConfirmation, )             \
    F(845, int16_t, HotelRooms, )                     \
    F(847, Text<6>, HotelRoomType, )                  \
    F(853, Text<8>, HotelGuaranteedTo, )              \
    F(861, Text<8>, HotelCardExpiry, )                \
    F(869, float, HotelRate, )                        \
    F(873, Text<11>, HotelBookedWith, )               \
    F(884, Text<25>, CarCompany, )                    \
    F(909, Text<15>, CarCity, )                       \
    F(924, Text<10>, CarSize, )                       \
    F(934, Text<12>, CarType, )                       \
    F(946, Text<25>, CarBookedWith, )                 \
    F(971, Text<12>, CarConfirmation, )               \
    F(983, float, CarBaseRate, )                      \
    F(987, float, CarOneWayCharge, )                  \
    F(991, float, CarExtraDistanceRate, )             \
    F(995, Text<8>, CarPickupDate, )                  \
    F(1003, Text<8>, CarPickupTime, )                 \
    F(1011, Text<12>, CarPickupLocation, )            \
    F(1023, Text<8>, CarDropoffDate, )                \
    F(1031, Text<8>, CarDropoffTime, )                \
    F(1039, Text<12>, CarDropoffLocation, )           \
    F(1051, int16_t, CarDistanceIncluded, )           \
    F(1053, int16_t, reserved1053, )                  \
    F(1055, Text<60>, ItineraryComment3, )            \
    F(1115, Text<60>, ItineraryComment4, )            \
    F(1175, float, CarRate, )                         \
    F(1179, int16_t, CarRatePeriod, )

// The flight part is stored array by array, not leg by leg: the six arrays of seven share one
// index, so the third leg is FlightCity[2] at 8 + 2 * 15 = 38 together with FlightDate[2] at 113 +
// 2 * 8 = 129. Moving or deleting a leg means shifting the same index in all six arrays. The four
// comment lines are separate members in two places, at 442 and 502 and at 1055 and 1115, so they
// cannot be indexed as one array.
struct ItineraryRecord {
    VEZNA_ITINERARY_FIELDS(VEZNA_DECLARE_FIELD)
};

#pragma pack(pop)

// These run after the pack pop without harm, since a struct's layout is fixed where it is defined.
// Each line must name the record together with its own list; a new record needs a line here, or
// its stated offsets are never compared with the real ones.
VEZNA_CHECK_LAYOUT(DefaultsRecord, 811, VEZNA_DEFAULTS_FIELDS)
VEZNA_CHECK_LAYOUT(AccountRecord, 890, VEZNA_ACCOUNT_FIELDS)
VEZNA_CHECK_LAYOUT(AccountDetailRecord, 79, VEZNA_ACCOUNT_DETAIL_FIELDS)
VEZNA_CHECK_LAYOUT(InvoiceRecord, 621, VEZNA_INVOICE_FIELDS)
VEZNA_CHECK_LAYOUT(ClientRecord, 259, VEZNA_CLIENT_FIELDS)
VEZNA_CHECK_LAYOUT(ReceiptRecord, 75, VEZNA_RECEIPT_FIELDS)
VEZNA_CHECK_LAYOUT(SupplierRecord, 214, VEZNA_SUPPLIER_FIELDS)
VEZNA_CHECK_LAYOUT(PaymentRecord, 205, VEZNA_PAYMENT_FIELDS)
VEZNA_CHECK_LAYOUT(EmployeeRecord, 395, VEZNA_EMPLOYEE_FIELDS)
VEZNA_CHECK_LAYOUT(PayRecord, 138, VEZNA_PAY_FIELDS)
VEZNA_CHECK_LAYOUT(ItineraryRecord, 1181, VEZNA_ITINERARY_FIELDS)

// Every member of a record in file order, reserved parts included.
template <class Record>
std::span<const FieldSpan> RecordFields();

// Also needs the alias R in scope. The size is taken from the member itself and so includes its
// array part, while the text test looks at the element type T; an array of Text is therefore one
// text span. The trailing comma separates the entries, and the array initializer accepts one after
// the last.
#define VEZNA_FIELD_SPAN(off, T, name, dims) FieldSpan{(off), sizeof(R::name), IsTextField<T>::value, #name},
// Makes a full specialization for one record. It is marked inline because a full specialization in
// a header would otherwise be defined again in every source file that includes it. The table is
// static, so the returned span stays valid after the call and can be kept; a non-static local
// array would leave it dangling.
#define VEZNA_DESCRIBE(Record, FIELDS)                                 \
    template <>                                                        \
    inline std::span<const FieldSpan> RecordFields<Record>()           \
    {                                                                  \
        using R = Record;                                              \
        static constexpr FieldSpan fields[] = {FIELDS(VEZNA_FIELD_SPAN)}; \
        return fields;                                                 \
    }

// A record type without a line here still compiles in a call to RecordFields, because the general
// template is declared, but the program then fails to link for want of a definition.
VEZNA_DESCRIBE(DefaultsRecord, VEZNA_DEFAULTS_FIELDS)
VEZNA_DESCRIBE(AccountRecord, VEZNA_ACCOUNT_FIELDS)
VEZNA_DESCRIBE(AccountDetailRecord, VEZNA_ACCOUNT_DETAIL_FIELDS)
VEZNA_DESCRIBE(InvoiceRecord, VEZNA_INVOICE_FIELDS)
VEZNA_DESCRIBE(ClientRecord, VEZNA_CLIENT_FIELDS)
VEZNA_DESCRIBE(ReceiptRecord, VEZNA_RECEIPT_FIELDS)
VEZNA_DESCRIBE(SupplierRecord, VEZNA_SUPPLIER_FIELDS)
VEZNA_DESCRIBE(PaymentRecord, VEZNA_PAYMENT_FIELDS)
VEZNA_DESCRIBE(EmployeeRecord, VEZNA_EMPLOYEE_FIELDS)
VEZNA_DESCRIBE(PayRecord, VEZNA_PAY_FIELDS)
VEZNA_DESCRIBE(ItineraryRecord, VEZNA_ITINERARY_FIELDS)

#undef VEZNA_DESCRIBE
#undef VEZNA_FIELD_SPAN
#undef VEZNA_CHECK_LAYOUT
#undef VEZNA_CHECK_FIELD
#undef VEZNA_DECLARE_FIELD

// Clearing a buffer: every number to 0 and every text to blanks, reserved
// fields included. One rule for every record, driven by its field list.
template <class Record>
void ClearRecord(Record& r)
{
    // Going through unsigned char is what the language allows for access to any object's bytes,
    // and it avoids forming a pointer to a misaligned member.
    auto* bytes = reinterpret_cast<unsigned char*>(&r);
    // Zeroing comes first and the blanks are laid over it; the other way round would wipe the text
    // out again. All bits zero is the value 0 for the integers and for IEEE floats and doubles
    // alike. In an AccountRecord, bytes 4-5, 38-62 and 191 end up blank and all the others 0. An
    // empty text field is thus full of spaces, not NUL bytes, so a test for emptiness must look
    // for blanks.
    std::memset(bytes, 0, sizeof(Record));
    for (const FieldSpan& f : RecordFields<Record>())
        if (f.text) std::memset(bytes + f.offset, ' ', f.size);
}

// Binding a reference to a whole record is allowed although binding one to its members is not: a
// packed struct has an alignment of 1, so it may start at any address. These named functions cover
// ten of the record types; DefaultsRecord has none and is cleared through the ClearRecord
// template.
void ClearAccountRecord(AccountRecord& r);
void ClearAccountDetailRecord(AccountDetailRecord& r);
void ClearInvoiceRecord(InvoiceRecord& r);
void ClearClientRecord(ClientRecord& r);
void ClearReceiptRecord(ReceiptRecord& r);
void ClearSupplierRecord(SupplierRecord& r);
void ClearPaymentRecord(PaymentRecord& r);
void ClearEmployeeRecord(EmployeeRecord& r);
void ClearPayRecord(PayRecord& r);
void ClearItineraryRecord(ItineraryRecord& r);

// ---- The default chart of accounts written into an empty account file ----
struct DefaultAccount {
    // The same 16-bit type as AccountNumber in AccountRecord, so a chart number cannot exceed
    // 32767.
    int16_t number;
    // A plain pointer that the entry does not own; the characters must outlive it, as string
    // literals do. The field it is meant for, AccountName, is 25 bytes wide, so longer names
    // cannot be stored whole.
    const char* name;
    // One character each for class and type, matching the one-byte texts AccountClass and
    // AccountType at offsets 4 and 5 of the account record.
    char cls;
    char type;
    int16_t totals; // totals account of a sub-account, 0 for a standard one
};

// The count is part of the return type, so adding or removing an account means changing 43 here
// and in the definition. Too many initializers fail to compile, but too few do not: the remaining
// entries are zero-filled, with account number 0 and a null name. The result is a reference to
// const, so callers read the chart in place and cannot alter it.
const std::array<DefaultAccount, 43>& DefaultChart();

// The account record of a chart entry: number, name, class, type and totals
// account set, everything else cleared.
AccountRecord MakeDefaultAccount(const DefaultAccount& a);

// ---- Sample records added to empty files on first use ----
std::array<ClientRecord, 2> SampleClients();
// Returned by value, like the sample clients, so the caller has its own copies and may change them
// before writing. With an alignment of 1 the elements lie back to back, the second starting 214
// bytes after the first.
std::array<SupplierRecord, 2> SampleSuppliers();
// A single record and not an array, so code that handles the three kinds of samples alike has to
// treat this one separately. The caller receives its own copy of all 395 bytes.
EmployeeRecord SampleEmployee();

} // namespace vezna
