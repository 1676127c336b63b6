/*
 * Runs the window that totals the small balances within two limits and then clears them. The mode
 * code is resolved once, in the constructor; when it is unknown, neither Display nor Clear does
 * anything. Display reads the limits from the boxes and keeps them in limits_, and Clear works
 * from that copy, so limits typed afterwards count only after another Display. The exit button and
 * a successful Clear both end in close().
 */
#include "payables/gst.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "payables/settlementwindows.h"

namespace vezna {

namespace {

const HintTable SmallBalanceHints = {
    {1, " Transaction date"},
    {2, " Cannot exceed (+/-)50"},
    {3, " Cannot be less than -50"},
    {4, " Total of FOD small balances"},
    {5, " Total of USD small balances"},
    {6, " Displays small balances within min/max"},
    {7, " Clears displayed balances and updates ledgers"},
};

} // namespace

gst::gst(DataSet& ds, std::string modeCode) : Window(ds, "gst")
{
    // An unknown code gets the payables caption, since only a known receivables mode selects the
    // other one.
    known_ = SmallBalanceModeOf(modeCode, mode_);
    SetCaption(known_ && mode_ == SmallBalanceMode::Receivables ? "Clear Receivables Small Balances"
                                                                : "Clear Payables Small Balances");
    SetHints(SmallBalanceHints);
    SetStatusPanel(pan1);

    for (ui::TextBox* box : {&Text1, &Text2, &Text3}) box->KeyPress = [this](int& key) { FilterKey(key, FilterText); };
    Text1.setMaxLength(8);
    Text2.setMaxLength(10);
    Text3.setMaxLength(10);
    Text1.LostFocus = [this] { ExpandDateBox(Text1); };
    Text2.LostFocus = [this] { Text2.SetText(ClampedMaximumText(Text2.Text())); };
    // The minimum is clamped against whatever Text2 holds when this box is left, so the result
    // depends on both boxes.
    Text3.LostFocus = [this] { Text3.SetText(ClampedMinimumText(Text3.Text(), Text2.Text())); };

    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::TypeWriter);
    for (ui::Panel& p : pan2) {
        p.setFont(fixed);
        p.SetSunken(true);
    }

    Command4.SetCaption("&Display");
    Command2.SetCaption("&Clear ");
    SSPanel3.SetCaption("E&xit");
    Command4.Click = [this] { ShowSmallBalances(); };
    Command2.Click = [this] { ClearSmallBalances(); };
    SSPanel3.Click = [this] { ExitWindow(); };

    // The numbers are keys of SmallBalanceHints; a control added here needs its entry there too.
    const std::pair<ui::Events*, int> hinted[] = {{&Text1, 1},   {&Text2, 2},    {&Text3, 3},   {&pan2[0], 4},
                                                  {&pan2[1], 5}, {&Command4, 6}, {&Command2, 7}};
    for (const auto& [control, hint] : hinted) Hint(*control, hint);
    SSPanel3.MouseMove = [this] { HoverFieldHint(0); };

    auto* fields = new QGridLayout;
    fields->addWidget(&LabelFor("Accounting  Date  ", Text1, 1), 0, 0);
    fields->addWidget(&Text1, 0, 1);
    fields->addWidget(&LabelFor("Maximum Balance", Text2, 2), 1, 0);
    fields->addWidget(&Text2, 1, 1);
    fields->addWidget(&LabelFor("Minimum Balance", Text3, 3), 2, 0);
    fields->addWidget(&Text3, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&Command4);
    buttons->addWidget(&Command2);
    buttons->addStretch();
    buttons->addWidget(&SSPanel3);

    auto* l = new QVBoxLayout(this);
    l->addLayout(fields);
    l->addWidget(&pan2[0]);
    l->addWidget(&pan2[1]);
    l->addLayout(buttons);
    l->addWidget(&pan1);

    // Room for 24 characters, measured in the same fixed-pitch font the total panels use.
    const QFontMetrics m(fixed);
    for (ui::Panel& p : pan2) p.setMinimumWidth(m.horizontalAdvance(QString(24, QLatin1Char(' '))));
}

void gst::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    Text1.SetText(TodayDMY(*ds.clock));
    limits_ = {};
}

void gst::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
    limits_ = {};
}

void gst::ShowSmallBalances()
{
    if (!known_) return;
    ui::WaitCursor wait;
    limits_ = ReadSmallBalanceLimits(Text2.Text(), Text3.Text());
    // The qualifier is needed: inside the class the plain name would find the member function
    // instead.
    const SmallBalanceTotals t = vezna::ShowSmallBalances(ds, mode_, limits_);
    pan2[0].SetCaption(FodTotalText(mode_, t));
    pan2[1].SetCaption(UsdTotalText(mode_, t));
}

void gst::ClearSmallBalances()
{
    if (!known_) return;
    bool cleared = false;
    {
        // The inner block ends the wait cursor's life before close() runs.
        ui::WaitCursor wait;
        cleared = vezna::ClearSmallBalances(ds, mode_, limits_, BoxText(Text1));
    }
    // When nothing was cleared the window stays open and keeps its limits, so Clear can be pressed
    // again.
    if (cleared) close();
}

void gst::ExitWindow() { close(); }

void gst::close()
{
    // The callback is optional, and calling an empty std::function would throw.
    if (clearModeCode) clearModeCode();
    limits_ = {};
    Unload();
}

} // namespace vezna
