/*
 * Lets the user pick and edit comments for one invoice and then prints it. The standard comments
 * travel from the settings into the boxes on load and back on printing or closing, while the added
 * comments and the consultant's name live only in the window. Printing checks the invoice screen's
 * state through a hook, saves the standard comments, refreshes the invoice and client from file,
 * prints and unloads.
 */
#include "invoicing/cmt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "store/loading.h"
#include "store/lookup.h"

namespace vezna {

namespace {

// Also the length of the copies SaveStandardComments keeps, so it has to match the width of the
// settings' comment fields.
constexpr int CommentWidth = 60;
constexpr int ConsultantWidth = 40;

// The numbers are the ones the constructor passes to Hint for each box.
const HintTable CommentHints = {
    {1, " Standard comments. Click check box to print"},
    {2, " Enter comments for current invoice. Items not retained"},
    {3, " Enter consultant's name to print on invoice"},
};

} // namespace

// The invoice and client are copied, so the caller's records may go away; the printer is held by
// reference and must outlive the window.
cmt::cmt(DataSet& ds, Printer& printer, const InvoiceRecord& invoice, const ClientRecord& client)
    : Window(ds, "cmt"), printer_(printer), invoice_(invoice), client_(client)
{
    SetCaption("Invoice Comments");
    SetHints(CommentHints);
    SetStatusPanel(pan1);

    auto upper = [this](ui::TextBox& box, int width) {
        box.setMaxLength(width);
        box.KeyPress = [this](int& key) { FilterKey(key, FilterText); };
    };
    for (ui::TextBox* b : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7}) upper(*b, CommentWidth);
    upper(Text8, ConsultantWidth);
    for (ui::TextBox* b : {&Text1, &Text2, &Text3, &Text4}) Hint(*b, 1);
    for (ui::CheckBox* c : {&Check1, &Check2, &Check3, &Check4}) Hint(*c, 1);
    Hint(Text5, 2);
    Hint(Text6, 2);
    Hint(Text8, 3);

    Label1[0].SetCaption("&Added Comments");
    // The buddy gives the label's access key a target: Alt+A moves to the first added comment.
    Label1[0].setBuddy(&Text5);
    Label1[1].SetCaption("&Consultant Name");
    Label1[1].setBuddy(&Text8);
    Command1.SetCaption("&Print");
    SSPanel3.SetCaption("E&xit");
    Command1.Click = [this] { PrintInvoiceClick(); };
    SSPanel3.Click = [this] { Unload(); };

    auto* standard = new QGridLayout;
    const std::array<std::pair<ui::CheckBox*, ui::TextBox*>, 4> rows = {
        {{&Check1, &Text1}, {&Check2, &Text2}, {&Check3, &Text3}, {&Check4, &Text4}}};
    for (int r = 0; r < 4; ++r) {
        standard->addWidget(rows[r].first, r, 0);
        standard->addWidget(rows[r].second, r, 1);
    }
    standard->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&Command1);
    buttons->addWidget(&SSPanel3);

    // Adding the member widgets makes the window their Qt parent. They are destroyed before the
    // window's base and leave it then, so Qt does not delete them a second time.
    auto* l = new QVBoxLayout(this);
    l->addLayout(standard);
    l->addWidget(&Label1[0]);
    l->addWidget(&Text5);
    l->addWidget(&Text6);
    l->addWidget(&Text7);
    l->addWidget(&Label1[1]);
    l->addWidget(&Text8);
    l->addLayout(buttons);
    l->addWidget(&pan1);
    // Half the width of 60 capital Ws plus 120 pixels: at 10 pixels a W, 300 + 120 = 420.
    const int wide = QFontMetrics(Text1.font()).horizontalAdvance(QString(CommentWidth, QLatin1Char('W')));
    resize(wide / 2 + 120, sizeHint().height());
}

void cmt::Form_Load()
{
    CenterForm();
    Text1.SetText(RightTrimmedField(ds.Defaults.StandardComment[0].view()));
    Text2.SetText(RightTrimmedField(ds.Defaults.StandardComment[1].view()));
    Text3.SetText(RightTrimmedField(ds.Defaults.StandardComment[2].view()));
    Text4.SetText(RightTrimmedField(ds.Defaults.StandardComment[3].view()));
    HintsOnAtLoad();
}

bool cmt::SaveStandardComments()
{
    // Real copies, not views, since a view would show the new text once the fields are
    // overwritten.
    std::array<Text<CommentWidth>, 4> before;
    for (size_t i = 0; i < 4; ++i) before[i] = ds.Defaults.StandardComment[i].view();
    const std::array<const ui::TextBox*, 4> boxes = {&Text1, &Text2, &Text3, &Text4};
    for (size_t i = 0; i < 4; ++i) ds.Defaults.StandardComment[i] = boxes[i]->Text();
    try {
        WriteDefaults(ds);
        return true;
    } catch (const RunError& e) {
        // Puts memory back in step with the record whose write failed, before the user is told.
        for (size_t i = 0; i < 4; ++i) ds.Defaults.StandardComment[i] = before[i].view();
        MsgBox(ErrorNumberText(e.number()) + "\r" + "Comments Not Saved!", Buttons::OK, Icon::Exclamation,
               "Attention!");
        return false;
    }
}

InvoiceComments cmt::Comments() const
{
    InvoiceComments c;
    // Only a value of 1 counts as ticked.
    c.Ticked = {Check1.Value() == 1, Check2.Value() == 1, Check3.Value() == 1, Check4.Value() == 1};
    c.Added = {Text5.Text(), Text6.Text(), Text7.Text()};
    c.Consultant = Text8.Text();
    return c;
}

void cmt::PrintAndClose()
{
    // The result is not looked at: a failed save has been reported already and does not hold up
    // the invoice.
    SaveStandardComments();
    // Saved while the window was open, the invoice prints as it now stands.
    InvoiceRecord stored;
    // When the invoice is not on file, the copy taken at opening is printed; the client falls back
    // the same way.
    if (FindInvoice(ds, invoice_.InvoiceNumber, stored)) invoice_ = stored;
    ClientRecord client;
    if (invoice_.ClientNumber > 0 && FindClient(ds, invoice_.ClientNumber, client)) client_ = client;
    PrintInvoice(ds, printer_, invoice_, client_, Comments());
    Unload();
}

void cmt::PrintInvoiceClick()
{
    // Without the hook all three flags are false, so printing goes ahead with no question.
    const InvoiceScreenFlags flags = ScreenState ? ScreenState() : InvoiceScreenFlags{};
    if (!flags.Saved && (flags.New || flags.Edit)) {
        if (MsgBox("Save Changes Before Printing?", Buttons::YesNo, Icon::Question, "Attention!") == Answer::Yes) {
            // Yes saves nothing here: it only moves the focus to the save button and leaves this
            // window open. No goes on to print.
            if (FocusSaveButton) FocusSaveButton();
            return;
        }
    }
    PrintAndClose();
}

void cmt::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
    SaveStandardComments();
    // The hook is optional, and calling an empty std::function would throw.
    if (ClearPrintTag) ClearPrintTag();
}

} // namespace vezna
