/*
 * Shows the settings record in a two-tab window and writes it back when the user saves. Form_Load
 * fills the boxes from ds.Defaults, the record in memory that the rest of the program shares.
 * Command1_Click runs the other way: it checks the boxes, reads record 1 from the file into a
 * local copy, lays the boxes over it and writes it. Only then do ds.Defaults and ds.DataPath take
 * the new values, and a changed data path makes the data files load again. Two members carry state
 * from loading to saving: codeEdited_ and dataFolderAtLoad_.
 */
#include "store/stp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "store/accesscode.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"

namespace vezna {

namespace {

// Taken from the record's own field, so the check follows the layout; the message in
// SettingsAcceptable spells out 32 and has to be changed by hand.
constexpr size_t DataFolderWidth = sizeof(DefaultsRecord::DataDirectory);

constexpr int HintCompanyData = 1;
const HintTable SettingsHints = {
    {1, " Enter company data"},
    {2, " Enter number for Tax and payroll remuneration"},
    {3, " Included on ARC report."},
    {4, " Always use end-of-month date! DO NOT CHANGE MID-YEAR!"},
    {5, " Enter up to 8 letters/digits. Does not display prompt if blank"},
    {6, " Enter as decimal percentage of base (eg. 1.40 = 140% of base)"},
    {7, " Sales tax decimal percentage based on commission from supplier"},
    {8, " Starting invoice number"},
    {9, " Invoice currency is automatically set to the supplier currency"},
    {10, " Displays help tips when mouse pointer on a control or input box"},
    {11, " Accesses data files(if saved)in another directory. Use for viewing only!"},
};

// A stored text as a field shows it: a fresh record's zero bytes are no
// text, and the blanks that pad it to its width are not shown.
std::string Shown(std::string_view stored)
{
    // Without a zero byte find gives npos, and min turns that into the full length. The cut comes
    // before the blanks are removed: "AB  " followed by zero bytes ends as "AB".
    stored = stored.substr(0, std::min(stored.size(), stored.find('\0')));
    while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
    return std::string(stored);
}

std::string Trimmed(std::string_view s) { return std::string(TrimBlanks(Shown(s))); }

std::string LeadingBlanksRemoved(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    // A text of blanks only has no first character to start from, and substr(npos) would throw.
    return b == std::string::npos ? std::string() : s.substr(b);
}

// The data path compares with the folder shown at loading; "\" typed on the
// old system counts as the "/" the data path ends with.
std::string AsPath(std::string s)
{
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}


int32_t WholeNumber(const std::string& text)
{
    // Rounds to the nearest whole number, halves to the even one in the default rounding mode:
    // 1000.5 gives 1000, 1001.5 gives 1002. The clamp comes before the cast because converting a
    // double outside the int32_t range is undefined.
    const double v = std::nearbyint(NumericValueReal(text));
    return static_cast<int32_t>(std::clamp(v, double(std::numeric_limits<int32_t>::min()),
                                           double(std::numeric_limits<int32_t>::max())));
}

} // namespace

bool IsWholeDate(std::string_view d)
{
    // The length is tested first, so the fixed positions below exist. 31-04-25 passes the shape
    // and digit tests and fails at the end, April having 30 days.
    if (d.size() != 8 || d[2] != '-' || d[5] != '-') return false;
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if (d[i] < '0' || d[i] > '9') return false;
    const int day = (d[0] - '0') * 10 + (d[1] - '0');
    const int month = (d[3] - '0') * 10 + (d[4] - '0');
    const int yy = (d[6] - '0') * 10 + (d[7] - '0');
    return day >= 1 && day <= DaysInMonth(YearOfTwoDigits(yy), month);
}

std::string SettingNumberText(double value)
{
    char buf[64];
    // Narrowing to float makes to_chars look for the shortest digits that give the same float: a
    // stored 0.07 comes out as 0.07, where the widened double would show a long tail of digits.
    // The fixed format keeps exponents out, and a failed conversion gives an empty text.
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::fixed);
    return WithoutZeroBeforePoint(std::string(buf, r.ec == std::errc() ? r.ptr : buf));
}

// The controls are members, yet the layouts also give them Qt parents. Members are destroyed in
// reverse order of declaration, so the boxes go before SSTab1, which is declared ahead of them.
// Declared after them, it would go first and take the child widgets on its pages with it.
stp::stp(DataSet& ds) : Window(ds, "stp")
{
    SetCaption("Program Default Settings");
    SetHints(SettingsHints);
    SetStatusPanel(pan1);
    pan1.SetSunken(true);

    // Each entry is the box, its greatest length, its input filter and its key in SettingsHints,
    // which has no entry 0. Text10's length of 8 just holds AccessCodePlaceholder.
    SetUpBoxes({
        {Text13, 34, FilterText, 0}, {Text1, 25, FilterText, HintCompanyData}, {Text2, 15, FilterText, HintCompanyData},
        {Text3, 2, FilterText, HintCompanyData}, {Text4, 11, FilterText, HintCompanyData},
        {Text5, 12, FilterText, HintCompanyData}, {Text6, 14, FilterText, 2}, {Text8, 8, FilterText, 3},
        {Text9, 8, FilterText, 4}, {Text10, 8, FilterText, 5}, {Text11, 12, FilterAmount, 6},
        {Text12, 12, FilterAmount, 7}, {Text15, 10, FilterWhole, 8},
        // Wider than the record's 32 characters, so that a longer folder is
        // refused at saving rather than cut while typing.
        {Text7, 255, FilterText, 11},
    });
    Hint(Check1, 9);
    Hint(Check2, 10);

    // The code never shows, only one asterisk for each character.
    Text10.setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk; otherwise the widget style chooses the masking
    // character.
    Text10.setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    // textEdited fires for the user's typing but not for text set by the program, so filling the
    // box in Form_Load does not count as a new code.
    QObject::connect(&Text10, &QLineEdit::textEdited, this, [this] { codeEdited_ = true; });
    Text9.LostFocus = [this] { Text9_LostFocus(); };

    Check1.SetCaption("S&et Invoice To Supplier Currency");
    Check2.SetCaption("Display Help Tips ");
    Command1.SetCaption("Sa&ve");
    Command1.Click = [this] { Command1_Click(); };

    // Puts a caption and one or two fields on a grid row. The buddy lets the letter after "&" move
    // the focus to the first field. labels_ keeps the caption as written, "&" included, and a
    // second field shares it.
    auto row = [this](QGridLayout* g, int r, const char* caption, QWidget& field, QWidget* second = nullptr) {
        auto* label = new ui::Label;
        label->SetCaption(caption);
        label->setBuddy(&field);
        label->MouseMove = [this] { HoverFieldHint(0); };
        labels_[&field] = caption;
        g->addWidget(label, r, 0);
        if (second) {
            auto* both = new QHBoxLayout;
            both->addWidget(&field, 3);
            both->addWidget(second, 4);
            g->addLayout(both, r, 1);
            labels_[second] = caption;
        } else {
            g->addWidget(&field, r, 1);
        }
    };
    auto page = [this](std::string_view caption) {
        QWidget& p = SSTab1.AddTab(caption);
        // Without tracking, a widget gets mouse moves only while a button is held down.
        p.setMouseTracking(true);
        auto* g = new QGridLayout(&p);
        g->setColumnStretch(1, 1);
        return g;
    };

    QGridLayout* company = page("Company Data");
    row(company, 0, "&Agency Name", Text13);
    row(company, 1, "&Street", Text1);
    row(company, 2, "&City", Text2);
    row(company, 3, "S&tate[nn]", Text3);
    row(company, 4, "&Zipcode/Phone", Text4, &Text5);
    row(company, 5, "&EIN Number", Text6);
    row(company, 6, "Ar&c", Text8);
    // Row 7 is empty and takes all the spare height, which keeps rows 0 to 6 together at the top.
    // A further field would have to move it down.
    company->setRowStretch(7, 1);

    QGridLayout* program = page(" Program Settings");
    row(program, 0, "&Year-Ending Date", Text9);
    row(program, 1, "&Access Code", Text10);
    row(program, 2, "FOD Exchange [ #.##]", Text11);
    row(program, 3, "Sales Tax [.##]", Text12);
    row(program, 4, "In&voice No.", Text15);
    program->addWidget(&Check1, 5, 0, 1, 2);
    program->addWidget(&Check2, 6, 0, 1, 2);
    program->setRowStretch(7, 1);
    SSTab1.MouseMove = [this] { HoverFieldHint(0); };

    auto* outside = new QGridLayout;
    outside->setColumnStretch(1, 1);
    row(outside, 0, "Change File Path", Text7);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&Command1);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(10, 10, 10, 6);
    l->addWidget(&SSTab1);
    l->addLayout(outside);
    l->addLayout(buttons);
    l->addWidget(&pan1);
    resize(460, 360);
}

std::string stp::LabelCaption(const QWidget& field) const
{
    const auto it = labels_.find(&field);
    return it == labels_.end() ? std::string() : it->second;
}

void stp::Form_Load()
{
    CenterForm();
    DefaultsRecord& d = ds.Defaults;
    // This raises the number in the shared record at once, even if the window is then closed
    // without saving. The file gets it only through Command1_Click, which applies the same lower
    // limit.
    if (d.NextInvoiceNumber < 1000) d.NextInvoiceNumber = 1000;

    Text13.SetText(Shown(d.AgencyName.view()));
    Text1.SetText(Shown(d.AgencyStreet.view()));
    Text2.SetText(Shown(d.AgencyCity.view()));
    Text3.SetText(Shown(d.AgencyState.view()));
    Text4.SetText(Shown(d.AgencyZip.view()));
    Text5.SetText(Shown(d.AgencyPhone.view()));
    Text6.SetText(Trimmed(d.EinNumber.view()));
    Text8.SetText(Shown(d.ArcNumber.view()));
    const int32_t yearEnd = d.YearEndKey;
    Text9.SetText(yearEnd > 0 ? DateFromKey(yearEnd) : std::string());
    Text10.SetText(AccessCodeRequired(d) ? AccessCodePlaceholder : std::string_view());
    // Cleared on each load, so that the asterisks just put in the box are not taken for a typed
    // code.
    codeEdited_ = false;
    const float fod = d.FodExchangeRate, tax = d.SalesTaxRate;
    Text11.SetText(fod != 0 ? SettingNumberText(fod) : std::string());
    Text12.SetText(tax != 0 ? SettingNumberText(tax) : std::string());
    const int32_t invoice = d.NextInvoiceNumber;
    Text15.SetText(invoice != 0 ? std::to_string(invoice) : std::string());
    Check2.SetValue(d.ShowHints == "Y" ? 1 : 0);
    Check1.SetValue(d.UseSupplierCurrency == 1 ? 1 : 0);
    Text7.SetText(DataFolderText(d.DataDirectory.view()));

    // Kept apart because ds.Defaults already holds the new folder when Command1_Click compares the
    // two.
    dataFolderAtLoad_ = DataFolderText(d.DataDirectory.view());
    SSTab1.SetTab(0);
    Text13.SetFocus();
}

void stp::Text9_LostFocus()
{
    // Leaving the window (Esc) is no change of the year-end.
    if (!IsLoaded()) return;
    // A refused date is no new year-end: nothing to ask about.
    if (!ExpandDateBox(Text9)) return;
    const int32_t key = DateKey(Text9.Text());
    const int32_t yearEnd = ds.Defaults.YearEndKey;
    // With a stored key of 0, entering a first year-end asks nothing. The answer changes only the
    // box; the record takes the date at saving.
    if (yearEnd > 100 && key != yearEnd) {
        const Answer a = MsgBox("Have You Purged for Year-End?\nOK to Change, CANCEL for old Date", Buttons::OKCancel,
                                Icon::Stop, "Attention");
        if (a != Answer::OK) Text9.SetText(DateFromKey(yearEnd));
    }
}

void stp::Refuse(ui::TextBox& field, const std::string& text)
{
    MsgBox(text, Buttons::OK, Icon::Exclamation, "Attention!");
    // The page has to be in front before its box can take the focus. Text7 lies outside the tabs
    // and needs no switch; refusing another box on a tab would need its own case here.
    if (&field == &Text9) SSTab1.SetTab(1);
    field.SetFocus();
}

bool stp::SettingsAcceptable()
{
    // Measured after trimming, just as Command1_Click stores it: 32 characters pass, 33 are
    // refused. Assigning a longer text to the record field would cut it without notice.
    if (TrimBlanks(Text7.Text()).size() > DataFolderWidth) {
        Refuse(Text7, "The data folder may have at most 32 characters.");
        return false;
    }
    const std::string yearEnd(TrimBlanks(Text9.Text()));
    // An empty date passes here, because Command1_Click asks about it separately.
    if (!yearEnd.empty() && !IsWholeDate(yearEnd)) {
        Refuse(Text9, "The year-ending date is not a valid date. Enter it as dd-mm-yy.");
        return false;
    }
    return true;
}

// Left as it was, the field keeps the stored code (a code still in the
// clear is hashed now); emptied, the code is removed; typed anew, the new
// code is hashed.
bool stp::TakeAccessCode(DefaultsRecord& d)
{
    // An untouched box holds the placeholder, which must not reach SetAccessCode or the asterisks
    // would become the code. With no code stored, an untouched box is empty and goes on as an
    // empty text.
    if (!codeEdited_ && AccessCodeRequired(d)) return ProtectAccessCode(d);
    return SetAccessCode(d, Text10.Text());
}

void stp::Command1_Click()
{
    if (!SettingsAcceptable()) return;

    // Everything goes into a copy of record 1 first: the buffer and the
    // data path change only once the record is written.
    DefaultsRecord d{};
    RecordFile& dfl = ds.file(DflFile);
    try {
        // Read from the file so that fields this window does not show are written back with the
        // values they have there.
        dfl.get(1, d);
    } catch (const RunError& e) {
        MsgBox("The settings could not be read. " + ErrorNumberText(e.number()), Buttons::OK, Icon::Stop, "Attention!");
        return;
    }

    // The name keeps leading blanks as typed, unlike the fields below. Trailing blanks make no
    // difference, since Form_Load does not show them.
    d.AgencyName = Text13.Text();
    d.AgencyStreet = LeadingBlanksRemoved(Text1.Text());
    d.AgencyCity = LeadingBlanksRemoved(Text2.Text());
    d.AgencyState = LeadingBlanksRemoved(Text3.Text());
    d.AgencyZip = LeadingBlanksRemoved(Text4.Text());
    d.AgencyPhone = LeadingBlanksRemoved(Text5.Text());
    d.ArcNumber = LeadingBlanksRemoved(Text8.Text());
    d.EinNumber = TrimBlanks(Text6.Text());
    const std::string folder(TrimBlanks(Text7.Text()));
    d.DataDirectory = folder;
    const std::string dataPath = FormDataPath(folder);

    d.YearEndKey = DateKey(TrimBlanks(Text9.Text()));
    // Cancel returns to the open window with nothing written. OK saves the key 0, which Form_Load
    // shows as an empty box.
    if (d.YearEndKey == 0 &&
        MsgBox("Enter Year-End Date Before Posting", Buttons::OKCancel, Icon::Stop, "Attention!") == Answer::Cancel)
        return;

    if (!TakeAccessCode(d)) {
        MsgBox("The access code could not be stored. The settings were not saved.", Buttons::OK, Icon::Stop,
               "Attention!");
        return;
    }
    d.FodExchangeRate = static_cast<float>(NumericValueReal(Text11.Text()));
    d.SalesTaxRate = static_cast<float>(NumericValueReal(Text12.Text()));
    // An empty or smaller entry is raised to the lower limit: 250 is stored as 1000.
    d.NextInvoiceNumber = std::max<int32_t>(WholeNumber(Text15.Text()), 1000);
    d.ShowHints = Check2.Value() == 1 ? "Y" : "N";
    d.UseSupplierCurrency = Check1.Value() == 1 ? 1 : 0;

    try {
        // An empty file counts as 1, for the record about to be written.
        ds.DefaultsCount = std::max<int32_t>(dfl.count(), 1);
        dfl.put(1, d);
    } catch (const RunError& e) {
        MsgBox("The settings could not be saved. " + ErrorNumberText(e.number()), Buttons::OK, Icon::Stop,
               "Attention!");
        return;
    }
    ds.Defaults = d;
    ds.DataPath = dataPath;
    // Called after ds.Defaults is replaced, so the callback finds the new values. It may be unset,
    // and calling an empty std::function throws.
    if (settingsSaved) settingsSaved();

    if (ds.DataPath != AsPath(dataFolderAtLoad_)) ReloadDataFiles();
    Unload();
}

void stp::ReloadDataFiles()
{
    {
        // The inner block ends the wait cursor before clearInvoiceScreen runs.
        ui::WaitCursor wait;
        // The files are closed before loading so that they are opened anew under ds.DataPath,
        // which the caller must already have changed.
        ds.closeAll();
        LoadDataFiles(ds);
    }
    if (clearInvoiceScreen) clearInvoiceScreen();
}

} // namespace vezna
