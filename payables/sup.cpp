/*
 * Drives the supplier window, which adds new suppliers in mode "A" and edits existing ones in mode
 * "E". Both the search box and the pick list lead to Combo4_Click, which remembers the record and
 * its number and fills the fields. ShowSupplierFields and Fields are each other's counterpart, one
 * spreading a record over the boxes and the other gathering the boxes for saving. In mode "A"
 * ProposeCode must have set the code that SaveSupplier stores under; in mode "E" a save needs a
 * supplier picked beforehand.
 */
#include "payables/sup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "store/dataset.h"
#include "store/lookup.h"
#include "store/numbers.h"

namespace vezna {

namespace {

// The numbers are the ones given to Hint and in the last column of SetUpBoxes, so renumbering a
// row means changing those too.
const HintTable SupplierHints = {
    {1, " Enter supplier code or up to five letters of name"},
    {2, " Click to select supplier"},
    {3, " Enter supplier address"},
    {4, " Identify supplier for future purging assuming balance owing is zero"},
    {5, " Select supplier type"},
    {6, " Currency for supplier payment. Enter supplier twice if paid in 2 currencies"},
    {7, " Set for sales tax calculation if applicable"},
    {8, " Enter commission as a decimal percentage"},
    {9, " Sales Tax number (Reference only)"},
    {10, " Displays total purchases, payments, balance owing"},
};

std::string CodeLabel(int16_t code) { return " No.  " + std::to_string(code); }

} // namespace

// Builds the form and connects its events; the lists are filled and records read later, in
// Form_Load.
sup::sup(DataSet& ds, PayablesOpening opening) : PayablesWindow(ds, "sup", std::move(opening))
{
    SetCaption("Supplier Records");
    SetHints(SupplierHints);
    SetStatusPanel(pan1);

    SetUpBoxes({
        {Text17, 5, FilterText, 1}, {Text1, 32, FilterText, 3}, {Text2, 25, FilterText, 3}, {Text3, 25, FilterText, 3},
        {Text4, 25, FilterText, 3}, {Text5, 11, FilterText, 3}, {Text6, 12, FilterText, 3}, {Text7, 12, FilterText, 3},
        {Text8, 10, FilterText, 9}, {Text9, 4, FilterAmount, 8},
    });
    Hint(Combo4, 2);
    Hint(Check1, 4);
    Hint(Combo1, 5);
    Hint(Combo2, 6);
    Hint(Combo5, 7);
    Hint(Picture1, 10);
    Text17.LostFocus = [this] { Text17_LostFocus(); };
    Text9.LostFocus = [this] { Text9_LostFocus(); };
    // A pick by hand runs the same method that the search and the opening supplier use, so loading
    // a supplier has one path.
    Combo4.Click = [this] { Combo4_Click(); };
    Check1.SetCaption("Pur&ge");
    Picture1.SetTextSize(15, 3);
    Command1.SetCaption("&Save");
    SSPanel3.SetCaption("E&xit");
    Command1.Click = [this] { SaveSupplier(); };
    SSPanel3.Click = [this] { Exit(); };

    auto* g = new QGridLayout;
    g->addWidget(&Text17, 0, 1);
    g->addWidget(&Combo4, 0, 2, 1, 3);
    g->addWidget(&LabelFor("&Name", Text1), 1, 0);
    g->addWidget(&Text1, 1, 1, 1, 4);
    g->addWidget(&LabelFor("Street", Text2), 2, 0);
    g->addWidget(&Text2, 2, 1, 1, 2);
    g->addWidget(&Text3, 3, 1, 1, 2);
    g->addWidget(&LabelFor("City", Text4), 4, 0);
    g->addWidget(&Text4, 4, 1, 1, 2);
    g->addWidget(&LabelFor("Zipcode", Text5), 5, 0);
    g->addWidget(&Text5, 5, 1);
    g->addWidget(&LabelFor("P&hones", Text6), 6, 0);
    g->addWidget(&Text6, 6, 1);
    g->addWidget(&Text7, 6, 2);
    g->addWidget(&LabelFor("Msc:", Text8), 7, 0);
    g->addWidget(&Text8, 7, 1);
    g->addWidget(&LabelFor("&Class", Combo1), 2, 3);
    g->addWidget(&Combo1, 2, 4);
    g->addWidget(&LabelFor("Currency", Combo2), 3, 3);
    g->addWidget(&Combo2, 3, 4);
    g->addWidget(&LabelFor("Sales Tax", Combo5), 4, 3);
    g->addWidget(&Combo5, 4, 4);
    g->addWidget(&LabelFor("Comm .##", Text9), 5, 3);
    g->addWidget(&Text9, 5, 4);
    g->addWidget(&Check1, 6, 3);
    g->addWidget(&Label13, 7, 3, 1, 2);
    g->addWidget(&Picture1, 8, 1, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&pan1, 1);
    buttons->addWidget(&Command1);
    buttons->addWidget(&SSPanel3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(buttons);
}

// Fills the lists first, because showing a supplier selects entries in them by index.
void sup::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    {
        // Keeps the three combo boxes from emitting signals while they are filled; the blockers
        // end with this block.
        QSignalBlocker quiet1(Combo1), quiet2(Combo2), quiet5(Combo5);
        // ShowSupplierFields selects a class by the index from ClassLineOf, so the lines must stay
        // in the order of SupplierClasses.
        for (const SupplierClassLine& c : SupplierClasses()) Combo1.AddItem(c.Line);
        // The order matters: Fields reads index 1 as FOD and anything else as USD.
        Combo2.AddItem(" USD ");
        Combo2.AddItem(" FOD ");
        Combo2.SetListIndex(0);
        // Index 0 means taxed, both when shown and when read back, so YES must come first.
        Combo5.AddItem(" YES");
        Combo5.AddItem(" NO ");
        Combo5.SetListIndex(0);
    }
    try {
        ds.SupplierCount = ds.file(PybFile).count();
    } catch (const RunError&) {
        // An unreadable file counts as empty, so edit mode ends with the message below instead of
        // an error.
        ds.SupplierCount = 0;
    }
    if (ModeCode() == "E") {
        if (ds.SupplierCount == 0) {
            MsgBox("No Records on File!", Buttons::OK, Icon::Exclamation, ProgramTitle);
            ClearModeCode();
            Unload();
            // Without this return the code below would go on to look up a supplier for a window
            // already unloaded.
            return;
        }
        SupplierRecord r;
        // A supplier code carried over from the opening window is loaded at once. If it is not a
        // positive code or is not found, the window stays blank for a search.
        if (TypedSupplierCode(SupplierFieldAtOpening()) > 0 && FindTypedSupplier(ds, SupplierFieldAtOpening(), r)) {
            Text17.SetText(TrimBlanks(SupplierFieldAtOpening()));
            ShowOnly(Combo4, SupplierPickLine(r));
            Combo4_Click();
        }
    } else if (ModeCode() == "A") {
        ClearFields();
        // A new supplier has nothing to search for, and a pick here would replace the fields being
        // typed.
        Text17.SetEnabled(false);
        Combo4.SetEnabled(false);
        ProposeCode();
    }
}

void sup::Form_Unload(bool& cancel)
{
    (void)cancel;
    ClearModeCode();
}

void sup::Exit() { Unload(); }

void sup::ProposeCode()
{
    // Remembered as well as shown, so that SaveSupplier stores the supplier under the number on
    // the label.
    proposed_ = NextSupplierCode(ds);
    Label13.SetCaption(CodeLabel(proposed_));
}

void sup::Text17_LostFocus()
{
    // The callback loads the supplier when the search settles on one; the lines below run only
    // when the look-up reports failure.
    if (LookUpSupplierBox(Text17, Combo4, [this] { Combo4_Click(); })) return;
    MsgBox("Supplier Not Found", Buttons::OK, Icon::Exclamation, "Attention");
    Text17.SetText("");
    Text17.SetFocus();
}

void sup::Combo4_Click()
{
    SupplierRecord r;
    int32_t recordNo = 0;
    // Without a valid pick the supplier already shown stays, together with its record number.
    if (!PickedSupplier(Combo4, Text17, r, recordNo)) return;
    // This number is where SaveSupplier writes, so it must change together with the fields on
    // screen.
    recordNo_ = recordNo;
    shown_ = r;
    ClearFields();
    Label13.SetCaption(CodeLabel(r.SupplierNumber));
    ShowSupplierFields(r);
}

void sup::ShowSupplierFields(const SupplierRecord& r)
{
    const SupplierFields f = ShownSupplierFields(r);
    // The two arrays are paired by position, so a box added to one needs its text at the same
    // place in the other, and the count of 8 raised.
    ui::TextBox* boxes[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8};
    const std::string* texts[] = {&f.Name, &f.Street, &f.Street2, &f.City, &f.Zip, &f.Phone1, &f.Phone2, &f.Misc};
    for (size_t i = 0; i < 8; ++i) boxes[i]->SetText(*texts[i]);
    Text9.SetText(f.Rate);
    Combo5.SetListIndex(f.SalesTax ? 0 : 1);
    Check1.SetValue(f.Purge ? 1 : 0);
    Combo2.SetListIndex(f.Fod ? 1 : 0);
    Combo1.SetListIndex(ClassLineOf(r));
    Picture1.Cls();
    for (const std::string& line : SupplierTotalsLines(r)) Picture1.Print(line);
}

// Resets the entry fields to those of a new supplier: no class, USD, taxed. The search controls,
// the code label and recordNo_ are left alone, so clearing does not forget which record is being
// edited.
void sup::ClearFields()
{
    for (ui::TextBox* b : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9}) b->SetText("");
    Check1.SetValue(0);
    Combo1.SetListIndex(-1);
    Combo2.SetListIndex(0);
    Combo5.SetListIndex(0);
    Picture1.Cls();
}

void sup::Text9_LostFocus()
{
    // The entry is wiped and the focus brought back, so a rate out of range cannot stay in the
    // box.
    if (RateInRange(NumericValueReal(Text9.Text()))) return;
    Beep();
    Text9.SetText("");
    Text9.SetFocus();
}

SupplierFields sup::Fields() const
{
    SupplierFields f;
    f.Name = Text1.Text();
    f.Street = Text2.Text();
    f.Street2 = Text3.Text();
    f.City = Text4.Text();
    f.Zip = Text5.Text();
    f.Phone1 = Text6.Text();
    f.Phone2 = Text7.Text();
    f.Misc = Text8.Text();
    // With no class selected the index is -1, which must not reach List; an empty line is passed
    // on instead.
    f.ClassLine = Combo1.ListIndex() >= 0 ? Combo1.List(Combo1.ListIndex()) : "";
    f.Fod = Combo2.ListIndex() == 1;
    f.SalesTax = Combo5.ListIndex() == 0;
    f.Rate = Text9.Text();
    f.Purge = Check1.Value() == 1;
    return f;
}

void sup::SaveSupplier()
{
    // A rate typed and saved without leaving the field is held to the same range.
    if (!RateInRange(NumericValueReal(Text9.Text()))) {
        Text9_LostFocus();
        return;
    }
    if (ModeCode() == "A") {
        // Asks again when no code is held, for instance when the last proposal gave 0.
        if (proposed_ == 0) proposed_ = NextSupplierCode(ds);
        // A result of 0 means nothing was added; the typed fields stay for another try.
        if (AddSupplier(ds, proposed_, Fields()) == 0) return;
        // The next code is proposed and the fields emptied at once, so several suppliers can be
        // entered in a row.
        ProposeCode();
        ClearFields();
        ClearSupplierRecord(ds.Supplier);
        Text1.SetFocus();
    } else if (ModeCode() == "E") {
        // Nothing has been picked yet, so there is no record to write to.
        if (recordNo_ < 1) return;
        if (!SaveEditedSupplier(ds, recordNo_, Fields())) return;
        // Read back from the file so that the window shows what was stored, not what was typed.
        ds.file(PybFile).get(recordNo_, shown_);
        ShowSupplierFields(shown_);
    }
}

} // namespace vezna
