#include "invoicing/ivc.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <memory>

#include "invoicing/cmt.h"
#include "invoicing/itr.h"
#include "invoicing/detailreport.h"
#include "invoicing/pas.h"
#include "invoicing/rfd.h"
#include "invoicing/saving.h"
#include "ledger/acc.h"
#include "ledger/apr.h"
#include "ledger/bln.h"
#include "ledger/bnk.h"
#include "payables/chq.h"
#include "payables/pmt.h"
#include "payables/ptr.h"
#include "payables/sup.h"
#include "payroll/pdt.h"
#include "payroll/prl.h"
#include "payroll/prp.h"
#include "payroll/spr.h"
#include "payables/com.h"
#include "payables/dbs.h"
#include "payables/gst.h"
#include "platform/help.h"
#include "platform/qtext.h"
#include "platform/qtprinter.h"
#include "receivables/cms.h"
#include "receivables/msc.h"
#include "receivables/rec.h"
#include "receivables/rtr.h"
#include "receivables/dat.h"
#include "store/Calc.h"
#include "store/Clnd.h"
#include "store/accesscode.h"
#include "store/dates.h"
#include "store/dsp.h"
#include "store/format.h"
#include "store/idn.h"
#include "store/keyc.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/maintenance.h"
#include "store/sav.h"
#include "store/saverestore.h"
#include "store/stp.h"

namespace vezna {

// ---- What the screen shows

namespace {

// Fixed decimals with the trailing zeros (and a bare point) dropped.
std::string Decimals(double value, int places)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, value);
    std::string s = WithoutTrailingZeros(buf);
    if (s == "-0") s = "0";
    return WithoutZeroBeforePoint(s);
}

std::string Trimmed(const std::string& s) { return std::string(TrimBlanks(s)); }

int16_t SmallValue(const std::string& text)
{
    const int32_t v = NumericValue(text);
    return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}

void FillList(ui::ComboBox& list, const PickList& items)
{
    list.Clear();
    for (const std::string& line : items) list.AddItem(line);
}

void ShowLine(ui::PictureBox& box, const std::string& line)
{
    box.Cls();
    box.Print(line);
}

} // namespace

std::string CurrencyEntry(bool fod, float exchangeRate)
{
    return fod ? " FOD " + NumberWithSign(exchangeRate) : std::string(" USD ") + " 0";
}

std::string ClockCaption(const DateTime& now)
{
    const int h = now.hour % 12 == 0 ? 12 : now.hour % 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d %s", h, now.minute, now.hour < 12 ? "AM" : "PM");
    return std::string(1, '\b') + buf;
}

std::string DetailAmountText(double value) { return value == 0 ? std::string() : Decimals(value, 2); }

std::string AgentRateText(double value) { return value == 0 ? std::string() : Decimals(value, 3); }

std::string CommissionText(double value)
{
    if (value == 0) return {};
    if (value == 1) return "1";
    if (value > 0 && value < 1) return Trimmed(FormatRate(value, 5));
    return Decimals(value, 2);
}

std::string ClientItem(const ClientRecord& c)
{
    const int16_t number = c.ClientNumber;
    return std::to_string(number) + " " + c.ClientName.trimmed();
}

std::string InvoiceItem(const InvoiceRecord& r)
{
    const int32_t number = r.InvoiceNumber;
    const double total = r.InvoiceTotal, balance = r.Balance;
    return FormatLong(number, 5) + "  " + r.InvoiceDate.str() + " " + r.PassengerName.str().substr(0, 19) + " " +
           FormatAmount(total, 11) + FormatAmount(balance, 11) + " " + r.PaidMark.str();
}

std::string SupplierItem(const SupplierRecord& s)
{
    const int16_t number = s.SupplierNumber;
    return std::to_string(number) + (s.FodSupplier == "Y" ? " FD " : " US ") + s.SupplierName.str().substr(0, 25);
}

std::string InvoiceCaption(int32_t number) { return "Inv#" + FormatLong(number, 6); }

double RunningTotalOf(const std::array<PaymentRecord, WorkFileLines>& lines, double cash)
{
    double total = 0;
    for (const PaymentRecord& l : lines) {
        const double tax = l.UnitTax, tax2 = l.UnitTax2, cost = l.UnitBaseCost, card = l.UnitCardAmount;
        const int16_t passengers = l.Passengers;
        total += (tax + tax2 + cost - card) * passengers;
    }
    return total - cash;
}

// ---- The windows and procedures the main window opens

namespace {

// What a payables window takes from the main window when it opens.
PayablesOpening PayablesOpeningOf(ivc& w)
{
    return {w.OpeningModeCode(), w.Text13.Text(), [&w] { w.Tag.clear(); }};
}

MaintenanceEffects MaintenanceWaitPointer()
{
    return {[](bool wait) {
        if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }};
}

const std::map<std::string, ivc::Opener>& BuiltInOpeners()
{
    static const std::map<std::string, ivc::Opener> openers = {
        {"pas", [](ivc& w) { w.ShowPassengerWindow(); }},
        {"idn", [](ivc& w) { ui::Forms::Load<idn>(w.ds).Show(); }},
        {"Calc", [](ivc& w) { ui::Forms::Load<Calc>(w.ds).Show(); }},
        {"Clnd", [](ivc& w) { ui::Forms::Load<Clnd>(w.ds).Show(); }},
        {"stp",
         [](ivc& w) {
             auto& s = ui::Forms::Load<stp>(w.ds);
             s.clearInvoiceScreen = [&w] { w.ClearInvoiceScreen(); };
             s.settingsSaved = [&w] { w.ShowAgencyCaption(); };
             s.Show();
         }},
        // The invoice in the invoice buffer, its client in the client buffer.
        {"cmt",
         [](ivc& w) {
             auto& c = ui::Forms::Load<cmt>(w.ds, w.printer());
             c.ScreenState = [&w] { return InvoiceScreenFlags{w.NewMode(), w.EditMode(), w.Command3.Tag == "Y"}; };
             c.FocusSaveButton = [&w] { w.Command3.SetFocus(); };
             c.ClearPrintTag = [&w] { w.Command7.Tag.clear(); };
             c.Show();
         }},
        // Reads the invoice and the refund amount as the save left them.
        {"rfd", [](ivc& w) { ui::Forms::Load<rfd>(w.ds, w.printer()).Show(); }},
        // The itinerary of the invoice in the invoice box, taken when it opens.
        {"itr", [](ivc& w) { ui::Forms::Load<itr>(w.ds, w.printer(), w.Text27.Text()).Show(); }},
        // "A" adds accounts, "E" edits them; Transactions hands over no code
        // of its own, and whatever an earlier item left in the tag must not
        // turn the journal entry into an account edit.
        {"acc",
         [](ivc& w) {
             auto& a = ui::Forms::Load<acc>(w.ds, w.OpeningModeCode());
             a.clearModeCode = [&w] { w.Tag.clear(); };
             a.Show();
         }},
        {"bnk", [](ivc& w) { ui::Forms::Load<bnk>(w.ds, w.printer()).Show(); }},
        {"bln", [](ivc& w) { ui::Forms::Load<bln>(w.ds).Show(); }},
        {"apr",
         [](ivc& w) {
             auto& a = ui::Forms::Load<apr>(w.ds, w.OpeningModeCode(), w.printer());
             a.clearModeCode = [&w] { w.Tag.clear(); };
             a.Show();
         }},
        {"PrintAccountList", [](ivc& w) { PrintAccountListing(w.ds, w.printer()); }},
        // Suppliers ("A", "E"), payables, the register and the remittances
        // ("G", "PR"): each takes the mode code and the supplier on the main
        // screen as they stand now, and empties the mode code when it closes.
        {"sup", [](ivc& w) { ui::Forms::Load<sup>(w.ds, PayablesOpeningOf(w)).Show(); }},
        {"ptr", [](ivc& w) { ui::Forms::Load<ptr>(w.ds, w.printer(), PayablesOpeningOf(w)).Show(); }},
        {"chq", [](ivc& w) { ui::Forms::Load<chq>(w.ds, w.printer(), PayablesOpeningOf(w)).Show(); }},
        {"pmt", [](ivc& w) { ui::Forms::Load<pmt>(w.ds, w.printer(), PayablesOpeningOf(w)).Show(); }},
        // Payroll: employees ("APAY" adds, "EPAY" edits), the defaults, pays
        // and the pay list ("LP").
        {"prl",
         [](ivc& w) {
             auto& p = ui::Forms::Load<prl>(w.ds, w.OpeningModeCode());
             p.clearModeCode = [&w] { w.Tag.clear(); };
             p.Show();
         }},
        {"spr", [](ivc& w) { ui::Forms::Load<spr>(w.ds).Show(); }},
        {"prp", [](ivc& w) { ui::Forms::Load<prp>(w.ds, w.printer()).Show(); }},
        {"pdt",
         [](ivc& w) {
             auto& p = ui::Forms::Load<pdt>(w.ds, w.OpeningModeCode(), w.printer());
             p.clearModeCode = [&w] { w.Tag.clear(); };
             p.Show();
         }},
        // Small balances ("C" payables, "R" receivables), the ticket
        // settlement and the commission breakdown.
        {"gst",
         [](ivc& w) {
             auto& g = ui::Forms::Load<gst>(w.ds, w.OpeningModeCode());
             g.clearModeCode = [&w] { w.Tag.clear(); };
             g.Show();
         }},
        {"dbs",
         [](ivc& w) {
             auto& d = ui::Forms::Load<dbs>(w.ds, w.printer());
             d.clearModeCode = [&w] { w.Tag.clear(); };
             d.restoreMainWindow = [&w] { w.showNormal(); };
             d.Show();
         }},
        {"com", [](ivc& w) { ui::Forms::Load<com>(w.ds, w.printer()).Show(); }},
        // Period-end maintenance: each rebuilds data files, so the invoice
        // screen must be idle and every other window closed first. A save
        // changes nothing and needs neither.
        {"sav",
         [](ivc& w) {
             const std::string mode = w.OpeningModeCode();
             if (mode == "REST" && !w.PrepareForMaintenance()) return;
             auto& s = ui::Forms::Load<sav>(w.ds, mode);
             s.clearModeCode = [&w] { w.Tag.clear(); };
             s.afterRestore = [&w] { w.ClearInvoiceScreen(); };
             s.Show();
         }},
        {"PurgeMarkedRecords",
         [](ivc& w) { w.RunMaintenance([&w] { PurgeMarkedRecords(w.ds, MaintenanceWaitPointer()); }); }},
        {"YearEndClose", [](ivc& w) { w.RunMaintenance([&w] { YearEndClose(w.ds, MaintenanceWaitPointer()); }); }},
        // Clients and agents, receipts, commission income and statements.
        // The record window keeps the mode it opens in and hands the
        // invoice screen its own client back at Exit; a receipt is refused
        // against the invoice this screen is editing.
        {"rec",
         [](ivc& w) {
             auto& r = ui::Forms::Load<rec>(w.ds, w.OpeningModeCode(), w.Text1.Text());
             r.clearModeCode = [&w] { w.Tag.clear(); };
             r.restoreInvoiceClient = [&w](int16_t code) { FindClient(w.ds, code, w.ds.Client); };
             r.Show();
         }},
        {"rtr",
         [](ivc& w) {
             auto& r = ui::Forms::Load<rtr>(w.ds, w.Text1.Text(), w.Text27.Text());
             r.clearModeCode = [&w] { w.Tag.clear(); };
             r.invoiceOnScreen = [&w] { return w.EditMode() ? NumericValue(w.Text27.Text()) : 0; };
             r.Show();
         }},
        {"msc",
         [](ivc& w) {
             auto& m = ui::Forms::Load<msc>(w.ds);
             m.clearModeCode = [&w] { w.Tag.clear(); };
             m.Show();
         }},
        {"cms", [](ivc& w) { ui::Forms::Load<cms>(w.ds, w.printer()).Show(); }},
        // The report dialog of the client and supplier reports and the
        // purges, and the receipts and payments of the invoice on screen.
        {"dat",
         [](ivc& w) {
             auto& d = ui::Forms::Load<dat>(w.ds, w.OpeningModeCode(), w.printer());
             d.clearModeCode = [&w] { w.Tag.clear(); };
             d.Show();
         }},
        {"PrintInvoicePayments",
         [](ivc& w) {
             ShowInvoicePaymentsReport(w.ds, NumericValue(w.Text27.Text()), w.printer(), [&w] { w.Tag.clear(); });
         }},
    };
    return openers;
}

// A window that does only some of the jobs its menu items name: whether it
// does the job of a mode code now.
const std::map<std::string, std::function<bool(const std::string&)>>& BuiltInModes()
{
    static const std::map<std::string, std::function<bool(const std::string&)>> modes = {
        {"dat", dat::Serves},
    };
    return modes;
}

// Header hints by number; the window surface shows none.
HintTable MainHints()
{
    return {
        {1, " Enter client number or up to five letters of name"},
        {2, " Click to select client. "},
        {3, " Displays current invoice as [N]ew or [E]dit, and [I]tinerary availability"},
        {4, " Shows agent number or may be entered to assign or re-direct commission to an agent"},
        {5, " Select client telephone number (prints on invoice)"},
        {6, " Shows invoice origin date or date last edited "},
        {7, " Accounting transactions date. Defaults to current "},
        {8, " Departure point and destination"},
        {9, " Due date required for invoice aging. Reports may be sorted by invoice or departure date"},
        {10, " Names of extra passengers"},
        {11, " Enter invoice number or up to five letters of passenger name"},
        {12, " Click to select invoice"},
        {13, " Enter supplier number or up to 5 letters of name"},
        {14, " Click to select supplier"},
        {15, " Unit total of current detail"},
        {16, " Overall total of invoice"},
        {17, " Generates a conjunction entry with the current ticket # incremented by 1"},
        {18, " Invoice currency. DO NOT MIX CURRENCIES ON INVOICE UNLESS AMOUNTS ARE CONVERTED"},
        {19, " Method of payment. Necessary for proper allocation between cash/credit on ARC"},
        {20, " Current invoice detail. Maximum of four"},
        {21, " Click back or forward arrow to navigate among invoice details."},
        {22, " # of passengers"},
        {23, " Unit base cost. Basis for commissions calculation"},
        {24, " Taxes to be added to base cost"},
        {25, " Payment by credit card (unit amount displayed above)"},
        {26, " Agent commission based on supplier commission above - decimal percentage only"},
        {27, " Client credit card number. Prints on invoice"},
        {28, " Percentage of commission from supplier. Displays as dollar value on an edit"},
        {29, " Normally equals supplier base fare (displayed). Taxes automatically added"},
        {30, " Difference between standard and base shown as discount on income statement and invoice!"},
        {31, " Determines if Tax will be calculated. Defaults to setting on supplier record."},
        {32, " Cash/Check payment for TOTAL invoice"},
        {33, " Check number"},
        {34, " Airline ticket (automatically incremented if airline supplier) or enter supplier reference"},
        {35, " Handy calculator and calendar"},
        {36, " Shows all receipts and payments on displayed invoice"},
        {37, " Displays or prints ARC within given date parameters"},
        {38, " Prepare and print itinerary for currently displayed invoice"},
        {39, " Allows entry of added comments and printing of displayed invoice"},
        {40, " Accounts payable/commissions for payment by check. Commissions show as negatives"},
        {41, " Clears display of current invoice. "},
        {42, " Allows entry of a new invoice. Click before selecting client"},
        {43, " Allows editing the displayed invoice"},
        {44, " Saves all entries"},
    };
}

} // namespace

std::map<std::string, ivc::Opener>& ivc::Openers()
{
    static std::map<std::string, Opener> openers;
    return openers;
}

bool ivc::Available(const std::string& target, const char* modeCode) const
{
    if (target.empty() || Openers().count(target)) return true;
    if (!BuiltInOpeners().count(target)) return false;
    const auto m = BuiltInModes().find(target);
    return !modeCode || m == BuiltInModes().end() || m->second(modeCode);
}

void ivc::Open(const std::string& target)
{
    auto it = Openers().find(target);
    if (it != Openers().end()) {
        it->second(*this);
        return;
    }
    auto b = BuiltInOpeners().find(target);
    if (b != BuiltInOpeners().end()) b->second(*this);
}

// ---- Building the window

ivc::ivc(DataSet& dataSet, PrintBackend* backend, PrintDialogs* dialogs)
    : Window(dataSet, "ivc"),
      qtPrinting_(backend ? nullptr : std::make_unique<QtPrinting>(this)),
      printer_(backend ? backend : qtPrinting_.get(), backend ? dialogs : qtPrinting_.get())
{
    // A print routine that fails ends the mode of the window it came from;
    // the pointer is the hourglass while it runs.
    printer_.effects.clearModeCode = [this] { Tag.clear(); };
    printer_.effects.setWaitPointer = [](bool wait) {
        if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ExtraPassengerBoxes = {&Text7, &Text8, &Text9, &Text10};
    EndProgram = [] { QCoreApplication::exit(0); };
    // The report dialog's purge modes rewrite the detail files: every other
    // window goes first, and the invoice screen is cleared after, since
    // record numbers move under them.
    dat::PurgeJournals = [this](dat& d) {
        if (!PrepareForMaintenance(&d)) return;
        const PurgeEnd end = vezna::PurgeJournals(ds, d.ModeCode(), d.Text2.Text(), MaintenanceWaitPointer());
        ClearInvoiceScreen();
        // A purge cancelled at its question or stopped by a failure leaves
        // the dialog open for another try.
        if (end == PurgeEnd::Cancelled || end == PurgeEnd::Failed) return;
        if (d.clearModeCode) d.clearModeCode();
        d.Unload();
    };
    BuildMenu();
    BuildLayout();
    WireHandlers();
    RefreshAvailability();
}

ivc::~ivc()
{
    if (!refused_ && IsLoaded()) dsp::MinimiseMain = nullptr;
    ds.lockDataFolder = nullptr;
    dat::PurgeJournals = nullptr;
}

QAction* ivc::MenuItem(const std::string& name) const
{
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

QMenu* ivc::Menu(const std::string& name) const
{
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

void ivc::BuildMenu()
{
    MenuBar.setNativeMenuBar(false);
    for (const MenuEntry& e : MainMenu()) {
        QMenu* parent = e.parent[0] ? menus_.at(e.parent) : nullptr;
        const QString caption = ui::ToQt(e.caption);
        const std::string name = e.name;
        const auto registerTitle = [&](QAction* a) {
            const std::string c = e.caption;
            const size_t amp = c.find('&');
            if (!e.parent[0] && amp != std::string::npos && amp + 1 < c.size())
                titleKeys_[QChar::fromLatin1(c[amp + 1]).toUpper().unicode()] = a;
        };
        switch (e.action) {
        case MenuAction::Submenu: {
            QMenu* m = parent ? parent->addMenu(caption) : MenuBar.addMenu(caption);
            m->setObjectName(ui::ToQt(name));
            menus_[name] = m;
            items_[name] = m->menuAction();
            registerTitle(m->menuAction());
            break;
        }
        case MenuAction::Separator: parent->addSeparator(); break;
        case MenuAction::Clock: {
            // Right-aligned at the end of the bar, as the backspace in its
            // caption placed it.
            auto* a = new QAction(caption, this);
            a->setObjectName(ui::ToQt(name));
            clockButton_.setDefaultAction(a);
            clockButton_.setAutoRaise(true);
            clockButton_.setToolButtonStyle(Qt::ToolButtonTextOnly);
            MenuBar.setCornerWidget(&clockButton_, Qt::TopRightCorner);
            items_[name] = a;
            break;
        }
        default: {
            QAction* a = parent ? parent->addAction(caption) : MenuBar.addAction(caption);
            a->setObjectName(ui::ToQt(name));
            QObject::connect(a, &QAction::triggered, this,
                             [this, name] { ui::RunHandler(this, [&] { MenuItem_Click(name); }); });
            items_[name] = a;
            registerTitle(a);
            break;
        }
        }
    }
    QObject::connect(menus_.at("dfault"), &QMenu::aboutToShow, this, [this] { SetupMenuOpen(); });
    qApp->installEventFilter(this);
}

void ivc::ShowAgencyCaption()
{
    const std::string_view name = ds.Defaults.AgencyName.view();
    SetCaption(std::string(TrimBlanks(name.substr(0, name.find('\0')))));
}

QAction* ivc::TitleForAccessKey(int key) const
{
    auto it = titleKeys_.find(key);
    return it == titleKeys_.end() ? nullptr : it->second;
}

bool ivc::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return Window::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!widget || widget->window() != this || key->modifiers() != Qt::AltModifier)
        return Window::eventFilter(watched, event);
    QAction* title = TitleForAccessKey(key->key());
    if (!title || !title->isEnabled()) return Window::eventFilter(watched, event);
    // Taken as a key press, the shortcut of a control with the same letter
    // never fires; the key press then opens the menu.
    event->accept();
    if (type == QEvent::ShortcutOverride) return true;
    if (title->menu()) MenuBar.setActiveAction(title);
    else title->trigger();
    return true;
}

void ivc::BuildLayout()
{
    auto label = [](ui::Label& l, const char* caption, QWidget* buddy = nullptr) {
        l.SetCaption(caption);
        if (buddy) l.setBuddy(buddy);
    };
    // Short fields keep the width of what they hold, so the form reads in columns.
    auto width = [](QWidget& w, int characters) {
        w.setFixedWidth(w.fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 18);
    };
    auto plain = [this](const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        return l;
    };

    // Header
    label(Label25, "Client", &Text1);
    label(Label1, "A&gent #", &Text2);
    label(Label22, "P&hone", &Combo6);
    label(Label4, "&Invoice Date", &Text3);
    label(Label5, "Due Date", &Text4);
    label(Label6, "Depart Date", &Text5);
    label(Label7, "Return Date", &Text6);
    label(Label3, "Passen&gers", &Text7);
    label(Label18, "&From /", &Text11);
    label(Label20, "&Accounting  Date", &Text26);
    label(Label30, "Invoice", &Text27);
    label(Label17, "TOTAL CASH", &Text23);
    label(Label27, "Check#", &Text28);
    label(Label32, "Agent Comm [.##]", &Text29);
    label(Label33, "Origin/Edit Date");

    Text1.setMaxLength(5);
    Text2.setMaxLength(6);
    for (ui::TextBox* d : {&Text3, &Text4, &Text5, &Text6, &Text26}) {
        d->setMaxLength(8);
        width(*d, 8);
    }
    for (ui::TextBox* p : ExtraPassengerBoxes) p->setMaxLength(20);
    Text11.setMaxLength(20);
    Text12.setMaxLength(20);
    Text23.setMaxLength(10);
    Text27.setMaxLength(10);
    Text28.setMaxLength(10);
    Text29.setMaxLength(10);
    width(Text1, 5);
    width(Text2, 5);
    width(Text27, 6);
    width(Combo6, 15);
    for (ui::Label* l : {&Label26, &Label28, &Label34}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::Base);
    }
    const int flagWidth = Label26.fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 8;
    Label26.setFixedWidth(flagWidth);
    Label28.setFixedWidth(flagWidth);
    width(Label34, 8);
    Picture3.SetTextSize(11, 1);
    Picture3.setFrameShape(QFrame::Panel);
    Picture3.setFrameShadow(QFrame::Sunken);

    auto* header = new QGroupBox(QStringLiteral("Invoice"), this);
    auto* hg = new QGridLayout(header);
    hg->setHorizontalSpacing(8);
    // Left: who and when; right: the invoice's number, agent and telephone.
    hg->addWidget(&Label25, 0, 0);
    hg->addWidget(&Text1, 0, 1);
    hg->addWidget(&Combo1, 0, 2, 1, 2);
    hg->addWidget(&Label30, 1, 0);
    hg->addWidget(&Text27, 1, 1);
    hg->addWidget(&Combo5, 1, 2, 1, 2);
    auto* number = new QHBoxLayout;
    number->addWidget(&Picture3);
    number->addWidget(&Label26);
    number->addWidget(&Label28);
    number->addStretch();
    hg->addLayout(number, 0, 5);
    hg->addWidget(&Label1, 1, 4);
    hg->addWidget(&Text2, 1, 5);
    hg->addWidget(&Label4, 2, 0);
    hg->addWidget(&Text3, 2, 1);
    hg->addWidget(&Label5, 2, 2, Qt::AlignRight);
    hg->addWidget(&Text4, 2, 3);
    hg->addWidget(&Label22, 2, 4);
    hg->addWidget(&Combo6, 2, 5);
    hg->addWidget(&Label6, 3, 0);
    hg->addWidget(&Text5, 3, 1);
    hg->addWidget(&Label7, 3, 2, Qt::AlignRight);
    hg->addWidget(&Text6, 3, 3);
    hg->addWidget(&Label20, 3, 4);
    hg->addWidget(&Text26, 3, 5);
    hg->addWidget(&Label3, 4, 0);
    auto* passengers = new QHBoxLayout;
    for (ui::TextBox* p : ExtraPassengerBoxes) passengers->addWidget(p);
    hg->addLayout(passengers, 4, 1, 1, 5);
    hg->addWidget(&Label18, 5, 0);
    auto* route = new QHBoxLayout;
    route->addWidget(&Text11);
    route->addWidget(plain("/"));
    route->addWidget(&Text12);
    hg->addLayout(route, 5, 1, 1, 3);
    hg->addWidget(&Label33, 5, 4);
    hg->addWidget(&Label34, 5, 5);
    // The payment of the whole invoice.
    auto* pay = new QHBoxLayout;
    pay->addWidget(plain("Currency"));
    pay->addWidget(&Combo3);
    pay->addSpacing(6);
    pay->addWidget(plain("Payment"));
    pay->addWidget(&Combo4);
    pay->addSpacing(6);
    pay->addWidget(&Label17);
    pay->addWidget(&Text23);
    pay->addSpacing(6);
    pay->addWidget(&Label27);
    pay->addWidget(&Text28);
    pay->addSpacing(6);
    pay->addWidget(&Label32);
    pay->addWidget(&Text29);
    pay->addStretch();
    hg->addLayout(pay, 6, 0, 1, 6);
    hg->setColumnStretch(3, 1);
    hg->setColumnMinimumWidth(4, 20);
    width(Text23, 9);
    width(Text28, 8);
    width(Text29, 6);
    width(Combo3, 12);
    width(Combo4, 10);

    // Detail line
    label(Label31, "Supplier", &Text13);
    label(Label2, "Passen&gers", &Text14);
    label(Label10, "Unit Base Cost", &Text15);
    label(Label11, "Unit Tax", &Text16);
    label(Label12, "Unit Tax2", &Text17);
    label(Label15, "Unit CrCard", &Text18);
    label(Label13, "Unit C&omm", &Text19);
    label(Label14, "Unit Base Fare", &Text20);
    label(Label16, "Unit Std Fare", &Text21);
    label(Label19, "Sales Tax [Y/N]", &text22);
    label(Label24, "Ca&rd#", &Text24);
    label(Label23, "Tic&ket#", &Text25);
    Check1.SetCaption(" Con&junction");
    // Pick lists are columns of figures: a fixed-pitch font, and a list as
    // wide as its lines.
    for (ui::ComboBox* list : {&Combo1, &Combo2, &Combo5}) {
        QFont f = Picture1.font();
        list->setFont(f);
        list->view()->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QString(72, QLatin1Char('0'))));
        list->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QString(26, QLatin1Char('0'))));
    }
    Text13.setMaxLength(5);
    Text14.setMaxLength(5);
    for (ui::TextBox* a : {&Text15, &Text16, &Text17, &Text18, &Text19, &Text20, &Text21}) {
        a->setMaxLength(10);
        a->setAlignment(Qt::AlignRight);
        width(*a, 9);
    }
    text22.setMaxLength(1);
    width(text22, 2);
    Text24.setMaxLength(20);
    Text25.setMaxLength(10);
    width(Text13, 5);
    width(Text14, 4);
    width(Text25, 10);
    width(Text24, 19);
    QFont bold = Label21.font();
    bold.setBold(true);
    Label21.setFont(bold);
    Label21.setAlignment(Qt::AlignCenter);
    width(Label21, 10);
    Image1.setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(20, 20));
    Image2.setPixmap(style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(20, 20));
    for (ui::Label* arrow : {&Image1, &Image2}) arrow->setCursor(Qt::PointingHandCursor);
    Image1.setToolTip(QStringLiteral("Next detail"));
    Image2.setToolTip(QStringLiteral("Previous detail"));

    auto* detail = new QGroupBox(QStringLiteral("Detail Line"), this);
    auto* dg = new QGridLayout(detail);
    dg->setHorizontalSpacing(8);
    auto* nav = new QHBoxLayout;
    nav->addWidget(&Image2);
    nav->addWidget(&Label21);
    nav->addWidget(&Image1);
    nav->addStretch();
    dg->addLayout(nav, 0, 0, 1, 8);
    dg->addWidget(&Label31, 1, 0);
    dg->addWidget(&Text13, 1, 1);
    dg->addWidget(&Combo2, 1, 2, 1, 4);
    dg->addWidget(&Label2, 1, 6);
    dg->addWidget(&Text14, 1, 7);
    // Costs on the left, prices on the right.
    dg->addWidget(&Label10, 2, 0);
    dg->addWidget(&Text15, 2, 1);
    dg->addWidget(&Label11, 2, 2);
    dg->addWidget(&Text16, 2, 3);
    dg->addWidget(&Label12, 2, 4);
    dg->addWidget(&Text17, 2, 5);
    dg->addWidget(&Label15, 2, 6);
    dg->addWidget(&Text18, 2, 7);
    dg->addWidget(&Label13, 3, 0);
    dg->addWidget(&Text19, 3, 1);
    dg->addWidget(&Label14, 3, 2);
    dg->addWidget(&Text20, 3, 3);
    dg->addWidget(&Label16, 3, 4);
    dg->addWidget(&Text21, 3, 5);
    dg->addWidget(&Label19, 3, 6);
    dg->addWidget(&text22, 3, 7, Qt::AlignLeft);
    dg->addWidget(&Label24, 4, 0);
    dg->addWidget(&Text24, 4, 1, 1, 2);
    dg->addWidget(&Label23, 4, 3, Qt::AlignRight);
    dg->addWidget(&Text25, 4, 4, 1, 2);
    dg->addWidget(&Check1, 4, 6, 1, 2);
    dg->setColumnStretch(2, 1);
    dg->setColumnStretch(4, 1);

    // Totals
    for (ui::PictureBox* p : {&Picture1, &Picture2}) {
        p->SetTextSize(12, 1);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
    }
    QFont big = Picture2.font();
    big.setBold(true);
    Picture2.setFont(big);
    Picture2.SetTextSize(12, 1);
    auto* totals = new QGroupBox(QStringLiteral("Totals"), this);
    auto* tg = new QHBoxLayout(totals);
    tg->addWidget(plain("Unit Total"));
    tg->addWidget(&Picture1);
    tg->addSpacing(24);
    tg->addWidget(plain("Invoice Total"));
    tg->addWidget(&Picture2);
    tg->addStretch();

    // Buttons
    Command1.SetCaption("&New Inv");
    Command2.SetCaption("&Edit Inv");
    Command3.SetCaption(" &Save ");
    Command9.SetCaption("Cle&ar");
    Command5.SetCaption("Itinerar&y");
    Command7.SetCaption("&Print Inv");
    Command8.SetCaption("&Detail");
    Command4.SetCaption("Chec&ks");
    Command6.SetCaption("A&RC");
    SSCommand1[0].SetCaption("Calculator");
    SSCommand1[1].SetCaption("Calendar");
    SSCommand1[0].setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    SSCommand1[1].setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    auto* invoiceButtons = new QGroupBox(QStringLiteral("Entry"), this);
    auto* ib = new QVBoxLayout(invoiceButtons);
    for (ui::CommandButton* b : {&Command1, &Command2, &Command3, &Command9}) ib->addWidget(b);
    auto* documents = new QGroupBox(QStringLiteral("Documents"), this);
    auto* db = new QVBoxLayout(documents);
    for (ui::CommandButton* b : {&Command5, &Command7, &Command8}) db->addWidget(b);
    auto* other = new QGroupBox(QStringLiteral("Payables"), this);
    auto* ob = new QVBoxLayout(other);
    for (ui::CommandButton* b : {&Command4, &Command6}) ob->addWidget(b);
    auto* tools = new QGroupBox(QStringLiteral("Tools"), this);
    auto* tb = new QVBoxLayout(tools);
    for (auto& b : SSCommand1) tb->addWidget(&b);
    auto* side = new QVBoxLayout;
    side->addWidget(invoiceButtons);
    side->addWidget(documents);
    side->addWidget(other);
    side->addWidget(tools);
    side->addStretch();

    auto* body = new QVBoxLayout;
    body->addWidget(header);
    body->addWidget(detail);
    body->addWidget(totals);
    body->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(body, 1);
    columns->addLayout(side);

    pan1.SetSunken(true);
    pan1.setMinimumHeight(pan1.fontMetrics().height() + 8);
    SetStatusPanel(pan1);
    SetHints(MainHints());

    auto* l = new QVBoxLayout(this);
    l->setMenuBar(&MenuBar);
    l->addLayout(columns, 1);
    l->addWidget(&pan1);

    // Names for the controls, as other windows and tests know them.
    const std::pair<QObject*, const char*> names[] = {
        {&Text1, "Text1"},   {&Text2, "Text2"},     {&Text3, "Text3"},     {&Text4, "Text4"},
        {&Text5, "Text5"},   {&Text6, "Text6"},     {&Text7, "Text7"},     {&Text8, "Text8"},
        {&Text9, "Text9"},   {&Text10, "Text10"},   {&Text11, "Text11"},   {&Text12, "Text12"},
        {&Text13, "Text13"}, {&Text14, "Text14"},   {&Text15, "Text15"},   {&Text16, "Text16"},
        {&Text17, "Text17"}, {&Text18, "Text18"},   {&Text19, "Text19"},   {&Text20, "Text20"},
        {&Text21, "Text21"}, {&text22, "text22"},   {&Text23, "Text23"},   {&Text24, "Text24"},
        {&Text25, "Text25"}, {&Text26, "Text26"},   {&Text27, "Text27"},   {&Text28, "Text28"},
        {&Text29, "Text29"}, {&Combo1, "Combo1"},   {&Combo2, "Combo2"},   {&Combo3, "Combo3"},
        {&Combo4, "Combo4"}, {&Combo5, "Combo5"},   {&Combo6, "Combo6"},   {&Check1, "Check1"},
        {&Command1, "Command1"}, {&Command2, "Command2"}, {&Command3, "Command3"}, {&Command4, "Command4"},
        {&Command5, "Command5"}, {&Command6, "Command6"}, {&Command7, "Command7"}, {&Command8, "Command8"},
        {&Command9, "Command9"}, {&Picture1, "Picture1"}, {&Picture2, "Picture2"}, {&Picture3, "Picture3"},
        {&Label21, "Label21"}, {&Label26, "Label26"}, {&Label28, "Label28"}, {&Label34, "Label34"},
        {&Image1, "Image1"}, {&Image2, "Image2"}, {&pan1, "pan1"},
    };
    for (const auto& [object, name] : names) object->setObjectName(QString::fromLatin1(name));
}

void ivc::WireHandlers()
{
    WireEvents();
    // A file error inside a handler is reported; it must never end the program.
    for (std::function<void()>* h : HandlersToGuard()) {
        if (!*h) continue;
        *h = [this, inner = std::move(*h)] {
            try {
                inner();
            } catch (const RunError& e) {
                ReportFileError(e);
            }
        };
    }
}

std::vector<std::function<void()>*> ivc::HandlersToGuard()
{
    std::vector<std::function<void()>*> v;
    for (ui::Events* c : std::initializer_list<ui::Events*>{
             &Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text13, &Text14, &Text15, &Text16, &Text17, &Text18,
             &Text19, &Text20, &Text21, &Text23, &Text26, &Text27, &Text28, &Text29, &Combo1, &Combo2, &Combo3,
             &Combo4, &Combo5, &Command1, &Command2, &Command3, &Command4, &Command5, &Command6, &Command7,
             &Command8, &Command9, &SSCommand1[0], &SSCommand1[1], &Image1, &Image2}) {
        v.push_back(&c->Click);
        v.push_back(&c->LostFocus);
        v.push_back(&c->Change);
    }
    return v;
}

void ivc::WireEvents()
{
    auto filter = [this](ui::TextBox& box, int mode) { box.KeyPress = [this, mode](int& key) { FilterKey(key, mode); }; };

    Text1.KeyPress = [this](int& key) { Text1_KeyPress(key); };
    Text1.LostFocus = [this] { LookupClientField(); };
    Combo1.Click = [this] { SelectClientFromList(); };
    filter(Text2, 2);
    Text2.LostFocus = [this] {
        if (!FitsInteger(Text2.Text())) RefuseRange(Text2, true);
    };
    for (ui::TextBox* d : {&Text3, &Text4, &Text5, &Text6, &Text26}) {
        filter(*d, 0);
        d->LostFocus = [this, d] { DateField_LostFocus(*d); };
    }
    for (ui::TextBox* t : {&Text7, &Text8, &Text9, &Text10, &Text11, &Text12, &Text24, &Text25}) filter(*t, 0);
    filter(Text27, 0);
    Text27.LostFocus = [this] { LookupInvoiceField(); };
    Combo5.Click = [this] { SelectInvoiceFromList(); };
    filter(Text29, 2);
    Text29.LostFocus = [this] { Text29_LostFocus(); };
    Combo3.LostFocus = [this] { CheckCurrencyChange(); };
    Combo4.Click = [this] { Combo4_Click(); };
    filter(Text23, 2);
    Text23.Change = [this] { UpdateRunningTotal(); };
    Text23.LostFocus = [this] { Text23_LostFocus(); };
    filter(Text28, 1);
    Text28.LostFocus = [this] {
        if (!FitsLong(Text28.Text())) RefuseRange(Text28, true);
    };

    Command1.Click = [this] { NewInvoice(); };
    Command2.Click = [this] { EditInvoice(); };
    Command3.Click = [this] { SaveInvoice(); };
    Command9.Click = [this] { ClearInvoiceScreen(); };
    Command5.Click = [this] { ShowItinerary(); };
    Command7.Click = [this] { PrintInvoiceButton(); };
    Command8.Click = [this] { ShowInvoicePayments(); };
    Command4.Click = [this] { Open("chq"); };
    Command6.Click = [this] { Open("dbs"); };
    SSCommand1[0].Click = [this] { ShowAccessory(0); };
    SSCommand1[1].Click = [this] { ShowAccessory(1); };

    filter(Text13, 0);
    Text13.LostFocus = [this] { LookupSupplierField(); };
    Combo2.Click = [this] { SelectSupplierFromList(); };
    filter(Text14, 1);
    Text14.LostFocus = [this] { CheckPassengers(); };
    for (ui::TextBox* a : {&Text15, &Text16, &Text17, &Text18, &Text19, &Text20, &Text21}) filter(*a, 2);
    Text15.LostFocus = [this] { Text15_LostFocus(); };
    for (ui::TextBox* a : {&Text16, &Text17, &Text20, &Text21}) a->LostFocus = [this, a] { NegativeCheck_LostFocus(*a); };
    for (ui::TextBox* a : {&Text15, &Text16, &Text17, &Text18}) a->Change = [this] { ShowUnitTotal(); };
    Text18.LostFocus = [this] { Text18_LostFocus(); };
    Text19.LostFocus = [this] { Text19_LostFocus(); };
    text22.KeyPress = [this](int& key) { text22_KeyPress(key); };
    Image1.Click = [this] { NextDetail(); };
    Image2.Click = [this] { PreviousDetail(); };

    Timer1.Elapsed = [this] { UpdateMenuClock(); };

    // Field hints.
    Hint(Text1, 1);
    Hint(Combo1, 2);
    Hint(Label26, 3);
    Hint(Label28, 3);
    Hint(Text2, 4);
    Hint(Combo6, 5);
    Hint(Label34, 6);
    Hint(Text26, 7);
    Hint(Text11, 8);
    Hint(Text12, 8);
    for (ui::TextBox* d : {&Text3, &Text4, &Text5, &Text6}) Hint(*d, 9);
    for (ui::TextBox* p : ExtraPassengerBoxes) Hint(*p, 10);
    Hint(Text27, 11);
    Hint(Combo5, 12);
    Hint(Text13, 13);
    Hint(Combo2, 14);
    Hint(Picture1, 15);
    Hint(Picture2, 16);
    Hint(Check1, 17);
    Hint(Combo3, 18);
    Hint(Combo4, 19);
    Hint(Label21, 20);
    Hint(Image1, 21);
    Hint(Image2, 21);
    Hint(Text14, 22);
    Hint(Text15, 23);
    Hint(Text16, 24);
    Hint(Text17, 24);
    Hint(Text18, 25);
    Hint(Text29, 26);
    Hint(Text24, 27);
    Hint(Text19, 28);
    Hint(Text20, 29);
    Hint(Text21, 30);
    Hint(text22, 31);
    Hint(Text23, 32);
    Hint(Text28, 33);
    Hint(Text25, 34);
    Hint(SSCommand1[0], 35);
    Hint(SSCommand1[1], 35);
    Hint(Command8, 36);
    Hint(Command6, 37);
    Hint(Command5, 38);
    Hint(Command7, 39);
    Hint(Command4, 40);
    Hint(Command9, 41);
    Hint(Command1, 42);
    Hint(Command2, 43);
    Hint(Command3, 44);
}

void ivc::RefreshAvailability()
{
    for (const MenuEntry& e : MainMenu()) {
        QAction* a = MenuItem(e.name);
        if (!a) continue;
        switch (e.action) {
        case MenuAction::Open:
        case MenuAction::AccountList:
        case MenuAction::YearEnd: a->setEnabled(Available(e.target, e.modeCode)); break;
        default: break;
        }
    }
    Command3.setEnabled(true);
    Command4.setEnabled(Available("chq"));
    Command5.setEnabled(Available("itr"));
    Command6.setEnabled(Available("dbs"));
    Command7.setEnabled(Available("cmt"));
    Command8.setEnabled(Available("PrintInvoicePayments"));
    SSCommand1[0].setEnabled(Available("Calc"));
    SSCommand1[1].setEnabled(Available("Clnd"));
}

// ---- Start-up and shut-down

bool ivc::Start()
{
    Load();
    if (refused_) return false;
    if (!waitingForCode_) Show();
    return true;
}

void ivc::InitMainScreen()
{
    if (!instance_.Acquire(ds.CurrentFolder)) {
        refused_ = true;
        if (instance_.Failure().empty())
            MsgBox("Program Already Activated!", Buttons::OK, Icon::Exclamation, ApplicationTitle);
        else
            MsgBox("The Agency Folder Cannot Be Locked: " + instance_.Failure(), Buttons::OK, Icon::Stop,
                   ApplicationTitle);
        if (EndProgram) EndProgram();
        return;
    }
    // Each loading of the data files locks their folder first.
    auto dataFolderRefused = std::make_shared<bool>(false);
    ds.lockDataFolder = [this, dataFolderRefused](const std::string& folder) -> std::string {
        if (instance_.AcquireDataFolder(folder)) return "";
        *dataFolderRefused = true;
        if (instance_.Failure().empty()) return "Data Folder In Use! Another Copy Of The Program Has " + folder + " Open";
        return "The Data Folder Cannot Be Locked: " + instance_.Failure();
    };
    // A restore or a close that was stopped half way is finished first.
    try {
        FinishInterruptedRestore(ds);
    } catch (const RunError& e) {
        MsgBox(SaveErrorText(e.number()), Buttons::OK, Icon::Exclamation, "Attention");
    }
    LoadDataFiles(ds);
    if (*dataFolderRefused) {
        // Told by the loading; a copy that cannot have its data set ends.
        refused_ = true;
        ds.closeAll();
        instance_.Release();
        if (EndProgram) EndProgram();
        return;
    }
    FinishInterruptedClose(ds);
    if (AccessCodeRequired(ds.Defaults)) ShowAccessCode();
    dsp::MinimiseMain = [this](bool minimise) {
        if (minimise) showMinimized();
        else showNormal();
    };

    CenterForm();
    // CenterForm gives a hidden window two thirds of the screen; the invoice
    // screen takes what it needs, up to the whole of a small screen.
    if (const QScreen* screen = this->screen()) {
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
        Timer1.SetInterval(60000);
        Timer1.SetEnabled(true);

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

        work.CurrentDetail = 0;
        work.NextTicketNumber = 0;
        RunningTotal = 0;
        LoadNextTicketNumber(ds, work);
        Text26.SetText(TodayDMY(*ds.clock));
        ui::InitHelp(this);
        FillCurrencyList();
        {
            QSignalBlocker quiet(Combo4);
            Combo4.Clear();
            for (const char* m : {"CHECK", "CASH", "CrCARD"}) Combo4.AddItem(m);
        }
        SelectPaymentMethod("CHECK");
    }
    if (ds.Defaults.YearEndKey == 0)
        MsgBox("Enter Program Defaults under Setup", Buttons::OK, Icon::Exclamation, ApplicationTitle);
}

void ivc::ShowAccessCode()
{
    auto& k = ui::Forms::Load<keyc>(ds);
    k.showMainWindow = [this] {
        waitingForCode_ = false;
        Show();
    };
    k.endProgram = [this] {
        ds.closeAll();
        instance_.Release();
        if (EndProgram) EndProgram();
    };
    waitingForCode_ = true;
    hide();
    k.Show();
}

void ivc::UpdateMenuClock()
{
    clockCaption_ = ClockCaption(ds.clock->now());
    if (QAction* a = MenuItem("shclk")) a->setText(ui::ToQt(clockCaption_.substr(1)));
}

void ivc::SetupMenuOpen()
{
    const int32_t today = DateKey(TodayDMY(*ds.clock));
    const int32_t yearEnd = ds.Defaults.YearEndKey;
    if (QAction* a = MenuItem("pyrnd"))
        a->setEnabled(Available("YearEndClose") && today > yearEnd && !YearEndAlreadyClosed(ds.Defaults));
}

bool ivc::PrepareForMaintenance(const ui::Form* keep)
{
    if (NewMode() || EditMode()) {
        MsgBox("Save or Clear the Invoice Before Proceeding", Buttons::OK, Icon::Exclamation, "Attention!");
        return false;
    }
    for (ui::Form* f : ui::Forms::Loaded())
        if (f != this && f != keep) f->Unload();
    // A window that would not go (it asked and was kept) keeps its records.
    for (ui::Form* f : ui::Forms::Loaded())
        if (f != this && f != keep) return false;
    return true;
}

void ivc::RunMaintenance(const std::function<void()>& job)
{
    if (!PrepareForMaintenance()) return;
    job();
    ClearInvoiceScreen();
}

void ivc::PurgeYearEnd()
{
    if (ds.Defaults.YearEndKey == 0 &&
        MsgBox("WARNING! Purging Will Delete ALL Entries", Buttons::OKCancel, Icon::Stop, "Attention!") != Answer::OK)
        return;
    Open("YearEndClose");
}

bool ivc::GuardAllows(MenuGuard guard)
{
    int file = 0;
    switch (guard) {
    case MenuGuard::None: return true;
    case MenuGuard::Clients: file = RcvFile; break;
    case MenuGuard::Suppliers: file = PybFile; break;
    case MenuGuard::Employees: file = PrlFile; break;
    }
    int32_t count = 0;
    try {
        count = ds.file(file).count();
    } catch (const RunError&) {
        count = 0;
    }
    if (count > 0) return true;
    MsgBox("No Records on File!", Buttons::OK, Icon::Exclamation, ApplicationTitle);
    return false;
}

void ivc::MenuItem_Click(const std::string& name)
{
    const MenuEntry* e = FindMenuEntry(name);
    if (!e) return;
    if (QAction* a = MenuItem(name); a && !a->isEnabled()) return;
    switch (e->action) {
    case MenuAction::Open:
        if (!GuardAllows(e->guard)) return;
        if (e->modeCode) Tag = e->modeCode;
        openingModeCode_ = e->modeCode ? e->modeCode : "";
        Open(e->target);
        openingModeCode_.clear();
        break;
    case MenuAction::AccountList:
        if (MsgBox("Print List of Accounts?", Buttons::YesNo, Icon::Question, "") == Answer::Yes) Open(e->target);
        break;
    case MenuAction::YearEnd: PurgeYearEnd(); break;
    case MenuAction::Help: ui::ShowHelpContents(); break;
    case MenuAction::Quit: QuitProgram(); break;
    default: break;
    }
}

void ivc::QuitProgram()
{
    if (MsgBox("Quit Program?", Buttons::YesNo, Icon::Question, "") != Answer::Yes) return;
    Unload();
}

void ivc::Form_Unload(bool& cancel)
{
    (void)cancel;
    CloseMainScreen();
}

void ivc::CloseMainScreen()
{
    if (shutDown_) return;
    shutDown_ = true;
    Timer1.SetEnabled(false);
    if (refused_) return;  // the files and the work file are the other copy's
    // The other windows go first: some of them save as they unload.
    for (ui::Form* f : ui::Forms::Loaded())
        if (f != this) f->Unload();
    ClearInvoiceRecord(ds.Invoice);
    ClearHeaderFields();
    ClearPaymentRecord(ds.Payment);
    ClearReceiptRecord(ds.Receipt);
    ClearDetailFields();
    CloseWorkFile(ds, work);
    remform();
    instance_.Release();
    if (EndProgram) EndProgram();
}

void ivc::remform()
{
    ds.closeAll();
    ui::QuitHelp();
    ui::Forms::UnloadAll();
}

void ivc::changeEvent(QEvent* e)
{
    Window::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && IsLoaded() && !shutDown_)
        RefreshCurrentRecords();
}

// ---- Header

void ivc::FillCurrencyList()
{
    QSignalBlocker quiet(Combo3);
    Combo3.Clear();
    const float rate = ds.Defaults.FodExchangeRate;
    Combo3.AddItem(CurrencyEntry(false, rate));
    Combo3.AddItem(CurrencyEntry(true, rate));
    Combo3.SetListIndex(0);
}

bool ivc::FodSelected() const { return Combo3.ListIndex() == 1; }

void ivc::SelectCurrency(bool fod) { Combo3.SetListIndex(fod ? 1 : 0); }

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
        QSignalBlocker quiet(Text23);
        Text23.SetText("");
    }
    Combo6.Clear();
    Label32.setEnabled(false);
    Text29.setEnabled(false);
    Text28.setEnabled(true);
    Label27.setEnabled(true);
}

void ivc::ClearDetailFields()
{
    for (ui::TextBox* t : {&Text14, &Text15, &Text16, &Text17, &Text18, &Text19, &Text20, &Text21, &text22, &Text24,
                           &Text25})
        t->SetText("");
    Check1.SetValue(0);
}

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

template <class Record, class List, class Find, class Item>
void ivc::LookupNumberField(ui::TextBox& box, ui::ComboBox& pick, Record& buffer, List list, Find find, Item item)
{
    const std::string t = Trimmed(box.Text());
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
        pick.Clear();
        pick.AddItem(item(buffer));
        pick.SetListIndex(0); // runs the list's own selection
    } else if (ShowMessage(7)) {
        box.SetText("");
    }
}

void ivc::LookupClientField() { LookupNumberField(Text1, Combo1, ds.Client, ListClientsByKey, FindClient, ClientItem); }

void ivc::ApplyClientRecord(bool fromInvoice)
{
    (void)fromInvoice;
    const ClientRecord& c = ds.Client;
    const int16_t agent = c.AgentNumber;
    if (agent != 0) Text2.SetText(" " + std::to_string(agent));
    Combo6.Clear();
    Combo6.AddItem(" " + c.Phone1.trimmed());
    Combo6.AddItem(" " + c.Phone2.trimmed());
    Combo6.SetListIndex(0);
    const std::string cls = c.ClientClass.str();
    if (cls == "S") {
        const float rate = c.RegularRate;
        Label32.setEnabled(true);
        Text29.setEnabled(true);
        Text29.SetText(AgentRateText(rate));
    }
    if (NewMode() && (cls == "C" || cls == "S")) ShowPassengerWindow();
}

void ivc::SelectClientFromList()
{
    const int i = Combo1.ListIndex();
    if (i < 0) return;
    // The number at the start of the item, however many digits it has.
    const int32_t n = LeadingNumber(Combo1.List(i));
    if (n <= 0 || n > INT16_MAX || !FindClient(ds, static_cast<int16_t>(n), ds.Client)) return;
    Text1.SetText(std::to_string(n));
    ApplyClientRecord(false);
    if (NewMode() || EditMode()) return;
    Combo5.setEnabled(true);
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
        Combo5.Clear();
        Combo5.AddItem(InvoiceItem(ds.Invoice));
        Combo5.SetListIndex(0);  // runs SelectInvoiceFromList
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
        Combo1.Clear();
        Combo1.AddItem(ClientItem(ds.Client));
        Combo5.Tag = "Y";
        Combo1.SetListIndex(0);  // runs SelectClientFromList
    }
}

void ivc::DateField_LostFocus(ui::TextBox& box) { ExpandDateBox(box); }

void ivc::Text29_LostFocus()
{
    const double rate = NumericValueReal(Text29.Text());
    if (rate < 0 || rate >= 1) {
        Text29.SetText("");
        Beep();
        Text29.SetFocus();
    }
}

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
        Text27.SetText("");
    }
    const int32_t n = NumericValue(Trimmed(Text27.Text()));
    if (n <= 0 || !FindInvoice(ds, n, ds.Invoice, &editRecordNo_)) {
        MsgBox("Select An Invoice!", Buttons::OK, Icon::Exclamation, "Attention!");
        return;
    }
    const int16_t client = ds.Invoice.ClientNumber;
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
        ItineraryRecord itinerary;
        Label28.SetCaption(FindItinerary(ds, n, itinerary) ? "I" : "");
    }
    for (QWidget* w : std::initializer_list<QWidget*>{&Text1, &Combo1, &Text27, &Combo5, &Label25, &Label30})
        w->setEnabled(false);
    Picture1.Cls();
    Picture2.Cls();
    SelectCurrency(false);
    SelectPaymentMethod("CHECK");
    CloseWorkFile(ds, work);
    LoadInvoiceToScreen();
}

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

void ivc::SaveInvoice()
{
    if (SaveHook) {
        SaveHook(*this);
        return;
    }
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
        if (Trimmed(Text26.Text()).empty()) Text26.SetText(Trimmed(used));
    } catch (const RunError& e) {
        ReportFileError(e);
    }
    if (work.CurrentDetail >= 3) {
        Text24.setEnabled(false);
        Label24.setEnabled(false);
    }
}

void ivc::ShowInvoiceDetail()
{
    if (work.CurrentDetail < 1 || work.CurrentDetail > WorkFileLines) work.CurrentDetail = 1;
    Picture1.Cls();
    const PaymentRecord& line = ds.Payment;
    const int16_t supplier = line.SupplierNumber;
    Combo2.Clear();
    Text13.SetText("");
    if (supplier > 0 && FindSupplier(ds, supplier, ds.Supplier)) {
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
    if (!NewMode()) return;
    if (NumericValue(Text14.Text()) == 0) {
        Text14.SetText("1");
        Text14.SetFocus();
    }
    if (NumericValueReal(Text19.Text()) == 0) {
        const float rate = s.CommissionRate;
        Text19.SetText(PlainNumber(rate));
    }
    const std::string cls = s.SupplierClass.str();
    if ((cls == "A" || cls == "R") && Text25.Text() < "1" && work.NextTicketNumber > 0)
        Text25.SetText(TicketNumberText(work.NextTicketNumber));
}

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
    if (NewMode()) {
        Text21.SetText(Text15.Text());
        Text20.SetText(Text15.Text());
    }
}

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
    if (c < 1) c = c * b;
    // Half the base cost or more is only a warning.
    if (c >= b / 2 && c != 0) Beep();
}

void ivc::text22_KeyPress(int& key)
{
    FilterKey(key, 0);
    const std::string t = text22.Text();
    if (!t.empty() && std::string("YN").find(t) == std::string::npos) text22.SetText("N");
}

} // namespace vezna
