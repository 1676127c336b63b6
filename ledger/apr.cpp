#include "ledger/apr.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <new>

#include "platform/printerrors.h"
#include "store/dates.h"
#include "store/dsp.h"

namespace vezna {

namespace {

// The keys match the numbers passed to Hint and NameField in the constructor.
const HintTable SelectHints = {
    {1, " Displays selected data"},
    {2, " Prints selected data"},
    {3, " Selects month-ending for data"},
    {4, " Enter starting date for data"},
    {5, " Enter ending date for data"},
    {6, " Enter starting ledger account number"},
    {7, " Ending number. Defaults to start number if blank"},
};

// Stands in calendar order, since Form_Load selects the month by its index in this list.
constexpr const char* Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The journal keeps the common error title; the other ledger reports have
// their own.
ErrorTitle ErrorTitleFor(const std::string& mode) { return mode == "J" ? ErrorTitle::Number : ErrorTitle::No; }

// The journal and the ledger tell of memory running out in words.
bool SaysOutOfMemory(const std::string& mode) { return mode == "J" || mode == "L"; }

// The journal and the income statement are on the screen from their first
// line; the ledger and the balance sheet once they are complete.
bool ShownAtOnce(const std::string& mode) { return mode == "J" || mode == "P"; }

} // namespace

apr::apr(DataSet& ds, std::string modeCode, Printer& printer)
    : Window(ds, "apr"), mode_(std::move(modeCode)), printer_(printer)
{
    SetCaption("Select");
    SetHints(SelectHints);
    SetStatusPanel(pan1);

    for (ui::TextBox* box : {&Text1, &Text2}) {
        box->setMaxLength(8);
        box->KeyPress = [this](int& key) { FilterKey(key, FilterText); };
        box->LostFocus = [this, box] { ExpandDateBox(*box); };
    }
    for (ui::TextBox* box : {&Text3, &Text4}) {
        box->setMaxLength(3);
        box->KeyPress = [this](int& key) { FilterKey(key, FilterWhole); };
    }
    Option1.SetCaption("&Display");
    Option2.SetCaption("&Print");
    Command1.SetCaption("&Continue");
    SSPanel3.SetCaption("E&xit");
    Command1.Click = [this] { RunLedgerReport(); };
    SSPanel3.Click = [this] { Exit(); };

    Hint(Option1, 1);
    Hint(Option2, 2);
    Hint(Combo1, 3);
    Hint(Text1, 4);
    Hint(Text2, 5);
    Hint(Text3, 6);
    Hint(Text4, 7);
    SSPanel1.MouseMove = [this] { HoverFieldHint(0); };

    auto* g = new QGridLayout;
    g->addWidget(&Combo1, 0, 0, 1, 2);
    g->addWidget(&NameField(Label1, "&Start Date", Text1, 4), 1, 0);
    g->addWidget(&Text1, 1, 1);
    g->addWidget(&NameField(Label2, "&End Date", Text2, 5), 2, 0);
    g->addWidget(&Text2, 2, 1);
    g->addWidget(&NameField(Label3, "S&tarting Acc't", Text3, 6), 3, 0);
    g->addWidget(&Text3, 3, 1);
    g->addWidget(&NameField(Label4, "E&nding Acc't", Text4, 7), 4, 0);
    g->addWidget(&Text4, 4, 1);

    ui::LayOutReportDialog(*this, g, SSPanel1, Option1, Option2, Command1, SSPanel3, pan1);
}

// LoadLedgerSelect decides by mode whether month, dates and account range apply; this just carries
// the answer to the controls. The labels are switched along with their boxes.
void apr::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    const LedgerSelectLayout layout = LoadLedgerSelect(ds, mode_);
    {
        // Blocks the list's signals while it is filled and its month preselected, so that neither
        // passes for a choice by the user.
        QSignalBlocker quiet(Combo1);
        Combo1.Clear();
        if (layout.monthShown) {
            for (const char* m : Months) Combo1.AddItem(m);
            Combo1.SetListIndex(layout.monthIndex);
        }
    }
    Combo1.SetEnabled(layout.monthShown);
    Combo1.SetVisible(layout.monthShown);
    for (ui::TextBox* box : {&Text1, &Text2}) box->SetEnabled(layout.datesEnabled);
    for (ui::Label* label : {&Label1, &Label2}) label->SetEnabled(layout.datesEnabled);
    for (ui::TextBox* box : {&Text3, &Text4}) box->SetEnabled(layout.accountsEnabled);
    for (ui::Label* label : {&Label3, &Label4}) label->SetEnabled(layout.accountsEnabled);
    Option1.SetValue(true);
    if (layout.datesEnabled) Text2.SetText(layout.endDate);
}

void apr::showEvent(QShowEvent* e)
{
    Window::showEvent(e);
    // Modes without dates have Text1 disabled, and a disabled box cannot take the focus, so the
    // month list gets it instead.
    if (Text1.isEnabled()) Text1.SetFocus();
    else Combo1.SetFocus();
}

void apr::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
}

// The mode code is cleared here and not in Form_Unload, so RunLedgerReport can close the dialog
// without clearing it.
void apr::Exit()
{
    if (clearModeCode) clearModeCode();
    Unload();
}

LedgerReportParams apr::Params() const
{
    LedgerReportParams p;
    p.mode = mode_;
    p.startDate = FieldText(Text1.Text());
    p.endDate = FieldText(Text2.Text());
    p.startAccount = FieldText(Text3.Text());
    p.endAccount = FieldText(Text4.Text());
    p.month = FieldText(Combo1.Text());
    p.display = Option1.Value();
    return p;
}

void apr::RunLedgerReport()
{
    ui::WaitCursor wait;
    // The report has what it needs once it has read the dialog, which then
    // goes; nothing of the dialog is used after this.
    const LedgerReportParams p = Params();
    DataSet& data = ds;
    Printer& prn = printer_;
    const std::function<void()> clearMode = clearModeCode;
    Unload();

    const ReportOutput out{.display = p.display,
                           .modeCode = p.mode,
                           .shownAtOnce = ShownAtOnce(p.mode),
                           .errorTitle = ErrorTitleFor(p.mode)};
    const bool done = ReportToDisplayOrPaper(data, prn, out, [&](ReportSink& sink) {
        try {
            vezna::RunLedgerReport(data, p, sink);
        } catch (const std::bad_alloc&) {
            if (!SaysOutOfMemory(p.mode)) throw;
            data.messages->show("Out of Memory!", Buttons::OK, Icon::Exclamation, "");
            // On paper the job then ends as a cancelled one does; the display
            // keeps what it has.
            if (sink.isPaper()) return false;
            if (clearMode) clearMode();
        }
        return true;
    });
    // A ledger that cannot be read gives no report on the screen, and no mode
    // code is left behind.
    if (!done && p.display && clearMode) clearMode();
}

// Uses the same font choice and ScaleHeight as the printed ledger reports, and returns the result
// of RunPrintJob to the caller.
bool PrintAccountListing(DataSet& ds, Printer& printer)
{
    return RunPrintJob(
        printer, *ds.messages,
        [&] {
            ChoosePrinterFont(printer, 1);
            printer.ScaleHeight = 60;
            PrintAccountList(ds, printer);
            printer.EndDoc();
        },
        ErrorTitle::No);
}

} // namespace vezna
