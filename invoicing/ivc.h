#pragma once
// The main window: the program's start, its menu bar and clock, and the
// invoice screen (header, modes, look-ups, the four detail lines held in the
// work file "pyx"). It stays open for the whole run; every other window is
// opened from it.
//
//   ivc w(ds);
//   if (!w.Start()) return 0;   // refused: another copy runs on the folder
//   return app.exec();
#include <QMenuBar>
#include <QToolButton>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "invoicing/menu.h"
#include "invoicing/workfile.h"
#include "platform/instance.h"
#include "platform/printer.h"
#include "store/format.h"
#include "store/numbers.h"
#include "store/window.h"

class QMenu;
class QAction;

namespace vezna {

class QtPrinting;

// ---- What the screen shows, worked out without widgets

// The two currency entries: " USD  0" and " FOD " with the exchange rate.
std::string CurrencyEntry(bool fod, float exchangeRate);
// The clock item's caption: a backspace (right-aligns it) and "h:mm AM/PM".
std::string ClockCaption(const DateTime& now);
// An amount as a detail box shows it ("#######.##"): "" for 0, "400", "12.5".
std::string DetailAmountText(double value);
// The agent rate as its box shows it (".###"): ".125".
std::string AgentRateText(double value);
// The commission box: an amount above 1, a rate below 1, "1", or "" for 0.
std::string CommissionText(double value);
// The single items the look-ups put into the client, invoice and supplier lists.
std::string ClientItem(const ClientRecord& c);
std::string InvoiceItem(const InvoiceRecord& r);
std::string SupplierItem(const SupplierRecord& s);
// "Inv#" and the number in six places.
std::string InvoiceCaption(int32_t number);
// The overall total: every line's (tax + tax 2 + base cost - card amount) x
// passengers, less the cash payment, taken once.
double RunningTotalOf(const std::array<PaymentRecord, WorkFileLines>& lines, double cash);

class ivc : public Window {
public:
    // Everything the program prints goes through the window's one printer:
    // to the Qt backend with its dialogs, or to `backend` and `dialogs` when
    // given (a paper tray and scripted dialogs in tests).
    explicit ivc(DataSet& ds, PrintBackend* backend = nullptr, PrintDialogs* dialogs = nullptr);
    ~ivc() override;

    Printer& printer() { return printer_; }

    // Loads the window (the start-up steps) and shows it unless the access
    // code holds it back. False when the program must end at once.
    bool Start();

    // ---- Menu bar
    QMenuBar MenuBar;
    // The item of that name ("adrec", "quit", "shclk", ...).
    QAction* MenuItem(const std::string& name) const;
    QMenu* Menu(const std::string& name) const;
    // The clock item's caption as the old menu held it.
    const std::string& ClockItemCaption() const { return clockCaption_; }
    ui::Timer Timer1;  // the clock, once a minute

    // ---- Invoice header
    ui::TextBox Text1, Text2, Text3, Text4, Text5, Text6;
    std::array<ui::TextBox*, 4> ExtraPassengerBoxes{};  // Text7..Text10
    ui::TextBox Text7, Text8, Text9, Text10, Text11, Text12;
    ui::TextBox Text23, Text26, Text27, Text28, Text29;
    ui::ComboBox Combo1, Combo3, Combo4, Combo5, Combo6;
    ui::Label Label1, Label3, Label4, Label5, Label6, Label7, Label17, Label18, Label20, Label22, Label25,
        Label27, Label30, Label32, Label33, Label34;
    ui::Label Label26, Label28;  // "N"/"E" and "I"
    ui::PictureBox Picture3;     // "Inv#" and the number

    // ---- Detail line
    ui::TextBox Text13, Text14, Text15, Text16, Text17, Text18, Text19, Text20, Text21, text22, Text24, Text25;
    ui::ComboBox Combo2;
    ui::CheckBox Check1;
    ui::Label Label2, Label10, Label11, Label12, Label13, Label14, Label15, Label16, Label19, Label21, Label23,
        Label24, Label31;
    ui::Label Image1, Image2;  // forward and back arrows
    ui::PictureBox Picture1, Picture2;  // unit total, overall total

    // ---- Buttons
    ui::CommandButton Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8, Command9;
    std::array<ui::CommandButton, 2> SSCommand1;
    ui::Panel pan1;

    // ---- Window state
    InvoiceWork work;
    int32_t PendingInvoiceNumber = 0;
    double RunningTotal = 0;
    std::string FodLineFlag, UsdLineFlag;
    // Where Edit Inv (or the last activation) read the invoice on screen.
    int32_t EditRecordNo() const { return editRecordNo_; }

    bool NewMode() const { return Command1.Tag == "Y"; }
    bool EditMode() const { return Command2.Tag == "Y"; }

    // ---- What other windows open through. A window or procedure built by a
    // later part of the program is reached by its name; an item whose target
    // has no opener stays disabled. Openers registered here take precedence
    // over the built-in ones.
    using Opener = std::function<void(ivc&)>;
    std::map<std::string, Opener> openers;
    // A window that does only some jobs is available for the mode codes of
    // the jobs it does.
    bool Available(const std::string& target, const char* modeCode = nullptr) const;
    // While a menu item opens its window: the item's mode code, "" for an
    // item that leaves the tag as it was.
    const std::string& OpeningModeCode() const { return openingModeCode_; }
    // Sets menu items and buttons enabled by what can be opened now.
    void RefreshAvailability();

    // Runs when the program must end (after a refused start or at exit);
    // by default it ends the event loop.
    std::function<void()> EndProgram;

    // ---- Handlers, by their names
    void InitMainScreen();
    // The caption is the agency's name.
    void ShowAgencyCaption();
    void UpdateMenuClock();
    void SetupMenuOpen();
    void PurgeYearEnd();
    // A purge, a removal of marked records, the year-end close or a restore
    // moves records under every window: it runs only while no invoice is
    // being entered or edited, and only after every other window (but
    // `keep`, the dialog that starts it) is unloaded. False, after telling
    // why, when it may not run.
    bool PrepareForMaintenance(const ui::Form* keep = nullptr);
    // `job` once PrepareForMaintenance allows it; the invoice screen is
    // cleared afterwards, since what it showed may have moved.
    void RunMaintenance(const std::function<void()>& job);
    void QuitProgram();
    void CloseMainScreen();
    void remform();
    void MenuItem_Click(const std::string& name);

    void Text1_KeyPress(int& key);
    void LookupClientField();
    void SelectClientFromList();
    void LookupInvoiceField();
    void SelectInvoiceFromList();
    void DateField_LostFocus(ui::TextBox& box);
    void Text29_LostFocus();
    void CheckCurrencyChange();
    void Combo4_Click();
    void Text23_LostFocus();
    void NewInvoice();
    void EditInvoice();
    void ClearInvoiceScreen();
    void SaveInvoice();
    void ShowItinerary();
    void PrintInvoiceButton();
    void ShowInvoicePayments();
    void RefreshCurrentRecords();
    void ShowAccessory(int index);

    void LookupSupplierField();
    void SelectSupplierFromList();
    void NextDetail();
    void PreviousDetail();
    void CheckPassengers();
    void Text15_LostFocus();
    void NegativeCheck_LostFocus(ui::TextBox& box);
    void ShowUnitTotal();
    void Text18_LostFocus();
    void Text19_LostFocus();
    void UpdateRunningTotal();
    void text22_KeyPress(int& key);

    void StoreInvoiceDetail();
    void ShowInvoiceDetail();
    void LoadInvoiceToScreen();
    void ClearDetailFields();
    void ClearHeaderFields();

    // The currency list filled as at start, USD chosen.
    void FillCurrencyList();
    bool FodSelected() const;
    void SelectCurrency(bool fod);
    void SelectPaymentMethod(const std::string& method);
    // The running total shown in Picture2.
    void ShowRunningTotal();
    // The passenger window, for a corporate or agent client or a name edit.
    void ShowPassengerWindow();
    // True once the start was refused because another copy runs.
    bool Refused() const { return refused_; }
    bool WaitingForAccessCode() const { return waitingForCode_; }
    // Help on the window's background: the edit topic while an invoice is edited.
    int HelpTopic() const override { return EditMode() ? 50 : 30; }

protected:
    void Form_Load() override { InitMainScreen(); }
    void Form_Unload(bool& cancel) override;
    void Form_Escape() override {}  // the main window does not close on Esc
    void changeEvent(QEvent* e) override;

private:
    void BuildMenu();
    // Alt and a menu title's access key opens that menu, even where a button
    // or label of the window carries the same letter.
    bool eventFilter(QObject* watched, QEvent* event) override;
    QAction* TitleForAccessKey(int key) const;
    void BuildLayout();
    void WireHandlers();
    void WireEvents();
    std::vector<std::function<void()>*> HandlersToGuard();
    void Open(const std::string& target);
    bool GuardAllows(MenuGuard guard);
    void ShowAccessCode();
    DetailEntry ReadDetailEntry() const;
    std::array<PaymentRecord, WorkFileLines> LinesForTotal() const;
    void ReportFileError(const RunError& e);
    void ApplyClientRecord(bool fromInvoice);
    void RefuseRange(ui::TextBox& box, bool keepFocus);
    // A number field with its pick list: letters list the records by name, a
    // number of three digits or more is looked up and shown in the list.
    template <class Record, class List, class Find, class Item>
    void LookupNumberField(ui::TextBox& box, ui::ComboBox& pick, Record& buffer, List list, Find find, Item item);
    void TakeInvoiceOnScreen();

    std::map<std::string, QAction*> items_;
    std::map<std::string, QMenu*> menus_;
    std::map<int, QAction*> titleKeys_;  // Qt key of the access letter -> menu title
    QToolButton clockButton_;
    std::string clockCaption_ = "Clock";
    SingleInstance instance_;
    bool refused_ = false;
    bool waitingForCode_ = false;
    bool shutDown_ = false;
    int32_t editRecordNo_ = 0;
    std::string openingModeCode_;
    std::unique_ptr<QtPrinting> qtPrinting_;
    Printer printer_;
};

} // namespace vezna
