#pragma once
// The "Invoice Comments" window: the agency's four standard comments (each
// ticked to appear on this invoice), three lines of comments for this invoice
// only and the consultant's name; "&Print" stores the standard comments and
// prints the invoice it was opened for.
//
// Whoever opens it hands it the invoice on the screen and its client; what it
// needs of the main window later comes in through the hooks below:
//   auto& w = ui::Forms::Load<cmt>(ds, printer, invoice, client);
//   w.ScreenState = [&] { return InvoiceScreenFlags{new, edit, saved}; };
//   w.FocusSaveButton = [&] { Command3.SetFocus(); };
//   w.ClearPrintTag = [&] { Command7.Tag.clear(); };
//   w.Show();
#include <array>
#include <functional>

#include "invoicing/invoiceprint.h"
#include "platform/printer.h"
#include "store/window.h"

namespace vezna {

// The three flags of the invoice screen.
struct InvoiceScreenFlags {
    bool New = false;   // a new invoice is being entered
    bool Edit = false;  // an invoice is being edited
    bool Saved = false; // the invoice on the screen has been saved
};

class cmt : public Window {
public:
    cmt(DataSet& ds, Printer& printer, const InvoiceRecord& invoice, const ClientRecord& client);

    ui::TextBox Text1, Text2, Text3, Text4;  // standard comments 1 to 4
    ui::CheckBox Check1, Check2, Check3, Check4;
    std::array<ui::Label, 2> Label1;         // "&Added Comments", "&Consultant Name"
    ui::TextBox Text5, Text6, Text7;         // this invoice's comments
    ui::TextBox Text8;                       // the consultant
    ui::CommandButton Command1;              // "&Print"
    ui::CommandButton SSPanel3;              // "E&xit"
    ui::Panel pan1;

    std::function<InvoiceScreenFlags()> ScreenState;
    std::function<void()> FocusSaveButton;
    std::function<void()> ClearPrintTag;

    void PrintInvoiceClick();
    // Text1 to Text4 into the settings' standard comments, and the settings
    // record written. False (after saying so) when the write failed; the
    // comments in memory are then as they were.
    bool SaveStandardComments();
    // The ticks and boxes as the invoice prints them.
    InvoiceComments Comments() const;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    int HelpTopic() const override { return 40; }

private:
    void PrintAndClose();

    Printer& printer_;
    InvoiceRecord invoice_;
    ClientRecord client_;
};

} // namespace vezna
