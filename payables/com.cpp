/*
 * Runs the commission breakdown window, which takes two dates and sends the report either to its
 * own list or to the printer. The constructor wires the controls and lays them out, Form_Load
 * presets the end date to today, and Continue reads the boxes and picks the sink. Both outputs
 * share one report function; ListRows makes the list look like a display sink to it.
 */
#include "payables/com.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "payables/breakdown.h"
#include "payables/settlementwindows.h"
#include "platform/printerrors.h"
#include "store/loading.h"

namespace vezna {

namespace {

const HintTable BreakdownHints = {
    {1, " Enter date parameters"},
    {2, " Lists supplier purchases, commission and percentages on base cost less Tax"},
    {3, " Select whether to display or print statistics"},
};

// The rows as the window's own list receives them.
class ListRows final : public ReportSink {
public:
    explicit ListRows(ui::ListBox& list) : list_(list) {}
    // Answering false selects the display layout, which leaves out the paper headings; the caption
    // of SSPanel1 serves as the column heading instead.
    bool isPaper() const override { return false; }
    void addLine(std::string_view text) override { list_.AddItem(text); }

private:
    ui::ListBox& list_;
};

} // namespace

com::com(DataSet& ds, Printer& printer) : Window(ds, "com"), printer_(printer)
{
    SetCaption("Supplier Commission Breakdown By Class");
    SetHints(BreakdownHints);
    SetStatusPanel(pan1);

    for (ui::TextBox* box : {&Text1, &Text2}) {
        box->setMaxLength(8);
        box->KeyPress = [this](int& key) { FilterKey(key, FilterText); };
    }
    // Dates are expanded when the box loses focus, so the report reads the completed text.
    Text1.LostFocus = [this] { ExpandDateBox(Text1); };
    Text2.LostFocus = [this] { ExpandDateBox(Text2); };
    Label1[0].SetCaption("Start Date");
    Label1[0].setBuddy(&Text1);
    Label1[1].SetCaption("End Date");
    Label1[1].setBuddy(&Text2);

    SSPanel1.SetCaption("  CLASS                       TOTAL COST             COMM          PERCENT");
    List1.SetFixedPitch();
    // The caption is spaced to match the rows, so it needs the list's fixed-pitch font to stand
    // over the right columns.
    SSPanel1.setFont(List1.font());
    Command1.SetCaption("&Continue");
    SSPanel3.SetCaption("E&xit");
    Command1.Click = [this] { PrintCommissionByClass(); };
    SSPanel3.Click = [this] { ExitWindow(); };

    const std::pair<ui::Events*, int> hinted[] = {{&Text1, 1},     {&Text2, 1}, {&Label1[0], 1},
                                                  {&Label1[1], 1}, {&List1, 2}, {&Combo1, 3}};
    for (const auto& [control, hint] : hinted) Hint(*control, hint);
    for (ui::Events* none : std::initializer_list<ui::Events*>{&SSPanel1, &Command1, &SSPanel3, &pan1})
        none->MouseMove = [this] { HoverFieldHint(0); };

    auto* dates = new QHBoxLayout;
    dates->addWidget(&Label1[0]);
    dates->addWidget(&Text1);
    dates->addWidget(&Label1[1]);
    dates->addWidget(&Text2);
    dates->addWidget(&Combo1);
    dates->addStretch();

    auto* framed = new QVBoxLayout(&SSPanel1);
    framed->addWidget(&List1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&Command1);
    buttons->addStretch();
    buttons->addWidget(&SSPanel3);

    auto* l = new QVBoxLayout(this);
    l->addLayout(dates);
    l->addWidget(&SSPanel1, 1);
    l->addLayout(buttons);
    l->addWidget(&pan1);

    const QFontMetrics m(List1.font());
    List1.setMinimumWidth(m.horizontalAdvance(QString(78, QLatin1Char(' '))));
    List1.setMinimumHeight(m.lineSpacing() * 12);
}

void com::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    Text2.SetText(TodayDMY(*ds.clock));
    // Keeps the combo box from signalling changes while it is being filled.
    QSignalBlocker quiet(Combo1);
    Combo1.Clear();
    Combo1.AddItem("Display");
    Combo1.AddItem("Print");
    Combo1.SetListIndex(0);
}

void com::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
}

void com::PrintCommissionByClass()
{
    const CommissionBreakdownParams p{BoxText(Text1), BoxText(Text2)};
    if (Combo1.Text() == "Print") {
        // The page setup and EndDoc belong inside the job, so that a printer fault at any of these
        // steps reaches the common handling.
        RunPrintJob(printer_, messages(), [&] {
            printer_.ScaleHeight = 60;
            printer_.FontSize = 12;
            vezna::PrintCommissionByClass(ds, p, printer_);
            printer_.EndDoc();
        });
        return;
    }
    ui::WaitCursor wait;
    // The list is not cleared first, so another Continue adds its rows below the earlier ones.
    ListRows rows(List1);
    try {
        // The qualifier is needed: without it the name finds this member function, which hides the
        // free one.
        vezna::PrintCommissionByClass(ds, p, rows);
    } catch (const RunError& e) {
        MsgBox(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
    }
}

void com::ExitWindow()
{
    HintTimer.stop();
    List1.Clear();
    Unload();
}

} // namespace vezna
