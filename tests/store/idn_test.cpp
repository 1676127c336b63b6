// The About box.
#include <QTest>

#include <gtest/gtest.h>

#include "store/idn.h"
#include "tests/support/agency.h"

namespace vezna {
namespace {

// The forms belong to ui::Forms and outlive a test's body, so TearDown unloads them and then sends
// the pending deferred deletes, which would otherwise wait for an event loop that no test here
// runs. Both steps come before the agency member is destroyed, so the forms go while the data set
// they were given still exists.
class AboutBox : public ::testing::Test {
protected:
    void TearDown() override
    {
        ui::Forms::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    test::Agency agency;
};

TEST_F(AboutBox, ShowsTheProgramsNameAndVersion)
{
    auto& a = ui::Forms::Load<idn>(agency.ds);
    a.Show();
    EXPECT_EQ(a.Caption(), "About");
    const auto& lines = a.Picture1.Lines();
    // The lines are indexed below, so a shorter list has to stop the test here.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "");
    EXPECT_NE(lines[1].find("Vezna"), std::string::npos);
    EXPECT_NE(lines[2].find("Ver. 4.1"), std::string::npos);
}

TEST_F(AboutBox, TheLinkOpensTheReadme)
{
    std::vector<QUrl> opened;
    auto& a = ui::Forms::Load<idn>(agency.ds);
    // The replacement keeps the address and reports success, so no outside viewer starts.
    a.openUrl = [&](const QUrl& u) {
        opened.push_back(u);
        return true;
    };
    a.Show();
    QTest::mouseClick(&a.Label1, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("/README.md")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the wait cursor is gone again
}

TEST_F(AboutBox, EscCloses)
{
    auto& a = ui::Forms::Load<idn>(agency.ds);
    a.Show();
    QTest::keyClick(&a, Qt::Key_Escape);
    EXPECT_FALSE(ui::Forms::IsLoaded("idn"));
}

} // namespace
} // namespace vezna
