/*
 * One dialog serves reports and purges alike: the mode code given at construction decides which
 * fields are on, what the lists hold and which report runs. The constructor wires the handlers,
 * and Form_Load fills and switches the controls. The key field and Combo5 lead to Choose, which
 * stores the record in chosen_; at Continue, SettleChosen checks that chosen_ still agrees with
 * the key field. RunReport copies the settings into a parameter struct, and RunOutput unloads the
 * dialog before the report is produced. A purge goes to the purgeJournals callback instead.
 */
#include "app/dat.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <initializer_list>

#include "platform/printerrors.h"
#include "receivables/aging.h"
#include "store/dates.h"
#include "store/dsp.h"
#include "store/lookup.h"
#include "store/numbers.h"
#include "store/reportframe.h"

namespace vezna {

namespace {

// Form_Load treats a code missing from this list as a purge, while RunReport does nothing for a
// code in neither list, so a new report needs its code here as well as its branches below.
const char* const ReportCodes[] = {"INV", "DET", "COR", "CLI", "INV1", "SUP", "SUD"};
const char* const PurgeCodes[] = {"LE", "RC", "IV", "PY", "PR", "AL"};

template <size_t N>
bool OneOf(const std::string& code, const char* const (&codes)[N])
{
    for (const char* c : codes)
        if (code == c) return true;
    return false;
}

HintTable SelectHints(const std::string& mode)
{
    std::string choice;
    if (mode == "INV") choice = " Select date spread for aging";
    else if (mode == "COR") choice = " Select date for sorting data";
    else if (mode == "DET") choice = " Select all by date or by individual client and date";
    else if (mode == "CLI" || mode == "SUP") choice = " Display total listing or only active accounts";
    else if (mode == "SUD") choice = " Select payables status";
    return {
        {1, " Enter date parameters"},
        {2, mode == "SUD" ? " Enter supplier code or up to 5 letters of name"
                          : " Enter client/agent code or up to 5 letters of name"},
        {3, " Click item to select"},
        {4, " Agent number"},
        {5, " Select to display or print data"},
        {6, " Select currency"},
        {7, choice},
        {8, " Select individual record or data sort on all"},
        {9, " Select invoice or departure date"},
    };
}

void Fill(ui::ComboBox& box, std::initializer_list<const char*> items)
{
    // Holds back the box's signals until the function returns, so that preselecting the first line
    // is not taken for a user's pick.
    QSignalBlocker quiet(box);
    box.Clear();
    for (const char* item : items) box.AddItem(item);
    if (box.ListCount() > 0) box.SetListIndex(0);
}

// What a number field holds when it holds a number: all of it, or nothing
// when it would not fit a code.
int32_t WholeNumber(const std::string& text)
{
    // Choose refuses numbers below 1, so -1 makes an oversized key end as not found instead of
    // being cut down to another record's code.
    if (!FitsInteger(text)) return -1;
    return NumericValue(text);
}

} // namespace

bool dat::IsReportCode(const std::string& code) { return OneOf(code, ReportCodes); }
bool dat::IsPurgeCode(const std::string& code) { return OneOf(code, PurgeCodes); }
bool dat::Serves(const std::string& code) { return IsReportCode(code) || IsPurgeCode(code); }

dat::dat(DataSet& ds, std::string modeCode, Printer& printer)
    : Window(ds, "dat"), mode_(std::move(modeCode)), printer_(printer)
{
    SetCaption("Select");
    SetHints(SelectHints(mode_));
    SetStatusPanel(pan1);

    for (ui::TextBox* box : {&Text1, &Text2}) {
        box->setMaxLength(8);
        box->KeyPress = [this](int& key) { FilterKey(key, FilterText); };
        box->LostFocus = [this, box] { ExpandDateBox(*box); };
    }
    Text11.setMaxLength(5);
    Text11.KeyPress = [this](int& key) { FilterKey(key, FilterText); };
    Text11.LostFocus = [this] { FindClientOrSupplier(); };
    Text3.setMaxLength(5);
    Text3.setReadOnly(true);
    Text3.KeyPress = [this](int& key) { FilterKey(key, FilterWhole); };

    Combo2.Click = [this] { Combo2_Click(); };
    Combo3.Click = [this] { Combo3_Click(); };
    Combo5.Click = [this] { Combo5_Click(); };

    Option1.SetCaption("&Display");
    Option2.SetCaption("&Print");
    Command1.SetCaption("&Continue");
    SSPanel3.SetCaption("E&xit");
    Command1.Click = [this] { RunReport(); };
    SSPanel3.Click = [this] { Exit(); };

    Hint(Text1, 1);
    Hint(Text2, 1);
    Hint(Text11, 2);
    Hint(Combo5, 3);
    Hint(Text3, 4);
    Hint(SSPanel1, 5);
    Hint(Option1, 5);
    Hint(Option2, 5);
    Hint(Combo1, 6);
    Hint(Combo2, 7);
    Hint(Combo3, 8);
    Hint(Combo4, 9);

    auto* g = new QGridLayout;
    g->addWidget(&NameField(Label1, "&Start Date", Text1, 1), 0, 0);
    g->addWidget(&Text1, 0, 1);
    g->addWidget(&NameField(Label2, "&End Date", Text2, 1), 1, 0);
    g->addWidget(&Text2, 1, 1);
    g->addWidget(&Combo1, 2, 0, 1, 2);
    g->addWidget(&Combo2, 3, 0, 1, 2);
    g->addWidget(&Combo3, 4, 0, 1, 2);
    g->addWidget(&Combo4, 5, 0, 1, 2);
    g->addWidget(&NameField(Label4, "Client/Agent", Text11), 6, 0);
    g->addWidget(&Text11, 6, 1);
    g->addWidget(&Combo5, 7, 0, 1, 2);
    g->addWidget(&NameField(Label3, "Agent", Text3), 8, 0);
    g->addWidget(&Text3, 8, 1);

    ui::LayOutReportDialog(*this, g, SSPanel1, Option1, Option2, Command1, SSPanel3, pan1);
}

void dat::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    const std::string& m = mode_;
    const bool purge = !IsReportCode(m);
    // Each branch below changes only the flags in which its mode departs from these defaults, and
    // they are applied together afterwards.
    bool datesOn = true, startOn = true, presetEnd = true;
    bool c1On = true, c1Shown = true, c2On = true, c3On = true, c3Shown = true, c4On = false;

    if (m == "INV") {
        Fill(Combo1, {" USD", " FOD"});
        Fill(Combo2, {"30 60 90 ", "20 40 60 ", "10 20 30 "});
        c3On = false;
        startOn = false;
    } else if (m == "DET") {
        c1On = false;
        Fill(Combo2, {"By Date", "By Client"});
        c3On = false;
    } else if (m == "COR") {
        Fill(Combo1, {" USD", " FOD"});
        Fill(Combo2, {"Inv Date", "Due Date", "Dep't Date"});
        c3Shown = false;
    } else if (m == "CLI" || m == "SUP") {
        if (m == "SUP") Fill(Combo1, {" USD", " FOD"});
        else c1Shown = false;
        Fill(Combo2, {" All Records", " Active Only", " Balances"});
        c3On = false;
        datesOn = false;
        presetEnd = false;
    } else if (m == "INV1") {
        Fill(Combo1, {" USD", " FOD"});
        Fill(Combo2, {"Inv Date", "Due Date", "Dep't Date"});
        Fill(Combo3, {"List All", "By Client", "By Agent "});
    } else if (m == "SUD") {
        Fill(Combo1, {" USD", " FOD"});
        Fill(Combo2, {" Balances", " Paid Up", " All Checks"});
        Fill(Combo3, {" All Suppliers", " One Supplier"});
        Fill(Combo4, {" Acc't Date", " Depart Date"});
        c4On = true;
    } else if (purge) {
        c1On = c2On = c3On = false;
        startOn = false;
        presetEnd = false;
    }

    Combo1.SetEnabled(c1On);
    Combo1.SetVisible(c1Shown);
    Combo2.SetEnabled(c2On);
    Combo3.SetEnabled(c3On);
    Combo3.SetVisible(c3Shown);
    Combo4.SetEnabled(c4On);
    Combo4.SetVisible(c4On);
    Text1.SetEnabled(datesOn && startOn);
    Label1.SetEnabled(datesOn && startOn);
    Text2.SetEnabled(datesOn);
    Label2.SetEnabled(datesOn);
    if (presetEnd) Text2.SetText(LastDayPrevMonth(*ds.clock));
    Option1.SetVisible(!purge);
    Option2.SetVisible(!purge);
    SSPanel1.SetVisible(!purge);

    // COR needs its record from the start. In other modes the key fields appear once Combo2_Click
    // or Combo3_Click sees a choice that calls for one record.
    ShowKeyFields(m == "COR");
    if (m == "COR") Label4.SetCaption("Corporate");
    Label3.SetVisible(false);
    Text3.SetVisible(false);
    Option1.SetValue(true);
}

void dat::showEvent(QShowEvent* e)
{
    // Focus goes to the first date that can be edited: the start date for DET, COR, INV1 and SUD,
    // the end date for INV and the purges. CLI and SUP have both dates off and start in Combo2.
    Window::showEvent(e);
    if (Text1.isEnabled()) {
        Text1.SetFocus();
    } else if (Text2.isEnabled()) {
        // A preset date is replaced by what is typed.
        Text2.SetFocus();
        Text2.selectAll();
    } else {
        Combo2.SetFocus();
    }
}

void dat::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
}

void dat::ShowKeyFields(bool on)
{
    Label4.SetVisible(on);
    Text11.SetVisible(on);
    Combo5.SetVisible(on);
}

void dat::Combo2_Click()
{
    // Only DET ties the key fields to this list. The order of its lines in Form_Load must keep
    // matching ReceiptsByClient.
    if (mode_ != "DET") return;
    ShowKeyFields(Combo2.ListIndex() == ReceiptsByClient);
}

void dat::Combo3_Click()
{
    const bool one = Combo3.ListIndex() > 0;
    ShowKeyFields(one);
    if (one) Label4.SetCaption(Suppliers() ? "Supplier" : "Client/Agent");
    // The agent number is only hidden here. Choose shows it once a client is found with By Agent
    // selected, so an earlier number does not linger beside another selection.
    if (Combo3.ListIndex() != ListByAgent || Suppliers()) {
        Label3.SetVisible(false);
        Text3.SetVisible(false);
    }
}

bool dat::Choose(int32_t number)
{
    // The range is checked before the cast: 40000 would otherwise turn into -25536 and be searched
    // for as another code.
    if (number <= 0 || number > INT16_MAX) return false;
    const auto n = static_cast<int16_t>(number);
    int32_t recordNo = 0;
    bool found;
    if (Suppliers()) {
        SupplierRecord s;
        found = FindSupplier(ds, n, s, &recordNo);
    } else {
        ClientRecord c;
        found = FindClient(ds, n, c, &recordNo);
        if (found && Combo3.ListIndex() == ListByAgent && mode_ == "INV1") {
            Label3.SetVisible(true);
            Text3.SetVisible(true);
            Text3.SetText(std::to_string(c.AgentNumber));
        }
    }
    // Number and record position are replaced together and only on a hit. After a miss chosen_
    // still names the previous record, which is why SettleChosen compares numbers before using it.
    if (found) chosen_ = {n, recordNo};
    return found;
}

void dat::FindClientOrSupplier()
{
    const std::string t = FieldText(Text11.Text());
    const int32_t value = NumericValue(t);
    // Text without a numeric value, such as SMI, is a name search, and the matches go into Combo5
    // for picking.
    if (value == 0 && !t.empty()) {
        Combo5.SetFocus();
        PickList items;
        if (Suppliers()) ListSuppliersByKey(ds, t, items);
        else ListClientsByKey(ds, t, items);
        FillList(Combo5, items);
        return;
    }
    // Numbers of one or two characters get no lookup when the field is left, but they are not
    // refused: 12 is passed over now and searched for by SettleChosen at Continue if the report
    // needs a record.
    if (t.size() < 3 || value <= 0) return;
    // A number too big for a code is not on file.
    const bool fits = FitsInteger(t);
    if (Suppliers()) {
        SupplierRecord s;
        if (fits && FindSupplier(ds, static_cast<int16_t>(value), s)) {
            Combo5.Clear();
            // The number has to lead the line, because Combo5_Click reads it back from there.
            // Supplier 412 with FodSupplier "Y" starts as "412 FD ", followed by the name.
            Combo5.AddItem(std::to_string(value) + (s.FodSupplier == "Y" ? " FD " : " US ") +
                           FirstChars(s.SupplierName.str(), 25));
            Combo5.SetListIndex(0);
        } else {
            MsgBox("Supplier Not Found", Buttons::OK, Icon::Exclamation, "Attention");
            Text11.SetText("");
            Text11.SetFocus();
        }
        return;
    }
    ClientRecord c;
    if (fits && FindClient(ds, static_cast<int16_t>(value), c)) {
        Combo5.Clear();
        Combo5.AddItem(std::to_string(value) + " " + c.ClientName.str());
        Combo5.SetListIndex(0);
    } else {
        MsgBox("Client not Found!", Buttons::OK, Icon::Exclamation, "Attention");
    }
}

void dat::Combo5_Click()
{
    // A negative index means that no line is selected. For a record that is found, Text11 and
    // chosen_ end up with the same number, which spares SettleChosen a second lookup.
    const int i = Combo5.ListIndex();
    if (i < 0) return;
    // The number at the start of the line, however many digits it has.
    const int32_t n = LeadingNumber(Combo5.List(i));
    if (n <= 0 || n > INT16_MAX) return;
    if (Suppliers()) {
        Text11.SetText(std::to_string(n));
        Choose(n);
    } else if (Choose(n)) {
        Text11.SetText(std::to_string(n));
    }
}

void dat::RefuseKey()
{
    Beep();
    Text11.SetText("");
    Text11.SetFocus();
}

bool dat::SettleChosen()
{
    const std::string t = FieldText(Text11.Text());
    if (NumericValue(t) <= 0) {
        RefuseKey();
        return false;
    }
    const int32_t n = WholeNumber(t);
    // chosen_ counts only while the field still shows its number. After picking 120 and typing 125
    // the two differ, and Choose runs afresh.
    if (n == chosen_.number && chosen_.recordNo > 0) return true;
    if (Choose(n)) return true;
    if (Suppliers()) {
        MsgBox("Supplier Not Found", Buttons::OK, Icon::Exclamation, "Attention");
        Text11.SetText("");
        Text11.SetFocus();
    } else {
        MsgBox("Client not Found!", Buttons::OK, Icon::Exclamation, "Attention");
    }
    return false;
}

ClientReportParams dat::ClientParams() const
{
    ClientReportParams p;
    p.startDate = FieldText(Text1.Text());
    p.endDate = FieldText(Text2.Text());
    p.fod = Combo1.ListIndex() == 1;
    // With no line selected the index is negative; it counts as the first choice here, and as not
    // FOD above.
    p.choice = std::max(Combo2.ListIndex(), 0);
    p.selection = std::max(Combo3.ListIndex(), 0);
    p.client = chosen_;
    return p;
}

SupplierReportParams dat::SupplierParams() const
{
    SupplierReportParams p;
    p.startDate = FieldText(Text1.Text());
    p.endDate = FieldText(Text2.Text());
    p.fod = Combo1.ListIndex() == 1;
    p.choice = std::max(Combo2.ListIndex(), 0);
    p.oneSupplier = Combo3.ListIndex() == 1;
    p.byDepartDate = Combo4.ListIndex() == 1;
    p.supplierNumber = chosen_.number;
    p.supplierRecordNo = chosen_.recordNo;
    return p;
}

void dat::RunReport()
{
    const std::string& m = mode_;
    if (IsPurgeCode(m)) {
        if (purgeJournals) purgeJournals(*this);
        return;
    }
    if (!IsReportCode(m)) return;

    // A single record is needed for DET by client, for COR whatever is selected, for INV1 by
    // client or agent, and for SUD with one supplier. A refusal returns with the dialog still
    // open, so the key can be corrected.
    const bool needsRecord = (m == "DET" && Combo2.ListIndex() == ReceiptsByClient) || m == "COR" ||
                             (m == "INV1" && Combo3.ListIndex() > ListAll) || (m == "SUD" && Combo3.ListIndex() == 1);
    if (needsRecord && !SettleChosen()) return;

    // The report takes what it needs of the dialog now; the dialog goes
    // before the report is written.
    DataSet& data = ds;
    std::function<bool(ReportSink&)> report;
    if (m == "SUP" || m == "SUD") {
        const SupplierReportParams p = SupplierParams();
        if (m == "SUP") report = [&data, p](ReportSink& sink) { return PrintSupplierBalances(data, p, sink); };
        else report = [&data, p](ReportSink& sink) { return PrintSupplierDetail(data, p, sink); };
    } else {
        const ClientReportParams p = ClientParams();
        // INV has no branch below, so aging is the starting value.
        bool (*print)(DataSet&, const ClientReportParams&, ReportSink&) = PrintInvoiceAging;
        if (m == "DET") print = PrintClientReceipts;
        else if (m == "COR") print = PrintCorporateSummary;
        else if (m == "CLI") print = PrintClientRecords;
        else if (m == "INV1") print = PrintInvoiceListing;
        // The closure holds a copy of p and refers to the DataSet itself, not to the dialog, so it
        // can still run after Unload.
        report = [&data, p, print](ReportSink& sink) { return print(data, p, sink); };
    }
    RunOutput(std::move(report));
}

void dat::RunOutput(std::function<bool(ReportSink&)> report)
{
    ui::WaitCursor wait;
    // Every member needed later is copied to a local before Unload, and none is touched after it.
    // The mode code is cleared last, once the report has returned.
    const bool display = Option1.Value();
    DataSet& data = ds;
    Printer& prn = printer_;
    const std::function<void()> clearMode = clearModeCode;
    const std::string mode = mode_;
    Unload();

    ReportToDisplayOrPaper(data, prn, {.display = display, .modeCode = mode, .shownAtOnce = false}, report);
    if (clearMode) clearMode();
}

void dat::Exit()
{
    // The callback is a member of the dialog, so it runs before Unload.
    if (clearModeCode) clearModeCode();
    Unload();
}

} // namespace vezna
