#pragma once
// The main window: the invoice screen (header, modes, look-ups, the four
// detail lines held in the work file "pyx"). It stays open for the whole run;
// the shell builds the menu bar into it, and every other window is opened
// through the one opener the shell hands it.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "invoicing/workfile.h"
#include "platform/printer.h"
#include "store/format.h"
#include "store/numbers.h"
#include "store/window.h"

class QMenuBar;

namespace vezna {

class QtPrinting;

// ---- What the screen shows, worked out without widgets

// The two currency entries: " USD  0" and " FOD " with the exchange rate.
std::string CurrencyEntry(bool fod, float exchangeRate);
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

    // ---- What the shell hands the window: the menu bar at its top, the way
    // to open another window by its name, and what runs when it unloads
    // (the program's shut-down).
    void SetMenuBar(QMenuBar& bar);
    std::function<void(const std::string& target)> openWindow;
    std::function<void()> closing;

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

    // ---- Handlers, by their names
    // The screen's first state, on the data set just loaded.
    void InitInvoiceScreen();
    // What the screen lets go of at shut-down: its buffers and the work file.
    void CloseInvoiceScreen();
    // The caption is the agency's name.
    void ShowAgencyCaption();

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
    // Help on the window's background: the edit topic while an invoice is edited.
    int HelpTopic() const override { return EditMode() ? 50 : 30; }

protected:
    void Form_Load() override { InitInvoiceScreen(); }
    void Form_Unload(bool& cancel) override;
    void Form_Escape() override {}  // the main window does not close on Esc
    void changeEvent(QEvent* e) override;

private:
    void BuildLayout();
    void WireHandlers();
    void WireEvents();
    std::vector<std::function<void()>*> HandlersToGuard();
    void Open(const std::string& target);
    DetailEntry ReadDetailEntry() const;
    std::array<PaymentRecord, WorkFileLines> LinesForTotal() const;
    void ReportFileError(const RunError& e);
    void ApplyClientRecord();
    void RefuseRange(ui::TextBox& box, bool keepFocus);
    // A number field with its pick list: letters list the records by name, a
    // number of three digits or more is looked up and shown in the list.
    template <class Record, class List, class Find, class Item>
    void LookupNumberField(ui::TextBox& box, ui::ComboBox& pick, Record& buffer, List list, Find find, Item item);
    void TakeInvoiceOnScreen();

    bool closed_ = false;
    int32_t editRecordNo_ = 0;
    std::unique_ptr<QtPrinting> qtPrinting_;
    Printer printer_;
};

} // namespace vezna
