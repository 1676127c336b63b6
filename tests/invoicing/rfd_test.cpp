// The refund window offscreen: what it shows, the amount it takes, the check
// number field, the counters, leaving without recording, a give-up at the
// printer, and the check rendered to PDF.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "invoicing/rfd.h"
#include "store/loading.h"
#include "tests/support/lengths.h"
#include "tests/support/pdfpages.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/pagereader.h"
#include "tests/support/texts.h"

namespace vezna::test {
namespace {

// Drives the refund window through its own controls and then judges it by what reached the data
// files and the paper tray. The fixture fills an invoice, an amount and two check counters, and
// open() hands them to a new window. Ok is clicked with the dialog answers queued beforehand, and
// settings() and lastPayment() read the records back from disk. The two constants are the
// positions of the FOD and USD check counters in the settings record.
constexpr size_t DflCheckFod = 304, DflCheckUsd = 306;

struct RefundWindow : ::testing::Test {
    void SetUp() override
    {
        a.load();
        // The two counters start at different values, so a test can tell which one was shown or
        // moved. WriteDefaults puts them in the file as well, which is where settings() looks.
        a.ds.Defaults.CheckNumberUSD = 500;
        a.ds.Defaults.CheckNumberFOD = 700;
        WriteDefaults(a.ds);
        InvoiceRecord& r = a.ds.Invoice;
        ClearInvoiceRecord(r);
        r.InvoiceNumber = 1234;
        r.PassengerName = "JONES MARY";
        r.TravelTo = "LONDON";
        r.FodInvoice = "N";
        a.ds.RefundAmount = 125.5;
    }
    void TearDown() override
    {
        // Unloading leaves the deletion to a posted event, and no event loop runs here, so it is
        // delivered by hand. The windows thus go before the fixture's data and printer, which are
        // destroyed after TearDown.
        ui::Forms::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    rfd& open(Printer& printer)
    {
        // As the opener does: the invoice and the amount the save left.
        w = &ui::Forms::Load<rfd>(a.ds, printer, a.ds.Invoice, a.ds.RefundAmount);
        w->Show();
        // The tests move the focus between fields, and Qt gives keyboard focus to a widget of the
        // active window.
        QApplication::setActiveWindow(w);
        return *w;
    }
    rfd& open() { return open(prn); }
    bool isOpen()
    {
        // Pending deletions are carried out first, so a reference from open() must not be used
        // after this has returned false.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ui::Forms::IsLoaded("rfd");
    }
    std::string settings() const { return RecordAt(a.bytes("dfl.dta"), DflLen, 1); }
    std::string lastPayment() const
    {
        const std::string pyd = a.bytes("pyd.dta");
        // Records count from 1, so the number of whole records is also the number of the last one:
        // three records make it record 3. The file must hold at least one.
        return RecordAt(pyd, PydLen, pyd.size() / PydLen);
    }
    size_t payments() const { return a.bytes("pyd.dta").size() / PydLen; }
    void ok(rfd& r, bool printed)
    {
        // The answers are queued before the click because the dialogs come up inside click(). With
        // printed false nothing is queued, as no dialog is due.
        if (printed) {
            dialogs.printer(true);
            a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "", Answer::No);
        }
        r.Command1.click();
    }

    Agency a;
    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    // Takes the addresses of tray and dialogs, so both must be declared above it; they are then
    // built before it and destroyed after it.
    Printer prn{&tray, &dialogs};
    rfd* w = nullptr;
};

TEST_F(RefundWindow, ShowsPayeeAmountCurrencyAndTheCounterOfTheCurrency)
{
    struct Case {
        const char* fod;
        const char* currency;
        const char* counter;
    };
    for (const Case& c : {Case{"N", "USD", "500"}, Case{"Y", "FOD", "700"}}) {
        a.ds.Invoice.FodInvoice = c.fod;
        // Set again in each round, because leaving a window without Ok sets RefundAmount to 0.
        a.ds.RefundAmount = 125.5;
        rfd& r = open();
        EXPECT_EQ(r.Caption(), "Refund Check");
        EXPECT_EQ(r.Text1.Text(), "JONES MARY");
        EXPECT_EQ(r.Label2.Caption(), "Amount");
        EXPECT_EQ(r.Label5.Caption(), "  125.50");
        EXPECT_EQ(r.Label3.Caption(), c.currency);
        ASSERT_EQ(r.Combo1.ListCount(), 2);
        EXPECT_EQ(r.Combo1.List(0), "No Check");
        EXPECT_EQ(r.Combo1.List(1), "Check");
        EXPECT_EQ(r.Combo1.Text(), "Check");
        EXPECT_EQ(r.Text3.Text(), c.counter);
        // With a printed check the number is the counter's, not typed.
        EXPECT_FALSE(r.Text3.Visible());
        EXPECT_FALSE(r.Label1.Visible());
        EXPECT_EQ(r.Label1.Caption(), "&Check #");
        EXPECT_EQ(r.Label4.Caption(), "For Check Printing and/or Reference Only");
        EXPECT_EQ(r.Command1.Caption(), "&Ok");
        EXPECT_EQ(r.SSPanel3.Caption(), "E&xit");
        r.Unload();
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(RefundWindow, TheAmountComesFromRefundAmountNotFromItsLabel)
{
    // A third of a hundred: the label shows it to the cent, the refund keeps
    // the amount the save left.
    a.ds.RefundAmount = 100.0 / 3;
    rfd& r = open();
    EXPECT_EQ(r.Label5.Caption(), "   33.33");
    ok(r, true);
    EXPECT_FALSE(isOpen());
    // An exact comparison works because the same division gives the same double and nothing may
    // round it on the way. An amount taken back from the label would be 33.33 and fail.
    EXPECT_EQ(DoubleAt(lastPayment(), 148), 100.0 / 3);
    const auto page = DocumentLines(tray.printed.at(0)).at(0);
    EXPECT_EQ(page.at(20), "      REFUND ON TOUR # 1234  AMT:    33.33");
}

TEST_F(RefundWindow, ShowsAndRecordsTheInvoiceAndAmountHandedToIt)
{
    // Whatever happens to the buffers once it is open, the window keeps what
    // it was handed.
    rfd& r = open();
    ClearInvoiceRecord(a.ds.Invoice);
    a.ds.Invoice.InvoiceNumber = 9999;
    a.ds.Invoice.FodInvoice = "Y";
    a.ds.RefundAmount = 7;
    EXPECT_EQ(r.Text1.Text(), "JONES MARY");
    EXPECT_EQ(r.Label5.Caption(), "  125.50");
    EXPECT_EQ(r.Label3.Caption(), "USD");
    ok(r, true);
    EXPECT_FALSE(isOpen());
    const std::string paid = lastPayment();
    EXPECT_EQ(DoubleAt(paid, 148), 125.5);
    EXPECT_EQ(TextAt(paid, 110, 1), "N");
    EXPECT_EQ(LongAt(paid, 102), 1234);
    // The counter follows the handed invoice's currency: USD goes from 500 to 501. Had the window
    // read the changed buffer with its Y, FOD would have gone to 701 instead.
    EXPECT_EQ(IntegerAt(settings(), DflCheckUsd), 501);
    EXPECT_EQ(IntegerAt(settings(), DflCheckFod), 700);
    const auto page = DocumentLines(tray.printed.at(0)).at(0);
    EXPECT_EQ(page.at(20), "      REFUND ON TOUR # 1234  AMT:   125.50");
    EXPECT_EQ(page.at(21).substr(0, 30), std::string(24, ' ') + "LONDON");
}

TEST_F(RefundWindow, NoCheckTakesATypedNumberShortenedAboveTheLimit)
{
    const size_t before = payments();
    rfd& r = open();
    r.Combo1.SetListIndex(0);
    ASSERT_TRUE(r.Text3.Visible());
    r.Text3.SetFocus();
    // The field opens with the counter's 500 in it, which must go before typing or the new digits
    // would join it.
    r.Text3.selectAll();
    QTest::keyClick(&r.Text3, Qt::Key_Backspace);
    QTest::keyClicks(&r.Text3, "31x500");  // the letter is refused
    EXPECT_EQ(r.Text3.Text(), "31500");
    // The number is shortened when the field loses the focus, not while typing: 31500 stays until
    // here and then becomes 1500.
    r.Text1.SetFocus();
    EXPECT_EQ(r.Text3.Text(), "1500");
    ok(r, false);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(tray.printed.empty());
    EXPECT_EQ(payments(), before + 1);
    // Without a check the payment carries number 0, yet the counter still moves on from the typed
    // number, 1500 to 1501.
    EXPECT_EQ(IntegerAt(lastPayment(), 119), 0);
    EXPECT_EQ(IntegerAt(settings(), DflCheckUsd), 1501);
    EXPECT_EQ(IntegerAt(settings(), DflCheckFod), 700);
}

TEST_F(RefundWindow, TheCounterStartsAgainAt100AfterCheck31000)
{
    a.ds.Defaults.CheckNumberUSD = 31000;
    WriteDefaults(a.ds);
    rfd& r = open();
    ok(r, true);
    EXPECT_EQ(IntegerAt(lastPayment(), 119), 31000);
    // Check 31000 itself is still used; the number after it is 100, not 31001.
    EXPECT_EQ(IntegerAt(settings(), DflCheckUsd), 100);
}

TEST_F(RefundWindow, LeavingWithoutOkRecordsNothingAndForgetsTheAmount)
{
    const std::pair<const char*, std::function<void(rfd&)>> ways[] = {
        {"Exit", [](rfd& r) { r.SSPanel3.click(); }},
        {"Esc", [](rfd& r) { QTest::keyClick(&r.Text1, Qt::Key_Escape); }},
        {"close box", [](rfd& r) { r.close(); }},
    };
    // Both files are kept whole, so an added payment, a moved counter or any other changed byte
    // shows up.
    const std::string pyd = a.bytes("pyd.dta"), dfl = a.bytes("dfl.dta");
    for (const auto& [way, leave] : ways) {
        // The round before left the amount at 0; without a fresh value the check for 0 below would
        // prove nothing.
        a.ds.RefundAmount = 125.5;
        leave(open());
        EXPECT_FALSE(isOpen()) << way;
        EXPECT_EQ(a.ds.RefundAmount, 0) << way;
        EXPECT_EQ(a.bytes("pyd.dta"), pyd) << way;
        EXPECT_EQ(a.bytes("dfl.dta"), dfl) << way;
    }
}

TEST_F(RefundWindow, AGiveUpAtThePrinterKeepsTheWindowOpenForAnotherOk)
{
    const std::string pyd = a.bytes("pyd.dta");
    rfd& r = open();
    dialogs.printer(true);
    tray.failures = 1;
    a.messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    // Clicked directly instead of through ok(), which would also queue an answer to "Reprint?", a
    // question that does not come when printing is given up.
    r.Command1.click();
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(a.bytes("pyd.dta"), pyd);
    EXPECT_EQ(IntegerAt(settings(), DflCheckUsd), 500);
    EXPECT_EQ(a.ds.RefundAmount, 125.5);

    ok(r, true);
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(tray.printed.size(), 1u);
    // The failed try used up no number: the second Ok still pays with check 500, and the counter
    // moves once, to 501.
    EXPECT_EQ(IntegerAt(lastPayment(), 119), 500);
    EXPECT_EQ(IntegerAt(settings(), DflCheckUsd), 501);
}

TEST_F(RefundWindow, TheCheckRenderedToPdfReadsAsItsLayout)
{
    a.ds.RefundAmount = 1234.56;
    TempFolder out;
    QtPrinting qt;
    PrintToPdf(qt, out.file("check.pdf"));
    Printer paper(&qt);
    rfd& r = open(paper);
    a.messages.expect("Reprint?", Buttons::YesNo, Icon::Question, "", Answer::No);
    r.Command1.click();

    const auto pages = PdfPages(out.file("check.pdf"), ColumnPoints(qt));
    ASSERT_EQ(pages.size(), 1u);
    // The text lines are compared without the blank ones between them: the refund line, at index
    // 20 on the tray's page, is seventh here. The amount 1234.56 appears as words for 1234 with
    // .56 after the stars, and twice in figures, eight characters wide.
    EXPECT_EQ(pages[0], AsPdfText({
        Blanks(70) + " 500",
        "      ONE THOUSAND TWO HUNDRED AND THIRTY-FOUR DOLLARS " + std::string(15, '*') + "  .56",
        Blanks(53) + "15-03-24" + Blanks(6) + " 1234.56",
        "      JONES MARY",
        Blanks(70) + " 500",
        "      " + Pad("JONES MARY", 40) + "      15-03-24",
        "      REFUND ON TOUR # 1234  AMT:  1234.56",
        Blanks(24) + "LONDON",
    }));
}

} // namespace
} // namespace vezna::test
