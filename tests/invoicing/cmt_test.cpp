// The invoice comments window offscreen: the standard comments in and out of
// the settings record, the question before printing an unsaved invoice, the
// invoice it prints, and that invoice rendered to PDF.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>
#include <algorithm>

#include "invoicing/cmt.h"
#include "invoicing/invoicelines.h"
#include "tests/support/golden.h"
#include "tests/support/lengths.h"
#include "tests/support/pdfpages.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/pagereader.h"
#include "tests/support/texts.h"
#include "tests/support/windowdriver.h"

namespace vezna::test {
namespace {

// Byte places of the four standard comments in the settings record. The fields are 60 wide and
// stand end to end (397 + 60 = 457, and so on), so a text stored too long would spill into its
// neighbour.
constexpr size_t CommentOffsets[4] = {397, 457, 517, 577};

// Fills the data set's buffers with one printable invoice and stands in for the main window: the
// callbacks given to the comments window answer from flags and record into saveFocused and
// printTag. The settings and a supplier go on file, the invoice does not.
struct CommentsWindow : ::testing::Test, WindowDriver {
    void SetUp() override
    {
        a.load();
        DataSet& ds = a.ds;
        ds.Defaults.StandardComment[0] = "PLEASE RECONFIRM ALL FLIGHTS";
        ds.Defaults.StandardComment[1] = "PASSPORTS REQUIRED";
        ds.Defaults.StandardComment[2].zero();  // never written
        ds.Defaults.StandardComment[3] = "FARES SUBJECT TO CHANGE";
        ds.Defaults.ShowHints = "Y";
        WriteDefaults(ds);

        SupplierRecord s;
        ClearSupplierRecord(s);
        s.SupplierNumber = 200;
        s.SupplierName = "SKYWAYS AIRLINE";
        s.SupplierClass = "A";
        s.FodSupplier = "N";
        ds.file(PybFile).add(s);
        a.load();

        ClearClientRecord(ds.Client);
        ds.Client.ClientNumber = 300;
        InvoiceRecord& r = ds.Invoice;
        ClearInvoiceRecord(r);
        r.InvoiceNumber = 1234;
        r.ClientNumber = 300;
        r.InvoiceDate = "10-03-24";
        r.OriginDate = "10-03-24";
        r.DueDate = "01-04-24";
        r.DepartDate = "05-04-24";
        r.ReturnDate = "20-04-24";
        r.PassengerName = "JONES MARY";
        r.PassengerStreet = "12 ELM STREET";
        r.PassengerStreet2 = "SUITE 5";
        r.PassengerCity = "SPRINGFIELD";
        r.PassengerZip = "01234";
        r.ClientPhone = "555-0100";
        r.ExtraPassenger[0] = "MARY JONES";
        r.TravelFrom = "BOSTON";
        r.TravelTo = "LONDON";
        r.FodInvoice = "N";
        SetInvoiceLine(r, 1, {.Supplier = 200, .Passengers = 2, .BaseFare = 400, .StdFare = 450, .Tax = 20, .Tax2 = 5,
                              .Ticket = "7001234567"});
        // The amounts agree: 2 passengers at 400 + 20 + 5 make 850, and 850 less the 500 paid
        // leaves the balance of 350.
        r.AmountPaid = 500;
        r.Balance = 350;
    }
    // The windows go while the fixture's members still live, because the callbacks set in open
    // write to those members.
    void TearDown() override { closeWindows(); }

    cmt& open(Printer& printer)
    {
        // As the opener does: the invoice and client that Print Inv took.
        w = &ui::Forms::Load<cmt>(a.ds, printer, a.ds.Invoice, a.ds.Client);
        // The flags are read when the window asks, not when it opens, so a test sets them before
        // the click that depends on them.
        w->ScreenState = [this] { return flags; };
        w->FocusSaveButton = [this] { ++saveFocused; };
        w->ClearPrintTag = [this] { printTag.clear(); };
        w->Show();
        // Keyboard focus belongs to the active window, and offscreen no user brings this one to
        // the front.
        QApplication::setActiveWindow(w);
        return *w;
    }
    cmt& open() { return open(prn); }
    // Asks the list of loaded forms and not the pointer w, which still holds the old address after
    // the window is deleted.
    bool isOpen() const { return ui::Forms::IsLoaded("cmt"); }
    std::string settings() const { return RecordAt(a.bytes("dfl.dta"), DflLen, 1); }
    // Ticks the first standard comment, types a comment and the consultant.
    void fillIn(cmt& c)
    {
        c.Check1.SetValue(1);
        // Typed in lower case on purpose: the boxes turn it into capitals, and the tests look for
        // THANK YOU and ANNE.
        type(c.Text5, "thank you");
        type(c.Text8, "anne");
    }

    Agency a;
    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    // Declared after the tray and the dialogs it points to, so it is destroyed before them.
    Printer prn{&tray, &dialogs};
    cmt* w = nullptr;
    // In order: new, edited, saved. The default is a saved invoice, which prints without a
    // question.
    InvoiceScreenFlags flags{false, false, true};
    int saveFocused = 0;
    // Starts filled, so that an empty value later proves that ClearPrintTag was called.
    std::string printTag = "Y";
};

TEST_F(CommentsWindow, OpensWithTheStandardCommentsOfTheSettings)
{
    cmt& c = open();
    EXPECT_EQ(c.Caption(), "Invoice Comments");
    EXPECT_EQ(c.Text1.Text(), "PLEASE RECONFIRM ALL FLIGHTS");
    EXPECT_EQ(c.Text2.Text(), "PASSPORTS REQUIRED");
    // The comment that was zeroed in the settings must open as an empty box, not as a row of zero
    // bytes.
    EXPECT_EQ(c.Text3.Text(), "");
    EXPECT_EQ(c.Text4.Text(), "FARES SUBJECT TO CHANGE");
    EXPECT_EQ(c.Label1[0].Caption(), "&Added Comments");
    EXPECT_EQ(c.Label1[1].Caption(), "&Consultant Name");
    EXPECT_EQ(c.Command1.Caption(), "&Print");
    EXPECT_EQ(c.SSPanel3.Caption(), "E&xit");
    for (const ui::CheckBox* box : {&c.Check1, &c.Check2, &c.Check3, &c.Check4}) EXPECT_EQ(box->Value(), 0);
    // The same 60 as the width of the stored field, so a comment that fits the box fits the
    // record.
    EXPECT_EQ(c.Text1.maxLength(), 60);
    // Hints are on in the settings: the hint timer runs from the start.
    EXPECT_TRUE(c.HintTimer.isActive());
    EXPECT_EQ(c.HintTimer.interval(), 1000);
}

TEST_F(CommentsWindow, StandardCommentsAreStoredHoweverTheWindowIsLeft)
{
    const std::pair<const char*, std::function<void(cmt&)>> ways[] = {
        {"Exit", [](cmt& c) { c.SSPanel3.click(); }},
        {"Esc", [](cmt& c) { QTest::keyClick(&c.Text3, Qt::Key_Escape); }},
        {"close box", [](cmt& c) { c.close(); }},
    };
    // The number makes the text differ on each pass (USD 1, USD 2, USD 3), so a comment stored by
    // an earlier way of leaving cannot pass for this one.
    int n = 0;
    for (const auto& [way, leave] : ways) {
        printTag = "Y";
        cmt& c = open();
        const std::string typed = "ALL FARES IN USD " + std::to_string(++n);
        type(c.Text3, ("all fares in usd " + std::to_string(n)).c_str());
        EXPECT_EQ(c.Text3.Text(), typed) << way;
        type(c.Text5, "not kept");
        leave(c);
        // A deletion put off with deleteLater waits for an event loop, and none runs here, so it
        // is delivered by hand. The reference c must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(isOpen()) << way;
        EXPECT_EQ(printTag, "") << way;
        const std::string s = settings();
        EXPECT_EQ(TextAt(s, CommentOffsets[0], 60), Pad("PLEASE RECONFIRM ALL FLIGHTS", 60)) << way;
        EXPECT_EQ(TextAt(s, CommentOffsets[1], 60), Pad("PASSPORTS REQUIRED", 60)) << way;
        EXPECT_EQ(TextAt(s, CommentOffsets[2], 60), Pad(typed, 60)) << way;
        EXPECT_EQ(TextAt(s, CommentOffsets[3], 60), Pad("FARES SUBJECT TO CHANGE", 60)) << way;
        // The comment for this invoice alone is kept nowhere.
        EXPECT_EQ(s.find("NOT KEPT"), std::string::npos) << way;
    }
    EXPECT_TRUE(tray.printed.empty());
}

TEST_F(CommentsWindow, PrintStoresTheCommentsPrintsTheInvoiceAndCloses)
{
    cmt& c = open();
    fillIn(c);
    type(c.Text2, "visas required");
    // Scripted before the click, because the printer dialog is answered while the click is still
    // being handled.
    dialogs.printer(true);
    c.Command1.click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(printTag, "");
    // The second comment is stored although its check box was not ticked: ticking concerns the
    // printed invoice, storing does not.
    EXPECT_EQ(TextAt(settings(), CommentOffsets[1], 60), Pad("VISAS REQUIRED", 60));

    ASSERT_EQ(tray.printed.size(), 1u);
    const auto page = DocumentLines(tray.printed[0]).at(0);
    // Stops the test on a page of another length, since the fixed line numbers below, up to 42,
    // could otherwise run past its end.
    ASSERT_EQ(page.size(), 45u);
    EXPECT_EQ(page[14], "   CONSULTANT: ANNE");
    EXPECT_EQ(page[40], "   " + Pad("PLEASE RECONFIRM ALL FLIGHTS", 60));
    EXPECT_EQ(page[42], "   THANK YOU");
}

TEST_F(CommentsWindow, AnUnsavedInvoiceIsOfferedTheSaveFirst)
{
    // A new invoice and an edited one, neither of them saved. Yes to the question moves the focus
    // to the save button, prints nothing and leaves the window open; No prints the invoice and
    // closes the window.
    const InvoiceScreenFlags unsaved[] = {{true, false, false}, {false, true, false}};
    for (const InvoiceScreenFlags& f : unsaved) {
        flags = f;
        tray.printed.clear();
        cmt& c = open();
        a.messages.expect("Save Changes Before Printing?", Buttons::YesNo, Icon::Question, "Attention!", Answer::Yes);
        c.Command1.click();
        EXPECT_TRUE(isOpen());
        EXPECT_EQ(saveFocused, 1);
        EXPECT_TRUE(tray.printed.empty());

        a.messages.expect("Save Changes Before Printing?", Buttons::YesNo, Icon::Question, "Attention!", Answer::No);
        dialogs.printer(true);
        c.Command1.click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(tray.printed.size(), 1u);
        // Back to zero, so that the next pass can again expect exactly one move to the save
        // button.
        saveFocused = 0;
    }
    // Neither new nor edited nor saved (an invoice looked up): printed at once.
    flags = {};
    tray.printed.clear();
    dialogs.printer(true);
    open().Command1.click();
    EXPECT_EQ(tray.printed.size(), 1u);
}

TEST_F(CommentsWindow, PrintsTheInvoiceHandedToItAsItIsStoredWhenPrinted)
{
    const auto heading = [](const std::vector<std::string>& page) {
        for (const std::string& line : page)
            if (line.find("INVOICE:") != std::string::npos) return line;
        return std::string();
    };
    // The buffers emptied once it is open: the invoice handed over prints.
    cmt& c = open();
    // Copied before the buffers are cleared, for use in the second half. If the window only
    // referred to the buffers, the page would have no name or number left to print.
    const InvoiceRecord handed = a.ds.Invoice;
    ClearInvoiceRecord(a.ds.Invoice);
    ClearClientRecord(a.ds.Client);
    dialogs.printer(true);
    c.Command1.click();
    ASSERT_EQ(tray.printed.size(), 1u);
    const auto first = DocumentLines(tray.printed[0]).at(0);
    // The heading starts after 3 + 32 + 22 = 57 characters, so the check covers the column as well
    // as the text.
    EXPECT_EQ(heading(first), "   " + Pad("JONES MARY", 32) + Blanks(22) + "INVOICE:  1234");
    EXPECT_NE(std::find(first.begin(), first.end(), "   " + Pad("SUITE 5", 25) + Blanks(20) + "       CONS/CODE:  300"),
              first.end());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Saved again while the window is open: the invoice prints as stored.
    InvoiceRecord saved = handed;
    // Three names tell the sources apart: JONES MARY was handed to the first window, SMITH JOHN is
    // on file when the second opens, and BROWN ANN is on file when it prints.
    saved.PassengerName = "SMITH JOHN";
    a.ds.file(InvFile).add(saved);
    a.load();
    cmt& again = open();
    // Records are numbered from 1, so count() is the record just added. The lambda is called on
    // the spot and changes a copy, leaving saved as it was.
    a.ds.file(InvFile).put(a.ds.file(InvFile).count(), [&] {
        InvoiceRecord r = saved;
        r.PassengerName = "BROWN ANN";
        return r;
    }());
    ClearInvoiceRecord(a.ds.Invoice);
    dialogs.printer(true);
    again.Command1.click();
    // The tray still holds the first half's invoice, hence two documents and index 1.
    ASSERT_EQ(tray.printed.size(), 2u);
    EXPECT_EQ(heading(DocumentLines(tray.printed[1]).at(0)),
              "   " + Pad("BROWN ANN", 32) + Blanks(22) + "INVOICE:  1234");
}

TEST_F(CommentsWindow, TheInvoiceRenderedToPdfReadsAsItsLayout)
{
    TempFolder out;
    QtPrinting qt;
    PrintToPdf(qt, out.file("invoice.pdf"));
    Printer paper(&qt);
    cmt& c = open(paper);
    fillIn(c);
    c.Command1.click();

    const auto pages = PdfPages(out.file("invoice.pdf"), ColumnPoints(qt));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], AsPdfText(test::GoldenLines("invoicing/golden/invoice_pdf.txt")));
}

TEST_F(CommentsWindow, ALongInvoiceInPdfPutsTheBalanceDueLineOnASecondPage)
{
    InvoiceRecord& r = a.ds.Invoice;
    // Details 2 to 4 join the one from SetUp. With all four standard comments and three typed ones
    // the invoice becomes just too long for one page.
    for (int k = 2; k <= 4; ++k)
        SetInvoiceLine(r, k, {.Supplier = 200, .Passengers = 1, .BaseFare = 10, .StdFare = 10, .CardAmount = 5,
                              .Ticket = "T" + std::to_string(k)});
    r.CashPaid = 100;
    // The third comment was empty; it is filled before the window opens, since the boxes take
    // their texts then, and so its tick adds a line of text.
    a.ds.Defaults.StandardComment[2] = "TRAVEL INSURANCE OFFERED";
    WriteDefaults(a.ds);

    TempFolder out;
    QtPrinting qt;
    PrintToPdf(qt, out.file("long.pdf"));
    Printer paper(&qt);
    cmt& c = open(paper);
    for (ui::CheckBox* box : {&c.Check1, &c.Check2, &c.Check3, &c.Check4}) box->SetValue(1);
    type(c.Text5, "one");
    type(c.Text6, "two");
    type(c.Text7, "three");
    c.Command1.click();

    const auto pages = PdfPages(out.file("long.pdf"), ColumnPoints(qt));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].back(), "THREE");
    // Four ticked and three typed comments take the last 4 + 3 = 7 lines, so the line before them
    // is the eighth from the end.
    EXPECT_EQ(pages[0][pages[0].size() - 8], "CANCELLATION AND HEALTH INSURANCE COVERAGE IS HIGHLY RECOMMENDED!");
    // The due date 01-04-24 is day, month, year, and prints as APR 01/24.
    EXPECT_EQ(pages[1], std::vector<std::string>{"BALANCE DUE ON DATE: APR 01/24"});
}

} // namespace
} // namespace vezna::test
