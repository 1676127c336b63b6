/*
 * Runs the invoice window: looking up clients, suppliers and invoices, starting or editing an
 * invoice, stepping through its detail lines, and saving or printing it. Lookups read into shared
 * buffers such as ds.Client and ds.Invoice, and most methods go on from what those hold.
 * NewInvoice and EditInvoice set the mode through button tags and open or rebuild a work file, in
 * which the detail lines stay until SaveInvoice posts them. One line at a time is on screen, and
 * NextDetail and PreviousDetail store it before moving. ClearInvoiceScreen returns the window to a
 * state with no invoice.
 */
#include "invoicing/ivc.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <memory>

#include "invoicing/pas.h"
#include "invoicing/saving.h"
#include "platform/help.h"
#include "platform/qtext.h"
#include "platform/qtprinter.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"

namespace vezna {

// ---- Helpers of the handlers

namespace {

std::string Trimmed(const std::string& s) { return std::string(TrimBlanks(s)); }

// Limits the value to the 16-bit range instead of letting the cast wrap: 40000 becomes 32767 and
// not a negative number.
int16_t SmallValue(const std::string& text)
{
    const int32_t v = NumericValue(text);
    return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}

void ShowLine(ui::PictureBox& box, const std::string& line)
{
    box.Cls();
    box.Print(line);
}

} // namespace

// ---- Building the window

ivc::ivc(DataSet& dataSet, PrintBackend* backend, PrintDialogs* dialogs)
    : Window(dataSet, "ivc"),
      qtPrinting_(backend ? nullptr : std::make_unique<QtPrinting>(this)),
      printer_(backend ? backend : qtPrinting_.get(), backend ? dialogs : qtPrinting_.get())
{
    // A print routine that fails ends the mode of the window it came from;
    // the pointer is the hourglass while it runs.
    printer_.effects.clearModeCode = [this] { Tag.clear(); };
    // Qt keeps override cursors on a stack, so each call with true needs one with false after it,
    // or the hourglass stays.
    printer_.effects.setWaitPointer = [](bool wait) {
        if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The order gives the index: SaveInvoice and LoadInvoiceToScreen match box i with extra
    // passenger i of the record.
    ExtraPassengerBoxes = {&Text7, &Text8, &Text9, &Text10};
    BuildLayout();
    WireHandlers();
}

ivc::~ivc() = default;

void ivc::SetMenuBar(QMenuBar& bar) { layout()->setMenuBar(&bar); }

// Other windows are opened by name through a callback, so this class needs no knowledge of them.
// With no callback set the request is ignored.
void ivc::Open(const std::string& target)
{
    if (openWindow) openWindow(target);
}

void ivc::InitInvoiceScreen()
{
    CenterForm();
    // CenterForm gives a hidden window two thirds of the screen; the invoice
    // screen takes what it needs, up to the whole of a small screen.
    if (const QScreen* screen = this->screen()) {
        // Asks for 1000 pixels by the layout's height, limited to the screen less 16 by 40, but
        // not below the minimum size. With a layout height of 700, a free area of 1920 by 1040
        // gives 1000 by 700, and one of 800 by 600 gives 784 by 560.
        const QRect area = screen->availableGeometry();
        const QSize wanted(1000, sizeHint().height());
        const QSize size = wanted.boundedTo(area.size() - QSize(16, 40)).expandedTo(minimumSizeHint());
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
    }
    Label33.hide();
    Label34.hide();
    Label32.setEnabled(false);
    Text29.setEnabled(false);
    ShowAgencyCaption();
    {
        ui::WaitCursor wait;
        ClearInvoiceRecord(ds.Invoice);
        ClearHeaderFields();
        ClearPaymentRecord(ds.Payment);
        ClearDetailFields();
        Command1.Tag.clear();
        Command2.Tag.clear();
        Command3.Tag.clear();
        Text1.SetText("");
        // A work file left by a run that ended abnormally belongs to no invoice.
        CloseWorkFile(ds, work);

        // No detail line is current yet; ShowInvoiceDetail turns the 0 into 1. The ticket number
        // is zeroed before LoadNextTicketNumber, because doing it afterwards would wipe the number
        // loaded.
        work.CurrentDetail = 0;
        work.NextTicketNumber = 0;
        RunningTotal = 0;
        LoadNextTicketNumber(ds, work);
        Text26.SetText(TodayDMY(*ds.clock));
        ui::InitHelp(this);
        FillCurrencyList();
        {
            // Adding the first entry to an empty list already selects it in Qt, which would run
            // the click handler halfway through the filling. The block ends before
            // SelectPaymentMethod, which then runs the handler on purpose.
            QSignalBlocker quiet(Combo4);
            Combo4.Clear();
            for (const char* m : {"CHECK", "CASH", "CrCARD"}) Combo4.AddItem(m);
        }
        SelectPaymentMethod("CHECK");
    }
}

void ivc::Form_Unload(bool& cancel)
{
    (void)cancel;
    // Set before the callback, so that an activation event arriving while the window closes no
    // longer makes changeEvent read records.
    closed_ = true;
    if (closing) closing();
}

// Empties the shared buffers as well as the boxes, the receipt buffer included, so no other window
// goes on with this invoice's data, and closes the work file.
void ivc::CloseInvoiceScreen()
{
    ClearInvoiceRecord(ds.Invoice);
    ClearHeaderFields();
    ClearPaymentRecord(ds.Payment);
    ClearReceiptRecord(ds.Receipt);
    ClearDetailFields();
    CloseWorkFile(ds, work);
}

void ivc::ShowAgencyCaption()
{
    // The stored name is cut at its first zero byte and then trimmed. If there is none, find
    // returns npos and substr takes the whole field.
    const std::string_view name = ds.Defaults.AgencyName.view();
    SetCaption(std::string(TrimBlanks(name.substr(0, name.find('\0')))));
}

void ivc::changeEvent(QEvent* e)
{
    Window::changeEvent(e);
    // Qt sends this event on losing activation as well as on gaining it, and isActiveWindow()
    // keeps only the gain. The other two tests keep out events from before loading and after
    // unloading.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && IsLoaded() && !closed_)
        RefreshCurrentRecords();
}

// ---- Header

void ivc::FillCurrencyList()
{
    // The order of the two entries is a rule: FodSelected and SelectCurrency take index 1 as FOD
    // and index 0 as the other currency. The texts carry the exchange rate, so NewInvoice refills
    // the list to show the rate now in the defaults.
    QSignalBlocker quiet(Combo3);
    Combo3.Clear();
    const float rate = ds.Defaults.FodExchangeRate;
    Combo3.AddItem(CurrencyEntry(false, rate));
    Combo3.AddItem(CurrencyEntry(true, rate));
    Combo3.SetListIndex(0);
}

bool ivc::FodSelected() const { return Combo3.ListIndex() == 1; }

void ivc::SelectCurrency(bool fod) { Combo3.SetListIndex(fod ? 1 : 0); }

// Selecting the entry that is already current raises no change signal, so in that case the handler
// is called directly. Either way Text28 and its label end up matching the method. A method not in
// the list changes nothing.
void ivc::SelectPaymentMethod(const std::string& method)
{
    const int i = Combo4.findText(ui::ToQt(method));
    if (i < 0) return;
    if (Combo4.ListIndex() == i) Combo4_Click();
    else Combo4.SetListIndex(i);
}

void ivc::ClearHeaderFields()
{
    for (ui::TextBox* t : {&Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9, &Text10, &Text11, &Text12,
                           &Text28, &Text29})
        t->SetText("");
    {
        // Blanked with its signals blocked, so that nothing listening to Text23 takes the clearing
        // for an entry.
        QSignalBlocker quiet(Text23);
        Text23.SetText("");
    }
    Combo6.Clear();
    Label32.setEnabled(false);
    Text29.setEnabled(false);
    // Leaving Text23 with CASH chosen disables the check box and its label, so a cleared header
    // has to enable them again.
    Text28.setEnabled(true);
    Label27.setEnabled(true);
}

// Leaves the supplier in Text13 and Combo2 alone; a caller that wants those emptied does it
// itself, as ClearInvoiceScreen does.
void ivc::ClearDetailFields()
{
    for (ui::TextBox* t : {&Text14, &Text15, &Text16, &Text17, &Text18, &Text19, &Text20, &Text21, &text22, &Text24,
                           &Text25})
        t->SetText("");
    Check1.SetValue(0);
}

// Typing a client by hand breaks the link to an invoice chosen earlier. The tag of Combo5 is
// dropped so that SelectClientFromList lists the new client's invoices, and the old invoice number
// goes so that it does not stand beside another client.
void ivc::Text1_KeyPress(int& key)
{
    Combo5.Tag.clear();
    Text27.SetText("");
    FilterKey(key, 0);
}

void ivc::RefuseRange(ui::TextBox& box, bool keepFocus)
{
    Beep();
    box.SetText("");
    if (keepFocus) box.SetFocus();
}

// Shared by the client and supplier boxes. Text that reads as 0, such as letters, is a search key
// and fills the list with matches. A number is looked up only from three characters on: "12" does
// nothing, while "012" looks up number 12. Empty and negative input is ignored.
template <class Record, class List, class Find, class Item>
void ivc::LookupNumberField(ui::TextBox& box, ui::ComboBox& pick, Record& buffer, List list, Find find, Item item)
{
    const std::string t = Trimmed(box.Text());
    // Checked first, so that the cast to 16 bits further down cannot change the number.
    if (!FitsInteger(t)) {
        RefuseRange(box, true);
        return;
    }
    const int32_t value = NumericValue(t);
    if (value == 0 && !t.empty()) {
        pick.SetFocus();
        PickList items;
        list(ds, t, items);
        FillList(pick, items);
        return;
    }
    if (t.size() < 3 || value <= 0) return;
    if (find(ds, static_cast<int16_t>(value), buffer, nullptr)) {
        ui::ChooseOnly(pick, item(buffer)); // runs the list's own selection
    } else if (ShowMessage(7)) {
        box.SetText("");
    }
}

void ivc::LookupClientField() { LookupNumberField(Text1, Combo1, ds.Client, ListClientsByKey, FindClient, ClientItem); }

void ivc::ApplyClientRecord()
{
    const ClientRecord& c = ds.Client;
    const int16_t agent = c.AgentNumber;
    // A client without an agent leaves the agent box as it is.
    if (agent != 0) Text2.SetText(" " + std::to_string(agent));
    Combo6.Clear();
    Combo6.AddItem(" " + c.Phone1.trimmed());
    Combo6.AddItem(" " + c.Phone2.trimmed());
    Combo6.SetListIndex(0);
    const std::string cls = c.ClientClass.str();
    // For class S the agent rate box is opened and filled with the client's regular rate, which
    // the user may then change.
    if (cls == "S") {
        const float rate = c.RegularRate;
        Label32.setEnabled(true);
        Text29.setEnabled(true);
        Text29.SetText(AgentRateText(rate));
    }
    if (NewMode() && (cls == "C" || cls == "S")) ShowPassengerWindow();
}

// Runs for a pick by the user and also when LookupClientField or SelectInvoiceFromList chooses the
// entry by code. In new or edit mode it stops after the client data, since the invoice list is not
// in use then.
void ivc::SelectClientFromList()
{
    const int i = Combo1.ListIndex();
    if (i < 0) return;
    // The number at the start of the item, however many digits it has.
    const int32_t n = LeadingNumber(Combo1.List(i));
    if (n <= 0 || n > INT16_MAX || !FindClient(ds, static_cast<int16_t>(n), ds.Client)) return;
    Text1.SetText(std::to_string(n));
    ApplyClientRecord();
    if (NewMode() || EditMode()) return;
    Combo5.setEnabled(true);
    // The tag says this client was reached through a chosen invoice. Refilling the invoice list
    // now would lose that choice, so it only gets the focus.
    if (Combo5.Tag == "Y") {
        Combo5.SetFocus();
        return;
    }
    ui::WaitCursor wait;
    Combo5.SetFocus();
    PickList items;
    ListClientInvoices(ds, static_cast<int16_t>(n), items);
    FillList(Combo5, items);
}

// Follows the same pattern as LookupNumberField, but invoice numbers may be larger than 16 bits
// and the lookup starts at four characters. The find also sets editRecordNo_, which SaveInvoice
// passes on as the record to edit.
void ivc::LookupInvoiceField()
{
    const std::string t = Trimmed(Text27.Text());
    if (!FitsLong(t)) {
        RefuseRange(Text27, true);
        return;
    }
    const int32_t value = NumericValue(t);
    if (value == 0 && !t.empty()) {
        Combo5.SetFocus();
        PickList items;
        ListInvoicesByKey(ds, t, items);
        FillList(Combo5, items);
        return;
    }
    if (t.size() < 4 || value <= 0) return;
    if (FindInvoice(ds, value, ds.Invoice, &editRecordNo_)) {
        ChooseOnly(Combo5, InvoiceItem(ds.Invoice));  // runs SelectInvoiceFromList
    } else {
        MsgBox("Unable To Locate!", Buttons::OK, Icon::Exclamation, ApplicationTitle);
        Text27.SetText("");
    }
}

void ivc::SelectInvoiceFromList()
{
    const int i = Combo5.ListIndex();
    if (i < 0) return;
    const int32_t n = LeadingNumber(Combo5.List(i));
    if (n == 0) return;
    // Cleared first and set to "Y" only just before the client is chosen, because choosing it runs
    // SelectClientFromList, which reads the tag. An early return must not leave an old "Y" behind.
    Combo5.Tag.clear();
    if (!FindInvoice(ds, n, ds.Invoice, &editRecordNo_)) {
        MsgBox("Invoice Not Found!", Buttons::OK, Icon::Exclamation, "Attention!");
        Text27.SetText("");
        return;
    }
    ShowLine(Picture3, InvoiceCaption(n));
    Text27.SetText(std::to_string(n));
    const int16_t client = ds.Invoice.ClientNumber;
    if (client > 0 && FindClient(ds, client, ds.Client)) {
        Combo5.Tag = "Y";
        ChooseOnly(Combo1, ClientItem(ds.Client));  // runs SelectClientFromList
    }
}

void ivc::DateField_LostFocus(ui::TextBox& box) { ExpandDateBox(box); }

// The rate is a fraction from 0 up to but not including 1: 0.1 is accepted, while 10 or 1 is
// blanked with a beep. An empty box counts as 0 and passes.
void ivc::Text29_LostFocus()
{
    const double rate = NumericValueReal(Text29.Text());
    if (rate < 0 || rate >= 1) {
        Text29.SetText("");
        Beep();
        Text29.SetFocus();
    }
}

// Blocks a change of currency on an invoice being edited once it has a total; with a total of 0
// nothing has been posted in either currency and the change stands. If setting the list back leads
// here again, the comparison with storedFod ends that second call.
void ivc::CheckCurrencyChange()
{
    if (!EditMode()) return;
    const double storedTotal = ds.Invoice.InvoiceTotal;
    if (storedTotal == 0) return;
    const bool storedFod = ds.Invoice.FodInvoice == "Y";
    if (FodSelected() == storedFod) return;
    MsgBox(std::string("Void Invoice Before Changing Currency") + char(13) + "Then Re-Enter Data ", Buttons::OK,
           Icon::Stop, "Attention!");
    // Old figures in one currency must never be posted against new ones in the other.
    SelectCurrency(storedFod);
}

// The check number is shown for CHECK only. It is enabled again here because an earlier CASH entry
// may have disabled it.
void ivc::Combo4_Click()
{
    const bool check = Combo4.Text() == "CHECK";
    Text28.SetVisible(check);
    Label27.SetVisible(check);
    if (check) {
        Text28.setEnabled(true);
        Label27.setEnabled(true);
    }
}

void ivc::Text23_LostFocus()
{
    if (Combo4.Text() == "CASH") {
        Text28.setEnabled(false);
        Label27.setEnabled(false);
    }
}

void ivc::NewInvoice()
{
    if (NewMode()) {
        Text14.SetFocus();
        return;
    }
    // Must run before the tags are set below, since it clears them along with the screen, the
    // buffers and any open work file.
    ClearInvoiceScreen();
    if (ds.Defaults.YearEndKey == 0) {
        MsgBox("Enter Program Default Settings Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
        return;
    }
    Command1.Tag = "Y";
    Command2.Tag.clear();
    RunningTotal = 0;
    Label26.SetCaption("N");
    Command9.Tag.clear();
    // The number is only proposed and shown here. It is held in PendingInvoiceNumber and passed to
    // the save, and Text27 stays empty and locked meanwhile.
    PendingInvoiceNumber = ProposeInvoiceNumber(ds);
    ShowLine(Picture3, InvoiceCaption(PendingInvoiceNumber));
    ClearInvoiceRecord(ds.Invoice);
    Text1.SetText("");
    Combo1.Clear();
    Combo5.Clear();
    Text27.SetText("");
    CloseWorkFile(ds, work);
    FillCurrencyList();
    Text27.setEnabled(false);
    Combo5.setEnabled(false);
    Label30.setEnabled(false);
    SelectPaymentMethod("CHECK");
    try {
        OpenWorkFile(ds, work);
    } catch (const RunError& e) {
        ReportFileError(e);
        return;
    }
    // Draws ds.Payment, which ClearInvoiceScreen has blanked, so the first detail line starts
    // empty.
    ShowInvoiceDetail();
    Label21.SetCaption("Detail  1");
    Text1.SetFocus();
}

void ivc::EditInvoice()
{
    if (Trimmed(Text27.Text()).empty() || Trimmed(Text1.Text()).empty()) {
        Beep();
        return;
    }
    if (EditMode()) {
        Text14.SetFocus();
        return;
    }
    if (Command3.Tag == "Y") {
        // An edited invoice was just saved: it has to be chosen again.
        ClearHeaderFields();
        ClearInvoiceRecord(ds.Invoice);
        ClearPaymentRecord(ds.Payment);
        ClearDetailFields();
        Command3.Tag.clear();
        // With the number blanked, the test below sees 0 and asks for an invoice, which is how a
        // second edit right after a save is turned back.
        Text27.SetText("");
    }
    const int32_t n = NumericValue(Trimmed(Text27.Text()));
    if (n <= 0 || !FindInvoice(ds, n, ds.Invoice, &editRecordNo_)) {
        MsgBox("Select An Invoice!", Buttons::OK, Icon::Exclamation, "Attention!");
        return;
    }
    const int16_t client = ds.Invoice.ClientNumber;
    // Needed before LoadInvoiceToScreen, which compares the invoice's agent rate with the regular
    // rate of the client in this buffer.
    FindClient(ds, client, ds.Client);
    Command1.Tag.clear();
    Command2.Tag = "Y";
    RunningTotal = 0;
    Command9.Tag.clear();
    Label26.SetCaption("E");
    Label33.show();
    Label34.show();
    Label34.SetCaption(ds.Invoice.OriginDate.trimmed());
    {
        // A local record is enough to learn whether an itinerary exists, and it leaves
        // ds.Itinerary unchanged.
        ItineraryRecord itinerary;
        Label28.SetCaption(FindItinerary(ds, n, itinerary) ? "I" : "");
    }
    // Client and invoice number are locked for the whole edit, so the screen cannot drift away
    // from the record being edited. ClearInvoiceScreen unlocks them.
    for (QWidget* w : std::initializer_list<QWidget*>{&Text1, &Combo1, &Text27, &Combo5, &Label25, &Label30})
        w->setEnabled(false);
    Picture1.Cls();
    Picture2.Cls();
    SelectCurrency(false);
    SelectPaymentMethod("CHECK");
    CloseWorkFile(ds, work);
    LoadInvoiceToScreen();
}

// Undoes what the modes changed: the boxes locked by NewInvoice and EditInvoice, the card box
// switched off from the third detail line on, the mode tags, pending card numbers and currency
// flags, the buffers and the work file. Any helper window still open is closed too.
void ivc::ClearInvoiceScreen()
{
    if (ui::Form* k = ui::Forms::Find("keyc")) k->Unload();
    Command9.Tag = "Y";
    Text1.setEnabled(true);
    Combo1.setEnabled(true);
    Command1.Tag.clear();
    Command2.Tag.clear();
    Command3.Tag.clear();
    Text27.setEnabled(true);
    Text27.SetText("");
    Combo5.setEnabled(true);
    Text24.setEnabled(true);
    Label24.setEnabled(true);
    Combo1.Clear();
    Combo5.Clear();
    Combo5.Tag.clear();
    Text1.SetText("");
    Label33.hide();
    Label34.hide();
    Combo2.Clear();
    Text13.SetText("");
    Label25.setEnabled(true);
    Label30.setEnabled(true);
    Label26.SetCaption("");
    Label28.SetCaption("");
    Label21.SetCaption("");
    work.PendingCard1.clear();
    work.PendingCard2.clear();
    FodLineFlag.clear();
    UsdLineFlag.clear();
    Picture1.Cls();
    Picture2.Cls();
    Picture3.Cls();
    RunningTotal = 0;
    PendingInvoiceNumber = 0;
    if (ui::Form* p = ui::Forms::Find("pas")) p->Unload();
    ClearInvoiceRecord(ds.Invoice);
    ClearHeaderFields();
    ClearPaymentRecord(ds.Payment);
    ClearDetailFields();
    CloseWorkFile(ds, work);
    Text26.SetText(TodayDMY(*ds.clock));
    SelectPaymentMethod("CHECK");
    SelectCurrency(false);
    Text23.Tag.clear();
    Text1.SetFocus();
}

// Copies the whole screen into one value and leaves checking and writing to vezna::SaveInvoice.
// The window changes afterwards only according to the outcome; after Ended or NotSaved everything
// typed stays as it was.
void ivc::SaveInvoice()
{
    InvoiceScreen s;
    s.NewMode = NewMode();
    s.EditMode = EditMode();
    s.Saved = Command3.Tag == "Y";
    s.PendingInvoiceNumber = PendingInvoiceNumber;
    s.EditRecordNo = editRecordNo_;
    s.ClientText = Text1.Text();
    s.AgentText = Text2.Text();
    s.Phone = Combo6.Text();
    s.InvoiceDate = Text3.Text();
    s.DueDate = Text4.Text();
    s.DepartDate = Text5.Text();
    s.ReturnDate = Text6.Text();
    for (size_t i = 0; i < 4; ++i) s.ExtraPassengers[i] = ExtraPassengerBoxes[i]->Text();
    s.TravelFrom = Text11.Text();
    s.TravelTo = Text12.Text();
    s.AccountingDate = Text26.Text();
    s.FodCurrency = FodSelected();
    s.PaymentMethod = Combo4.Text();
    s.CashText = Text23.Text();
    s.CheckText = Text28.Text();
    s.AgentRateText = Text29.Text();
    // The passenger window may not be open. Then its boxes and tag keep their default values in
    // the snapshot.
    pas* passenger = ui::Forms::Find<pas>();
    if (passenger) {
        const auto b = passenger->Boxes();
        s.Passenger = PassengerBoxes{b[0], b[1], b[2], b[3], b[4], b[5]};
        s.PassengerTag = passenger->Tag;
    }
    s.Detail = ReadDetailEntry();
    s.ApplicationTitle = ApplicationTitle;

    const SaveResult r = vezna::SaveInvoice(ds, work, s);
    switch (r.Outcome) {
    case SaveOutcome::AlreadySaved: Text14.SetFocus(); return;
    case SaveOutcome::Ended:
    case SaveOutcome::NotSaved: return;
    case SaveOutcome::Saved: break;
    }
    if (r.UnloadPassengerWindow && passenger) passenger->Unload();
    // Has to come before the tags and the pending number are cleared, since both are still needed
    // to show the number of a new invoice. Label26 keeps its "N", by which the print and itinerary
    // buttons recognise the invoice just saved.
    if (NewMode()) ShowLine(Picture3, InvoiceCaption(PendingInvoiceNumber));
    Command1.Tag.clear();
    Command2.Tag.clear();
    Command3.Tag = "Y";
    PendingInvoiceNumber = 0;
    {
        QSignalBlocker quiet(Text23);
        Text23.SetText("");
    }
    Text23.Tag.clear();
    RunningTotal = 0;
    Text26.SetText(s.AccountingDate);
    FodLineFlag.clear();
    UsdLineFlag.clear();
    if (r.ShowRefund) Open("rfd");
}

void ivc::ShowItinerary()
{
    // Invoice numbers count from 1000, in line with the four characters LookupInvoiceField asks
    // for. A new invoice has no number in Text27, so it is let through by the "N" in Label26.
    if (NumericValue(Text27.Text()) >= 1000 || Label26.Caption() == "N") {
        if (Label26.Caption() == "E") FindItinerary(ds, NumericValue(Text27.Text()), ds.Itinerary);
        Open("itr");
    } else {
        MsgBox("Select An Invoice!", Buttons::OK, Icon::Exclamation, "Attention");
    }
}

void ivc::PrintInvoiceButton()
{
    if (NewMode() || EditMode()) {
        MsgBox("Save Before Printing!", Buttons::OK, Icon::Exclamation, "Attention");
        return;
    }
    // Nothing opens until there is an invoice to print.
    if (NumericValue(Text27.Text()) >= 1000 || Label26.Caption() == "N") {
        TakeInvoiceOnScreen();
        Command7.Tag = "Y";
        Open("cmt");
    } else {
        MsgBox("Select An Invoice!", Buttons::OK, Icon::Exclamation, "Attention");
    }
}

// The invoice printed is the one in the invoice buffer: the one chosen in the
// invoice box, read afresh, or the new invoice just saved, as the save left
// it. Its client goes into the client buffer.
void ivc::TakeInvoiceOnScreen()
{
    const int32_t n = NumericValue(Text27.Text());
    // Both searches read into local records and copy only on success. For a new invoice Text27 is
    // empty, so n is 0 and the buffer stays as the save left it.
    InvoiceRecord found;
    if (n > 0 && FindInvoice(ds, n, found)) ds.Invoice = found;
    const int16_t client = ds.Invoice.ClientNumber;
    ClientRecord c;
    if (client > 0 && FindClient(ds, client, c)) ds.Client = c;
}

void ivc::ShowInvoicePayments()
{
    const int32_t n = NumericValue(Text27.Text());
    InvoiceRecord found;
    if (n == 0 || !FindInvoice(ds, n, found)) {
        Beep();
        return;
    }
    Open("PrintInvoicePayments");
}

// Rereads supplier, client and invoice by the numbers in their boxes each time the window becomes
// active, because another window may have used the shared buffers or changed the records
// meanwhile. Numbers outside the 16-bit range are skipped before the casts.
void ivc::RefreshCurrentRecords()
{
    try {
        const int32_t supplier = NumericValue(Text13.Text());
        if (supplier > 0 && supplier <= INT16_MAX) FindSupplier(ds, static_cast<int16_t>(supplier), ds.Supplier);
        const int32_t client = NumericValue(Text1.Text());
        if (client > 0 && client <= INT16_MAX) FindClient(ds, static_cast<int16_t>(client), ds.Client);
        const int32_t invoice = NumericValue(Text27.Text());
        if (invoice > 0) {
            int32_t recordNo = 0;
            // The record number is moved only when the invoice was found, so a failed search does
            // not lose the position for a later save.
            if (FindInvoice(ds, invoice, ds.Invoice, &recordNo)) editRecordNo_ = recordNo;
        }
    } catch (const RunError&) {
        // Another window may have the files closed for a moment.
    }
}

void ivc::ShowAccessory(int index) { Open(index == 0 ? "Calc" : "Clnd"); }

void ivc::ShowPassengerWindow()
{
    auto& p = ui::Forms::Load<pas>(ds, static_cast<ui::Form&>(*this), [this] { Text11.SetFocus(); });
    p.Show();
}

// ---- Detail lines

void ivc::ReportFileError(const RunError& e)
{
    MsgBox(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
}

// The amounts stay as typed text here; only the check box is turned into a flag.
DetailEntry ivc::ReadDetailEntry() const
{
    DetailEntry e;
    e.Passengers = Text14.Text();
    e.BaseCost = Text15.Text();
    e.Tax = Text16.Text();
    e.Tax2 = Text17.Text();
    e.CardAmount = Text18.Text();
    e.Commission = Text19.Text();
    e.BaseFare = Text20.Text();
    e.StdFare = Text21.Text();
    e.SalesTax = text22.Text();
    e.CardNumber = Text24.Text();
    e.Ticket = Text25.Text();
    e.Conjunction = Check1.Value() == 1;
    return e;
}

// Builds the input for the running total: the stored lines with the one on screen laid over them.
// A line that cannot be read counts as blank, so one bad read does not stop the total.
std::array<PaymentRecord, WorkFileLines> ivc::LinesForTotal() const
{
    std::array<PaymentRecord, WorkFileLines> lines;
    for (PaymentRecord& l : lines) ClearPaymentRecord(l);
    if (work.isOpen()) {
        for (int n = 1; n <= WorkFileLines; ++n) {
            try {
                lines[static_cast<size_t>(n - 1)] = ReadWorkLine(ds, n);
            } catch (const RunError&) {
            }
        }
    }
    // The detail on screen counts as typed, not as last stored.
    const int shown = work.CurrentDetail >= 1 && work.CurrentDetail <= WorkFileLines ? work.CurrentDetail : 1;
    // Lines are numbered from 1 and the array from 0: with detail 3 on screen, lines[2] is
    // replaced. Only the fields set below come from the boxes; the others keep their stored
    // values.
    PaymentRecord& l = lines[static_cast<size_t>(shown - 1)];
    l.UnitTax = NumericValueReal(Text16.Text());
    l.UnitTax2 = static_cast<float>(NumericValueReal(Text17.Text()));
    l.UnitBaseCost = NumericValueReal(Text15.Text());
    l.UnitCardAmount = static_cast<float>(NumericValueReal(Text18.Text()));
    l.Passengers = SmallValue(Text14.Text());
    return lines;
}

void ivc::ShowRunningTotal() { ShowLine(Picture2, FormatAmount(RunningTotal, 11)); }

void ivc::UpdateRunningTotal()
{
    RunningTotal = RunningTotalOf(LinesForTotal(), NumericValueReal(Text23.Text()));
    ShowRunningTotal();
    Text23.Tag = "Y";
}

void ivc::StoreInvoiceDetail()
{
    // Each stored line marks the currency of its supplier. The flags add up over the lines of one
    // invoice, so both can be "Y", and they are reset when the invoice is saved or cleared.
    if (NewMode() && ds.Defaults.UseSupplierCurrency == 1) {
        if (ds.Supplier.FodSupplier == "Y") FodLineFlag = "Y";
        if (ds.Supplier.FodSupplier == "N") UsdLineFlag = "Y";
    }
    DetailContext context;
    context.NewMode = NewMode();
    context.AccountingDate = Text26.Text();
    context.PaymentMethod = Combo4.Text();
    if (pas* p = ui::Forms::Find<pas>()) context.PassengerName = p->Boxes()[0];
    try {
        const std::string used = vezna::StoreInvoiceDetail(ds, work, ReadDetailEntry(), context);
        // The store returns the date it used. An empty date box takes it over, so the following
        // lines get the same one.
        if (Trimmed(Text26.Text()).empty()) Text26.SetText(Trimmed(used));
    } catch (const RunError& e) {
        ReportFileError(e);
    }
    if (work.CurrentDetail >= 3) {
        Text24.setEnabled(false);
        Label24.setEnabled(false);
    }
}

// Draws the line held in ds.Payment, so the caller has to read the right work line into that
// buffer first.
void ivc::ShowInvoiceDetail()
{
    if (work.CurrentDetail < 1 || work.CurrentDetail > WorkFileLines) work.CurrentDetail = 1;
    Picture1.Cls();
    const PaymentRecord& line = ds.Payment;
    const int16_t supplier = line.SupplierNumber;
    Combo2.Clear();
    Text13.SetText("");
    if (supplier > 0 && FindSupplier(ds, supplier, ds.Supplier)) {
        // Without the block, selecting the entry would run SelectSupplierFromList, which could
        // replace the stored line's values with the supplier's defaults.
        QSignalBlocker quiet(Combo2);
        Combo2.AddItem(SupplierItem(ds.Supplier));
        Combo2.SetListIndex(0);
        Text13.SetText(std::to_string(supplier));
    }
    const int16_t passengers = line.Passengers;
    Text14.SetText(passengers == 0 ? std::string() : std::to_string(passengers));
    text22.SetText(line.SalesTaxFlag.trimmed());
    Text25.SetText(line.Reference.trimmed());
    Check1.SetValue(line.ConjMark.trimmed() == "CONJ" ? 1 : 0);
    const double cost = line.UnitBaseCost, tax = line.UnitTax, fare = line.UnitBaseFare, std = line.UnitStdFare;
    const float tax2 = line.UnitTax2, card = line.UnitCardAmount;
    Text15.SetText(DetailAmountText(cost));
    Text16.SetText(DetailAmountText(tax));
    Text20.SetText(DetailAmountText(fare));
    Text21.SetText(DetailAmountText(std));
    Text17.SetText(DetailAmountText(tax2));
    Text18.SetText(DetailAmountText(card));
    const double commission = line.UnitCommission;
    Text19.SetText(CommissionText(commission));
    SelectPaymentMethod(card > 0 || line.PayMethod == "C" ? "CrCARD" : "CHECK");
    if (work.CurrentDetail <= 2) {
        const std::string stored = ds.Invoice.CardNumber[work.CurrentDetail - 1].trimmed();
        const std::string& pending = work.CurrentDetail == 1 ? work.PendingCard1 : work.PendingCard2;
        // This compares text, not numbers: an empty string sorts before "1" and "45" after it. So
        // a blank stored number falls back to the one typed earlier and not yet saved.
        if (stored >= "1") Text24.SetText(stored);
        else Text24.SetText(pending);
    }
}

void ivc::LoadInvoiceToScreen()
{
    const InvoiceRecord& r = ds.Invoice;
    const int16_t agent = r.AgentNumber;
    Text2.SetText(agent == 0 ? std::string() : std::to_string(agent));
    Text3.SetText(r.InvoiceDate.trimmed());
    Text4.SetText(r.DueDate.trimmed());
    Text5.SetText(r.DepartDate.trimmed());
    Text6.SetText(r.ReturnDate.trimmed());
    for (size_t i = 0; i < 4; ++i) ExtraPassengerBoxes[i]->SetText(r.ExtraPassenger[i].trimmed());
    const float cash = r.CashPaid;
    {
        QSignalBlocker quiet(Text23);
        Text23.SetText(PlainNumberOrBlank(cash));
    }
    Text11.SetText(r.TravelFrom.trimmed());
    Text12.SetText(r.TravelTo.trimmed());
    // Brought to float before the comparison. The text 0.1 read as a double is not equal to 0.1
    // held as a float, so without the cast an unchanged rate would look like a special one.
    const float storedRate = static_cast<float>(NumericValueReal(r.AgentCommRate.view()));
    const float regularRate = ds.Client.RegularRate;
    if (storedRate != regularRate) {
        Label32.setEnabled(true);
        Text29.setEnabled(true);
        Text29.SetText(r.AgentCommRate.trimmed());
    }
    Combo6.Clear();
    Combo6.AddItem(" " + r.ClientPhone.trimmed());
    Combo6.SetListIndex(0);
    SelectCurrency(r.FodInvoice == "Y");

    int used = 0;
    try {
        // Puts the invoice's details into the work file and returns how many lines are in use,
        // which the caption shows. If that fails, the header stays on screen without details.
        used = RebuildWorkLines(ds, work, r);
    } catch (const RunError& e) {
        ReportFileError(e);
        return;
    }
    Label21.SetCaption("  " + NumberWithSign(1) + " Of" + NumberWithSign(used));
    ShowInvoiceDetail();
    Text14.SetFocus();
}

void ivc::NextDetail()
{
    if (!work.isOpen() || work.CurrentDetail >= WorkFileLines) return;
    StoreInvoiceDetail();
    Text13.SetText("");
    Combo2.Clear();
    ++work.CurrentDetail;
    try {
        ds.Payment = ReadWorkLine(ds, work.CurrentDetail);
    } catch (const RunError& e) {
        ReportFileError(e);
        return;
    }
    ShowInvoiceDetail();
    // A blank line takes the supplier still in the buffer.
    StoreInvoiceDetail();
    Label21.SetCaption("Detail " + NumberWithSign(work.CurrentDetail));
    RunningTotal = RunningTotalOf(LinesForTotal(), NumericValueReal(Text23.Text()));
    ShowRunningTotal();
    Text13.SetFocus();
}

void ivc::PreviousDetail()
{
    Text23.Tag.clear();
    if (!work.isOpen()) return;
    if (work.CurrentDetail > WorkFileLines) work.CurrentDetail = 1;
    if (work.CurrentDetail >= 2) {
        StoreInvoiceDetail();
        --work.CurrentDetail;
        try {
            ds.Payment = ReadWorkLine(ds, work.CurrentDetail);
        } catch (const RunError& e) {
            ReportFileError(e);
            return;
        }
        ShowInvoiceDetail();
        Label21.SetCaption("Detail " + NumberWithSign(work.CurrentDetail));
        if (work.CurrentDetail <= 2) {
            Text24.setEnabled(true);
            Label24.setEnabled(true);
        }
    }
    RunningTotal = RunningTotalOf(LinesForTotal(), NumericValueReal(Text23.Text()));
    ShowRunningTotal();
}

void ivc::LookupSupplierField()
{
    LookupNumberField(Text13, Combo2, ds.Supplier, ListSuppliersByKey, FindSupplier, SupplierItem);
}

void ivc::SelectSupplierFromList()
{
    const int i = Combo2.ListIndex();
    if (i < 0) return;
    const int32_t n = LeadingNumber(Combo2.List(i));
    if (n <= 0 || n > INT16_MAX) return;
    Text13.SetText(std::to_string(n));
    if (!FindSupplier(ds, static_cast<int16_t>(n), ds.Supplier)) return;
    const SupplierRecord& s = ds.Supplier;
    text22.SetText(s.SalesTaxApplies == "YES" ? "Y" : "N");
    // The supplier's currency is taken by new invoices only: an invoice being
    // edited keeps the currency it was posted in.
    if (ds.Defaults.UseSupplierCurrency == 1 && NewMode()) SelectCurrency(s.FodSupplier == "Y");
    // The defaults below are for new invoices. While editing, passengers, commission and ticket
    // keep what was stored or typed.
    if (!NewMode()) return;
    if (NumericValue(Text14.Text()) == 0) {
        Text14.SetText("1");
        Text14.SetFocus();
    }
    // The supplier's rate is proposed only when no commission has been entered. The box is allowed
    // to hold a rate or an amount; Text19_LostFocus tells them apart.
    if (NumericValueReal(Text19.Text()) == 0) {
        const float rate = s.CommissionRate;
        Text19.SetText(PlainNumber(rate));
    }
    const std::string cls = s.SupplierClass.str();
    // A ticket number is proposed for classes A and R only if the box is still empty or sorts
    // before "1" as text, and only if a next number is known.
    if ((cls == "A" || cls == "R") && Text25.Text() < "1" && work.NextTicketNumber > 0)
        Text25.SetText(TicketNumberText(work.NextTicketNumber));
}

// Refuses a negative count or one too large for an Integer. A count above zero also needs a
// supplier number, and the focus goes there if it is absent. An empty box counts as 0 and passes.
void ivc::CheckPassengers()
{
    const std::string t = Text14.Text();
    if (!FitsInteger(t) || NumericValue(t) < 0) {
        Beep();
        Text14.SetFocus();
        return;
    }
    if (NumericValue(t) > 0 && NumericValue(Text13.Text()) < 1) {
        Beep();
        MsgBox("No Suppier Entered!", Buttons::OK, Icon::Exclamation, "Attention!");
        Text13.SetFocus();
    }
}

void ivc::NegativeCheck_LostFocus(ui::TextBox& box)
{
    if (NumericValueReal(box.Text()) < 0) {
        Beep();
        box.SetText("");
        box.SetFocus();
    }
}

void ivc::Text15_LostFocus()
{
    if (NumericValueReal(Text15.Text()) < 0) {
        Beep();
        Text15.SetText("");
        Text15.SetFocus();
        return;
    }
    // On a new invoice the base cost is copied to both fares each time the box is left, as a
    // starting value to be changed afterwards. An edited invoice keeps its stored fares.
    if (NewMode()) {
        Text21.SetText(Text15.Text());
        Text20.SetText(Text15.Text());
    }
}

// The total for one passenger: a cost of 100 with taxes of 13 and 5 shows 118, whatever the
// passenger count.
void ivc::ShowUnitTotal()
{
    const double total =
        NumericValueReal(Text15.Text()) + NumericValueReal(Text16.Text()) + NumericValueReal(Text17.Text());
    ShowLine(Picture1, " " + FormatAmount(total, 11));
}

void ivc::Text18_LostFocus()
{
    if (NumericValueReal(Text18.Text()) < 0) {
        Beep();
        Text18.SetText("");
        Text18.SetFocus();
        return;
    }
    // An amount on the card brings in the number held for the current client. With no amount, a
    // number already in the box is left alone.
    if (NumericValueReal(Text18.Text()) > 0) Text24.SetText(ds.Client.CardNumber.trimmed());
    ShowRunningTotal();
}

void ivc::Text19_LostFocus()
{
    if (NumericValueReal(Text19.Text()) < 0) {
        Beep();
        Text19.SetText("");
        Text19.SetFocus();
        return;
    }
    double c = NumericValueReal(Text19.Text());
    const double b = NumericValueReal(Text15.Text());
    // Below 1 the entry is a share of the base cost, otherwise an amount: 0.1 on a cost of 200
    // means 20, while 25 means 25. Only the local value is converted; the box keeps what was
    // typed.
    if (c < 1) c = c * b;
    // Half the base cost or more is only a warning.
    if (c >= b / 2 && c != 0) Beep();
}

void ivc::text22_KeyPress(int& key)
{
    FilterKey(key, 0);
    const std::string t = text22.Text();
    // Looks at the text already in the box: anything not contained in "YN" becomes "N", and an
    // empty box is left empty.
    if (!t.empty() && std::string("YN").find(t) == std::string::npos) text22.SetText("N");
}

} // namespace vezna
