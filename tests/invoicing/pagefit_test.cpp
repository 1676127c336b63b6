// The widest printed layouts on A4 and on Letter at the font dialog's
// default size: every character of every line lands on the paper, read back
// from the PDF with pdftotext.
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "invoicing/invoicelines.h"
#include "invoicing/invoiceprint.h"
#include "invoicing/refund.h"
#include "ledger/reports.h"
#include "platform/qtprinter.h"
#include "store/posting.h"
#include "store/records.h"
#include "tests/support/agency.h"
#include "tests/support/pdfpages.h"

namespace vezna::test {
namespace {

// Hands each document to the PDF and keeps it, so the characters on paper
// can be held against the page model.
class KeepingBackend final : public PrintBackend {
public:
    explicit KeepingBackend(QtPrinting& qt) : qt_(qt) {}
    void deliver(const PrintDocument& doc) override
    {
        kept = doc;
        qt_.deliver(doc);
    }
    PrintDocument kept;

private:
    QtPrinting& qt_;
};

// Every character but blanks, sorted: what must reach the paper.
std::string Characters(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& t : texts)
        for (char c : t)
            if (static_cast<unsigned char>(c) > ' ') all += c;
    std::sort(all.begin(), all.end());
    return all;
}

struct PageFit : ::testing::Test {
    void SetUp() override
    {
        a.load();
        // Amounts as wide as their columns take.
        int16_t journal = 1;
        for (int16_t acc : {104, 121, 221, 440, 510, 660})
            PostLedgerLine(a.ds, acc, 9876543.21, "15-03-24", "D", "", "WIDEST DESCRIPTION", "REFERENCE1", journal);
        for (int16_t acc : {104, 121, 221, 440, 510, 660})
            PostLedgerLine(a.ds, acc, 9876543.21, "15-03-24", "C", "", "WIDEST DESCRIPTION", "REFERENCE1", journal);
        a.load();
    }

    LedgerReportParams params(const std::string& mode)
    {
        return {.mode = mode, .startDate = "01-03-24", .endDate = "31-03-24", .startAccount = "100",
                .endAccount = "999", .month = "MAR", .display = false};
    }

    // Prints `job` (which ends its document) at 12 points on `paper` into a PDF; every word lies within
    // the page's width and every character of the page model is there.
    void expectOnPaper(const char* what, QPageSize::PageSizeId paper, const std::function<void(Printer&)>& job)
    {
        SCOPED_TRACE(std::string(what) + (paper == QPageSize::A4 ? " on A4" : " on Letter"));
        TempFolder out;
        QtPrinting qt;
        qt.qprinter().setPageSize(QPageSize(paper));
        PrintToPdf(qt, out.file("fit.pdf"));
        KeepingBackend keep(qt);
        Printer prn(&keep);
        prn.FontName = "Courier New";
        prn.FontSize = 12;
        job(prn);

        const std::vector<PdfPageWords> pages = PdfWords(out.file("fit.pdf"));
        ASSERT_EQ(pages.size(), keep.kept.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            std::vector<std::string> printed, model;
            for (const PdfWord& w : pages[p].words) {
                EXPECT_GE(w.xMin, 0) << w.text;
                EXPECT_LE(w.xMax, pages[p].width) << w.text;
                printed.push_back(w.text);
            }
            for (const PrintItem& it : keep.kept[p].items)
                if (it.kind == PrintItem::Text) model.push_back(it.text);
            EXPECT_EQ(Characters(printed), Characters(model)) << "page " << p + 1;
        }
    }

    Agency a;
};

TEST_F(PageFit, EveryWideLayoutStaysOnA4AndOnLetter)
{
    InvoiceRecord invoice;
    ClearInvoiceRecord(invoice);
    invoice.InvoiceNumber = 123456;
    invoice.ClientNumber = 100;
    invoice.InvoiceDate = "15-03-24";
    invoice.DueDate = "15-04-24";
    invoice.PassengerName = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF";
    SetInvoiceLine(invoice, 1, {.Supplier = 100, .Passengers = 99, .BaseFare = 99999.99f, .StdFare = 99999.99f,
                                .Tax = 9999.99f, .Ticket = "9999999999"});
    ClientRecord client;
    ClearClientRecord(client);
    client.ClientNumber = 100;

    const std::vector<std::pair<const char*, std::function<void(Printer&)>>> layouts = {
        {"account list", [&](Printer& p) { PrintAccountList(a.ds, p); p.EndDoc(); }},
        {"general journal", [&](Printer& p) { PrintGeneralJournal(a.ds, params("J"), p); p.EndDoc(); }},
        {"general ledger", [&](Printer& p) { PrintGeneralLedger(a.ds, params("L"), p); p.EndDoc(); }},
        {"income statement", [&](Printer& p) { PrintIncomeStatement(a.ds, params("P"), p); p.EndDoc(); }},
        {"balance sheet", [&](Printer& p) { PrintBalanceSheet(a.ds, params("B"), p); p.EndDoc(); }},
        {"invoice", [&](Printer& p) { LayOutInvoice(a.ds, p, invoice, client, {}); }},
        {"refund check",
         [&](Printer& p) {
             double amount = 98765.43;
             LayOutRefundCheck(a.ds, p, invoice, 30999, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL", amount);
         }},
    };
    for (const auto& [what, job] : layouts)
        for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) expectOnPaper(what, paper, job);
}

} // namespace
} // namespace vezna::test
