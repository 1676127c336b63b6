// The main window's client menu opens the client, receipt, commission-income
// and commission-statement windows with what each takes from it.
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
