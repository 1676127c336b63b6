// The common print-error handling, driven by a paper tray that fails on
// purpose: retry and give-up of a printer fault, the silent end of a
// cancelled dialog, other errors by number, and what is left of a job.
#include <gtest/gtest.h>

#include "platform/printerrors.h"
#include "tests/support/pagereader.h"
#include "tests/support/scripted_messages.h"

namespace vezna {
namespace {

using test::DocumentLines;
using test::PaperTray;
using test::ScriptedMessages;
using test::ScriptedPrintDialogs;
using Pages = std::vector<std::vector<std::string>>;

const char* const CheckPrinter = " Check Printer! ";

// A printer whose effects on the main window are written down in order.
struct Bench {
    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    Printer prn{&tray, &dialogs};
    ScriptedMessages messages;
    std::vector<std::string> effects;
    int linesAfterEndDoc = 0;

    Bench()
    {
        prn.effects.clearModeCode = [this] { effects.push_back("mode code emptied"); };
        prn.effects.setWaitPointer = [this](bool wait) { effects.push_back(wait ? "hourglass" : "normal pointer"); };
    }

    // A two-page check run: what a print routine looks like.
    void printChecks()
    {
        prn.ScaleHeight = 42;
        prn.Print("CHECK 1");
        prn.NewPage();
        prn.Print("CHECK 2");
        prn.EndDoc();
        ++linesAfterEndDoc;  // e.g. the check counter advanced
    }
};

const std::vector<std::string> Succeeded{"hourglass", "normal pointer"};
const std::vector<std::string> EndedEarly{"hourglass", "mode code emptied", "normal pointer"};

TEST(PrintErrors, OkOnCheckPrinterRetriesTheFailedDeliveryUntilItPrints)
{
    for (int number : {482, 68}) {
        Bench b;
        b.tray.failures = 2;
        b.tray.failWith = number;
        b.messages.expect("", Buttons::OKCancel, Icon::None, CheckPrinter, Answer::OK)
            .expect("", Buttons::OKCancel, Icon::None, CheckPrinter, Answer::OK);
        EXPECT_TRUE(RunPrintJob(b.prn, b.messages, [&] { b.printChecks(); }));
        EXPECT_EQ(b.tray.attempts, 3);
        ASSERT_EQ(b.tray.printed.size(), 1u);
        EXPECT_EQ(DocumentLines(b.tray.printed[0]), (Pages{{"CHECK 1"}, {"CHECK 2"}}));
        // The routine went on after the retried EndDoc, once.
        EXPECT_EQ(b.linesAfterEndDoc, 1);
        EXPECT_EQ(b.effects, Succeeded);
    }
}

TEST(PrintErrors, CancelOnCheckPrinterGivesUpAndKeepsNothingOfTheJob)
{
    Bench b;
    b.tray.failures = 5;
    b.messages.expect("", Buttons::OKCancel, Icon::None, CheckPrinter, Answer::OK)
        .expect("", Buttons::OKCancel, Icon::None, CheckPrinter, Answer::Cancel);
    EXPECT_FALSE(RunPrintJob(b.prn, b.messages, [&] { b.printChecks(); }));
    EXPECT_EQ(b.tray.attempts, 2);
    EXPECT_TRUE(b.tray.printed.empty());
    EXPECT_FALSE(b.prn.hasPending());
    EXPECT_EQ(b.linesAfterEndDoc, 0);
    EXPECT_EQ(b.effects, EndedEarly);

    // The printer is back: the next job prints only its own page.
    b.tray.failures = 0;
    EXPECT_TRUE(RunPrintJob(b.prn, b.messages, [&] {
        b.prn.Print("NEXT JOB");
        b.prn.EndDoc();
    }));
    ASSERT_EQ(b.tray.printed.size(), 1u);
    EXPECT_EQ(DocumentLines(b.tray.printed[0]), (Pages{{"NEXT JOB"}}));
}

TEST(PrintErrors, ACancelledDialogEndsTheRoutineSilently)
{
    Bench b;
    b.dialogs.printer(true).font(std::nullopt);
    bool printedAfterDialog = false;
    EXPECT_FALSE(RunPrintJob(b.prn, b.messages, [&] {
        b.prn.Print("BEFORE THE DIALOG");
        ChoosePrinterFont(b.prn, 1);
        printedAfterDialog = true;
        b.prn.EndDoc();
    }));
    EXPECT_FALSE(printedAfterDialog);
    EXPECT_EQ(b.tray.attempts, 0);
    EXPECT_FALSE(b.prn.hasPending());
    EXPECT_EQ(b.effects, EndedEarly);
}

TEST(PrintErrors, OtherErrorsShowTheirNumberInTheTitle)
{
    struct Case {
        ErrorTitle style;
        const char* title;
    };
    for (Case c : {Case{ErrorTitle::Number, " Error Number  53"}, Case{ErrorTitle::No, " Error No. 53"}}) {
        Bench b;
        b.messages.expect("", Buttons::OK, Icon::Exclamation, c.title);
        EXPECT_FALSE(RunPrintJob(
            b.prn, b.messages,
            [&] {
                b.prn.Print("HALF A REPORT");
                throw RunError(53, "file not found");
            },
            c.style));
        EXPECT_EQ(b.tray.attempts, 0);
        EXPECT_FALSE(b.prn.hasPending());
        EXPECT_EQ(b.effects, EndedEarly);
    }
}

TEST(PrintErrors, AFaultRaisedOutsideEndDocIsAskedAboutAndOkRunsTheRoutineAgain)
{
    Bench b;
    int runs = 0;
    b.messages.expect("", Buttons::OKCancel, Icon::None, CheckPrinter, Answer::OK);
    EXPECT_TRUE(RunPrintJob(b.prn, b.messages, [&] {
        b.prn.Print("RUN " + std::to_string(++runs));
        if (runs == 1) throw PrintError(482);
        b.prn.EndDoc();
    }));
    ASSERT_EQ(b.tray.printed.size(), 1u);
    EXPECT_EQ(DocumentLines(b.tray.printed[0]), (Pages{{"RUN 2"}}));
}

TEST(PrintErrors, PagesLeftWithoutEndDocAreSentAtTheRoutinesEnd)
{
    Bench b;
    EXPECT_TRUE(RunPrintJob(b.prn, b.messages, [&] { b.prn.Print("NO ENDDOC"); }));
    ASSERT_EQ(b.tray.printed.size(), 1u);
    EXPECT_FALSE(b.prn.hasPending());
}

TEST(PrintErrors, TheFaultQuestionBelongsToTheRoutineOnly)
{
    Bench b;
    EXPECT_TRUE(RunPrintJob(b.prn, b.messages, [&] { b.printChecks(); }));
    // Outside a print routine a fault is not asked about: it is thrown.
    b.tray.failures = 1;
    b.prn.Print("LOOSE");
    EXPECT_THROW(b.prn.EndDoc(), PrintError);
    EXPECT_FALSE(b.prn.hasPending());
}

} // namespace
} // namespace vezna
