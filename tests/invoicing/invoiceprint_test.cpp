// The printed invoice read back from the page model: its lines and columns,
// the lines that come and go, the blank-only-when-empty rule for the address,
// and the page break of a long invoice.
#include <gtest/gtest.h>

#include "invoicing/invoicelines.h"
#include "invoicing/invoiceprint.h"
#include "store/lookup.h"
#include "tests/support/agency.h"
#include "tests/support/golden.h"
#include "tests/support/pagereader.h"
#include "tests/support/texts.h"

namespace vezna::test {
namespace {

// Cuts blanks at the end only; leading blanks stay, because the tests read columns by counting
// them. A line of nothing but blanks becomes "".
std::string RightTrimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Takes the pages by value, so the document in the tray keeps its trailing blanks while the copy
// loses them. Expected lines can then be written without the padding that fixed-width fields leave
// at their end.
std::vector<std::vector<std::string>> Trimmed(std::vector<std::vector<std::string>> pages)
{
    for (auto& p : pages)
        for (auto& l : p) l = RightTrimmed(l);
    return pages;
}

// The eight empty lines at the top of every page, then these.
std::vector<std::string> AfterMargin(std::vector<std::string> lines)
{
    // With eight lines put in front, the first text of a page has index 8, which is why the tests
    // below read the INVOICE line with at(8).
    lines.insert(lines.begin(), 8, "");
    return lines;
}

// Fixture with one invoice of two ticket lines whose amounts agree with each other. A test that
// changes a line and also checks the balance must set the paid and balance fields itself, since
// they are plain values here and not worked out from the lines.
struct InvoicePrint : ::testing::Test {
    void SetUp() override
    {
        a.load();
        addSupplier(200, "SKYWAYS AIRLINE", "A");
        addSupplier(201, "GRAND HOTEL", "H");
        addSupplier(203, "SAFE INSURANCE", "I");
        addSupplier(204, "A TOUR OPERATOR WITH A VERY LONG NAME", "T");
        // The suppliers were added straight to the file after the first load, so the load is
        // repeated before anything looks them up.
        a.load();
        ClearClientRecord(client);
        client.ClientNumber = 300;
        for (int i = 0; i < 4; ++i) a.ds.Defaults.StandardComment[i] = "STANDARD COMMENT " + std::to_string(i + 1);

        ClearInvoiceRecord(invoice);
        invoice.InvoiceNumber = 1234;
        invoice.ClientNumber = 300;
        // The same date as OriginDate, so the tests that leave both alone cannot tell which one is
        // printed; the accounting date test sets them apart.
        invoice.InvoiceDate = "10-03-24";
        invoice.OriginDate = "10-03-24";
        // Differs from OriginDate, which is what makes the line with the balance's due date
        // appear.
        invoice.DueDate = "01-04-24";
        invoice.DepartDate = "05-04-24";
        invoice.ReturnDate = "20-04-24";
        invoice.PassengerName = "JONES MARY";
        invoice.PassengerStreet = "12 ELM STREET";
        invoice.PassengerCity = "SPRINGFIELD";
        invoice.PassengerZip = "01234";
        invoice.ClientPhone = "(555) 0100";
        invoice.ExtraPassenger[0] = "MARY JONES";
        invoice.ExtraPassenger[1] = "TOM JONES";
        invoice.TravelFrom = "BOSTON";
        invoice.TravelTo = "LONDON";
        invoice.FodInvoice = "N";
        invoice.CardNumber[0] = "4111222233334444";
        // 2 x (450 + 20 + 5) = 950 at the standard fare, 50 a head below it.
        setLine(1, {.Supplier = 200, .Passengers = 2, .BaseFare = 400, .StdFare = 450, .Tax = 20, .Tax2 = 5,
                    .Ticket = "7001234567"});
        setLine(2, {.Supplier = 201, .Passengers = 1, .BaseFare = 100, .StdFare = 100, .CardAmount = 50,
                    .Ticket = "CONF88"});
        // The balance follows from the lines: 1050 less the discount of 2 x (450 - 400) = 100 less
        // 500 paid leaves 450.
        invoice.AmountPaid = 500;
        invoice.CashPaid = 200;
        invoice.Balance = 450;
    }

    // Clears the record before filling it, so the fields not named here hold empty values rather
    // than leftover memory. The record reaches the file only; a load must follow.
    void addSupplier(int16_t number, const char* name, const char* cls)
    {
        SupplierRecord s;
        ClearSupplierRecord(s);
        s.SupplierNumber = number;
        s.SupplierName = name;
        s.SupplierClass = cls;
        s.FodSupplier = "N";
        a.ds.file(PybFile).add(s);
    }
    void setLine(int n, const InvoiceLine& l) { SetInvoiceLine(invoice, n, l); }

    // Answers the printer dialog with OK, prints, and hands back the trimmed lines of the one
    // document. The tray must be empty beforehand: a second call in the same test fails the size
    // check unless tray.printed is cleared first. The checks are EXPECT because googletest's
    // ASSERT needs a void function, hence the separate return for an empty tray.
    std::vector<std::vector<std::string>> print(const InvoiceComments& comments)
    {
        dialogs.printer(true);
        EXPECT_TRUE(PrintInvoice(a.ds, prn, invoice, client, comments));
        EXPECT_EQ(tray.printed.size(), 1u);
        if (tray.printed.empty()) return {};
        return Trimmed(DocumentLines(tray.printed.back()));
    }

    // The printer holds the addresses of the tray and the dialogs, so both are declared before it:
    // they are constructed earlier and destroyed later.
    Agency a;
    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    Printer prn{&tray, &dialogs};
    InvoiceRecord invoice;
    ClientRecord client;
};

TEST_F(InvoicePrint, LaysTheInvoiceOutLineByLine)
{
    InvoiceComments c;
    // One ticked comment out of four and one added comment out of three, so the golden page also
    // shows that the others leave no text.
    c.Ticked = {false, true, false, false};
    c.Added = {"THANK YOU", "", ""};
    c.Consultant = "ANNE";
    const auto pages = print(c);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], AfterMargin(test::GoldenLines("invoicing/golden/invoice_page.txt")));
}

TEST_F(InvoicePrint, ColumnsOfTheHeadingAndTheAmounts)
{
    // The returned lines are not needed; the test reads the tray itself, because fonts, bold and
    // underline exist only in the print items.
    print({});
    const auto lines = DocumentLines(tray.printed.at(0)).at(0);
    // Labels end in column 65, values begin in column 68 (a number's blank
    // in 67); amounts stand in columns 65-73 (1-based).
    EXPECT_EQ(lines.at(8).find("INVOICE:") + 8, 65u);
    // find counts from 0, so adding 1 gives the 1-based column of the first character, and adding
    // the text's length gives the column of its last. A missing text yields npos, which wraps to a
    // small number and fails the comparison.
    EXPECT_EQ(lines.at(9).find("10-03-24") + 1, 68u);
    // The searched text includes the blank in front of the number, so the match starts in column
    // 67 and the 3 stands in 68.
    EXPECT_EQ(lines.at(10).find(" 300") + 1, 67u);
    EXPECT_EQ(lines.at(28).find("1050.00") + 7, 73u);
    EXPECT_EQ(lines.at(25).find("950.00") + 6, 73u);
    EXPECT_EQ(lines.at(23).find("TOTAL") + 5, 73u);

    // Labels in bold, the totals' amounts underlined, the ticket lines plain.
    auto itemOf = [&](const std::string& text) {
        // Compares the whole text of an item, leading blanks included, and takes the first match.
        // "INVOICE: " and " 1234" are therefore two items with their own styles.
        for (const PrintItem& it : tray.printed.at(0).at(0).items)
            if (it.text == text) return it;
        // ADD_FAILURE does not stop the test; the default item returned after it merely lets the
        // remaining checks run.
        ADD_FAILURE() << "no item \"" << text << "\"";
        return PrintItem{};
    };
    EXPECT_TRUE(itemOf("INVOICE: ").bold);
    EXPECT_FALSE(itemOf(" 1234").bold);
    EXPECT_TRUE(itemOf("  1050.00").underline);
    EXPECT_TRUE(itemOf("   450.00").underline);
    EXPECT_FALSE(itemOf("   500.00").underline);
    // The whole ticket line is a single item. Its 25.00 is both taxes of one passenger, 20 + 5,
    // while 950.00 is for the two of them.
    const PrintItem ticket = itemOf("   " + Pad("SKYWAYS AIRLINE", 28) + " 7001234567   2   450.00    25.00   950.00");
    EXPECT_FALSE(ticket.bold || ticket.underline);
    EXPECT_EQ(ticket.fontName, "Courier New");
    EXPECT_EQ(ticket.fontSize, 12);
    EXPECT_EQ(tray.printed.at(0).at(0).scaleHeight, 60);
}

TEST_F(InvoicePrint, AFieldIsBlankedOnlyWhenEmpty)
{
    struct Case {
        std::string zip, phone;
        std::string line; // the zip and phone line
    };
    // The phone starts after 3 + 11 + 15 = 29 characters whatever the zip holds. Values such as
    // "0" and "-" are text and must print as typed; with both fields empty the line trims to
    // nothing.
    const Case cases[] = {
        {"01234", "0800 555", "   " + Pad("01234", 11) + Blanks(15) + "0800 555"},
        {"0", "(01) 23", "   " + Pad("0", 11) + Blanks(15) + "(01) 23"},
        {"#12", "-", "   " + Pad("#12", 11) + Blanks(15) + "-"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // print expects exactly one document in the tray, so the previous case's must go.
        tray.printed.clear();
        invoice.PassengerZip = c.zip;
        invoice.ClientPhone = c.phone;
        const auto pages = print({});
        EXPECT_EQ(pages.at(0).at(12), c.line) << c.zip;
    }
}

TEST_F(InvoicePrint, AnInvoiceWithNoNamesOrAddressKeepsTheHeadingValuesInTheirColumns)
{
    // Never written: zero bytes, as a fresh record holds them.
    invoice.PassengerName.zero();
    for (auto* f : {&invoice.PassengerStreet, &invoice.PassengerStreet2, &invoice.PassengerCity}) f->zero();
    invoice.PassengerZip.zero();
    invoice.ClientPhone.zero();
    for (auto& p : invoice.ExtraPassenger) p.zero();
    const auto pages = print({});
    const auto& p = pages.at(0);
    // The label still ends in column 65 (57 blanks + 8 characters) although there is no name to
    // its left. The next three lines add up the same way, for example 48 + 7 + 10 for CONS/CODE.
    EXPECT_EQ(p.at(8), Blanks(57) + "INVOICE:  1234");
    EXPECT_EQ(p.at(9), Blanks(50) + "          DATE:  10-03-24");
    EXPECT_EQ(p.at(10), Blanks(48) + "       CONS/CODE:  300");
    EXPECT_EQ(p.at(11), Blanks(47) + "          SALES #:  0");
    EXPECT_EQ(p.at(12), "");
    EXPECT_EQ(p.at(16), "   FOR:");
    // The buffer keeps the blanks it printed.
    EXPECT_EQ(invoice.PassengerName.str(), Blanks(32));
    // Printing changes the caller's record: the zero bytes set above come back as blanks to the
    // full width of the field.
    EXPECT_EQ(invoice.ClientPhone.str(), Blanks(12));
}

TEST_F(InvoicePrint, TheAccountingDateOfTheLastSaveIsPrintedAndKept)
{
    // Typed 10-03-24, last saved on 01-04-24: the due date equals the
    // accounting date, so no due-date line.
    invoice.OriginDate = "01-04-24";
    const auto pages = print({});
    EXPECT_EQ(pages.at(0).at(9), "   " + Pad("12 ELM STREET", 25) + Blanks(22) + "          DATE:  01-04-24");
    EXPECT_EQ(invoice.InvoiceDate.str(), "01-04-24");
    // The due-date line would come after this one, so finding the recommendation last proves that
    // it was left out.
    EXPECT_EQ(pages.at(0).back(), "   CANCELLATION AND HEALTH INSURANCE COVERAGE IS HIGHLY RECOMMENDED!");
}

TEST_F(InvoicePrint, LinesThatAreNotPrintedStillCountInTheTotals)
{
    // A line with a standard fare of 0.01, a supplier no longer on file, and
    // an insurance line (no recommendation then). Second taxes of 1.00 and a
    // discount of 1.00 print empty lines.
    setLine(1, {.Supplier = 200, .Passengers = 1, .BaseFare = 0.01f, .StdFare = 0.01f, .Tax = 7});
    // Supplier 999 was never added to the file, so this line has no name to print, yet its 102.00
    // belongs in the total.
    setLine(2, {.Supplier = 999, .Passengers = 2, .BaseFare = 50, .StdFare = 50.5f, .Tax2 = 0.5f});
    // Supplier 203 has class "I", and that is what makes this an insurance line.
    setLine(3, {.Supplier = 203, .Passengers = 1, .BaseFare = 30, .StdFare = 30, .Ticket = "POL1"});
    invoice.CashPaid = 0;
    invoice.AmountPaid = 0;
    invoice.Balance = 0;
    // Month 13 has no name; the blank return date below is the other date that gives no month.
    invoice.DepartDate = "05-13-24";
    invoice.ReturnDate = "        ";
    InvoiceComments c;
    // An empty text, a real one and a single blank, to show how unused comments around a used one
    // are laid out.
    c.Added = {"", "SECOND ONLY", " "};
    const auto pages = print(c);
    // 7.01 + 2 x 51 + 30 = 139.01; discount 2 x 0.5 = 1.00; taxes 2 x 0.5.
    ASSERT_EQ(pages.size(), 1u);
    // Skips the 8 margin lines and the 13 after them, so the golden file begins at the page's 22nd
    // line.
    const std::vector<std::string> got(pages[0].begin() + 21, pages[0].end());
    EXPECT_EQ(got, test::GoldenLines("invoicing/golden/invoice_unprinted_lines_from_travel_dates.txt"));
}

TEST_F(InvoicePrint, ALongInvoiceBreaksBeforeTheBalanceDueLine)
{
    // The name has 37 characters. Its first 28 end in the blank after VERY, and the column's own
    // separator follows, which gives the two blanks before T3 in the expected line.
    setLine(3, {.Supplier = 204, .Passengers = 1, .BaseFare = 10, .StdFare = 10, .Ticket = "T3"});
    setLine(4, {.Supplier = 200, .Passengers = 1, .BaseFare = 20, .StdFare = 20, .Ticket = "T4"});
    InvoiceComments c;
    // All four standard comments and all three added ones, on top of four ticket lines, fill the
    // page up to its last usable line.
    c.Ticked = {true, true, true, true};
    c.Added = {"ADDED ONE", "ADDED TWO", "ADDED THREE"};
    const auto pages = print(c);
    ASSERT_EQ(pages.size(), 2u);
    const auto& first = pages[0];
    ASSERT_EQ(first.size(), 53u); // the last text on line 52; line 53 is the empty one
    // The supplier's name cut at 28 characters.
    EXPECT_EQ(first[27], "   A TOUR OPERATOR WITH A VERY  " + Pad("T3", 10) + "   1    10.00" + Blanks(9) +
                             "    10.00");
    EXPECT_EQ(first[44], "");
    EXPECT_EQ(first[45], "   STANDARD COMMENT 1");
    EXPECT_EQ(first[48], "   STANDARD COMMENT 4");
    EXPECT_EQ(first[50], "   ADDED ONE");
    EXPECT_EQ(first[52], "   ADDED THREE");
    // The second page repeats the top margin but not the heading, and carries just the line that
    // no longer fitted.
    EXPECT_EQ(pages[1], AfterMargin({"   BALANCE DUE ON DATE: APR 01/24"}));
    for (const PrintPage& page : tray.printed[0]) EXPECT_EQ(page.scaleHeight, 60);
}

TEST_F(InvoicePrint, ACancelledPrinterDialogPrintsNothingAndClearsTheModeCode)
{
    int cleared = 0;
    prn.effects.clearModeCode = [&] { ++cleared; };
    // The test calls PrintInvoice directly, because the fixture's print answers OK and expects a
    // document.
    dialogs.printer(false);
    EXPECT_FALSE(PrintInvoice(a.ds, prn, invoice, client, {}));
    EXPECT_TRUE(tray.printed.empty());
    EXPECT_EQ(cleared, 1);
}

TEST_F(InvoicePrint, GivingUpAtThePrinterPrintsNothing)
{
    int cleared = 0;
    prn.effects.clearModeCode = [&] { ++cleared; };
    // Both attempts fail. OK at the first message tries again, Cancel at the second gives up,
    // hence two attempts and no third message.
    tray.failures = 2;
    a.messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::OK)
        .expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    dialogs.printer(true);
    EXPECT_FALSE(PrintInvoice(a.ds, prn, invoice, client, {}));
    EXPECT_TRUE(tray.printed.empty());
    EXPECT_EQ(tray.attempts, 2);
    EXPECT_EQ(cleared, 1);
    // Nothing may stay queued in the printer, or the next document would start with the lines of
    // this one.
    EXPECT_FALSE(prn.hasPending());
}

TEST(TravelDate, MonthNameDayAndYear)
{
    // Dates are dd-mm-yy, so 05-03-97 is the 5th of March. A month outside 1 to 12 gives an empty
    // name but keeps the blank after it, as in " 05/97"; a blank date keeps its two blanks on
    // either side of the slash.
    const std::pair<const char*, const char*> cases[] = {
        {"05-03-97", "MAR 05/97"}, {"31-12-24", "DEC 31/24"}, {"01-01-00", "JAN 01/00"},
        {"05-13-97", " 05/97"},    {"05-00-97", " 05/97"},    {"        ", "   /  "},
    };
    for (const auto& [date, text] : cases) EXPECT_EQ(TravelDateText(date), text) << date;
}

} // namespace
} // namespace vezna::test
