// The Qt backend: a page model painted through QPrinter into a PDF file and
// read back with pdftotext; its faults as the old numbers; the print and font
// dialogs, answered offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <sstream>

#include "platform/fonts.h"
#include "platform/printerrors.h"
#include "platform/qtprinter.h"
#include "tests/support/glyphs.h"
#include "tests/support/pdfpages.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/tempfolder.h"

namespace vezna {
namespace {

using test::PdfPages;

void ToPdf(QtPrinting& qt, const std::string& file) { test::PrintToPdf(qt, file); }

TEST(QtPrinter, ADocumentReachesThePdfWithItsLinesColumnsAndPageBreak)
{
    test::TempFolder tmp;
    QtPrinting qt;
    ToPdf(qt, tmp.file("report.pdf"));
    Printer prn(&qt);
    prn.ScaleHeight = 60;
    prn.CurrentY = 3;
    SetPrinterBold(prn, 1);
    prn.Print("    CLIENT LIST");
    SetPrinterBold(prn, 0);
    prn.CurrentY = 5;
    prn.Print("    100  SMITH TRAVEL", StayOnLine);
    // Tab(40) is position 39 counted from 0. The four leading blanks are missing from the lines
    // read back, so the amount stands 35 characters into the expected text.
    prn.Tab(40);
    prn.Print("1234.50");
    prn.CurrentY = 6;
    prn.Print("    101  JONES & CO");
    // A drawn rule is not text, so it adds nothing to the expected lines.
    prn.Line(4, 7, 46, 7);
    prn.NewPage();
    prn.CurrentY = 3;
    prn.Print("    PAGE TWO");
    // Lines count from 0, so 59 is the last line of a 60-line page; it must neither be cut off nor
    // slip to a third page.
    prn.CurrentY = 59;
    prn.Print("    LAST LINE");
    prn.EndDoc();

    const auto pages = PdfPages(tmp.file("report.pdf"), test::ColumnPoints(qt));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{"CLIENT LIST",
                                                  "100  SMITH TRAVEL                  1234.50",
                                                  "101  JONES & CO"}));
    EXPECT_EQ(pages[1], (std::vector<std::string>{"PAGE TWO", "LAST LINE"}));
}

TEST(QtPrinter, ADocumentWithALineTooWideForThePaperIsPrintedSmallerToFit)
{
    test::TempFolder tmp;
    QtPrinting qt;
    ToPdf(qt, tmp.file("wide.pdf"));
    Printer prn(&qt);
    // Ten words of ten columns from column 21: 120 columns in all, far more
    // than a sheet holds in 12-point type; the page after it fits.
    std::string wide;
    for (int i = 0; i < 10; ++i) wide += "WORD" + std::to_string(i) + "XXXX ";
    prn.CurrentY = 2;
    prn.Tab(21);
    prn.Print(wide);
    prn.NewPage();
    prn.CurrentY = 2;
    prn.Print("NARROW");
    prn.EndDoc();

    const auto pages = test::PdfWords(tmp.file("wide.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].words.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pages[0].words[i].text, "WORD" + std::to_string(i) + "XXXX");
        // No word may run past the right edge of the sheet.
        EXPECT_LE(pages[0].words[i].xMax, pages[0].width);
    }
    // The whole document takes the one smaller size: its pages stay alike.
    ASSERT_EQ(pages[1].words.size(), 1u);
    // Word width divided by its letters gives the width of one column: six letters in NARROW, nine
    // in WORD0XXXX. Both pages must agree within 0.2 points.
    const double narrowColumn = (pages[1].words[0].xMax - pages[1].words[0].xMin) / 6;
    EXPECT_NEAR(narrowColumn, (pages[0].words[0].xMax - pages[0].words[0].xMin) / 9, 0.2);
    // Below nine tenths of the normal column width, which shows that the type was really made
    // smaller, beyond rounding.
    EXPECT_LT(narrowColumn, test::ColumnPoints(qt) * 0.9);
}

TEST(QtPrinter, FaultsComeBackAsTheOldNumbers)
{
    test::TempFolder tmp;
    struct Case {
        std::string file;
        int number;
    };
    // An empty file name must give 68, and a path in a folder that does not exist 482. Both are
    // numbers that RunPrintJob answers with the Check Printer question.
    for (const Case& c : {Case{"", 68}, Case{tmp.file("no/such/folder/out.pdf"), 482}}) {
        QtPrinting qt;
        ToPdf(qt, c.file);
        Printer prn(&qt);
        prn.Print("TEXT");
        try {
            prn.EndDoc();
            ADD_FAILURE() << "no fault for \"" << c.file << "\"";
        } catch (const PrintError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
        // A failed EndDoc still drops its pages, so they cannot turn up in the next job.
        EXPECT_FALSE(prn.hasPending());
    }
}

TEST(QtPrinter, CheckPrinterThenCancelGivesUpAnUnwritablePdf)
{
    test::TempFolder tmp;
    QtPrinting qt;
    ToPdf(qt, tmp.file("missing/out.pdf"));
    Printer prn(&qt);
    test::ScriptedMessages messages;
    // OK makes the job try again, which fails as well because the folder is still missing; Cancel
    // then ends it, and RunPrintJob returns false.
    messages.expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::OK)
        .expect("", Buttons::OKCancel, Icon::None, " Check Printer! ", Answer::Cancel);
    EXPECT_FALSE(RunPrintJob(prn, messages, [&] {
        prn.Print("CHECK");
        prn.EndDoc();
    }));
    EXPECT_FALSE(prn.hasPending());
}

// Answers the next modal dialog once it is up.
template <class F>
void WhenModal(F answer)
{
    // Must be started before the dialog opens, since the dialog blocks its caller. The timer runs
    // in the dialog's own event loop and looks every 10 ms until a modal window is up.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopped before answering, so the dialog is answered once. The timer is released with
            // deleteLater because this code is running inside its own timeout.
            timer->stop();
            timer->deleteLater();
            answer(w);
        }
    });
    timer->start(10);
}

TEST(QtPrinter, CancellingThePrintDialogRaisesTheCancelNumber)
{
    QtPrinting qt;
    // The same object serves as both the delivery and the dialogs.
    Printer prn(&qt, &qt);
    // The slot is called by name because the active modal widget is known here only as a QWidget.
    WhenModal([](QWidget* w) { QMetaObject::invokeMethod(w, "reject"); });
    try {
        ChoosePrinterFont(prn, 2);
        ADD_FAILURE() << "print dialog not cancelled";
    } catch (const PrintError& e) {
        EXPECT_EQ(e.number(), 32755);
    }
}

TEST(QtPrinter, TheFontDialogOffersFixedPitchFontsOnly)
{
    QtPrinting qt;
    FontChoice font{"Courier New", 12};
    WhenModal([](QWidget* w) { QMetaObject::invokeMethod(w, "accept"); });
    ASSERT_TRUE(qt.chooseFont(font));
    // The name is read back after accepting, so the check applies to the font the dialog returned,
    // whether or not it is the one passed in.
    EXPECT_TRUE(test::GlyphsOfOneWidth(QFont(QString::fromStdString(font.name)))) << font.name;
    EXPECT_GT(font.size, 0);
}

// After the print dialog, the font dialog opens on the printer's font in its
// upright regular style, whatever styles the machine's fixed-pitch family
// has and in whatever order it lists them.
TEST(QtPrinter, TheFontDialogAfterThePrintDialogOpensOnTheRegularStyle)
{
    QtPrinting qt;
    Printer prn(&qt, &qt);
    prn.FontName = "Courier New";
    prn.FontSize = 10;
    QFont shown;
    QString family;
    WhenModal([&](QWidget* printDialog) {
        WhenModal([&](QWidget* w) {
            auto* fonts = qobject_cast<QFontDialog*>(w);
            if (fonts) {
                shown = fonts->currentFont();
                family = fonts->currentFont().family();
            }
            QMetaObject::invokeMethod(w, "accept");
        });
        QMetaObject::invokeMethod(printDialog, "accept");
    });
    ChoosePrinterFont(prn, 1);
    ASSERT_FALSE(family.isEmpty()) << "no font dialog";
    EXPECT_EQ(shown.style(), QFont::StyleNormal) << family.toStdString() << " " << shown.styleName().toStdString();
    EXPECT_EQ(shown.weight(), QFontDatabase::weight(family, RegularStyle(family)));
    EXPECT_EQ(prn.FontName, family.toStdString());
    EXPECT_EQ(prn.FontSize, 10);
}

// The dialog set up on each fixed-pitch family of the machine starts on
// that family's regular style.
TEST(QtPrinter, TheFontDialogStartsEveryFixedPitchFamilyUpright)
{
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(family) || RegularStyle(family).isEmpty()) continue;
        QFontDialog dialog;
        SetUpFontDialog(dialog, FontChoice{family.toStdString(), 12});
        const QFont f = dialog.currentFont();
        if (f.family() != family) continue;  // stood in for by a family of one width
        EXPECT_EQ(f.style(), QFont::StyleNormal) << family.toStdString() << " " << f.styleName().toStdString();
        EXPECT_EQ(f.weight(), QFontDatabase::weight(family, RegularStyle(family))) << family.toStdString();
    }
}

} // namespace
} // namespace vezna

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform when constructed. A value already
    // in the environment wins, so the tests can still be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need an application object, so it is made before the tests run and outlives them
    // all.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
