#pragma once
// The "Supplier Records" window: suppliers added (mode "A") and edited
// (mode "E"). It keeps its own copy of the supplier shown and that record's
// number; a save re-reads the record there.
//
//   auto& w = ui::Forms::Load<sup>(ds, PayablesOpening{"E", ivc.Text13.Text(), clear});
//   w.Show();
#include "payables/payableswindow.h"
#include "payables/suppliers.h"

namespace vezna {

class sup : public PayablesWindow {
public:
    sup(DataSet& ds, PayablesOpening opening);

    ui::TextBox Text17;                  // search: code or letters
    ui::ComboBox Combo4;                 // pick list
    ui::TextBox Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8;
    ui::ComboBox Combo1;                 // class
    ui::ComboBox Combo2;                 // currency
    ui::ComboBox Combo5;                 // sales tax
    ui::TextBox Text9;                   // commission rate
    ui::CheckBox Check1;                 // purge mark
    ui::Label Label13;                   // " No.  " and the code
    ui::PictureBox Picture1;             // totals
    ui::CommandButton Command1;          // "&Save"
    ui::CommandButton SSPanel3;          // "E&xit"
    ui::Panel pan1;

    void Text17_LostFocus();
    void Combo4_Click();
    void Text9_LostFocus();
    void SaveSupplier();
    void Exit();

    int32_t ShownRecordNo() const { return recordNo_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_Escape() override { Exit(); }
    int HelpTopic() const override { return 90; }

private:
    SupplierFields Fields() const;
    void ShowSupplierFields(const SupplierRecord& r);
    void ClearFields();
    void ProposeCode();

    int32_t recordNo_ = 0;
    SupplierRecord shown_{};
    int16_t proposed_ = 0;
};

} // namespace vezna
