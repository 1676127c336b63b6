/*
 * Moves the payroll settings between ds.Defaults and sixteen text boxes on four tabs. Loading
 * turns the settings into a PayrollDefaultsForm of texts and spreads it over the boxes; saving
 * gathers the same form and passes it on to be written. Box numbers do not follow the order on the
 * screen, so the hint pairs, the tab rows, ShowPayrollDefaults and SavePayrollDefaults must agree
 * on which box holds which value.
 */
#include "payroll/spr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vezna {

namespace {

// Number 0 is not in the table. The tab control uses it for mouse moves, so that no field's hint
// is shown there.
const HintTable DefaultsHints = {
    {1, " Social security tax rate (decimal percentage of wage)"},
    {2, " Maximum wage that is subject to taxation"},
    {3, " Employer's rate (decimal percentage of wage)"},
    {4, " Medicare tax rate (decimal percentage)"},
    {5, " Employer's FUTA rate"},
    {6, " Maximum wages subject to tax"},
    {7, " Employer's medicare tax rate (decimal percentage of wage)"},
    {8, " State unemployment tax rate"},
    {9, " State maximum wage subject to tax"},
    {10, " Maximum FUTA state credit allowance (decimal percentage)"},
    {11, " Names of deductions (prints on pay stub)"},
    {12, " Names of taxable benefits (prints on pay stub)"},
};

} // namespace

spr::spr(DataSet& ds) : Window(ds, "spr")
{
    SetCaption("Payroll Defaults");
    SetHints(DefaultsHints);
    SetStatusPanel(pan1);

    for (size_t i = 0; i < Text1.size(); ++i) {
        // Boxes 8 to 11 name the deductions and 12 and 13 the benefits, so these take text of up
        // to 20 characters. Boxes 14 and 15 are amounts again: the state wage base and the maximum
        // credit.
        const bool name = i >= 8 && i <= 13;
        if (name) Text1[i].setMaxLength(20);
        const int filter = name ? FilterText : FilterAmount;
        Text1[i].KeyPress = [this, filter](int& key) { FilterKey(key, filter); };
    }
    // Pairs of box and hint number, which often differ: box 1, the state rate, has hint 8, and box
    // 14 has hint 9.
    const std::pair<size_t, int> hints[] = {{0, 1},  {2, 2},  {3, 3},  {4, 4},  {7, 7},  {5, 5},
                                            {6, 6},  {1, 8},  {14, 9}, {15, 10}, {8, 11}, {9, 11},
                                            {10, 11}, {11, 11}, {12, 12}, {13, 12}};
    for (const auto& [box, hint] : hints) Hint(Text1[box], hint);
    Command1.SetCaption("&Save");
    Command1.Click = [this] { SavePayrollDefaults(); };
    SSTab1.MouseMove = [this] { HoverFieldHint(0); };

    auto page = [this](std::string_view caption) { return GridTab(SSTab1, caption); };
    // The hint passed for the caption should equal the one paired with the box above, or label and
    // box would explain different things.
    auto row = [this](QGridLayout* g, int r, std::string_view caption, ui::TextBox& box, int hint) {
        g->addWidget(&LabelFor(caption, box, hint), r, 0);
        g->addWidget(&box, r, 1);
    };

    QGridLayout* soc = page("Social Security");
    row(soc, 0, "Tax Rate [.###]", Text1[0], 1);
    row(soc, 1, "Wage Base", Text1[2], 2);
    row(soc, 2, "Employer 's Contrib [.###]", Text1[3], 3);
    soc->setRowStretch(3, 1);

    QGridLayout* med = page("Medicare Tax");
    row(med, 0, "Tax Rate [.###]", Text1[4], 4);
    row(med, 1, "Employer's Contrib. [.###]", Text1[7], 7);
    med->setRowStretch(2, 1);

    QGridLayout* futa = page("*Fed. Unemployment Tax");
    row(futa, 0, "Tax Rate [.###]", Text1[5], 5);
    row(futa, 1, "Federal Wage Base", Text1[6], 6);
    row(futa, 2, "State Tax Rate [.###]", Text1[1], 8);
    row(futa, 3, "State Wage Base", Text1[14], 9);
    row(futa, 4, "Maximum Credit [.###]", Text1[15], 10);
    futa->setRowStretch(5, 1);

    QGridLayout* names = page("&Deductions/Benefits");
    names->addWidget(&LabelFor(" &Deductions (Names)", Text1[8], 11), 0, 0);
    // One caption serves four boxes: i = 2 puts Text1[10] in row 2. The benefits therefore start
    // at row 4.
    for (int i = 0; i < 4; ++i) names->addWidget(&Text1[static_cast<size_t>(8 + i)], i, 1);
    names->addWidget(&LabelFor(" &Taxable Benefits (Names)", Text1[12], 12), 4, 0);
    names->addWidget(&Text1[12], 4, 1);
    names->addWidget(&Text1[13], 5, 1);
    names->setRowStretch(6, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&pan1, 1);
    buttons->addWidget(&Command1);

    auto* l = new QVBoxLayout(this);
    l->addWidget(&SSTab1);
    l->addLayout(buttons);
}

void spr::ShowPayrollDefaults()
{
    CenterForm();
    HintsOnAtLoad();
    // Read from the data set at each load, so edits dropped by closing the window do not come
    // back.
    const PayrollDefaultsForm f = PayrollDefaultsFormOf(ds.Defaults);
    Text1[0].SetText(f.SocSecRate);
    Text1[2].SetText(f.SocSecWageBase);
    Text1[3].SetText(f.SocSecEmployerRate);
    Text1[4].SetText(f.MedicareRate);
    Text1[7].SetText(f.MedicareEmployerRate);
    Text1[5].SetText(f.FutaRate);
    Text1[6].SetText(f.FutaWageBase);
    Text1[1].SetText(f.StateUnempRate);
    Text1[14].SetText(f.StateWageBase);
    Text1[15].SetText(f.FutaMaxCredit);
    for (size_t i = 0; i < 4; ++i) Text1[8 + i].SetText(f.DeductionName[i]);
    Text1[12].SetText(f.BenefitName[0]);
    Text1[13].SetText(f.BenefitName[1]);
    SSTab1.SetTab(0);
    // Zero rates and wage bases appear as blanks, and a later save passes them on as empty text.
    for (ui::TextBox& box : Text1)
        if (box.Text() == "0") box.SetText("");
}

// Has the same name as the free function that does the writing. Inside the class the member hides
// it, so the call below needs its vezna:: prefix to compile.
void spr::SavePayrollDefaults()
{
    PayrollDefaultsForm f;
    f.SocSecRate = Text1[0].Text();
    f.SocSecWageBase = Text1[2].Text();
    f.SocSecEmployerRate = Text1[3].Text();
    f.MedicareRate = Text1[4].Text();
    f.MedicareEmployerRate = Text1[7].Text();
    f.FutaRate = Text1[5].Text();
    f.FutaWageBase = Text1[6].Text();
    f.StateUnempRate = Text1[1].Text();
    f.StateWageBase = Text1[14].Text();
    f.FutaMaxCredit = Text1[15].Text();
    // Uses the same offset as the loading loop: DeductionName[3] comes from Text1[11].
    for (size_t i = 0; i < 4; ++i) f.DeductionName[i] = Text1[8 + i].Text();
    f.BenefitName[0] = Text1[12].Text();
    f.BenefitName[1] = Text1[13].Text();
    // A failed write has been reported; the window stays with what was typed.
    if (vezna::SavePayrollDefaults(ds, f)) Unload();
}

void spr::Form_Unload(bool& cancel)
{
    (void)cancel;
    // Stops pending hints from firing for a window that has been unloaded.
    HintTimer.stop();
}

} // namespace vezna
