// The save's checks and questions, and what a failed write leaves behind.
#include <gtest/gtest.h>

#include "tests/invoicing/desk.h"

namespace vezna::test {
namespace {

// The two lines differ only in the supplier: 201 is paid in USD, 202 in FOD. Cost and fare are
// equal, so a different result comes from the currency.
const TestLine Hotel{.supplier = 201, .passengers = 1, .cost = 100, .fare = 120};
const TestLine FodTour{.supplier = 202, .passengers = 1, .cost = 100, .fare = 120};

// Each test brings the invoice to a state in which the save asks or refuses, then checks that
// files, flags and work file are as they were. The box a test scripts is the one at which the save
// is expected to stop.
struct Refusal : ::testing::Test {
    // A new invoice with two lines typed, the second shown.
    void SetUp() override
    {
        d.newInvoice(300);
        d.enterLines({Hotel, Hotel});
        // The snapshot includes the work file, in which the second line is not yet stored as
        // shown. A refusal therefore has to come before the save puts the shown detail there.
        before = d.snapshot();
    }
    void expectUntouched()
    {
        EXPECT_EQ(d.snapshot(), before);
        EXPECT_FALSE(d.screen.Saved);
        EXPECT_TRUE(d.screen.NewMode);
        EXPECT_TRUE(d.work.isOpen());
    }
    // Calls the save directly, so the test scripts each box itself. Tests that use d.save()
    // instead do not script the "Save Current Invoice?" question.
    SaveOutcome saveRaw() { return SaveInvoice(d.ds(), d.work, d.screen).Outcome; }
    Desk d;
    std::map<std::string, std::string> before;
};

TEST_F(Refusal, ArchiveFolderNotConfirmed)
{
    d.ds().DataPath = "archive/";
    d.a.messages.expect("Accessing Archive Directory. Continue?", Buttons::OKCancel, Icon::Stop, "Attention",
                        Answer::Cancel);
    // Outcomes are compared as int so that a mismatch is reported in plain numbers.
    EXPECT_EQ(static_cast<int>(saveRaw()), static_cast<int>(SaveOutcome::Ended));
    expectUntouched();
}

TEST_F(Refusal, NoValuesOnTheShownDetail)
{
    // The first line keeps its values in the work file, so this refusal rests on the shown detail
    // alone.
    d.screen.Detail = DetailEntry{};
    d.screen.Detail.Passengers = "1"; // passengers alone are no value
    d.a.messages.expect("No Values Entered", Buttons::OK, Icon::Exclamation, "");
    EXPECT_EQ(static_cast<int>(saveRaw()), static_cast<int>(SaveOutcome::Ended));
    expectUntouched();
}

TEST_F(Refusal, ClientNotOnFile)
{
    // An unknown number, an empty field and text that is no number all get the same answer. One
    // check after the loop is enough, since each attempt is measured against the same first
    // snapshot.
    for (const char* client : {"999", "", "ABC"}) {
        d.screen.ClientText = client;
        d.a.messages.expect("Enter Client", Buttons::OK, Icon::Exclamation, "Vezna");
        EXPECT_EQ(static_cast<int>(saveRaw()), static_cast<int>(SaveOutcome::Ended)) << client;
    }
    expectUntouched();
}

TEST_F(Refusal, SaveNotConfirmed)
{
    d.a.messages.expect("Save Current Invoice?", Buttons::OKCancel, Icon::Question, "Attention!", Answer::Cancel);
    EXPECT_EQ(static_cast<int>(saveRaw()), static_cast<int>(SaveOutcome::Ended));
    expectUntouched();
}

TEST_F(Refusal, LineWithValuesButNoSupplier)
{
    // Supplier 0 stands for none entered; the cost and fare of 40 are what make the line count as
    // having values.
    d.typeDetail(2, {.supplier = 0, .passengers = 1, .cost = 40, .fare = 40});
    d.a.messages.expect("No Suppier Entered!", Buttons::OK, Icon::Exclamation, "Attention!");
    EXPECT_EQ(static_cast<int>(saveRaw()), static_cast<int>(SaveOutcome::Ended));
    EXPECT_EQ(d.a.messages.beeps, 1);
    expectUntouched();
}

TEST_F(Refusal, FodPartWithoutExchangeRate)
{
    // Zero and a negative rate both count as no rate. With two directions of conversion for each,
    // the save is refused four times.
    for (float rate : {0.0f, -1.0f}) {
        // Changed in memory only. Writing it to the settings file would alter the snapshot and
        // make the final check fail.
        d.ds().Defaults.FodExchangeRate = rate;
        // An FOD supplier on a USD invoice, and a USD supplier on an FOD invoice.
        d.typeDetail(2, FodTour);
        d.screen.FodCurrency = false;
        d.a.messages.expect("Enter Exchange Rate Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
        EXPECT_EQ(static_cast<int>(saveRaw()), static_cast<int>(SaveOutcome::Ended));
        d.typeDetail(2, Hotel);
        d.screen.FodCurrency = true;
        d.a.messages.expect("Enter Exchange Rate Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
        EXPECT_EQ(static_cast<int>(saveRaw()), static_cast<int>(SaveOutcome::Ended));
    }
    d.screen.FodCurrency = false;
    expectUntouched();
}

TEST_F(Refusal, MixedCurrencyAskedAtEverySave)
{
    // With this setting on, the USD line already entered and the FOD line typed next make the
    // invoice mixed.
    d.ds().Defaults.UseSupplierCurrency = 1;
    d.typeDetail(2, FodTour);
    d.a.messages.expect("Mixed Currency. Continue?", Buttons::YesNo, Icon::Question, "Attention", Answer::No);
    EXPECT_EQ(static_cast<int>(saveRaw()), static_cast<int>(SaveOutcome::Ended));
    expectUntouched();
    // Asked again; this time the agent goes on.
    d.a.messages.expect("Mixed Currency. Continue?", Buttons::YesNo, Icon::Question, "Attention", Answer::Yes);
    EXPECT_EQ(static_cast<int>(d.save().Outcome), static_cast<int>(SaveOutcome::Saved));
}

TEST_F(Refusal, LinesOfOneCurrencyAskNothing)
{
    d.ds().Defaults.UseSupplierCurrency = 1;
    // Detail 2 changed back from the FOD supplier to a USD one before saving.
    d.typeDetail(2, FodTour);
    d.storeShown();
    d.typeDetail(2, Hotel);
    EXPECT_EQ(static_cast<int>(d.save().Outcome), static_cast<int>(SaveOutcome::Saved));
}

TEST_F(Refusal, SecondSaveOnlyBeeps)
{
    EXPECT_EQ(static_cast<int>(d.save().Outcome), static_cast<int>(SaveOutcome::Saved));
    EXPECT_TRUE(d.screen.Saved);
    EXPECT_FALSE(d.screen.NewMode);
    const auto saved = d.snapshot();
    d.screen.Detail = Entry(Hotel); // the screen still shows the invoice
    EXPECT_EQ(static_cast<int>(saveRaw()), static_cast<int>(SaveOutcome::AlreadySaved));
    // No box is scripted for the second save, and the count of one also shows that the first save
    // made no sound.
    EXPECT_EQ(d.a.messages.beeps, 1);
    EXPECT_EQ(d.snapshot(), saved);
}

// Browse mode: nothing to write; the flag is set and the cash box emptied.
TEST(BrowseSave, WritesNoInvoice)
{
    Desk d;
    d.screen = InvoiceScreen{};
    d.chooseClient(300);
    d.screen.CashText = "25";
    // No question is scripted: in this mode the save neither asks for confirmation nor needs any
    // lines. The 25 in the cash box is dropped without a payment record.
    const SaveResult r = SaveInvoice(d.ds(), d.work, d.screen);
    EXPECT_EQ(static_cast<int>(r.Outcome), static_cast<int>(SaveOutcome::Saved));
    EXPECT_TRUE(d.screen.Saved);
    EXPECT_TRUE(d.screen.CashText.empty());
    EXPECT_EQ(d.records("inv.dta", InvLen), 0u);
    EXPECT_EQ(d.records("pyd.dta", PydLen), 0u);
}

// The invoice file refuses the write (a full disk): nothing is posted, the
// agent is told, the work file stays, and the save can be made again.
TEST(FailedSave, InvoiceWriteFailsBeforeAnythingIsPosted)
{
    Desk d;
    d.newInvoice(300);
    d.enterLines({Hotel, Hotel});
    d.pay(50, "CASH");
    const auto before = d.snapshot();
    const std::string workLines = d.bytes("pyx");
    // On Linux /dev/full opens normally but refuses each write as if the disk were full. Only the
    // open file is redirected; the real inv.dta stays in the folder, where the snapshot finds it.
    d.ds().file(InvFile).open("/dev/full", InvLen);

    d.a.messages.expect("Save Current Invoice?", Buttons::OKCancel, Icon::Question, "Attention!");
    d.a.messages.expect("Error Number  61\rInvoice Not Saved!", Buttons::OK, Icon::Exclamation, "Attention!");
    const SaveResult r = SaveInvoice(d.ds(), d.work, d.screen);
    EXPECT_EQ(static_cast<int>(r.Outcome), static_cast<int>(SaveOutcome::NotSaved));
    EXPECT_FALSE(r.ShowRefund);
    EXPECT_FALSE(d.screen.Saved);
    EXPECT_TRUE(d.screen.NewMode);
    EXPECT_EQ(d.screen.CashText, "50.00");
    EXPECT_TRUE(d.work.isOpen());
    // Only the shown detail went into the work file.
    auto after = d.snapshot();
    // The erase must remove exactly one entry, which proves the work file is still there. It is
    // then left out of the comparison because its second line has changed.
    EXPECT_EQ(after.erase("pyx"), 1u);
    auto expected = before;
    expected.erase("pyx");
    EXPECT_EQ(after, expected);
    // Still four lines, the first byte for byte as before, so that the next attempt starts from
    // complete data.
    EXPECT_EQ(d.bytes("pyx").size(), 4 * PydLen);
    EXPECT_EQ(d.bytes("pyx").substr(0, PydLen), workLines.substr(0, PydLen));

    // With the disk back, the same screen saves.
    d.ds().file(InvFile).open(d.a.dir.file("inv.dta"), InvLen);
    EXPECT_EQ(static_cast<int>(d.save().Outcome), static_cast<int>(SaveOutcome::Saved));
    EXPECT_EQ(d.records("inv.dta", InvLen), 1u);
    EXPECT_EQ(d.records("pyd.dta", PydLen), 2u);
    // Two lines with a fare of 120 each make 240; the tolerance is half a cent.
    EXPECT_NEAR(DoubleAt(d.invoiceRecord(1000), inv::Total), 240, 0.005);
}

// A write that fails after the invoice (its payable lines) gives up the
// whole save: no invoice without its payables and postings.
TEST(FailedSave, LaterFailureLeavesNothingPosted)
{
    Desk d;
    d.newInvoice(300);
    d.enterLines({Hotel});
    d.pay(50, "CASH");
    const auto before = d.snapshot();
    // Copied as a plain number before the save, to be compared with the counter in memory
    // afterwards.
    const int16_t journalNumber = d.ds().Defaults.JournalNumber;
    // By the time this file refuses, the invoice has been written. The save therefore has to take
    // that record back, not merely stop.
    d.ds().file(PydFile).open("/dev/full", PydLen);
    d.a.messages.expect("Save Current Invoice?", Buttons::OKCancel, Icon::Question, "Attention!");
    d.a.messages.expect("Error Number  61\rInvoice Not Saved!", Buttons::OK, Icon::Exclamation, "Attention!");
    const SaveResult r = SaveInvoice(d.ds(), d.work, d.screen);
    EXPECT_EQ(static_cast<int>(r.Outcome), static_cast<int>(SaveOutcome::NotSaved));
    EXPECT_FALSE(d.screen.Saved);
    EXPECT_EQ(d.screen.CashText, "50.00");
    EXPECT_TRUE(d.work.isOpen());
    auto after = d.snapshot();
    after.erase("pyx");
    auto expected = before;
    expected.erase("pyx");
    // Equal snapshots mean that the invoice record is gone from disk again.
    EXPECT_EQ(after, expected);
    // Memory is as before the save too: the next save takes the same numbers.
    EXPECT_EQ(int16_t(d.ds().Defaults.JournalNumber), journalNumber);
    // The count and the index are taken back along with the file; otherwise memory would list an
    // invoice that is not on disk.
    EXPECT_EQ(d.ds().InvoiceCount, 0);
    EXPECT_EQ(d.ds().InvoiceIndex.size(), 0);

    d.ds().file(PydFile).open(d.a.dir.file("pyd.dta"), PydLen);
    EXPECT_EQ(static_cast<int>(d.save().Outcome), static_cast<int>(SaveOutcome::Saved));
    EXPECT_EQ(d.records("inv.dta", InvLen), 1u);
    EXPECT_EQ(d.records("pyd.dta", PydLen), 1u);
    // The cash of 50 went through two attempts but leaves a single record, so the failed one left
    // nothing behind.
    EXPECT_EQ(d.records("rcd.dta", RcdLen), 1u);
}

TEST(SavedInvoice, FieldsFromTheScreen)
{
    Desk d;
    d.newInvoice(300);
    d.screen.InvoiceDate = "01-03-24";
    d.screen.DepartDate = "20-04-24";
    d.screen.ReturnDate = "27-04-24";
    d.screen.ExtraPassengers = {"JONES PETER", "JONES ANN", "", ""};
    d.screen.TravelFrom = "BOSTON";
    d.screen.TravelTo = "LISBON";
    // The leading spaces are dropped before the number is stored; the record is compared with the
    // text starting at its first character.
    d.screen.Phone = "  555-0199";
    d.enterLines({{.supplier = 200, .passengers = 1, .cost = 100, .fare = 100, .ticket = "700"}});
    // The card number belongs to the shown detail, so it is set after the lines are entered.
    d.screen.Detail.CardNumber = "4111 1111";
    d.save();
    // The first invoice of a fresh agency gets number 1000.
    const std::string r = d.invoiceRecord(1000);
    EXPECT_EQ(TextAt(r, inv::InvoiceDate, 8), "01-03-24");
    // The test types no due date; the record is expected to carry the invoice date there.
    EXPECT_EQ(TextAt(r, inv::DueDate, 8), "01-03-24");
    EXPECT_EQ(TextAt(r, inv::DepartDate, 8), "20-04-24");
    EXPECT_EQ(TextAt(r, inv::ReturnDate, 8), "27-04-24");
    EXPECT_EQ(TextAt(r, inv::Extra, 20), Padded("JONES PETER", 20));
    // The additional passengers lie one after another in fields of 20 characters, so the second
    // name starts 20 bytes on.
    EXPECT_EQ(TextAt(r, inv::Extra + 20, 20), Padded("JONES ANN", 20));
    EXPECT_EQ(TextAt(r, inv::From, 20), Padded("BOSTON", 20));
    EXPECT_EQ(TextAt(r, inv::To, 20), Padded("LISBON", 20));
    EXPECT_EQ(TextAt(r, inv::Phone, 12), Padded("555-0199", 12));
    EXPECT_EQ(TextAt(r, inv::Card, 20), Padded("4111 1111", 20));
    EXPECT_EQ(TextAt(r, inv::Reserved214, 1), " ");
    EXPECT_EQ(IntegerAt(r, inv::Reserved117), 0);
    // Dates are kept as year * 420 + month * 32 + day, with the two-digit year 24 read as 2024:
    // 20-04-24 gives 850080 + 128 + 20 = 850228. Month and day reach at most 12 * 32 + 31 = 415,
    // less than 420, so keys sort in date order.
    EXPECT_EQ(DoubleAt(d.lastRecord("pyd.dta", PydLen), pyd::DepartKey), 2024 * 420 + 4 * 32 + 20);
}

} // namespace
} // namespace vezna::test
