// The settings window, driven offscreen over a loaded agency.
#include <QTest>
#include <filesystem>

#include <gtest/gtest.h>

#include "store/accesscode.h"
#include "store/stp.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/windowdriver.h"
#include "tests/support/lengths.h"

namespace vezna {
namespace {

// Date keys written out by hand: year * 420 + month * 32 + day.
constexpr int32_t YearEnd280225 = 2025 * 420 + 2 * 32 + 28;
// 2025 * 420 is 850500, so this key is 850500 + 32 + 31 = 850563 and the one above is 850592.
// Month and day reach at most 12 * 32 + 31 = 415, below 420, so keys sort in date order across
// years as well.
constexpr int32_t Key310125 = 2025 * 420 + 1 * 32 + 31;

// Holds a loaded agency in a folder of its own and the settings window under test. A test sees the
// outcome in three places: the record in memory, the record on disk through settings(), and the
// number of times the window asked for the invoice screen to be cleared.
class SettingsWindow : public ::testing::Test, public test::WindowDriver {
protected:
    // Today is 15-03-24, so first use sets the year-end to 28-02-25.
    void SetUp() override { agency.load(); }
    void TearDown() override { closeWindows(); }
    // Can be called again within a test once the previous window is closed; w then points at the
    // new one. The window is made active because the tests on focus and on leaving a field depend
    // on it.
    stp& open()
    {
        w = &ui::Forms::Load<stp>(agency.ds);
        w->clearInvoiceScreen = [this] { ++clears; };
        w->Show();
        QApplication::setActiveWindow(w);
        return *w;
    }
    void storeSettings() { WriteDefaults(agency.ds); }
    // Reads the file, not the record in memory, so a test can tell a value that was merely changed
    // from one that was written.
    std::string settings() const { return test::RecordAt(agency.bytes("dfl.dta"), test::DflLen, 1); }
    bool isOpen() const { return ui::Forms::IsLoaded("stp"); }
    void makeFolder(const std::string& name) { std::filesystem::create_directory(agency.dir.file(name)); }

    test::Agency agency;
    stp* w = nullptr;
    int clears = 0;
};

TEST_F(SettingsWindow, ShowsItsCaptionsTabsAndLabels)
{
    auto& s = open();
    EXPECT_EQ(s.Caption(), "Program Default Settings");
    ASSERT_EQ(s.SSTab1.count(), 2);
    EXPECT_EQ(s.SSTab1.tabText(0).toStdString(), "Company Data");
    EXPECT_EQ(s.SSTab1.tabText(1).toStdString(), " Program Settings");
    const std::pair<QWidget*, const char*> labels[] = {
        {&s.Text13, "&Agency Name"}, {&s.Text1, "&Street"},       {&s.Text2, "&City"},
        {&s.Text3, "S&tate[nn]"},    {&s.Text4, "&Zipcode/Phone"}, {&s.Text5, "&Zipcode/Phone"},
        {&s.Text6, "&EIN Number"},   {&s.Text8, "Ar&c"},          {&s.Text9, "&Year-Ending Date"},
        {&s.Text10, "&Access Code"}, {&s.Text11, "FOD Exchange [ #.##]"}, {&s.Text12, "Sales Tax [.##]"},
        {&s.Text15, "In&voice No."}, {&s.Text7, "Change File Path"},
    };
    // Captions are compared with their "&", which marks the access key, so a shortcut moved to
    // another letter fails here too.
    for (const auto& [field, caption] : labels) EXPECT_EQ(s.LabelCaption(*field), caption);
    EXPECT_EQ(s.Check1.Caption(), "S&et Invoice To Supplier Currency");
    EXPECT_EQ(s.Check2.Caption(), "Display Help Tips ");
    EXPECT_EQ(s.Command1.Caption(), "Sa&ve");
    // The agency's fields on the first tab, the settings on the second; the
    // data folder and Save outside both.
    EXPECT_TRUE(s.SSTab1.widget(0)->isAncestorOf(&s.Text8));
    // isAncestorOf looks through all levels, so it holds however deeply a field is nested inside
    // its tab.
    EXPECT_TRUE(s.SSTab1.widget(1)->isAncestorOf(&s.Check2));
    EXPECT_FALSE(s.SSTab1.isAncestorOf(&s.Text7));
    EXPECT_FALSE(s.SSTab1.isAncestorOf(&s.Command1));
}

TEST_F(SettingsWindow, LoadsTheFieldsFromTheSettings)
{
    DefaultsRecord& d = agency.ds.Defaults;
    d.AgencyName = "ACME TRAVEL";
    // Leading blanks in the record are not shown, and a field of blanks alone, like the data
    // folder below, appears empty.
    d.EinNumber = "  12-345";
    d.DataDirectory = "  ";
    d.FodExchangeRate = 1.4f;
    d.SalesTaxRate = 0.07f;
    d.NextInvoiceNumber = 1234;
    d.ShowHints = "Y";
    d.UseSupplierCurrency = 1;
    auto& s = open();
    EXPECT_EQ(s.Text13.Text(), "ACME TRAVEL");
    EXPECT_EQ(s.Text1.Text(), "");  // zero bytes of a fresh record are no text
    EXPECT_EQ(s.Text6.Text(), "12-345");
    EXPECT_EQ(s.Text7.Text(), "");
    EXPECT_EQ(s.Text9.Text(), "28-02-25");
    EXPECT_EQ(s.Text10.Text(), "");
    EXPECT_EQ(s.Text11.Text(), "1.4");
    // The single-precision 0.07 must not show its rounding digits, nor a zero before the point.
    EXPECT_EQ(s.Text12.Text(), ".07");
    EXPECT_EQ(s.Text15.Text(), "1234");
    EXPECT_EQ(s.Check1.Value(), 1);
    EXPECT_EQ(s.Check2.Value(), 1);
    EXPECT_EQ(s.SSTab1.Tab(), 0);
    EXPECT_EQ(QApplication::focusWidget(), &s.Text13);
    const QRect screen = s.screen()->geometry();
    // The centre may be off by 2 pixels, since halving odd sizes rounds.
    EXPECT_NEAR(s.frameGeometry().center().x(), screen.center().x(), 2);
}

// Zero means "not set" for the year-end and the two rates, so the window shows nothing instead of
// a 0 or a date made from key 0.
TEST_F(SettingsWindow, ZeroValuesLeaveTheirFieldsEmpty)
{
    agency.ds.Defaults.YearEndKey = 0;
    agency.ds.Defaults.ShowHints = "N";
    auto& s = open();
    EXPECT_EQ(s.Text9.Text(), "");
    EXPECT_EQ(s.Text11.Text(), "");
    EXPECT_EQ(s.Text12.Text(), "");
    EXPECT_EQ(s.Check2.Value(), 0);
    EXPECT_EQ(s.Check1.Value(), 0);
}

TEST(SettingNumberText, WritesNoLeadingBlankNorZero)
{
    const std::pair<double, const char*> cases[] = {
        {0.07, ".07"}, {1.4, "1.4"}, {1.0, "1"}, {0.0725, ".0725"}, {1000, "1000"}, {-0.5, "-.5"},
    };
    // A zero before the point is dropped on either side of nought, so -0.5 becomes "-.5", while a
    // whole number gets no point at all.
    for (const auto& [v, text] : cases) EXPECT_EQ(SettingNumberText(v), text) << v;
}

TEST_F(SettingsWindow, InvoiceNumberIsNeverBelow1000)
{
    // A new settings record holds 0: the window shows 1000.
    EXPECT_EQ(open().Text15.Text(), "1000");
    // Opening the window is enough to raise the number in memory from 0 to 1000, before anything
    // is saved.
    EXPECT_EQ(int32_t{agency.ds.Defaults.NextInvoiceNumber}, 1000);
    w->Unload();
    // An empty box and 999 both end as 1000; from 1000 upwards the typed number is kept.
    const std::pair<const char*, int32_t> cases[] = {{"", 1000}, {"999", 1000}, {"1000", 1000}, {"1234", 1234}};
    for (const auto& [typed, stored] : cases) {
        auto& s = open();
        s.Text15.SetText(typed);
        s.Command1.click();
        EXPECT_FALSE(isOpen()) << typed;
        EXPECT_EQ(test::LongAt(settings(), 273), stored) << typed;
        EXPECT_EQ(int32_t{agency.ds.Defaults.NextInvoiceNumber}, stored) << typed;
        // A closed window is deleted later, through a posted event. Delivering that event here
        // gets rid of the old window before the next round opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SettingsWindow, SavesEveryFieldAtItsPlace)
{
    auto& s = open();
    // The agency name keeps its leading blanks when saved, unlike the other text fields, which
    // lose theirs; the blanks typed in front of these values show the difference.
    s.Text13.SetText("  ACME TRAVEL");
    s.Text1.SetText("  1 MAIN ST");
    s.Text2.SetText(" SPRINGFIELD");
    s.Text3.SetText("IL");
    s.Text4.SetText(" 62701");
    s.Text5.SetText(" 555-0100");
    s.Text6.SetText(" 12-345 ");
    s.Text8.SetText(" 1234567");
    // Set directly, without typing and leaving the box, so the question about the purge does not
    // come up.
    s.Text9.SetText("31-01-25");
    s.Text11.SetText("1.4");
    s.Text12.SetText(".07");
    s.Check1.SetValue(1);
    s.Check2.SetValue(0);
    s.Command1.click();
    EXPECT_FALSE(isOpen());

    const std::string b = settings();
    // 13 characters with the two leading blanks, filled up with 21 blanks to the field's 34.
    EXPECT_EQ(test::TextAt(b, 179, 34), "  ACME TRAVEL" + std::string(21, ' '));
    EXPECT_EQ(test::TextAt(b, 326, 25), "1 MAIN ST" + std::string(16, ' '));
    EXPECT_EQ(test::TextAt(b, 351, 15), "SPRINGFIELD    ");
    EXPECT_EQ(test::TextAt(b, 48, 2), "IL");
    EXPECT_EQ(test::TextAt(b, 366, 11), "62701      ");
    EXPECT_EQ(test::TextAt(b, 377, 12), "555-0100    ");
    EXPECT_EQ(test::TextAt(b, 221, 14), "12-345        ");
    EXPECT_EQ(test::TextAt(b, 389, 8), "1234567 ");
    EXPECT_EQ(test::LongAt(b, 296), Key310125);
    // The field is a four-byte single, so the expected value is a float as well; the double 1.4
    // would not compare equal.
    EXPECT_EQ(test::SingleAt(b, 277), 1.4f);
    EXPECT_EQ(test::SingleAt(b, 282), 0.07f);
    EXPECT_EQ(test::TextAt(b, 281, 1), "N");
    EXPECT_EQ(test::IntegerAt(b, 310), 1);
    // An empty data folder and an empty access code are stored as blanks, but the area for the
    // hash stays zero bytes.
    EXPECT_EQ(test::TextAt(b, 235, 32), std::string(32, ' '));
    EXPECT_EQ(test::TextAt(b, 213, 8), std::string(8, ' '));
    EXPECT_EQ(test::TextAt(b, 637, 174), std::string(174, '\0'));
    EXPECT_EQ(int32_t{agency.ds.Defaults.YearEndKey}, Key310125);
    EXPECT_EQ(clears, 0);  // the blank data folder did not change
}

TEST_F(SettingsWindow, FieldsFilterTheirKeys)
{
    auto& s = open();
    type(s.Text1, "main st");
    EXPECT_EQ(s.Text1.Text(), "MAIN ST");
    // The letter and the point are each refused with a beep, which makes 2; the digits around them
    // stay.
    type(s.Text15, "12a.5");
    EXPECT_EQ(s.Text15.Text(), "125");
    EXPECT_EQ(agency.messages.beeps, 2);
    // A rate does accept a minus sign and a point, so the x alone is refused. The beeps add up
    // over the test: 2 + 1 = 3.
    type(s.Text11, "-1.4x");
    EXPECT_EQ(s.Text11.Text(), "-1.4");
    EXPECT_EQ(agency.messages.beeps, 3);
}

TEST_F(SettingsWindow, ShowsTheHintOfTheFieldUnderTheMouse)
{
    agency.ds.Defaults.ShowHints = "Y";
    auto& s = open();
    const std::pair<ui::Events*, const char*> cases[] = {
        {&s.Text1, " Enter company data"},
        {&s.Text5, " Enter company data"},
        {&s.Text6, " Enter number for Tax and payroll remuneration"},
        {&s.Text8, " Included on ARC report."},
        {&s.Text9, " Always use end-of-month date! DO NOT CHANGE MID-YEAR!"},
        {&s.Text10, " Enter up to 8 letters/digits. Does not display prompt if blank"},
        {&s.Text11, " Enter as decimal percentage of base (eg. 1.40 = 140% of base)"},
        {&s.Text12, " Sales tax decimal percentage based on commission from supplier"},
        {&s.Text15, " Starting invoice number"},
        {&s.Check1, " Invoice currency is automatically set to the supplier currency"},
        {&s.Check2, " Displays help tips when mouse pointer on a control or input box"},
        {&s.Text7, " Accesses data files(if saved)in another directory. Use for viewing only!"},
    };
    for (const auto& [control, hint] : cases) {
        // The control's handler is called directly in place of a real mouse movement, and the
        // caption is read after ShowFieldHint has run.
        control->MouseMove();
        s.ShowFieldHint();
        EXPECT_EQ(s.pan1.Caption(), hint);
    }
    // A handler that was never set converts to false.
    EXPECT_FALSE(s.Text13.MouseMove);  // the agency name has no hint
}

// ---- the year-end

TEST_F(SettingsWindow, ChangingTheYearEndAsksWhetherThePurgeWasDone)
{
    const char* const purged = "Have You Purged for Year-End?\nOK to Change, CANCEL for old Date";
    // The rows share one window and build on each other. After the first row the box shows
    // 15-03-24, yet Cancel in the second brings back 28-02-25: the date returned to is the stored
    // year-end, not the text shown before. The third row is compared with that stored date as
    // well, so it asks nothing.
    const struct {
        const char* typed;
        bool asks;
        Answer answer;
        const char* shown;
    } cases[] = {
        {"D", true, Answer::OK, "15-03-24"},          // today
        {"31-01-25", true, Answer::Cancel, "28-02-25"}, // the old year-end comes back
        {"28-02-25", false, Answer::OK, "28-02-25"},    // unchanged: no question
        {"3MAR", true, Answer::OK, "03-03-24"},        // completed to this year
    };
    auto& s = open();
    for (const auto& c : cases) {
        if (c.asks) agency.messages.expect(purged, Buttons::OKCancel, Icon::Stop, "Attention", c.answer);
        type(s.Text9, c.typed);
        // Moving the focus away is what makes the box complete the date and, if it is a new one,
        // ask.
        s.Text11.SetFocus();
        EXPECT_EQ(s.Text9.Text(), c.shown) << c.typed;
        EXPECT_TRUE(agency.messages.done()) << c.typed;
    }
    // Nothing is stored until Save.
    EXPECT_EQ(int32_t{agency.ds.Defaults.YearEndKey}, YearEnd280225);
    EXPECT_EQ(test::LongAt(settings(), 296), YearEnd280225);
}

// A refused year-end is no new year-end: it beeps, asks nothing, and leaves
// the box empty for the next keys.
TEST_F(SettingsWindow, ARefusedYearEndBeepsWithoutTheQuestionAndEmptiesTheBox)
{
    for (const char* refused : {"31-01-24" /* before 28-02-24, the start of this fiscal year */, "31-02-27"}) {
        auto& s = open();
        type(s.Text9, refused);
        s.Text11.SetFocus();
        EXPECT_EQ(s.Text9.Text(), "") << refused;
        // keyClicks adds to whatever the box holds, so the exact result also proves that no part
        // of the refused date was left.
        QTest::keyClicks(&s.Text9, "28-02-26");
        EXPECT_EQ(s.Text9.Text(), "28-02-26") << refused;
        s.Unload();
    }
    // One beep for each of the two refused dates.
    EXPECT_EQ(agency.messages.beeps, 2);
}

TEST_F(SettingsWindow, AFirstYearEndIsTakenWithoutAQuestion)
{
    // Key 0 stands for no year-end so far; there is no old date to protect, and no message is
    // expected.
    agency.ds.Defaults.YearEndKey = 0;
    auto& s = open();
    type(s.Text9, "D");
    s.Text11.SetFocus();
    EXPECT_EQ(s.Text9.Text(), "15-03-24");
}

TEST_F(SettingsWindow, AnEmptyYearEndIsStoredOnlyAfterOK)
{
    const std::string before = settings();
    auto& s = open();
    s.Text9.SetText("");
    agency.messages.expect("Enter Year-End Date Before Posting", Buttons::OKCancel, Icon::Stop, "Attention!",
                           Answer::Cancel);
    // After Cancel the window stays open, and neither the file nor the record in memory has
    // changed.
    s.Command1.click();
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(int32_t{agency.ds.Defaults.YearEndKey}, YearEnd280225);

    agency.messages.expect("Enter Year-End Date Before Posting", Buttons::OKCancel, Icon::Stop, "Attention!",
                           Answer::OK);
    s.Command1.click();
    EXPECT_FALSE(isOpen());
    // OK accepts the missing date, which is stored as key 0.
    EXPECT_EQ(test::LongAt(settings(), 296), 0);
}

TEST_F(SettingsWindow, AYearEndThatIsNoWholeDateIsRefused)
{
    const std::string before = settings();
    auto& s = open();
    // Setting the text and clicking Save skips the completion done on leaving the box, so Save has
    // to judge the text by itself. "D" and "3101" would be completed when typed but are refused
    // here, as is "31-1-25" for its one-digit month. 29-02-25 fails because 2025 is no leap year.
    for (const char* text : {"31-02-25", "29-02-25", "15-13-24", "00-01-25", "3101", "D", "31-1-25", "aa-bb-cc"}) {
        agency.messages.expect("The year-ending date is not a valid date. Enter it as dd-mm-yy.", Buttons::OK,
                               Icon::Exclamation, "Attention!");
        s.Text9.SetText(text);
        s.Command1.click();
        EXPECT_TRUE(isOpen()) << text;
        EXPECT_TRUE(agency.messages.done()) << text;
    }
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(int32_t{agency.ds.Defaults.YearEndKey}, YearEnd280225);
    // A leap day is a whole date.
    s.Text9.SetText("29-02-28");
    s.Command1.click();
    EXPECT_FALSE(isOpen());
    // The two-digit year 28 is read as 2028, so the key is 851760 + 64 + 29 = 851853.
    EXPECT_EQ(test::LongAt(settings(), 296), 2028 * 420 + 2 * 32 + 29);
}

// ---- the data folder

TEST_F(SettingsWindow, ReloadsWhenTheDataFolderTextDiffersFromTheDataPath)
{
    makeFolder("data");
    const struct {
        const char* stored;
        bool reloads;
    } cases[] = {
        {"data/", false},  // unchanged with its trailing "/"
        {"data", true},    // the data path has the "/" added: counts as changed
        {"data\\", false}, // as typed on the old system
        {"", false},
    };
    // The empty folder gets its data set at the first load only.
    agency.messages.expect("No Data Files in data/. Start a New Data Set There?", Buttons::YesNo, Icon::Question,
                           "Attention", Answer::Yes);
    for (const auto& c : cases) {
        // The folder is stored and loaded before the window opens, so Save finds the data path
        // already made from it and has just that difference to react to.
        agency.ds.Defaults.DataDirectory = c.stored;
        storeSettings();
        LoadDataFiles(agency.ds);
        // Reset after loading and before Save, so that each row counts its own calls.
        clears = 0;
        auto& s = open();
        EXPECT_EQ(s.Text7.Text(), c.stored);
        // No count of accounts can be -7, so finding it unchanged after Save proves that nothing
        // was loaded again.
        agency.ds.AccountCount = -7;  // loading recounts it
        s.Command1.click();
        EXPECT_FALSE(isOpen()) << c.stored;
        EXPECT_EQ(clears, c.reloads ? 1 : 0) << c.stored;
        EXPECT_EQ(agency.ds.AccountCount != -7, c.reloads) << c.stored;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SettingsWindow, ANewDataFolderOpensTheFilesThere)
{
    makeFolder("branch");
    auto& s = open();
    // The blanks around the name are not part of the folder: it is stored as "branch" and becomes
    // the path "branch/".
    s.Text7.SetText(" branch ");
    agency.messages.expect("No Data Files in branch/. Start a New Data Set There?", Buttons::YesNo, Icon::Question,
                           "Attention", Answer::Yes);
    s.Command1.click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(clears, 1);
    // The settings are read from the agency's own folder, where they stay; the account file
    // checked below is the one in the new folder.
    EXPECT_EQ(test::TextAt(settings(), 235, 32), "branch" + std::string(26, ' '));
    EXPECT_EQ(agency.ds.DataPath, "branch/");
    EXPECT_EQ(agency.ds.file(AccFile).path(), agency.dir.file("branch/acc.dta"));
    EXPECT_EQ(agency.ds.AccountCount, 43);  // the default chart, written into the new folder
}

TEST_F(SettingsWindow, ADataFolderLongerThan32CharactersIsRefused)
{
    const std::string folder32(32, 'f');
    // The 32-character folder exists from the start, so the second save can succeed; the first one
    // fails on length alone, at 33.
    makeFolder(folder32);
    const std::string before = settings();
    auto& s = open();
    agency.messages.expect("The data folder may have at most 32 characters.", Buttons::OK, Icon::Exclamation,
                           "Attention!");
    s.Text7.SetText(folder32 + "g");
    s.Command1.click();
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(clears, 0);
    EXPECT_EQ(agency.ds.DataPath, "");

    s.Text7.SetText(folder32);
    agency.messages.expect("No Data Files in " + folder32 + "/. Start a New Data Set There?", Buttons::YesNo,
                           Icon::Question, "Attention", Answer::Yes);
    s.Command1.click();
    EXPECT_FALSE(isOpen());
    // A name of exactly 32 characters fills its field, with no blank at the end.
    EXPECT_EQ(test::TextAt(settings(), 235, 32), folder32);
    EXPECT_EQ(agency.ds.DataPath, folder32 + "/");
}

// ---- the access code

TEST_F(SettingsWindow, ANewCodeIsStoredAsItsHashOnly)
{
    auto& s = open();
    type(s.Text10, "qzx7");
    // What is typed shows as one asterisk per character.
    EXPECT_EQ(s.Text10.displayText().toStdString(), "****");
    s.Command1.click();
    EXPECT_FALSE(isOpen());
    const std::string file = agency.bytes("dfl.dta");
    // The old eight-character field now holds a mark in place of a code, and the hash lies in an
    // area of its own further on in the record.
    EXPECT_EQ(test::TextAt(file, 213, 8), "*HASHED*");
    EXPECT_EQ(test::TextAt(file, 637, 10), "$argon2id$");
    // Both spellings are searched for, since upper and lower case count as the same code and
    // either could have been written.
    EXPECT_EQ(file.find("QZX7"), std::string::npos);
    EXPECT_EQ(file.find("qzx7"), std::string::npos);
    EXPECT_TRUE(AccessCodeMatches(agency.ds.Defaults, "qzx7"));
}

TEST_F(SettingsWindow, ASetCodeShowsAPlaceholderAndStaysWhenLeftAsItIs)
{
    ASSERT_TRUE(SetAccessCode(agency.ds.Defaults, "QZX7"));
    storeSettings();
    // Taken before the window opens. Had Save treated the placeholder as a newly typed code, the
    // stored hash would differ from this one and QZX7 would no longer match.
    const std::string hash = test::TextAt(settings(), 637, 174);
    auto& s = open();
    EXPECT_EQ(s.Text10.Text(), std::string(AccessCodePlaceholder));
    // The placeholder shows as asterisks of its own length, which tells nothing about the length
    // of the real code.
    EXPECT_EQ(s.Text10.displayText().toStdString(), std::string(AccessCodePlaceholder.size(), '*'));
    s.Command1.click();
    EXPECT_EQ(test::TextAt(settings(), 213, 8), "*HASHED*");
    EXPECT_EQ(test::TextAt(settings(), 637, 174), hash);
    EXPECT_TRUE(AccessCodeMatches(agency.ds.Defaults, "QZX7"));
}

TEST_F(SettingsWindow, AnEmptiedCodeIsRemovedAndATypedOneReplacesIt)
{
    ASSERT_TRUE(SetAccessCode(agency.ds.Defaults, "QZX7"));
    storeSettings();
    auto& s = open();
    type(s.Text10, "NEW1");
    s.Command1.click();
    EXPECT_TRUE(AccessCodeMatches(agency.ds.Defaults, "NEW1"));
    EXPECT_FALSE(AccessCodeMatches(agency.ds.Defaults, "QZX7"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto& again = open();
    // An emptied box means that the code is to be removed, unlike a box left with its placeholder.
    type(again.Text10, "");
    again.Command1.click();
    const std::string b = settings();
    // The mark and the hash must go together, for neither may be left over once no code is asked
    // for.
    EXPECT_EQ(test::TextAt(b, 213, 8), std::string(8, ' '));
    EXPECT_EQ(test::TextAt(b, 637, 174), std::string(174, '\0'));
    EXPECT_FALSE(AccessCodeRequired(agency.ds.Defaults));
}

TEST_F(SettingsWindow, AClearCodeOfAnOlderDataSetIsHashedAtTheNextSave)
{
    // Written straight into the old field, as a data set from before hashing has it, so
    // SetAccessCode is bypassed on purpose.
    agency.ds.Defaults.AccessCode = "qzx7";
    storeSettings();
    auto& s = open();
    EXPECT_EQ(s.Text10.Text(), std::string(AccessCodePlaceholder));  // not the code, not even masked
    // The code box was not touched: Save converts the clear code by itself, and the code still
    // matches afterwards.
    s.Command1.click();
    const std::string file = agency.bytes("dfl.dta");
    EXPECT_EQ(test::TextAt(file, 213, 8), "*HASHED*");
    EXPECT_EQ(test::TextAt(file, 637, 10), "$argon2id$");
    EXPECT_EQ(file.find("qzx7"), std::string::npos);
    EXPECT_EQ(file.find("QZX7"), std::string::npos);
    EXPECT_TRUE(AccessCodeMatches(agency.ds.Defaults, "QZX7"));
}

// ---- leaving

TEST_F(SettingsWindow, EscClosesWithoutSaving)
{
    const std::string before = settings();
    auto& s = open();
    type(s.Text13, "OTHER NAME");
    type(s.Text9, "31-01-25");  // a changed year-end asks nothing on the way out
    // Escape is pressed while the changed date still has the focus, the moment at which leaving
    // the box would otherwise ask about the purge.
    QTest::keyClick(&s.Text9, Qt::Key_Escape);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(clears, 0);
}

TEST_F(SettingsWindow, AFailedWriteIsReportedAndTheWindowStaysOpen)
{
    auto& s = open();
    const std::string name = agency.ds.Defaults.AgencyName.str();
    // On Linux /dev/full can be opened, but a write to it fails for lack of space, which gives
    // error 61 without filling a real disk.
    agency.ds.file(DflFile).open("/dev/full", test::DflLen);
    s.Text13.SetText("OTHER NAME");
    agency.messages.expect("The settings could not be saved. Error Number  61", Buttons::OK, Icon::Stop,
                           "Attention!");
    s.Command1.click();
    EXPECT_TRUE(isOpen());
    // The record in memory keeps the old name, so the running program does not go on with settings
    // that were never stored.
    EXPECT_EQ(agency.ds.Defaults.AgencyName.str(), name);
}

} // namespace
} // namespace vezna
