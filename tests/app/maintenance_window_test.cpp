// Period-end maintenance from the main window: save and restore through the
// window `sav`, the removal of marked records and the year-end close, with
// the main window's part: refused while an invoice is entered or edited,
// every other window unloaded first, the invoice screen cleared after.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/media.h"
#include "store/Calc.h"
#include "store/maintenance.h"
#include "store/rebuild.h"
#include "store/sav.h"
#include "store/saverestore.h"
#include "tests/app/screen_fixture.h"

namespace vezna {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const char* const Busy = "Save or Clear the Invoice Before Proceeding";

class Maintenance : public test::MainWindowTest {
protected:
    void TearDown() override
    {
        ui::RemovableMediaSource = nullptr;
        ui::ChooseFolderAnswer = nullptr;
        test::MainWindowTest::TearDown();
    }
    std::string folder(const std::string& name)
    {
        const std::string f = agency.dir.file(name);
        fs::create_directories(f);
        return f;
    }
    sav& openSav(const char* item)
    {
        shell->MenuItem(item)->trigger();
        sav* s = ui::Forms::Find<sav>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    void openCalculator() { ui::Forms::Load<Calc>(agency.ds).Show(); }
    bool calculatorLoaded() const { return ui::Forms::Find<Calc>() != nullptr; }
    std::string live(const char* name) const { return agency.bytes(name); }
};

TEST_F(Maintenance, SaveToATypedFolderThenRestoreFromIt)
{
    ivc& w = Start();
    const std::string target = folder("backup");
    const std::string acc = live("acc.dta"), rcv = live("rcv.dta");

    sav& s = openSav("savda");
    EXPECT_EQ(s.Caption(), "Save Data Files");
    EXPECT_EQ(s.Check1.Caption(), "Compress");
    EXPECT_TRUE(s.Option1.Value());
    EXPECT_EQ(s.Check1.Value(), 1);
    EXPECT_FALSE(s.Text1.isVisible());
    s.Option3.click();
    EXPECT_TRUE(s.Text1.isVisible());
    // Typed the old way, with backslashes and no trailing one.
    s.Text1.SetText(target + "\\");
    s.Check1.SetValue(0);
    s.Command1.click();
    EXPECT_EQ(s.Command1.Caption(), "Y");
    EXPECT_TRUE(w.Tag.empty());
    EXPECT_EQ(FileBytes(target + "/acc.dta"), acc);
    EXPECT_EQ(FileBytes(target + "/rcv.dta"), rcv);
    // A second Continue does nothing.
    fs::remove(target + "/acc.dta");
    s.Command1.click();
    EXPECT_FALSE(fs::exists(target + "/acc.dta"));
    s.SSPanel3.click();
    EXPECT_EQ(ui::Forms::Find<sav>(), nullptr);
    SaveDataFiles(agency.ds, target, false);

    // The live clients change; the restore brings back the saved ones and
    // the screen and windows that showed the old ones are gone.
    agency.ds.file(RcvFile).add(test::MakeClient(900, "NEW ONE", "I"));
    openCalculator();
    sav& r = openSav("resda");
    EXPECT_FALSE(calculatorLoaded());
    EXPECT_EQ(r.Caption(), "Restore Data Files");
    EXPECT_EQ(r.Check1.Caption(), "Expand");
    r.Option3.click();
    r.Text1.SetText(target);
    r.Check1.SetValue(0);
    agency.messages.expect("Replace Current Files with Backups?", Buttons::OKCancel, Icon::Stop, "Attention!");
    agency.messages.expect("Are You Sure?", Buttons::OKCancel, Icon::Stop, "Attention");
    w.Text1.SetText("1");
    r.Command1.click();
    EXPECT_EQ(live("rcv.dta"), rcv);
    EXPECT_EQ(r.Command1.Caption(), "Y");
    ClientRecord c;
    EXPECT_FALSE(FindClient(agency.ds, 900, c));
    EXPECT_EQ(w.Text1.Text(), "");
    r.SSPanel3.click();
}

TEST_F(Maintenance, RestoreAskedTwiceAndAnsweredCancelChangesNothing)
{
    Start();
    const std::string source = folder("backup");
    SaveDataFiles(agency.ds, source, true);
    agency.ds.file(RcvFile).add(test::MakeClient(900, "NEW ONE", "I"));
    const std::string rcv = live("rcv.dta");
    // Not while an invoice is entered; a save is no change and may go on.
    shell->Main().Command1.click();
    agency.messages.expect(Busy, Buttons::OK, Icon::Exclamation, "Attention!");
    shell->MenuItem("resda")->trigger();
    EXPECT_EQ(ui::Forms::Find<sav>(), nullptr);
    openSav("savda").SSPanel3.click();
    shell->Main().Command9.click();

    sav& r = openSav("resda");
    r.Option3.click();
    r.Text1.SetText(source);
    for (int which = 0; which < 2; ++which) {
        agency.messages.expect("Replace Current Files with Backups?", Buttons::OKCancel, Icon::Stop, "Attention!",
                               which == 0 ? Answer::Cancel : Answer::OK);
        if (which == 1)
            agency.messages.expect("Are You Sure?", Buttons::OKCancel, Icon::Stop, "Attention", Answer::Cancel);
        r.Command1.click();
        EXPECT_EQ(live("rcv.dta"), rcv);
        EXPECT_EQ(r.Command1.Caption(), "&Continue");
    }
    // The compressed set restores.
    agency.messages.expect("Replace Current Files with Backups?", Buttons::OKCancel, Icon::Stop, "Attention!");
    agency.messages.expect("Are You Sure?", Buttons::OKCancel, Icon::Stop, "Attention");
    r.Command1.click();
    EXPECT_NE(live("rcv.dta"), rcv);
    EXPECT_EQ(ui::Forms::Find<sav>()->Command1.Caption(), "Y");
}

TEST_F(Maintenance, TheDrivesAreTheRemovableMediaAndWaitForOne)
{
    Start();
    const std::string first = folder("media/STICK"), second = folder("media/ZIP");
    int asked = 0;
    // No medium at first; one is put in while the message is up.
    ui::RemovableMediaSource = [&]() -> std::vector<std::string> {
        if (++asked == 1) return {};
        return {first, second};
    };
    sav& s = openSav("savda");
    s.Option2.click();
    agency.messages.expect("The disk is not ready.", Buttons::OKCancel, Icon::Exclamation, "Attention");
    s.Command1.click();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(fs::exists(second + "/acc.dt_"));
    EXPECT_FALSE(fs::exists(first + "/acc.dt_"));
    s.SSPanel3.click();

    // Cancel gives up and copies nothing.
    ui::RemovableMediaSource = [] { return std::vector<std::string>{}; };
    sav& again = openSav("savda");
    agency.messages.expect("The disk is not ready.", Buttons::OKCancel, Icon::Exclamation, "Attention", Answer::Cancel);
    again.Command1.click();
    EXPECT_EQ(again.Command1.Caption(), "&Continue");
    EXPECT_FALSE(fs::exists(first + "/acc.dt_"));
}

TEST_F(Maintenance, BlankOwnAndMissingFoldersAreRefused)
{
    Start();
    const std::string acc = live("acc.dta");
    sav& s = openSav("savda");
    s.Option3.click();
    s.Text1.SetText("   ");
    agency.messages.expect("Enter Full Path of the Folder", Buttons::OK, Icon::Exclamation, "Attention");
    s.Command1.click();
    s.Text1.SetText(agency.dir.path());
    agency.messages.expect("The data files cannot be saved to or restored from their own folder.", Buttons::OK,
                           Icon::Exclamation, "Attention");
    s.Command1.click();
    EXPECT_EQ(live("acc.dta"), acc);
    EXPECT_FALSE(fs::exists(agency.dir.file("acc.dt_")));
    // A folder is typed as it is named, lower case and all.
    s.Text1.SetText("");
    s.Text1.SetFocus();
    const std::string typed = agency.dir.file("Backup");
    QTest::keyClicks(&s.Text1, QString::fromStdString(typed));
    EXPECT_EQ(s.Text1.Text(), typed);
    // The folder dialog fills the field.
    const std::string chosen = folder("chosen");
    ui::ChooseFolderAnswer = [&](const std::string&) { return chosen; };
    s.cmdFolder.click();
    EXPECT_EQ(s.Text1.Text(), chosen);
    // A folder that is not there: the error, and the window goes.
    s.Text1.SetText(agency.dir.file("nowhere"));
    agency.messages.expect("Path doesn't exist.", Buttons::OK, Icon::Exclamation, "Attention");
    s.Command1.click();
    EXPECT_EQ(ui::Forms::Find<sav>(), nullptr);
    EXPECT_TRUE(agency.ds.file(AccFile).isOpen());
}

TEST_F(Maintenance, RemovalWaitsForTheInvoiceScreenAndClosesTheOtherWindows)
{
    ClientRecord c = test::MakeClient(500, "GONE SOON", "I");
    c.PurgeMark = "X";
    AddClient(c);
    ivc& w = Start();
    const std::string rcv = live("rcv.dta");

    w.Command1.click();  // a new invoice is being entered
    ASSERT_TRUE(w.NewMode());
    openCalculator();
    agency.messages.expect(Busy, Buttons::OK, Icon::Exclamation, "Attention!");
    shell->MenuItem("prec")->trigger();
    EXPECT_EQ(live("rcv.dta"), rcv);
    EXPECT_TRUE(calculatorLoaded());

    w.Command9.click();
    w.Text1.SetText("500");
    agency.messages.expect("This Deletes All Marked(X) Records", Buttons::OKCancel, Icon::Stop, "Attention!");
    shell->MenuItem("prec")->trigger();
    EXPECT_FALSE(calculatorLoaded());
    EXPECT_FALSE(FindClient(agency.ds, 500, c));
    EXPECT_EQ(w.Text1.Text(), "");
}

TEST_F(Maintenance, TheYearEndClosesOnceAndItsItemIsThenDisabled)
{
    ivc& w = Start();
    // The year-end is 28-02-25; the close is possible from the day after.
    agency.clock.set({2025, 3, 3, 9, 0, 0});
    shell->SetupMenuOpen();
    ASSERT_TRUE(shell->MenuItem("pyrnd")->isEnabled());
    w.Command1.click();
    agency.messages.expect(Busy, Buttons::OK, Icon::Exclamation, "Attention!");
    shell->MenuItem("pyrnd")->trigger();
    EXPECT_FALSE(fs::exists(agency.dir.file("acc.tot")));
    w.Command9.click();

    agency.messages.expect("This Clears YTD Totals", Buttons::OKCancel, Icon::Stop, "Attention!");
    agency.messages.expect("Year-End Complete. Change Year-End Date Before New Postings", Buttons::OK,
                           Icon::Exclamation, "Attention");
    shell->MenuItem("pyrnd")->trigger();
    EXPECT_TRUE(fs::exists(agency.dir.file("acc.tot")));
    shell->SetupMenuOpen();
    EXPECT_FALSE(shell->MenuItem("pyrnd")->isEnabled());
    shell->MenuItem("pyrnd")->trigger();
    EXPECT_TRUE(agency.messages.done());
}

TEST_F(Maintenance, ACloseLeftAmongItsRenamesIsFinishedAtTheNextStart)
{
    // The year-end 28-02-25 is closed on 03-03-25; the disk refuses every
    // rename once the first file is in.
    agency.clock.set({2025, 3, 3, 9, 0, 0});
    ClientRecord c;
    agency.ds.file(RcvFile).get(1, c);
    c.TotalPurchases = 800;
    agency.ds.file(RcvFile).put(1, c);
    int renames = 0;
    DiskStepHook = [&](const char* step) {
        if (std::string(step) == "rename" && ++renames > 5) throw FileError(ErrDeviceIO, "refused");
    };
    agency.messages.expect("This Clears YTD Totals", Buttons::OKCancel, Icon::Stop, "Attention!");
    agency.messages.expect("Error Number 57", Buttons::OK, Icon::Exclamation, "Attention!");
    agency.messages.expect("Error Number 57", Buttons::OK, Icon::Exclamation, "Attention!");
    EXPECT_FALSE(YearEndClose(agency.ds));
    DiskStepHook = nullptr;
    EXPECT_FALSE(YearEndAlreadyClosed(agency.ds.Defaults));
    agency.ds.file(RcvFile).get(1, c);
    EXPECT_EQ(double(c.LastYearPurchases), 800);  // the clients are in
    EXPECT_TRUE(fs::exists(agency.dir.file("acc.new")));

    agency.messages.expect("Year-End Complete. Change Year-End Date Before New Postings", Buttons::OK,
                           Icon::Exclamation, "Attention");
    Start();
    EXPECT_TRUE(YearEndAlreadyClosed(agency.ds.Defaults));
    EXPECT_FALSE(fs::exists(agency.dir.file("acc.new")));
    EXPECT_EQ(test::LongAt(agency.bytes("dfl.dta"), 769), 0);
    EXPECT_TRUE(fs::exists(agency.dir.file("acc.tot")));
}

} // namespace
} // namespace vezna
