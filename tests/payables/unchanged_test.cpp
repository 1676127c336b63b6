// Every refusal, and every check cancelled or given up, in the payables,
// register and remittance procedures: the data files stay byte for byte as
// they were.
#include <functional>

#include "payables/payable.h"
#include "payables/register.h"
#include "payables/remittance.h"
#include "store/posting.h"
#include "tests/payables/suppliers_fixture.h"

namespace vezna::test {
namespace {

// Case needs the name before the fixture is defined; a reference parameter is enough for
// std::function here.
struct Unchanged;

// One refusal. What prepare writes is part of the starting state, while act runs between the two
// copies of the files and must leave no trace. The name also becomes the test's name with
// everything but letters and digits dropped, so two names must still differ after that.
struct Case {
    const char* name;
    std::function<void(Unchanged&)> prepare;  // before the files are taken
    std::function<void(Unchanged&)> act;      // with its boxes and dialogs scripted
};

const std::vector<Case>& Cases();

// The parameter is an index into Cases(), not the case itself, so a test looks its case up when it
// runs.
struct Unchanged : PayablesAgency, ::testing::WithParamInterface<size_t> {
    // An entry that is complete as it stands, so that a case spoils one field and the refusal can
    // be put down to that field.
    PayableEntry bill(int16_t code = 102)
    {
        PayableEntry e;
        e.SupplierRecordNo = supplierRecordNo(code);
        e.SupplierField = std::to_string(code);
        e.Date = "10-03-24";
        e.Amount = "120";
        e.Tax = "5";
        e.Reference = "R1";
        e.Description = "ROOMS";
        // The account goes with the supplier: 540 for 103, 505 for 101 and 530 for the others, so
        // 102 is billed to 530.
        e.Account = code == 103 ? "540" : code == 101 ? "505" : "530";
        e.CheckNumber = "612";
        // Printing is chosen so that an entry with nothing else wrong gets as far as the printer,
        // where the cancelled and given-up cases stop it.
        e.Choice = CheckChoice::Print;
        return e;
    }
    void refusedPayable(const PayableEntry& e)
    {
        EXPECT_EQ(static_cast<int>(PostPayable(a.ds, prn, e)), static_cast<int>(PayableOutcome::Refused));
    }
    // Any result but zero passes, so the message a case scripts is what tells one reason from
    // another.
    void refusedCheck(const PayableEntry& e) { EXPECT_NE(static_cast<int>(ValidatePayable(a.ds, e)), 0); }
    // Two open items of the hotel, one part paid, in the register's selection.
    void selection()
    {
        PayableEntry e = bill();
        // On hold the bill is posted without a printer dialog being scripted. The same entry goes
        // in twice to make two open items of 120 each.
        e.Choice = CheckChoice::Hold;
        ASSERT_EQ(static_cast<int>(PostPayable(a.ds, prn, e)), static_cast<int>(PayableOutcome::Posted));
        ASSERT_EQ(static_cast<int>(PostPayable(a.ds, prn, e)), static_cast<int>(PayableOutcome::Posted));
        reg.List(a.ds, supplierRecordNo(102), false);
        reg.Select(0);
        reg.Select(1);
        // The second item, index 1, is paid 20 of its 120, so the refusals are also tried with a
        // part payment pending.
        ASSERT_TRUE(reg.PartPay(a.ds, 1, 20));
    }
    void notAccepted(AcceptOutcome expected, const char* check = "")
    {
        // The casts let a failure print the outcome as a number.
        EXPECT_EQ(static_cast<int>(reg.Accept(a.ds, prn, RegisterAccept{"", check, true})),
                  static_cast<int>(expected));
        EXPECT_EQ(reg.Count(), 2) << "the selection stays on screen";
    }
    // Puts 80 on account 265 and one pay record into February 2024, inside the period notRemitted
    // asks for, so the same preparation serves both the sales tax and the payroll cases.
    void taxToRemit()
    {
        ClearAccountDetailRecord(a.ds.Detail);
        a.ds.Detail.EntryDate = "05-02-24";
        PostToAccount(a.ds, 265, 80, "05-02-24", "C", "I", "CLIENT", "INV", 0);
        addPay("15-02-24", 100, 14.5, 62);
    }
    void notRemitted(RemittanceMode mode)
    {
        const RemittanceTotals t = ShowRemittanceTotals(a.ds, mode, "01-02-24", "29-02-24");
        // There must be something to pay; with nothing due, unchanged files would not show that
        // the print step stopped the posting.
        ASSERT_GT(t.Paid(mode), 0.01);
        EXPECT_EQ(static_cast<int>(PostRemittance(a.ds, prn, mode, t,
                                                  RemittanceRequest{supplierRecordNo(105), "", "", true})),
                  static_cast<int>(RemittanceOutcome::NotPrinted));
    }
    // The printer dialog is accepted, the tray then fails once, and the box that follows is
    // answered with Cancel. This gets further than a cancelled dialog, which ends before a page is
    // sent.
    void givenUp()
    {
        dialogs.printer(true);
        tray.failures = 1;
        a.messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    }

    PayablesRegister reg;
};

const std::vector<Case>& Cases()
{
    using U = Unchanged;
    auto none = [](U&) {};
    // Built on the first call and kept for the whole run, so the references the tests take into it
    // stay valid, and so does its size when the suite is set up.
    static const std::vector<Case> cases = {
        {"payable: an empty check number", none,
         [](U& u) {
             u.a.messages.expect("Error Number  13", Buttons::OK, Icon::Exclamation, "Attention");
             PayableEntry e = u.bill();
             e.CheckNumber = "";
             u.refusedPayable(e);
         }},
        {"payable: a check number too big for its field", none,
         [](U& u) {
             u.a.messages.expect("Error Number  6", Buttons::OK, Icon::Exclamation, "Attention");
             PayableEntry e = u.bill();
             // 40000 is above 32767, the most a 16-bit number holds.
             e.CheckNumber = "40000";
             u.refusedPayable(e);
         }},
        {"payable: account 360", none,
         [](U& u) {
             PayableEntry e = u.bill();
             e.Account = "360";
             u.refusedPayable(e);
             // Account 360 is refused with a beep and no message box, unlike the unknown accounts
             // below.
             EXPECT_EQ(u.a.messages.beeps, 1);
         }},
        {"payable: an account not on file", none,
         [](U& u) {
             u.a.messages.expect("Account 999 Not Found!", Buttons::OK, Icon::Exclamation, "Attention");
             PayableEntry e = u.bill();
             e.Account = "999";
             u.refusedPayable(e);
         }},
        {"payable: no account", none,
         [](U& u) {
             u.a.messages.expect("Account 0 Not Found!", Buttons::OK, Icon::Exclamation, "Attention");
             PayableEntry e = u.bill();
             // An empty account is read as 0, which is why the message names account 0.
             e.Account = "";
             u.refusedPayable(e);
         }},
        {"payable: an FOD supplier without an exchange rate",
         [](U& u) {
             // The rate is cleared in memory and on file during preparation, so the change is
             // already in both copies when the comparison starts.
             u.a.ds.Defaults.FodExchangeRate = 0;
             WriteDefaults(u.a.ds);
         },
         [](U& u) {
             u.a.messages.expect("Enter Exchange Rate Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
             u.refusedPayable(u.bill(103));
         }},
        {"payable: a supplier record number that is not the code's", none,
         [](U& u) {
             u.a.messages.expect("Supplier Record Not Found!", Buttons::OK, Icon::Exclamation, "Attention");
             PayableEntry e = u.bill();
             // The code still says 102 while the record number leads to 103. The posting has to
             // compare the two rather than trust the number.
             e.SupplierRecordNo = u.supplierRecordNo(103);
             u.refusedPayable(e);
         }},
        {"payable: the printer dialog cancelled", none,
         [](U& u) {
             u.dialogs.printer(false);
             u.refusedPayable(u.bill());
         }},
        {"payable: the check given up at the printer", none,
         [](U& u) {
             u.givenUp();
             u.refusedPayable(u.bill());
         }},
        {"payable check: no amount", none,
         [](U& u) {
             PayableEntry e = u.bill();
             e.Amount = "";
             EXPECT_EQ(static_cast<int>(ValidatePayable(u.a.ds, e)), static_cast<int>(PayableCheck::NeedsAmount));
         }},
        {"payable check: no supplier", none,
         [](U& u) {
             PayableEntry e = u.bill();
             e.SupplierField = "";
             EXPECT_EQ(static_cast<int>(ValidatePayable(u.a.ds, e)), static_cast<int>(PayableCheck::NeedsSupplier));
         }},
        {"payable check: a supplier not on file", none,
         [](U& u) {
             u.a.messages.expect("Supplier Record Not Found!", Buttons::OK, Icon::Exclamation, "Attention");
             PayableEntry e = u.bill();
             e.SupplierField = "999";
             u.refusedCheck(e);
         }},
        {"payable check: an airline bill without a ticket number", none,
         [](U& u) {
             u.a.messages.expect("Enter A Ticket Reference Number", Buttons::OK, Icon::Exclamation, "Attention");
             PayableEntry e = u.bill(101);
             // Supplier 101 is billed as an airline, and ABC holds no number to take as a ticket.
             e.Reference = "ABC";
             u.refusedCheck(e);
         }},
        {"payable check: the archive folder not confirmed",
         [](U& u) { u.a.ds.DataPath = "archive/"; },
         [](U& u) {
             u.a.messages.expect("Accessing Archive Directory. Continue?", Buttons::OKCancel, Icon::Stop, "Attention",
                                 Answer::Cancel);
             EXPECT_EQ(static_cast<int>(ValidatePayable(u.a.ds, u.bill())), static_cast<int>(PayableCheck::Cancelled));
         }},
        {"register: an empty selection", [](U& u) { u.reg.List(u.a.ds, u.supplierRecordNo(102), false); },
         [](U& u) {
             EXPECT_EQ(static_cast<int>(u.reg.Accept(u.a.ds, u.prn, RegisterAccept{})),
                       static_cast<int>(AcceptOutcome::Ended));
             EXPECT_EQ(u.a.messages.beeps, 1);
         }},
        {"register: posting not confirmed", [](U& u) { u.selection(); },
         [](U& u) {
             u.a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!",
                                 Answer::Cancel);
             u.notAccepted(AcceptOutcome::Ended);
         }},
        {"register: the archive folder not confirmed",
         [](U& u) {
             u.selection();
             u.a.ds.DataPath = "archive/";
         },
         [](U& u) {
             // The archive question is the one box scripted here, so cancelling it has to end
             // Accept before the question about posting.
             u.a.messages.expect("Accessing Archive Directory. Continue?", Buttons::OKCancel, Icon::Stop, "Attention",
                                 Answer::Cancel);
             u.notAccepted(AcceptOutcome::Ended);
         }},
        {"register: the printer dialog cancelled", [](U& u) { u.selection(); },
         [](U& u) {
             u.a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!");
             u.dialogs.printer(false);
             u.notAccepted(AcceptOutcome::NotPrinted);
         }},
        {"register: the check given up at the printer", [](U& u) { u.selection(); },
         [](U& u) {
             u.a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!");
             u.givenUp();
             // A typed check number of 640 is sent along, so giving up must not leave that number
             // behind in the counters either.
             u.notAccepted(AcceptOutcome::NotPrinted, "640");
         }},
        {"sales tax: the printer dialog cancelled", [](U& u) { u.taxToRemit(); },
         [](U& u) {
             u.dialogs.printer(false);
             // The remittance helper runs in act, after the copy is taken, so computing the totals
             // has to leave the files alone too.
             u.notRemitted(RemittanceMode::SalesTax);
         }},
        {"sales tax: the check given up at the printer", [](U& u) { u.taxToRemit(); },
         [](U& u) {
             u.givenUp();
             u.notRemitted(RemittanceMode::SalesTax);
         }},
        {"payroll: the printer dialog cancelled", [](U& u) { u.taxToRemit(); },
         [](U& u) {
             u.dialogs.printer(false);
             u.notRemitted(RemittanceMode::Payroll);
         }},
        {"payroll: the check given up at the printer", [](U& u) { u.taxToRemit(); },
         [](U& u) {
             u.givenUp();
             u.notRemitted(RemittanceMode::Payroll);
         }},
    };
    return cases;
}

TEST_P(Unchanged, LeavesEveryDataFileAsItWas)
{
    const Case& c = Cases().at(GetParam());
    SCOPED_TRACE(c.name);
    c.prepare(*this);
    // The order matters: preparation first, then both copies, then the action. The settings in
    // memory are copied apart from the files because a counter could move there without being
    // written.
    const DefaultsRecord settings = a.ds.Defaults;
    const auto before = files();
    c.act(*this);
    const auto after = files();
    for (const auto& [name, bytes] : before) EXPECT_EQ(after.at(name), bytes) << name;
    // The whole record is compared byte by byte, so a change in any field counts, including ones
    // this test does not name.
    EXPECT_EQ(std::memcmp(&a.ds.Defaults, &settings, sizeof settings), 0) << "the settings in memory";
}

// The range follows the size of the table, so a case added there runs without a change here.
INSTANTIATE_TEST_SUITE_P(Refusals, Unchanged, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string n;
                             // Test names may not hold blanks or colons, so "payable: no account"
                             // becomes "payablenoaccount".
                             for (char ch : std::string(Cases().at(info.param).name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
                             return n;
                         });

} // namespace
} // namespace vezna::test
