// The main window's client menu opens the client, receipt, commission-income
// and commission-statement windows with what each takes from it.
#include <QApplication>
#include <QTest>

#include "receivables/cms.h"
#include "receivables/msc.h"
#include "receivables/rec.h"
#include "receivables/rtr.h"
#include "tests/app/screen_fixture.h"

namespace vezna::test {
namespace {

class ClientMenu : public MainWindowTest {
protected:
    ivc& Started()
    {
        Settings([](DefaultsRecord& d) { d.YearEndKey = DateKey("31-12-24"); });
        return Start();
    }
};

TEST_F(ClientMenu, EditClientKeepsItsModeAndHandsTheClientBack)
{
    ivc& w = Started();
    w.Text1.SetText("101");
    shell->MenuItem("edrec")->trigger();
    rec* r = ui::Forms::Find<rec>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ModeCode(), "E");
    EXPECT_EQ(r->Text1.Text(), "SAMPLE CLIENT TWO");
    // Another window's code in the main window's tag changes nothing here.
    w.Tag = "A";
    EXPECT_EQ(r->ModeCode(), "E");
    ClearClientRecord(agency.ds.Client);
    r->Exit();
    EXPECT_EQ(w.Tag, "");
    const int16_t handedBack = agency.ds.Client.ClientNumber;
    EXPECT_EQ(handedBack, 101);

    shell->MenuItem("adrec")->trigger();
    r = ui::Forms::Find<rec>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ModeCode(), "A");
    EXPECT_EQ(r->Label13.Caption(), " No.  102");
}

// Edit Client opens on the invoice screen's client with its code in the
// box; a code typed there replaces it, as the desktop's boxes do.
TEST_F(ClientMenu, ACodeTypedOverTheShownClientsCodeReplacesIt)
{
    AddClient(MakeClient(102, "BLUE SKY TOURS", "C"));
    AddClient(MakeClient(103, "RED ROCK TRAVEL", "I"));
    ivc& w = Started();
    w.Text1.SetText("102");
    shell->MenuItem("edrec")->trigger();
    rec* r = ui::Forms::Find<rec>();
    ASSERT_NE(r, nullptr);
    QApplication::setActiveWindow(r);
    ASSERT_EQ(QApplication::focusWidget(), &r->Text9);
    ASSERT_EQ(r->Text9.Text(), "102");
    QTest::keyClicks(&r->Text9, "103");
    EXPECT_EQ(r->Text9.Text(), "103");
    // Leaving the box looks the code up: no "Unable To Locate!".
    r->Text1.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(r->Text1.Text(), "RED ROCK TRAVEL");
    EXPECT_EQ(r->Label13.Caption(), " No.  103");
}

TEST_F(ClientMenu, TheOtherItemsOpenTheirWindows)
{
    ivc& w = Started();
    w.Text1.SetText("100");
    shell->MenuItem("postrec")->trigger();
    rtr* t = ui::Forms::Find<rtr>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Text9.Text(), "100");
    shell->MenuItem("misincm")->trigger();
    EXPECT_NE(ui::Forms::Find<msc>(), nullptr);
    shell->MenuItem("pcommis")->trigger();
    cms* c = ui::Forms::Find<cms>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Caption(), "Agent Commissions");
}

} // namespace
} // namespace vezna::test
