// The client reports over one small agency, paper and display, line by line.
#include <gtest/gtest.h>

#include "receivables/clientreports.h"
#include "tests/receivables/report_fixture.h"
#include "tests/support/golden.h"

namespace vezna {
namespace {

using test::Blanks;
using test::Pad;
using test::RecordingSink;

// Widths of money columns that print blank instead of 0.00. B11 stands for an empty 11-column
// amount such as "     400.00", B9 for an empty 9-column one such as "   110.00" in the commission
// column of the listing.
const std::string B9 = Blanks(9), B11 = Blanks(11);
// A paper page begins with three blank lines, so the first heading is at index 3 of the sink's
// lines. The page test at the end meets them again on page 2.
const std::vector<std::string> Margin = {"", "", ""};

// Takes the list by value and puts the margin before its own copy, so expected rows can be written
// from the first heading down.
std::vector<std::string> Paper(std::vector<std::string> lines)
{
    lines.insert(lines.begin(), Margin.begin(), Margin.end());
    return lines;
}

struct ClientReports : test::ReportAgency {
    // Sets just the period; choice, selection, client and currency keep their defaults. For the
    // invoice listing those give a USD total listing by invoice date, and a test changes a field
    // to leave them.
    ClientReportParams march()
    {
        ClientReportParams p;
        p.startDate = "01-03-24";
        p.endDate = "31-03-24";
        return p;
    }
    // A chosen client is its code together with its record number. The number is looked up, so it
    // stays right wherever the fixture puts ACME in the file. A failed lookup is reported but does
    // not stop the test.
    ChosenRecord acme()
    {
        int32_t recordNo = 0;
        ClientRecord c;
        EXPECT_TRUE(FindClient(a.ds, 101, c, &recordNo));
        return {101, recordNo};
    }
};

// Runs the three choices on paper, then the default one on the display. A zero amount prints as
// blanks, which is why BAKER shows no balance and SMITH no purchases; 0.01 prints as .01 without a
// leading zero.
TEST_F(ClientReports, PurchasesAndBalancesByChoice)
{
    const std::string heading = "     TOTAL SALES   SUNNY TRAVEL" + Blanks(25) + "    15-03-24";
    const std::string columns = "     CLIENT " + Blanks(34) + "TOTAL      BALANCE";
    const std::string acme = "      101 " + Pad("ACME CORP", 32) + Blanks(39) + "   1500.00" + "   " + "    250.00";
    const std::string baker = "      102 " + Pad("BAKER JANE", 32) + Blanks(39) + "       .01" + "   " + Blanks(10);
    const std::string smith = "        7 " + Pad("SMITH AGENT", 32) + Blanks(39) + Blanks(10) + "   " + "    -20.00";
    // The last row of a case totals the clients above it. For AllRecords that is 1500.00 + 0.01 =
    // 1500.01 in purchases and 250.00 - 20.00 = 230.00 in balances. BalancesOnly leaves BAKER out,
    // so its purchases come to 1500.00.
    const struct {
        int choice;
        std::vector<std::string> rows;
    } cases[] = {
        // Client 0 is never listed; 0.01 of purchases is not active.
        {AllRecords, {acme, baker, smith, Blanks(66) + "    1500.01" + "   " + "    230.00"}},
        {ActiveOnly, {acme, Blanks(66) + "    1500.00" + "   " + "    250.00"}},
        {BalancesOnly, {acme, smith, Blanks(66) + "    1500.00" + "   " + "    230.00"}},
    };
    for (const auto& c : cases) {
        ClientReportParams p;
        p.choice = c.choice;
        RecordingSink paper(true);
        EXPECT_TRUE(PrintClientRecords(a.ds, p, paper));
        std::vector<std::string> expected = Paper({heading, columns, ""});
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        // The choice goes into the message so that a failure names the case of the loop it came
        // from.
        EXPECT_EQ(paper.lines, expected) << c.choice;
        EXPECT_TRUE(paper.boldLine[3] && paper.boldLine[4]);
        EXPECT_FALSE(paper.boldLine[6]);
    }

    RecordingSink screen(false);
    // Default parameters list the same three clients as AllRecords. The display has no margin, no
    // agency name and no blank line under the headings.
    ClientReportParams p;
    EXPECT_TRUE(PrintClientRecords(a.ds, p, screen));
    EXPECT_EQ(screen.title, "YTD Client Purchases/Balances");
    // The total ends under the amounts: 5 + 32 + 1 columns and a 10-wide amount make 48, and so do
    // 37 blanks and an 11-wide total.
    const std::vector<std::string> shown = {
        " TOTAL SALES   15-03-24",
        " CLIENT " + Blanks(35) + "TOTAL   BALANCE",
        " 101 " + Pad("ACME CORP", 32) + " " + "   1500.00" + "    250.00",
        " 102 " + Pad("BAKER JANE", 32) + " " + "       .01" + Blanks(10),
        "   7 " + Pad("SMITH AGENT", 32) + " " + Blanks(10) + "    -20.00",
        Blanks(37) + "    1500.01" + "    230.00",
    };
    EXPECT_EQ(screen.lines, shown);
}

// The added clients have the codes 150, 151 and 152 and stand last in the file, so neither code
// order nor file order gives the expected rows.
TEST_F(ClientReports, PurchasesAndBalancesInNameOrderWhereverTheFileHoldsThem)
{
    // Three clients added at the end of the file: by name they go first,
    // between and last.
    for (const ClientRecord& c : {test::Client(150, "ABLE TOURS", 0, 10, 5), test::Client(151, "ZULU CLUB", 0, 20, 0),
                                  test::Client(152, "MIDDLE MAN", 0, 0, 1)})
        a.ds.file(RcvFile).add(c);
    // The records went straight into the file, so the files are loaded again before the report
    // runs on them.
    reload();
    RecordingSink screen(false);
    EXPECT_TRUE(PrintClientRecords(a.ds, ClientReportParams{}, screen));
    // The new clients count in the totals: 1500.01 + 10.00 + 20.00 = 1530.01 in purchases and
    // 230.00 + 5.00 + 1.00 = 236.00 in balances.
    const std::vector<std::string> shown = {
        " TOTAL SALES   15-03-24",
        " CLIENT " + Blanks(35) + "TOTAL   BALANCE",
        " 150 " + Pad("ABLE TOURS", 32) + " " + "     10.00" + "      5.00",
        " 101 " + Pad("ACME CORP", 32) + " " + "   1500.00" + "    250.00",
        " 102 " + Pad("BAKER JANE", 32) + " " + "       .01" + Blanks(10),
        " 152 " + Pad("MIDDLE MAN", 32) + " " + Blanks(10) + "      1.00",
        "   7 " + Pad("SMITH AGENT", 32) + " " + Blanks(10) + "    -20.00",
        " 151 " + Pad("ZULU CLUB", 32) + " " + "     20.00" + Blanks(10),
        Blanks(37) + "    1530.01" + "    236.00",
    };
    EXPECT_EQ(screen.lines, shown);
}

TEST_F(ClientReports, ReceiptsGroupedByInvoiceEachInFileOrder)
{
    // Selected in file order: 1001 DEPOSIT, 1004, 999, 1001 SECOND, 1003.
    // By invoice number; DEPOSIT stays before SECOND, as in the file.
    RecordingSink paper(true);
    EXPECT_TRUE(PrintClientReceipts(a.ds, march(), paper));
    // Invoice 999 is not on file: its receipt stands alone.
    const std::vector<std::string> expected =
        Paper(test::GoldenLines("receivables/golden/client_receipts_by_invoice.txt"));
    // The golden file is compared with the margin put before it by Paper; the display tests below
    // use their golden files as they are.
    EXPECT_EQ(paper.lines, expected);
    // The first heading and the last line are bold, the line right under that heading is not.
    EXPECT_TRUE(paper.boldLine[3]);
    EXPECT_FALSE(paper.boldLine[4]);
    EXPECT_TRUE(paper.boldLine.back());
}

TEST_F(ClientReports, ReceiptsOfOneInvoiceKeepTheirFileOrder)
{
    // Five receipts of 1002 and two of 1001 among them, in an order that is
    // neither by date nor by amount: each invoice's receipts come out as
    // they stand in the file.
    RecordFile& rcd = a.ds.file(RcdFile);
    // The fixture's own receipts are removed first, so the report has just the eight below to
    // sort.
    rcd.truncate(0);
    // FIFTH has the earliest date, 01-03-24, but stands last, so a sort by date would move it to
    // the head of invoice 1002. That invoice receives 10 + 30 + 40 = 80 in cash and 20 + 50 = 70
    // in credit.
    const ReceiptRecord receipts[] = {
        test::Receipt(101, 1002, "FIRST", 10, "02-03-24", 10, 0, "N"),
        test::Receipt(101, 1001, "A1", 100, "03-03-24", 100, 0, "N"),
        test::Receipt(101, 1002, "SECOND", 20, "04-03-24", 0, 20, "N"),
        test::Receipt(101, 1002, "THIRD", 30, "05-03-24", 30, 0, "N"),
        test::Receipt(101, 1001, "A2", 200, "06-03-24", 0, 200, "N"),
        test::Receipt(101, 1002, "FOURTH", 40, "07-03-24", 40, 0, "N"),
        test::Receipt(102, 1004, "FOD ONE", 5, "08-03-24", 5, 0, "Y"),
        test::Receipt(101, 1002, "FIFTH", 50, "01-03-24", 0, 50, "N"),
    };
    for (const ReceiptRecord& r : receipts) rcd.add(r);
    reload();

    RecordingSink screen(false);
    EXPECT_TRUE(PrintClientReceipts(a.ds, march(), screen));
    EXPECT_EQ(screen.lines, test::GoldenLines("receivables/golden/client_receipts_one_invoice_display.txt"));
}

TEST_F(ClientReports, ReceiptsOfFarApartInvoiceNumbersComeInNumberOrder)
{
    // Invoice numbers that differ above their lowest 16 bits, and one below
    // 0 as a damaged file may hold; only 1001 is on file.
    RecordFile& rcd = a.ds.file(RcdFile);
    rcd.truncate(0);
    // Cut to 16 bits, 65536 becomes 0, 200000 becomes 3392 and 70000 becomes 4464, so such a sort
    // key would put 65536 before 1001 and 200000 before 70000. By the whole signed number the
    // order is -5, 1001, 65536, 70000 twice, 131071, 200000.
    const struct {
        int32_t invoice;
        const char* description;
        float cash;
    } receipts[] = {{200000, "R200000", 1},   {70000, "R70000 A", 2}, {1001, "R1001", 3}, {-5, "R-5", 4},
                    {65536, "R65536", 5},     {70000, "R70000 B", 6}, {131071, "R131071", 7}};
    // The amounts differ from receipt to receipt, so the two of invoice 70000 can be told apart by
    // their cash, 2 and 6, as well as by their text.
    for (const auto& r : receipts) rcd.add(test::Receipt(101, r.invoice, r.description, r.cash, "02-03-24", r.cash, 0, "N"));
    reload();

    RecordingSink screen(false);
    EXPECT_TRUE(PrintClientReceipts(a.ds, march(), screen));
    EXPECT_EQ(screen.lines, test::GoldenLines("receivables/golden/client_receipts_far_apart_display.txt"));
}

// With ReceiptsByClient the dates still select the receipts, but neither the display title nor the
// paper heading names the period.
TEST_F(ClientReports, ReceiptsOfOneClientOnTheDisplayHaveNoPeriod)
{
    ClientReportParams p = march();
    p.choice = ReceiptsByClient;
    p.client = acme();
    RecordingSink screen(false);
    EXPECT_TRUE(PrintClientReceipts(a.ds, p, screen));
    EXPECT_EQ(screen.title, "Client Receipts");
    // Builds one receipt row. Cash and credit arrive already 11 columns wide, with B11 for the
    // side that is empty, so the columns after them stay in place.
    auto receipt = [](const char* date, const std::string& cash, const std::string& credit, const char* description) {
        return Blanks(6) + date + Blanks(16) + " CASH:" + cash + "  CREDIT:   " + credit + "  " + Pad(description, 25);
    };
    // Both ends of the period are in; LATE PAYMENT (01-04-24) is not.
    const std::vector<std::string> shown = {
        receipt("31-03-24", "      50.00", B11, "OLD INVOICE"),
        "",
        " 1001 01-03-24 " + Pad("JONES ROBERT", 32) + " " + "    1000.00" + "     400.00" + "  ",
        receipt("01-03-24", "     600.00", B11, "DEPOSIT"),
        receipt("20-03-24", B11, "      25.00", "SECOND"),
        "",
        " 1003 31-03-24 " + Pad("ZED ANNA", 32) + " " + "     200.00" + B11 + " X",
        receipt("31-03-24", "     200.00", B11, "FINAL"),
        "",
        " USD CASH: " + std::string("     850.00") + "  CREDIT: " + "      25.00",
        " FOD CASH: " + B11 + "  CREDIT: " + B11,
    };
    // The receipt of the lowest invoice number leads and has no invoice line above it. USD cash is
    // 50.00 + 600.00 + 200.00 = 850.00. The FOD line is printed although there is nothing in it,
    // with both amounts blank.
    EXPECT_EQ(screen.lines, shown);

    // The same parameters go to paper, where the heading follows the three margin lines.
    RecordingSink paper(true);
    EXPECT_TRUE(PrintClientReceipts(a.ds, p, paper));
    EXPECT_EQ(paper.lines[3], "    SUNNY TRAVEL CLIENT RECEIPTS     15-03-24");
}

TEST_F(ClientReports, CorporateSummarySubtotalsEachTraveller)
{
    ClientReportParams p = march();
    p.client = acme();
    RecordingSink paper(true);
    EXPECT_TRUE(PrintCorporateSummary(a.ds, p, paper));
    // JONES ROBERT and JONES MARY share one subtotal: 1000.00 + 500.00 = 1500.00, with balances of
    // 400.00 + 500.00 = 900.00. ZED ANNA gets her own.
    const std::string jonesTotal = Blanks(21) + "    1500.00" + " " + "     900.00" + " " + "     7.50";
    // Places take 10 columns, so a longer one ends as MIAMI BEAC, and ZED ANNA, who has none,
    // shows blanks on both sides of the slash. The last row adds the subtotals, 1500.00 + 200.00 =
    // 1700.00.
    const std::vector<std::string> expected = Paper({
        "      ACME CORP    USD CORPORATE TRAVEL   INVOICE DATE: FROM 01-03-24 TO 31-03-24   15-03-24",
        "      INV#      DATE       TOTAL     BALANCE        TAX  PASSENGER             FROM/TO ",
        // The second tax of lines 1 and 4, not multiplied by passengers.
        "      1001  01-03-24     1000.00      400.00       7.50  " + Pad("JONES ROBERT", 20) + "  " +
            Pad("TORONTO", 10) + "/" + Pad("LONDON", 10),
        "      1002  10-03-24      500.00      500.00" + B11 + "  " + Pad("JONES MARY", 20) + "  " +
            Pad("NEW YORK", 10) + "/" + "MIAMI BEAC",
        jonesTotal,
        "",
        "      1003  31-03-24      200.00 " + B11 + B11 + "  " + Pad("ZED ANNA", 20) + "  " + Blanks(10) + "/" +
            Blanks(10),
        Blanks(21) + "     200.00" + " " + B11 + " " + B9,
        Blanks(21) + "    1700.00" + " " + "     900.00" + " " + "     7.50",
    });
    EXPECT_EQ(paper.lines, expected);
    // Starts after the margin: headings, rows and totals are bold alike in this report.
    for (size_t i = 3; i < paper.lines.size(); ++i) EXPECT_TRUE(paper.boldLine[i]) << i;

    // By departure: ROBERT travels in April; the other two in March.
    p.choice = ByDepartDate;
    // The same month now selects and shows travel dates: 1002 appears with 05-03-24 instead of its
    // invoice date 10-03-24, and 1001 drops out.
    RecordingSink screen(false);
    EXPECT_TRUE(PrintCorporateSummary(a.ds, p, screen));
    // On the display the currency, the client and the kind of date form the title, and the period
    // moves to the first line.
    EXPECT_EQ(screen.title, " USD ACME CORP    -  TRAVEL DATE:");
    const std::vector<std::string> shown = {
        " FROM 01-03-24 TO 31-03-24  ",
        "  INV#      DATE       TOTAL     BALANCE        TAX  PASSENGER             FROM/TO ",
        "  1002  05-03-24      500.00      500.00" + B11 + "  " + Pad("JONES MARY", 20) + "  " + Pad("NEW YORK", 10) +
            "/" + "MIAMI BEAC",
        Blanks(17) + "     500.00" + " " + "     500.00" + "  " + B9,
        "",
        "  1003  31-03-24      200.00 " + B11 + B11 + "  " + Pad("ZED ANNA", 20) + "  " + Blanks(10) + "/" + Blanks(10),
        Blanks(17) + "     200.00" + " " + B11 + "  " + B9,
        Blanks(17) + "     700.00" + " " + "     500.00" + "  " + B9,
    };
    EXPECT_EQ(screen.lines, shown);
}

TEST_F(ClientReports, InvoiceListingWithWhatTheSuppliersWerePaid)
{
    // 1001: 300.00 settled in full, 150.00 of an open 200.00, 10.00 settled;
    // the refund (supplier 0) is not a supplier payment. 1002: the settled
    // 80.00 counts whole though its open balance is not 0; the unpaid open
    // item adds nothing. 1003: 120.00 settled after the year-end.
    RecordingSink paper(true);
    EXPECT_TRUE(PrintInvoiceListing(a.ds, march(), paper));
    // The payments of 1001 are 300.00 + 150.00 + 10.00 = 460.00, and the column adds up to 460.00
    // + 80.00 + 120.00 = 660.00. Invoice 1004 has no row because it is a FOD invoice and the
    // listing is in USD.
    const std::vector<std::string> expected = Paper({
        "     SUNNY TRAVEL  USD INVOICE LISTING - TOTAL  INVOICE DATE: FROM 01-03-24 TO 31-03-24   15-03-24",
        "     INV# DATE           TOTAL    BALANCE    CR CARD  SUPP PMTS     COMM      TAX  PASSENGER",
        "     1001 01-03-24     1000.00     400.00     200.00     460.00   110.00    30.00  " + Pad("JONES ROBERT", 32),
        "     1002 10-03-24      500.00     500.00" + B11 + "      80.00" + B9 + B9 + "  " + Pad("JONES MARY", 32),
        "     1003 31-03-24      200.00" + B11 + B11 + "     120.00" + B9 + B9 + "  " + Pad("ZED ANNA", 32),
        Blanks(19) + "    1700.00     900.00     200.00     660.00   110.00    30.00",
    });
    EXPECT_EQ(paper.lines, expected);
    // Both headings and the total are bold; the first invoice row, at index 5, is not.
    EXPECT_TRUE(paper.boldLine[3] && paper.boldLine[4] && paper.boldLine.back());
    EXPECT_FALSE(paper.boldLine[5]);
}

TEST_F(ClientReports, InvoiceListingByAgentTakesTheChosenClientsAgent)
{
    ClientReportParams p = march();
    // A listing by agent still takes a client: the agent number comes from that client's record,
    // so the title names agent 7 and not client 101.
    p.selection = ListByAgent;
    p.client = acme();  // agent 7 on file
    p.choice = ByDueDate;
    // The period begins a month earlier because 1001, though dated 01-03-24, is due on 15-02-24
    // and would fall outside March.
    p.startDate = "01-02-24";
    RecordingSink screen(false);
    EXPECT_TRUE(PrintInvoiceListing(a.ds, p, screen));
    EXPECT_EQ(screen.title, " USD Invoice Listing BY AGENT 7 -  DUE DATE:");
    // 1002 has no due date; 1005 of agent 7 has none either.
    const std::vector<std::string> shown = {
        " FROM 01-02-24 TO 31-03-24  ",
        " INV#     DATE      TOTAL    BALANCE    CR CARD  SUPP PMTS     COMM      TAX",
        " 1001 15-02-24    1000.00     400.00     200.00     460.00   110.00    30.00",
        Blanks(14) + "    1000.00     400.00     200.00     460.00   110.00    30.00",
    };
    EXPECT_EQ(screen.lines, shown);

    // The client chosen above stays in the parameters; the date choice and the start go back to
    // those of march().
    p.selection = ListByClient;
    p.choice = ByInvoiceDate;
    p.startDate = "01-03-24";
    RecordingSink byClient(false);
    EXPECT_TRUE(PrintInvoiceListing(a.ds, p, byClient));
    EXPECT_EQ(byClient.title, " USD Invoice Listing BY CLIENT 101 -  INVOICE DATE:");
    // Period and column headings, invoices 1001, 1002 and 1003, and the total make 2 + 3 + 1 = 6
    // lines.
    EXPECT_EQ(byClient.lines.size(), 6u);
}

TEST_F(ClientReports, InvoiceListingWithoutPayablesStillLists)
{
    // With no payables to add up, the report still succeeds and leaves the supplier payments
    // blank.
    empty(PydFile);
    ClientReportParams p = march();
    // Turns the listing to FOD invoices, of which 1004 falls in the period.
    p.fod = true;
    RecordingSink screen(false);
    EXPECT_TRUE(PrintInvoiceListing(a.ds, p, screen));
    const std::vector<std::string> shown = {
        " FROM 01-03-24 TO 31-03-24  ",
        " INV#     DATE      TOTAL    BALANCE    CR CARD  SUPP PMTS     COMM      TAX",
        " 1004 05-03-24     300.00     300.00" + B11 + B11 + B9 + B9,
        Blanks(14) + "     300.00     300.00" + B11 + B11 + B9 + B9,
    };
    EXPECT_EQ(screen.lines, shown);
    EXPECT_EQ(screen.title, " FOD Invoice Listing - TOTAL -  INVOICE DATE:");
}

TEST_F(ClientReports, AListingOfOneClientNeedsAClient)
{
    ClientReportParams p = march();
    p.selection = ListByClient;
    // The message is announced before the call because it comes up while the report runs. The
    // report then returns false without having written a line.
    a.messages.expect("Select a Client!", Buttons::OK, Icon::Exclamation, "Attention!");
    RecordingSink screen(false);
    EXPECT_FALSE(PrintInvoiceListing(a.ds, p, screen));
    EXPECT_TRUE(screen.lines.empty());
}

TEST_F(ClientReports, NoInvoicesEndsAfterTheHeadings)
{
    // Having nothing to list is not a failure: both reports return true after the period and
    // column headings, and no total follows.
    empty(InvFile);
    ClientReportParams p = march();
    RecordingSink listing(false);
    EXPECT_TRUE(PrintInvoiceListing(a.ds, p, listing));
    EXPECT_EQ(listing.lines.size(), 2u);
    p.client = acme();
    RecordingSink summary(false);
    EXPECT_TRUE(PrintCorporateSummary(a.ds, p, summary));
    EXPECT_EQ(summary.lines.size(), 2u);
}

TEST_F(ClientReports, APaperReportStartsAPageAtLine54)
{
    // Sixty clients join the fixture's three. By name ACME and BAKER come first and SMITH last, so
    // page 1 takes those two and 46 of the MANY, and page 2 the other 14 and SMITH.
    for (int16_t n = 300; n < 360; ++n) a.ds.file(RcvFile).add(test::Client(n, "MANY", 0, 1, 1));
    reload();
    RecordingSink paper(true);
    ClientReportParams p;
    PrintClientRecords(a.ds, p, paper);
    // Three blank lines, then 51 lines, on each page; headings only once.
    ASSERT_EQ(paper.pages, 1);
    // The sink notes a page for each line, counted from 0, so the first 1 marks the start of the
    // second page. Page 1 is full after 3 margin lines, 3 heading lines and 48 clients, 54 in all.
    const auto firstOnPage2 = std::find(paper.page.begin(), paper.page.end(), 1) - paper.page.begin();
    EXPECT_EQ(firstOnPage2, 54);
    EXPECT_EQ(paper.lines[54], "");
    EXPECT_EQ(paper.lines[55], "");
    EXPECT_EQ(paper.lines[56], "");
    // A client row follows the second margin directly, with no heading between. The name starts
    // after the 10 columns of the client number.
    EXPECT_EQ(paper.lines[57].substr(10, 4), "MANY");
    // 63 clients and the total.
    EXPECT_EQ(paper.lines.size(), 3u + 3 + 48 + 3 + 15 + 1);
}

} // namespace
} // namespace vezna
