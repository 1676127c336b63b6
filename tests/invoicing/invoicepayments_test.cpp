// The receipts and payments of one invoice, paper and display.
#include <gtest/gtest.h>

#include "invoicing/invoicepayments.h"
#include "tests/receivables/report_fixture.h"

namespace vezna {
namespace {

using test::Blanks;
using test::Pad;
using test::RecordingSink;

const std::string B11 = Blanks(11), B22 = Blanks(22), B28 = Blanks(28);

struct InvoicePayments : test::ReportAgency {};

TEST_F(InvoicePayments, ReceiptsAndSupplierPaymentsOfAUsdInvoice)
{
    // Invoice 1001: two receipts; supplier payments of 300.00 (settled),
    // 150.00 of an open 200.00 and 10.00 with a blank currency flag, which
    // is USD for its label and its sum alike; the refund to the client is
    // not a supplier payment.
    // The invoice being edited stays in the invoice buffer.
    a.ds.Invoice = test::Invoice(1002, 101, 7, "JONES MARY", "10-03-24", false, 555, 55);
    RecordingSink screen(false);
    EXPECT_TRUE(PrintInvoicePayments(a.ds, 1001, screen));
    const int32_t editedNumber = a.ds.Invoice.InvoiceNumber;
    const double editedTotal = a.ds.Invoice.InvoiceTotal;
    EXPECT_EQ(editedNumber, 1002);
    EXPECT_EQ(editedTotal, 555);
    EXPECT_EQ(screen.title, " USD Invoice Receipts/Payments  ");
    const std::vector<std::string> shown = {
        " " + Blanks(16) + "CASH RC'D    CR CARD    PAYMENT    INVOICE     BALANCE  CHECK#",
        "  1001 01-03-24 " + Pad("JONES ROBERT", 32) + "    1000.00" + "     400.00",
        " USD 01-03-24  " + std::string("     600.00") + B11,
        " USD 20-03-24  " + B11 + "      25.00",
        " USD 05-03-24 " + Pad("AIR CANADA", 23) + "     300.00" + B28 + Blanks(6),
        " USD 12-03-24 " + Pad("AIR CANADA", 23) + "     150.00" + B28 + Blanks(6),
        " USD 26-03-24 " + Pad("BUS LINES", 23) + "      10.00" + B28 + "    77",
        " ",
        " TOTAL USD" + Blanks(5) + "     600.00" + "      25.00" + "     460.00" + "    1000.00" + "     400.00",
        " TOTAL FOD" + Blanks(5) + B11 + B11 + B11 + B22,
    };
    EXPECT_EQ(screen.lines, shown);
}

TEST_F(InvoicePayments, AnFodInvoiceOnPaper)
{
    // 1004: one FOD receipt; its open payable is unpaid and not listed.
    a.ds.file(PydFile).add(test::Payable(202, 1004, 90, 30, "B", "Y", "11-03-24", "EURO TOURS", "TOUR", 640));
    reload();
    RecordingSink paper(true);
    EXPECT_TRUE(PrintInvoicePayments(a.ds, 1004, paper));
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        "    SUNNY TRAVEL FOD INVOICE RECEIPTS/PAYMENTS   ",
        "    " + Blanks(44) + "CASH RC'D    CR CARD    PAYMENT     INVOICE   BALANCE  CHECK#",
        "    1004    05-03-24 " + Pad("BAKER JANE", 32) + Blanks(27) + "     300.00" + "     300.00",
        Blanks(8) + "FOD 10-03-24 " + Pad("FOD DEPOSIT", 25) + B11 + "     100.00",
        Blanks(8) + "FOD 11-03-24 " + Pad("EURO TOURS", 32) + Blanks(15) + "      60.00" + B28 + "   640",
        "",
        "    TOTAL USD" + Blanks(33) + B11 + B11 + "  " + B11 + B22,
        "    TOTAL FOD" + Blanks(33) + B11 + "     100.00" + " " + "      60.00" + "     300.00" + "     300.00",
    };
    EXPECT_EQ(paper.lines, expected);
    EXPECT_TRUE(paper.boldLine[3] && paper.boldLine[4]);
    EXPECT_FALSE(paper.boldLine[5]);
}

TEST_F(InvoicePayments, EmptyFilesStillShowTheInvoice)
{
    // No receipt on file at all: the invoice and its payments still show.
    empty(RcdFile);
    RecordingSink screen(false);
    EXPECT_TRUE(PrintInvoicePayments(a.ds, 1002, screen));
    const std::string invoiceLine = "  1002 10-03-24 " + Pad("JONES MARY", 32) + "     500.00" + "     500.00";
    const std::vector<std::string> shown = {
        " " + Blanks(16) + "CASH RC'D    CR CARD    PAYMENT    INVOICE     BALANCE  CHECK#",
        invoiceLine,
        " FOD 20-03-24 " + Pad("EURO TOURS", 23) + "      80.00" + B28 + Blanks(6),
        " ",
        " TOTAL USD" + Blanks(5) + B11 + B11 + B11 + "     500.00" + "     500.00",
        " TOTAL FOD" + Blanks(5) + B11 + B11 + "      80.00" + B22,
    };
    EXPECT_EQ(screen.lines, shown);

    // Nor any payable: the invoice line, an empty line and the totals.
    empty(PydFile);
    RecordingSink bare(false);
    EXPECT_TRUE(PrintInvoicePayments(a.ds, 1002, bare));
    const std::vector<std::string> alone = {
        shown[0], invoiceLine, " ", shown[4], " TOTAL FOD" + Blanks(5) + B11 + B11 + B11 + B22,
    };
    EXPECT_EQ(bare.lines, alone);
}

TEST_F(InvoicePayments, AnInvoiceNotOnFileWritesNothing)
{
    RecordingSink screen(false);
    EXPECT_FALSE(PrintInvoicePayments(a.ds, 7777, screen));
    EXPECT_TRUE(screen.lines.empty());
}

} // namespace
} // namespace vezna
