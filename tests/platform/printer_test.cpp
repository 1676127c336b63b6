// The printer object: positions, fonts and pages as recorded in the page
// model, the dialogs of ChoosePrinterFont, bold and underline switches.
#include <gtest/gtest.h>

#include "platform/printer.h"
#include "tests/support/pagereader.h"

namespace vezna {
namespace {

using test::DocumentLines;
using test::PaperTray;
using test::ScriptedPrintDialogs;
using Lines = std::vector<std::string>;

TEST(Printer, RecordsTextsAtLinesAndColumnsPageByPage)
{
    PaperTray tray;
    Printer prn(&tray);
    prn.ScaleHeight = 60;
    prn.CurrentY = 2;
    prn.Print("TITLE");
    EXPECT_EQ(prn.CurrentY, 3);
    EXPECT_EQ(prn.CurrentX, 0);
    prn.Print("DEP ", StayOnLine);
    prn.Print("LONDON");
    // Tab counts columns from 1 while CurrentX counts from 0, so Tab(10) leaves nine blanks before
    // the text. AT 10 then fills columns 10 to 14, which is why Tab(5) has to go down a line.
    prn.Tab(10);
    prn.Print("AT 10", StayOnLine);
    prn.Tab(5);  // already past column 5: column 5 of the next line
    prn.Print("NEXT");
    prn.NewPage();
    EXPECT_EQ(prn.CurrentY, 0);
    // The height belongs to the page: setting 42 after NewPage must leave the finished page at 60.
    prn.ScaleHeight = 42;
    prn.CurrentY = 1;
    prn.Print("PAGE 2");
    prn.EndDoc();

    ASSERT_EQ(tray.printed.size(), 1u);
    const auto pages = DocumentLines(tray.printed[0]);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (Lines{"", "", "TITLE", "DEP LONDON", "         AT 10", "    NEXT"}));
    EXPECT_EQ(pages[1], (Lines{"", "PAGE 2"}));
    EXPECT_EQ(tray.printed[0][0].scaleHeight, 60);
    EXPECT_EQ(tray.printed[0][1].scaleHeight, 42);
    EXPECT_FALSE(prn.hasPending());
}

TEST(Printer, EachTextKeepsTheFontItWasPrintedIn)
{
    PaperTray tray;
    Printer prn(&tray);
    prn.FontName = "Courier New";
    prn.FontSize = 10;
    prn.Print("LABEL ", StayOnLine);
    SetPrinterBold(prn, 1);
    SetPrinterUnderline(prn, 1);
    prn.Print("VALUE");
    SetPrinterBold(prn, 0);
    SetPrinterUnderline(prn, 0);
    prn.Line(0, 2, 20, 2);

    // Looks at the page before any EndDoc, since delivery would empty the pending pages. The first
    // item must stay plain although bold was switched on after it: an item holds a copy of the
    // font settings, not a link to the printer's.
    const auto& items = prn.pending().at(0).items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "LABEL ");
    EXPECT_FALSE(items[0].bold);
    EXPECT_EQ(items[1].text, "VALUE");
    // The six characters of the label, its closing blank included, put the value at offset 6.
    EXPECT_EQ(items[1].x, 6);
    EXPECT_TRUE(items[1].bold);
    EXPECT_TRUE(items[1].underline);
    EXPECT_EQ(items[1].fontName, "Courier New");
    EXPECT_EQ(items[1].fontSize, 10);
    EXPECT_EQ(items[2].kind, PrintItem::Line);
    EXPECT_EQ(items[2].y, 2);
    EXPECT_EQ(items[2].x2, 20);
}

TEST(Printer, BoldAndUnderlineFollowOnlyAFlagOfOne)
{
    for (int flag : {1, 0, 2, -1}) {
        Printer prn;
        // Each flag starts from the opposite state, so a switch that did nothing would be noticed:
        // with 2 or -1 the font begins bold and underlined and must end plain.
        prn.FontBold = prn.FontUnderline = flag != 1;
        SetPrinterBold(prn, flag);
        SetPrinterUnderline(prn, flag);
        EXPECT_EQ(prn.FontBold, flag == 1) << flag;
        EXPECT_EQ(prn.FontUnderline, flag == 1) << flag;
    }
}

TEST(Printer, IsAPaperReportSink)
{
    PaperTray tray;
    Printer prn(&tray);
    // The lines go in through the base reference and EndDoc is called on the printer itself; both
    // work on the same pending pages.
    ReportSink& sink = prn;
    EXPECT_TRUE(sink.isPaper());
    sink.addLine("LINE 1");
    sink.setBold(true);
    sink.addLine("LINE 2");
    sink.setBold(false);
    sink.newPage();
    sink.addLine("LINE 3");
    prn.EndDoc();
    ASSERT_EQ(tray.printed.size(), 1u);
    EXPECT_EQ(DocumentLines(tray.printed[0]), (std::vector<Lines>{{"LINE 1", "LINE 2"}, {"LINE 3"}}));
    EXPECT_TRUE(tray.printed[0][0].items[1].bold);
}

TEST(Printer, KillDocDiscardsThePendingPagesWhole)
{
    PaperTray tray;
    Printer prn(&tray);
    prn.Print("FIRST JOB");
    prn.NewPage();
    prn.Print("FIRST JOB, PAGE 2");
    // One finished page and one still being filled are pending here, and both have to go, or the
    // second job would carry them along.
    prn.KillDoc();
    EXPECT_FALSE(prn.hasPending());
    prn.Print("SECOND JOB");
    prn.EndDoc();
    ASSERT_EQ(tray.printed.size(), 1u);
    EXPECT_EQ(DocumentLines(tray.printed[0]), (std::vector<Lines>{{"SECOND JOB"}}));
}

TEST(Printer, EndDocWithNothingPrintedSendsNothing)
{
    PaperTray tray;
    Printer prn(&tray);
    prn.EndDoc();
    // Counts tries, not successes, so zero means the tray was not even called.
    EXPECT_EQ(tray.attempts, 0);
}

// A page break at the very end starts no sheet of its own; one inside the
// document, even before a page left blank, stays.
TEST(Printer, APageBreakAtTheEndAddsNoBlankSheet)
{
    PaperTray tray;
    Printer prn(&tray);
    prn.Print("PAGE 1");
    prn.NewPage();
    prn.NewPage();
    prn.Print("PAGE 3");
    // The document has five pages by the time of EndDoc: PAGE 1, a blank one, PAGE 3 and two more
    // without items. Only the last two are dropped; the blank second page stays because PAGE 3
    // follows it.
    prn.NewPage();
    prn.Print("");  // a blank line puts nothing on the page
    prn.NewPage();
    prn.EndDoc();
    ASSERT_EQ(tray.printed.size(), 1u);
    EXPECT_EQ(DocumentLines(tray.printed[0]), (std::vector<Lines>{{"PAGE 1"}, {}, {"PAGE 3"}}));
}

// Zero bytes of a stored text go on the page as blanks: the columns after
// them keep their places and no missing-glyph box is printed.
TEST(Printer, ZeroBytesPrintAsBlanks)
{
    PaperTray tray;
    Printer prn(&tray);
    // The explicit length of 9 covers five letters and signs, three zero bytes and the bar; built
    // from the bare literal, the string would end at the first zero byte.
    prn.Print(std::string("NAME:\0\0\0|", 9), StayOnLine);
    prn.Print(std::string("\0X", 2));
    prn.EndDoc();
    ASSERT_EQ(tray.printed.size(), 1u);
    EXPECT_EQ(DocumentLines(tray.printed[0]), (std::vector<Lines>{{"NAME:   | X"}}));
}

TEST(ChoosePrinterFont, KindOneCopiesTheChosenFontToThePrinter)
{
    ScriptedPrintDialogs dialogs;
    dialogs.printer(true).font(FontChoice{"Lucida Console", 9});
    // No tray is needed, as nothing is delivered in this test.
    Printer prn(nullptr, &dialogs);
    prn.FontName = "Courier New";
    prn.FontSize = 12;
    ChoosePrinterFont(prn, 1);
    // The font dialog must open on the printer's own font, so the values set above have to arrive
    // there before the choice replaces them.
    EXPECT_EQ(dialogs.fontOffered.name, "Courier New");
    EXPECT_EQ(dialogs.fontOffered.size, 12);
    EXPECT_EQ(prn.FontName, "Lucida Console");
    EXPECT_EQ(prn.FontSize, 9);
}

TEST(ChoosePrinterFont, KindTwoOpensThePrinterDialogOnly)
{
    ScriptedPrintDialogs dialogs;
    dialogs.printer(true);
    Printer prn(nullptr, &dialogs);
    ChoosePrinterFont(prn, 2);
    EXPECT_EQ(dialogs.printerShown, 1);
    EXPECT_EQ(dialogs.fontShown, 0);
    // This is the name a new Printer starts with, as the test sets none.
    EXPECT_EQ(prn.FontName, "Courier New");
}

TEST(ChoosePrinterFont, ACancelledDialogRaisesTheCancelNumberAndKeepsTheFont)
{
    struct Case {
        int kind;
        bool printerChosen;
        bool fontChosen;
    };
    // The three ways to cancel: kind 1 at the printer dialog, kind 1 at the font dialog after the
    // printer was accepted, and kind 2 at its single dialog.
    for (Case c : {Case{1, false, false}, Case{1, true, false}, Case{2, false, false}}) {
        ScriptedPrintDialogs dialogs;
        dialogs.printer(c.printerChosen);
        // A font answer is scripted only where that dialog is reached; nullopt stands for Cancel.
        if (c.printerChosen) dialogs.font(std::nullopt);
        Printer prn(nullptr, &dialogs);
        try {
            ChoosePrinterFont(prn, c.kind);
            // Without this line a call that threw nothing would pass unnoticed.
            ADD_FAILURE() << "no error for kind " << c.kind;
        } catch (const PrintError& e) {
            EXPECT_EQ(e.number(), 32755);
        }
        EXPECT_EQ(dialogs.fontShown, c.printerChosen ? 1 : 0);
        EXPECT_EQ(prn.FontName, "Courier New");
        EXPECT_EQ(prn.FontSize, 12);
    }
}

} // namespace
} // namespace vezna
