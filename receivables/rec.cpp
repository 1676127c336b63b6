/*
 * Shows a client record for editing and collects it again for saving. Mode "A" enters new clients
 * under the next code, and mode "E" looks up existing ones; with another mode Save does nothing. A
 * typed key and a choice from the list both end in shown_, from which the fields and totals are
 * filled and which SaveEditedClient receives along with the form. A refused rate leaves a flag
 * behind that stops the Save click following it.
 */
#include "receivables/rec.h"

#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "store/lookup.h"
#include "store/loading.h"
#include "store/numbers.h"
#include "store/format.h"

namespace vezna {

namespace {

// The keys are the hint numbers used in the constructor, in SetUpBoxes, Hint and LabelFor alike.
const HintTable ClientHints = {
    {1, " Enter/edit client data"},
    {2, " Enter client code or up to five letters of client name"},
    {3, " Click to select client"},
    {4, " Total purchases, payments, outstanding balance"},
    {5, " Select type of client"},
    {6, " Agent number allows re-directing invoices for commission purposes"},
    {7, " Percentage of supplier commission for regular sales"},
    {8, " Percentage of supplier commission for insurance sales"},
    {9, " Client code"},
    {10, " Click for subsequent purging under [Setup],[Purge Records]"},
};

} // namespace

// The mode and the invoice's client are just stored here; Form_Load acts on them.
rec::rec(DataSet& ds, std::string modeCode, std::string invoiceClient)
    : ClientsWindow(ds, "rec"), mode_(std::move(modeCode)), invoiceClient_(std::move(invoiceClient))
{
    SetCaption("Client Record");
    SetHints(ClientHints);
    SetStatusPanel(pan1);

    // Each entry gives a box, its length, its key filter and its hint number. Text9 takes letters
    // as well as digits because a client can also be looked up by name.
    SetUpBoxes({
        {Text1, 32, FilterText, 1}, {Text2, 25, FilterText, 1},  {Text3, 25, FilterText, 1},
        {Text4, 25, FilterText, 1}, {Text5, 11, FilterText, 1},  {Text6, 12, FilterText, 1},
        {Text7, 12, FilterText, 1}, {Text8, 20, FilterText, 1},  {Text9, 5, FilterText, 2},
        {text12, 5, FilterWhole, 6}, {Text10, 6, FilterText, 7}, {text11, 6, FilterAmount, 8},
    });
    Text9.LostFocus = [this] { FindClientKey(); };
    Text10.LostFocus = [this] { RateLostFocus(Text10); };
    text11.LostFocus = [this] { RateLostFocus(text11); };
    Combo6.Click = [this] { SelectClient(); };
    Combo1.Click = [this] { Combo1_Click(); };
    Check1.SetCaption("P&urge Record");
    Command1.SetCaption("Sa&ve");
    SSPanel3.SetCaption("E&xit");
    Command1.Click = [this] { SaveClient(); };
    SSPanel3.Click = [this] { Exit(); };
    Picture1.SetTextSize(16, 3);
    const std::pair<ui::Events*, int> hinted[] = {{&Combo6, 3}, {&Picture1, 4}, {&Combo1, 5}, {&Label13, 9},
                                                  {&Check1, 10}};
    for (const auto& [control, hint] : hinted) Hint(*control, hint);

    auto* g = new QGridLayout;
    g->addWidget(&LabelFor("Client /Agent", Text9, 2), 0, 0);
    g->addWidget(&Text9, 0, 1);
    g->addWidget(&Combo6, 0, 2, 1, 2);
    g->addWidget(&LabelFor("&Name", Text1, 1), 1, 0);
    g->addWidget(&Text1, 1, 1, 1, 3);
    g->addWidget(&LabelFor("Street", Text2, 1), 2, 0);
    g->addWidget(&Text2, 2, 1, 1, 3);
    g->addWidget(&Text3, 3, 1, 1, 3);
    g->addWidget(&LabelFor("City", Text4, 1), 4, 0);
    g->addWidget(&Text4, 4, 1, 1, 3);
    g->addWidget(&LabelFor("Zipcode", Text5, 1), 5, 0);
    g->addWidget(&Text5, 5, 1);
    g->addWidget(&LabelFor("Phones", Text6, 1), 6, 0);
    g->addWidget(&Text6, 6, 1);
    g->addWidget(&Text7, 6, 2);
    g->addWidget(&LabelFor("Card #", Text8, 1), 7, 0);
    g->addWidget(&Text8, 7, 1, 1, 2);
    g->addWidget(&LabelFor("Class", Combo1, 5), 8, 0);
    g->addWidget(&Combo1, 8, 1);
    g->addWidget(&Check1, 8, 2);

    // The agent fields sit in a layout of SSPanel2, so hiding the panel hides them with their
    // labels.
    auto* agent = new QGridLayout(&SSPanel2);
    agent->addWidget(&LabelFor("&Sales Agent #", text12, 6), 0, 0);
    agent->addWidget(&text12, 0, 1);
    agent->addWidget(&LabelFor("Commission", Text10), 1, 0, 1, 2);
    agent->addWidget(&LabelFor("Regular  .##", Text10, 7), 2, 0);
    agent->addWidget(&Text10, 2, 1);
    agent->addWidget(&LabelFor("Insurance .##", text11, 8), 3, 0);
    agent->addWidget(&text11, 3, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(&Label13);
    side->addWidget(&Picture1);
    side->addWidget(&SSPanel2);
    side->addStretch();
    side->addWidget(&Command1);

    auto* top = new QHBoxLayout;
    top->addLayout(g, 1);
    top->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(&pan1, 1);
    bottom->addWidget(&SSPanel3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addLayout(bottom);
}

void rec::Form_Load()
{
    CenterForm();
    HintsOnAtLoad();
    // A new client gets its code from NextClientCode, so both ways of looking up an existing one
    // are closed.
    if (mode_ == "A") {
        Text9.SetEnabled(false);
        Combo6.SetEnabled(false);
    }
    ClearClientFields();
    {
        // Filling the class list must not run as a choice of class, so its signals are held for
        // this block.
        QSignalBlocker quiet(Combo1);
        Combo1.Clear();
        for (const char* c : ClientClassNames) Combo1.AddItem(c);
    }
    SSPanel2.SetVisible(false);
    try {
        if (mode_ == "A") {
            Combo1.SetListIndex(0);
            ShowCode(NextClientCode(ds));
            // Choosing the class can run Combo1_Click, which writes to text12, so the boxes are
            // cleared after it. Label13 is not among them and keeps the new code.
            ClearClientFields();
        } else if (mode_ == "E") {
            // The invoice's client arrives as text and may be blank or no number; the window then
            // opens with no client, and invoiceClientCode_ keeps its value, so there is no code
            // from this lookup to hand back.
            const std::string typed(TrimBlanks(invoiceClient_));
            ShownClient found;
            if (FitsInteger(typed) && ReadShownClient(ds, NumericValue(typed), found)) {
                invoiceClientCode_ = found.record.ClientNumber;
                // The fields are not filled here; that depends on the choice in Combo6 reaching
                // SelectClient.
                ChooseOnly(Combo6, FormatInteger(found.record.ClientNumber, 4) + " " + found.record.ClientName.str());
            }
        }
    } catch (const RunError&) {
        // The window opens with what it could show.
    }
}

void rec::Form_Unload(bool& cancel)
{
    (void)cancel;
    HintTimer.stop();
    if (clearModeCode) clearModeCode();
}

void rec::Exit()
{
    // Hands back the client found when the window opened, not the one shown last. Form_Unload does
    // not make this call.
    if (invoiceClientCode_ != 0 && restoreInvoiceClient) restoreInvoiceClient(invoiceClientCode_);
    Unload();
}

// form() passes this caption whole as the client's code, so its wording is also input to the save
// functions.
void rec::ShowCode(int16_t code) { Label13.SetCaption(" No.  " + std::to_string(code)); }

void rec::FindClientKey()
{
    const std::optional<std::string> typed = TypedCode(Text9, Combo6, ListClientsByKey);
    if (!typed) return;
    const std::string& text = *typed;
    ShownClient found;
    bool ok = false;
    try {
        // FitsInteger guards the conversion, and a failed read is treated like an unknown client.
        ok = FitsInteger(text) && ReadShownClient(ds, NumericValue(text), found);
    } catch (const RunError&) {
    }
    if (!ok) {
        ShowMessage(7);
        Text9.SetText("");
        return;
    }
    // Assigned after a successful lookup, so a wrong key leaves the previous client in shown_ and
    // in the other fields.
    shown_ = found;
    ShowOnly(Combo6, std::to_string(found.record.ClientNumber) + " " + found.record.ClientName.str());
    ShowCode(shown_.record.ClientNumber);
    ShowClientFields();
    ShowClientTotals();
}

void rec::SelectClient()
{
    const int i = Combo6.ListIndex();
    if (i < 0) return;
    ShownClient found;
    try {
        // The code stands at the front of the list line: "  12 " followed by a name gives 12. A
        // failed lookup changes nothing and shows no message.
        if (!ReadShownClient(ds, LeadingNumber(Combo6.List(i)), found)) return;
    } catch (const RunError&) {
        return;
    }
    shown_ = found;
    // Text9 has to be set before ShowClientFields, because Combo1_Click may run from there and
    // copy it into text12.
    Text9.SetText(std::to_string(shown_.record.ClientNumber));
    ShowCode(shown_.record.ClientNumber);
    ShowClientFields();
    ShowClientTotals();
}

void rec::Combo1_Click()
{
    // The panel opens for this exact class name, which must match the entry in ClientClassNames.
    // text12 then keeps the agent number it has.
    if (Combo1.Text() == "Sales Agent") {
        SSPanel2.SetVisible(true);
        return;
    }
    SSPanel2.SetVisible(false);
    // In the other classes the client's own code becomes the agent number: with "12" in Text9,
    // text12 gets "12".
    text12.SetText(Text9.Text());
}

void rec::RateLostFocus(ui::TextBox& box)
{
    // Holds the verdict on the rate box left last, so an accepted rate lifts an earlier refusal.
    // SaveClient reads it because leaving the box comes before the button's click.
    rateRefused_ = !RateAccepted(box.Text());
    if (!rateRefused_) return;
    Beep();
    box.SetText("");
    box.SetFocus();
}

void rec::ShowClientFields()
{
    const ClientRecord& r = shown_.record;
    Text1.SetText(FieldText(r.ClientName.view()));
    Text2.SetText(FieldText(r.ClientStreet.view()));
    Text3.SetText(FieldText(r.ClientStreet2.view()));
    Text4.SetText(FieldText(r.ClientCity.view()));
    Text5.SetText(FieldText(r.ClientZip.view()));
    Text6.SetText(FieldText(r.Phone1.view()));
    Text7.SetText(FieldText(r.Phone2.view()));
    Text8.SetText(FieldText(r.CardNumber.view()));
    // An agent number of 0 means none and is shown as blank.
    text12.SetText(r.AgentNumber == 0 ? std::string() : std::to_string(r.AgentNumber));
    Text10.SetText(PlainNumberOrBlank(r.RegularRate));
    text11.SetText(PlainNumberOrBlank(r.InsuranceRate));
    Check1.SetValue(r.PurgeMark == "X" ? 1 : 0);
    for (int i = 0; i < Combo1.ListCount(); ++i) {
        // The record holds the class as one letter, compared with the first letter of each name.
        // The first match ends the search, so two names with the same initial could not be told
        // apart.
        if (Combo1.List(i).substr(0, 1) == r.ClientClass.str()) {
            // Setting the index already in force may raise no click, so the handler is called
            // directly; otherwise the panel could stay as the previous client left it.
            if (Combo1.ListIndex() == i) Combo1_Click();
            else Combo1.SetListIndex(i);
            break;
        }
    }
}

void rec::ShowClientTotals()
{
    // Wiped first, or the totals would be printed below those of the client before.
    Picture1.Cls();
    for (const std::string& line : ClientTotalsLines(shown_.record)) Picture1.Print(line);
}

// Empties the text boxes alone: the class, the purge mark and the code in Label13 stay, and
// callers reset those they need to.
void rec::ClearClientFields()
{
    for (ui::TextBox* b : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9, &Text10, &text11,
                           &text12})
        b->SetText("");
}

ClientForm rec::form() const
{
    ClientForm f;
    f.code = Label13.Caption();
    f.name = Text1.Text();
    f.street = Text2.Text();
    f.street2 = Text3.Text();
    f.city = Text4.Text();
    f.zip = Text5.Text();
    f.phone1 = Text6.Text();
    f.phone2 = Text7.Text();
    f.card = Text8.Text();
    f.classText = Combo1.Text();
    f.agent = text12.Text();
    f.regularRate = Text10.Text();
    f.insuranceRate = text11.Text();
    f.purge = Check1.Value() == 1;
    return f;
}

void rec::SaveClient()
{
    // A click on Save that leaves a refused rate must not save the client
    // with the rate the refusal cleared.
    if (std::exchange(rateRefused_, false)) return;
    // Not const, since the save functions also answer through it: purge, focus and code are read
    // back below.
    ClientForm f = form();
    bool saved = false;
    try {
        if (mode_ == "A") saved = SaveNewClient(ds, f);
        else if (mode_ == "E") saved = SaveEditedClient(ds, shown_, f);
        else return;
    } catch (const RunError& e) {
        MsgBox(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
        return;
    }
    Check1.SetValue(f.purge ? 1 : 0);
    // Done before saved is tested, so that a refused save can still lead the user to the field
    // concerned.
    switch (f.focus) {
    case ClientForm::Focus::RegularRate: Text10.SetFocus(); break;
    case ClientForm::Focus::InsuranceRate: text11.SetFocus(); break;
    case ClientForm::Focus::AgentNumber: text12.SetFocus(); break;
    case ClientForm::Focus::None: break;
    }
    if (!saved) return;
    if (mode_ == "A") {
        ClearClientFields();
        Check1.SetValue(0);
        // Combo1_Click may copy Text9 into text12 here; Text9 has just been emptied, so text12
        // stays blank.
        Combo1.SetListIndex(0);
        // The code comes from the form as SaveNewClient left it, and the window is then ready for
        // the next new client.
        Label13.SetCaption(f.code);
        Text1.SetFocus();
    } else {
        ShowClientTotals();
    }
}

} // namespace vezna
