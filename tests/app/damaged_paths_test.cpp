// Cut, padded and garbage copies of every data file of an agency in use: the
// data set loads, the four ledger reports run and a new invoice is saved,
// with no abort and no failure that escapes as anything but a run-time error
// told to the user. The sanitizer build runs this too.
#include <random>

#include <gtest/gtest.h>

#include "ledger/reports.h"
#include "tests/invoicing/desk.h"

namespace vezna::test {
namespace {

class AnyAnswer final : public Messages {
public:
    Answer show(const std::string&, Buttons b, Icon, const std::string&) override
    {
        ++shown;
        return b == Buttons::YesNo || b == Buttons::YesNoCancel ? Answer::Yes : Answer::OK;
    }
    void beep() override {}
    int shown = 0;
};

class Lines final : public ReportSink {
public:
    bool isPaper() const override { return paper; }
    void addLine(std::string_view) override { ++lines; }
    bool paper = false;
    int lines = 0;
};

struct DataFile {
    const char* name;
    size_t length;
};

TEST(DamagedPaths, EveryFileCutPaddedOrGarbageLoadsReportsAndSaves)
{
    const DataFile files[] = {{"acc.dta", AccLen}, {"acd.dta", AcdLen}, {"inv.dta", InvLen}, {"rcv.dta", RcvLen},
                              {"rcd.dta", RcdLen}, {"pyb.dta", PybLen}, {"pyd.dta", PydLen}, {"prl.dta", PrlLen},
                              {"prd.dta", PrdLen},  {"itn.dta", ItnLen}};
    std::mt19937 random(4);
    int saved = 0;
    for (const DataFile& f : files) {
        for (const char* kind : {"cut", "padded", "garbage"}) {
            SCOPED_TRACE(std::string(f.name) + " " + kind);
            Desk d;
            d.saveNew(300, {{.supplier = 201, .passengers = 2, .cost = 100, .fare = 120, .commission = ".1"}}, 50);
            d.saveNew(301, {{.supplier = 202, .passengers = 1, .cost = 80, .fare = 90}}, 0, true);
            CloseWorkFile(d.ds(), d.work);
            d.ds().closeAll();

            std::string bytes = d.bytes(f.name);
            if (std::string(kind) == "cut") bytes.resize(bytes.size() > 9 ? bytes.size() - 9 : 0);
            if (std::string(kind) == "padded") bytes += std::string(f.length + 11, '\xff');
            if (std::string(kind) == "garbage")
                for (char& c : bytes) c = static_cast<char>(random());
            d.a.dir.writeBytes(f.name, bytes);

            AnyAnswer answers;
            d.ds().messages = &answers;
            d.a.load();
            for (const char* mode : {"L", "J", "P", "B"}) {
                for (bool paper : {false, true}) {
                    LedgerReportParams p;
                    p.mode = mode;
                    p.startDate = "01-03-24";
                    p.endDate = "31-03-24";
                    p.startAccount = "100";
                    p.endAccount = "999";
                    p.month = "MAR";
                    p.display = !paper;
                    Lines sink;
                    sink.paper = paper;
                    try {
                        RunLedgerReport(d.ds(), p, sink);
                    } catch (const RunError&) {
                        // Told by the window that ran it.
                    }
                }
            }

            // A new invoice on the damaged set: saved or refused with a message.
            CloseWorkFile(d.ds(), d.work);
            d.screen = InvoiceScreen{};
            d.screen.NewMode = true;
            d.screen.PendingInvoiceNumber = ProposeInvoiceNumber(d.ds());
            OpenWorkFile(d.ds(), d.work);
            d.screen.ClientText = "300";
            FindClient(d.ds(), 300, d.ds().Client);
            d.screen.AccountingDate = "15-03-24";
            d.work.CurrentDetail = 1;
            FindSupplier(d.ds(), 201, d.ds().Supplier);
            d.screen.Detail = Entry({.supplier = 201, .passengers = 1, .cost = 40, .fare = 50});
            const SaveOutcome outcome = SaveInvoice(d.ds(), d.work, d.screen).Outcome;
            if (outcome == SaveOutcome::Saved) ++saved;
            CloseWorkFile(d.ds(), d.work);
            d.ds().messages = &d.a.messages;
        }
    }
    // Most damage leaves the clients and suppliers the save needs.
    EXPECT_GE(saved, 20);
}

} // namespace
} // namespace vezna::test
