// Starting and ending the program: the data set, the first screen, the
// access code, one copy per agency folder, and the shut-down.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/instance.h"
#include "store/accesscode.h"
#include "store/keyc.h"
#include "tests/app/screen_fixture.h"

namespace vezna {
namespace {

using test::MainWindowTest;

std::vector<std::string> Items(const ui::ComboBox& c)
{
    std::vector<std::string> v;
    for (int i = 0; i < c.ListCount(); ++i) v.push_back(c.List(i));
    return v;
}

// Starts from a folder without any data, with the clock fixed at 15 March 2024, 09:05. Each test
// makes its own Shell.
class EmptyFolderStart : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Windows are unloaded here because TearDown runs before the fixture's members are
        // destroyed, while the data set they refer to still exists. The deletions this puts off
        // are then carried out at once.
        ui::Forms::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    test::Agency agency{DateTime{2024, 3, 15, 9, 5, 0}};
};

TEST_F(EmptyFolderStart, CreatesTheDataSetAndShowsTheFirstScreen)
{
    Shell shell(agency.ds);
    shell.EndProgram = [] {};
    ASSERT_TRUE(shell.Start());
    ivc& w = shell.Main();
    EXPECT_TRUE(w.isVisible());

    // The data set: every file, the settings record, the default chart.
    for (const char* f : {"dfl.dta", "acc.dta", "acd.dta", "inv.dta", "rcv.dta", "rcd.dta", "pyb.dta", "pyd.dta",
                          "prl.dta", "prd.dta", "itn.dta"})
        EXPECT_GE(agency.dir.size(f), 0) << f;
    // One settings record of 811 bytes, and a default chart of 43 records of 890 bytes each.
    EXPECT_EQ(agency.dir.size("dfl.dta"), 811);
    EXPECT_EQ(agency.dir.size("acc.dta"), 43 * 890);
    EXPECT_EQ(agency.ds.ClientCount, 2);
    // Starting makes no work file; one appears when an invoice is begun.
    EXPECT_EQ(agency.dir.size("pyx"), -1);

    // Accounting date today, the two currencies, the three payment methods.
    EXPECT_EQ(w.Text26.Text(), "15-03-24");
    EXPECT_EQ(Items(w.Combo3), (std::vector<std::string>{" USD  0", " FOD  0"}));
    EXPECT_EQ(w.Combo3.ListIndex(), 0);
    EXPECT_EQ(Items(w.Combo4), (std::vector<std::string>{"CHECK", "CASH", "CrCARD"}));
    EXPECT_EQ(w.Combo4.Text(), "CHECK");
    EXPECT_TRUE(w.Text28.Visible());
    EXPECT_TRUE(w.Label27.Visible());

    // Origin date hidden, agent rate off, browse mode, the clock not yet ticked.
    EXPECT_FALSE(w.Label33.Visible());
    EXPECT_FALSE(w.Label34.Visible());
    EXPECT_FALSE(w.Label32.isEnabled());
    EXPECT_FALSE(w.Text29.isEnabled());
    EXPECT_FALSE(w.NewMode());
    EXPECT_FALSE(w.EditMode());
    // The interval is in milliseconds, so the first tick comes after a minute and the menu item
    // still reads "Clock" until then.
    EXPECT_EQ(shell.Timer1.interval(), 60000);
    EXPECT_TRUE(shell.Timer1.Enabled());
    EXPECT_EQ(shell.MenuItem("shclk")->text().toStdString(), "Clock");
    EXPECT_EQ(shell.ClockItemCaption(), "Clock");
    EXPECT_FALSE(w.work.isOpen());
    // A YearEndKey of 0 would bring up a message at the start, so the settings record just created
    // must already hold a year end.
    EXPECT_EQ(agency.messages.shown.size(), 0u);
}

TEST_F(MainWindowTest, TakesCaptionRateAndTicketCounterFromTheSettings)
{
    Settings([](DefaultsRecord& d) { d.LastTicketNumber = "700"; });
    ivc& w = Start();
    EXPECT_EQ(w.Caption(), "SUNNY TRAVEL");
    EXPECT_EQ(w.Combo3.List(1), " FOD  1.4");
    EXPECT_EQ(w.Combo3.List(0).substr(0, 4), " USD");
    // The setting is text and the counter a number. The value is taken over as it stands: "700"
    // gives 700, not 701.
    EXPECT_EQ(w.work.NextTicketNumber, 700);
}

TEST_F(MainWindowTest, WithoutAYearEndTellsWhereToSetIt)
{
    Settings([](DefaultsRecord& d) { d.YearEndKey = 0; });
    agency.messages.expect("Enter Program Defaults under Setup", Buttons::OK, Icon::Exclamation, "Vezna");
    ivc& w = Start();
    // The missing year end is a warning, not a refusal: the window still opens, so the user can
    // reach the setup.
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MainWindowTest, DeletesAWorkFileLeftByAnEarlierRun)
{
    // Four records of 205 bytes is the size of a real work file, so the leftover is not deleted
    // for having an odd length.
    agency.dir.writeBytes("pyx", std::string(205 * 4, 'x'));
    Start();
    EXPECT_EQ(agency.dir.size("pyx"), -1);
}

TEST_F(MainWindowTest, AnAccessCodeKeepsTheWindowHiddenUntilItIsTyped)
{
    // ASSERT_TRUE returns from the enclosing function, which here is the lambda; it works there
    // because the lambda returns nothing.
    Settings([](DefaultsRecord& d) { ASSERT_TRUE(SetAccessCode(d, "OPEN")); });
    ivc& w = Start();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(shell->WaitingForAccessCode());
    keyc* k = ui::Forms::Find<keyc>();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->isVisible());

    agency.messages.expect("Wrong Password. Please Try Again", Buttons::OK, Icon::Exclamation, "Attention");
    QTest::keyClicks(&k->Text1, "shut");
    k->cmd2.click();
    EXPECT_FALSE(w.isVisible());

    // Capitals do not matter: "open" matches OPEN. This also shows that the wrong word no longer
    // stands in the box, since "shutopen" would be refused.
    QTest::keyClicks(&k->Text1, "open");
    k->cmd2.click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(shell->WaitingForAccessCode());
}

TEST_F(MainWindowTest, AnAccessCodeOfBlanksAsksForNothing)
{
    Settings([](DefaultsRecord& d) { d.AccessCode = "        "; });
    ivc& w = Start();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ui::Forms::Find<keyc>(), nullptr);
}

TEST_F(MainWindowTest, ASecondCopyOnTheSameFolderIsRefused)
{
    ivc& first = Start();
    first.NewInvoice();
    ASSERT_GT(agency.dir.size("pyx"), 0);

    DataSet other(agency.dir.path());
    other.clock = &agency.clock;
    // The second data set shares the folder, the clock and the message recorder, so the refusal is
    // caught by the expectation below.
    other.messages = &agency.messages;
    agency.messages.expect("Program Already Activated!", Buttons::OK, Icon::Exclamation, "Vezna");
    int otherEnded = 0;
    {
        Shell second(other);
        second.EndProgram = [&] { ++otherEnded; };
        EXPECT_FALSE(second.Start());
        EXPECT_TRUE(second.Refused());
        EXPECT_FALSE(second.Main().isVisible());
        // The refused copy leaves the running one's work alone.
        second.Main().Unload();
    }
    EXPECT_EQ(otherEnded, 1);
    EXPECT_EQ(agency.dir.size("pyx"), 4 * 205);
    EXPECT_TRUE(agency.ds.file(InvFile).isOpen());
}

TEST(SingleInstance, TheLockGoesWithTheProgramThatHeldIt)
{
    test::TempFolder dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // A real second process is needed, because the test is about a lock whose holder dies.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstance held;
        const char ok = held.Acquire(dir.path()) ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        // The child must never return into the test run. It sleeps until killed, in a loop because
        // pause returns after a handled signal.
        for (;;) pause();
    }
    char ok = 0;
    // The read blocks until the child has tried for the lock, so no waiting time has to be
    // guessed.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    {
        SingleInstance second;
        EXPECT_FALSE(second.Acquire(dir.path()));
    }
    // The holder dies without releasing anything.
    kill(child, SIGKILL);
    // SIGKILL runs no destructors, so the system has to drop the lock. Waiting for the child's end
    // first keeps the next Acquire from coming too early.
    waitpid(child, nullptr, 0);
    SingleInstance after;
    EXPECT_TRUE(after.Acquire(dir.path()));
    EXPECT_TRUE(after.Held());
    close(ready[0]);
    close(ready[1]);
}

TEST(SingleInstance, ReleasedOnlyByItsHolder)
{
    test::TempFolder dir;
    SingleInstance a, b;
    ASSERT_TRUE(a.Acquire(dir.path()));
    // Two holders shut each other out even within one process, and a failed attempt leaves b able
    // to try again later.
    EXPECT_FALSE(b.Acquire(dir.path()));
    a.Release();
    EXPECT_TRUE(b.Acquire(dir.path()));
}

// A window that notes, as it unloads, what of the data set is still there.
class Witness : public Window {
public:
    explicit Witness(DataSet& ds) : Window(ds, "witness") {}
    bool filesOpenAtUnload = false;
    bool pyxAtUnload = false;
    bool unloaded = false;

protected:
    void Form_Unload(bool&) override
    {
        unloaded = true;
        filesOpenAtUnload = ds.file(InvFile).isOpen();
        pyxAtUnload = std::filesystem::exists(ds.currentFileName("pyx"));
    }
};

TEST_F(MainWindowTest, ExitAnsweredNoChangesNothing)
{
    ivc& w = Start();
    w.NewInvoice();
    agency.messages.expect("Quit Program?", Buttons::YesNo, Icon::Question, "", Answer::No);
    shell->MenuItem("quit")->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.NewMode());
    EXPECT_EQ(agency.dir.size("pyx"), 4 * 205);
    EXPECT_TRUE(agency.ds.file(InvFile).isOpen());
    // The count of EndProgram calls stays at zero, so answering No stops the exit before any of
    // its steps.
    EXPECT_EQ(ended, 0);
}

TEST_F(MainWindowTest, ExitUnloadsTheOtherWindowsBeforeTheFilesGo)
{
    ivc& w = Start();
    w.NewInvoice();
    auto& witness = ui::Forms::Load<Witness>(agency.ds);
    witness.Show();
    agency.messages.expect("Quit Program?", Buttons::YesNo, Icon::Question, "", Answer::Yes);
    shell->MenuItem("quit")->trigger();

    EXPECT_TRUE(witness.unloaded);
    // These flags are read after the window has unloaded. That works because its deletion is put
    // off until the events are sent at the end of the test.
    EXPECT_TRUE(witness.filesOpenAtUnload);
    EXPECT_TRUE(witness.pyxAtUnload);
    // What the witness still saw is gone now: the work file is deleted and the files are closed,
    // after the other windows had their turn.
    EXPECT_EQ(agency.dir.size("pyx"), -1);
    EXPECT_FALSE(agency.ds.file(InvFile).isOpen());
    EXPECT_FALSE(agency.ds.file(WorkFileNumber).isOpen());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(ui::Forms::Loaded().empty());
    EXPECT_EQ(ended, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowTest, TheCloseBoxEndsWithoutAsking)
{
    ivc& w = Start();
    w.NewInvoice();
    // No message is expected here, unlike the menu's exit, which asks first. The shut-down work is
    // the same.
    w.close();
    EXPECT_EQ(agency.dir.size("pyx"), -1);
    EXPECT_FALSE(agency.ds.file(AccFile).isOpen());
    EXPECT_EQ(ended, 1);
    // Another copy may start at once.
    SingleInstance next;
    // The folder's lock is given up by the shut-down itself, while the shell object still exists.
    EXPECT_TRUE(next.Acquire(agency.dir.path()));
}

TEST_F(MainWindowTest, EscDoesNotCloseTheMainWindow)
{
    ivc& w = Start();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ended, 0);
}

TEST_F(MainWindowTest, HelpTopicFollowsTheMode)
{
    AddInvoice(test::MakeInvoice(1000, 100, "SAMPLE CLIENT ONE"));
    ivc& w = Start();
    EXPECT_EQ(w.HelpTopic(), 30);
    w.Text1.SetText("100");
    // Both numbers are typed without a look-up, so EditInvoice has to find the invoice from the
    // boxes. The topic then moves from 30 to 50.
    w.Text27.SetText("1000");
    w.EditInvoice();
    ASSERT_TRUE(w.EditMode());
    EXPECT_EQ(w.HelpTopic(), 50);
}

} // namespace
} // namespace vezna
