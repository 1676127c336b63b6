/*
 * Runs the refund window: loading fills it from the saved invoice, the combo decides whether the
 * check number is typed or taken from the counter, and Ok packs the fields into a request for
 * vezna::IssueRefund. A refund that is not recorded leaves the window open for another try.
 * recorded_ tells Form_Unload how the window was left, since closing it without a recorded refund
 * sets ds.RefundAmount to 0.
 */
#include "invoicing/rfd.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "store/dates.h"
#include "store/format.h"

namespace vezna {

namespace {

constexpr int PayeeWidth = 32;
constexpr int CheckNumberWidth = 5;

} // namespace

rfd::rfd(DataSet& ds, Printer& printer, const InvoiceRecord& invoice, double amount)
    : Window(ds, "rfd"), printer_(printer), invoice_(invoice), amount_(amount)
{
    SetCaption("Refund Check");
    Text1.setMaxLength(PayeeWidth);
    Text1.KeyPress = [this](int& key) { FilterKey(key, FilterText); };
    Text3.setMaxLength(CheckNumberWidth);
    Text3.KeyPress = [this](int& key) { FilterKey(key, FilterWhole); };
    Text3.LostFocus = [this] { Text3_LostFocus(); };
    Label2.SetCaption("Amount");
    Label1.SetCaption("&Check #");
    Label1.setBuddy(&Text3);
    Label4.SetCaption("For Check Printing and/or Reference Only");
    Command1.SetCaption("&Ok");
    SSPanel3.SetCaption("E&xit");
    Command1.Click = [this] { IssueRefund(); };
    SSPanel3.Click = [this] { Exit(); };
    Combo1.Click = [this] { Combo1_Click(); };

    // The layouts belong to the widgets they are set on, while the controls are members, destroyed
    // before the window's own child clean-up; nothing here is deleted by hand.
    auto* g = new QGridLayout(&SSFrame1);
    g->addWidget(&Text1, 0, 0, 1, 4);
    g->addWidget(&Label2, 1, 0);
    g->addWidget(&Label5, 1, 1);
    g->addWidget(&Label3, 1, 2);
    g->addWidget(&Combo1, 2, 0, 1, 2);
    g->addWidget(&Label1, 2, 2);
    g->addWidget(&Text3, 2, 3);
    g->addWidget(&Label4, 3, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&Command1);
    buttons->addWidget(&SSPanel3);

    auto* l = new QVBoxLayout(this);
    l->addWidget(&SSFrame1);
    l->addLayout(buttons);
}

void rfd::LoadRefund()
{
    CenterForm();
    recorded_ = false;
    {
        // Filling the list would otherwise signal a choice and run Combo1_Click before fod_ is
        // known, showing the wrong currency's counter.
        QSignalBlocker quiet(Combo1);
        Combo1.Clear();
        Combo1.AddItem("No Check");
        Combo1.AddItem("Check");
    }
    fod_ = invoice_.FodInvoice == "Y";
    Text1.SetText(invoice_.PassengerName.trimmed());
    Label5.SetCaption(FormatAmount(amount_, 8));
    Label3.SetCaption(fod_ ? "FOD" : "USD");
    Combo1.SetListIndex(1);
    // Called outright, so the number field is set up whether or not SetListIndex raises a click.
    Combo1_Click();
}

void rfd::ShowCounter() { Text3.SetText(std::to_string(RefundCounter(ds, fod_))); }

void rfd::Combo1_Click()
{
    // With a printed check the number is the counter's; only a refund
    // recorded without a check takes a typed number.
    const bool typed = !CheckChosen();
    Label1.SetVisible(typed);
    Text3.SetVisible(typed);
    // Going back to "Check" replaces a typed number with the counter's.
    if (!typed) ShowCounter();
}

void rfd::Text3_LostFocus() { Text3.SetText(ShortenedCheckNumber(Text3.Text())); }

void rfd::IssueRefund()
{
    // The number is shortened here too, for an Ok that comes without the
    // field losing the focus first.
    const std::string number = ShortenedCheckNumber(Text3.Text());
    RefundRequest r;
    // The clamp comes before the narrowing, so a large typed number stops at RefundCheckLimit
    // instead of wrapping to a negative one.
    r.CheckNumber = static_cast<int16_t>(std::clamp<int32_t>(NumericValue(number), 0, RefundCheckLimit));
    r.Payee = std::string(TrimBlanks(Text1.Text()));
    r.Amount = amount_;
    r.Fod = fod_;
    r.PrintCheck = CheckChosen();

    // The qualifier is needed: the plain name would find this class's own IssueRefund.
    const RefundResult result = vezna::IssueRefund(ds, printer_, invoice_, r);
    if (result.Outcome != RefundOutcome::Recorded) {
        // Pressed again, Ok prints from the number the counter holds now.
        if (r.PrintCheck) Text3.SetText(std::to_string(result.Counter));
        return;
    }
    // Must be set before Unload, because Form_Unload reads it.
    recorded_ = true;
    Text1.SetText("");
    Label5.SetCaption("");
    Text3.SetText("");
    Unload();
}

void rfd::Exit()
{
    ds.RefundAmount = 0;
    Unload();
}

void rfd::Form_Unload(bool& cancel)
{
    (void)cancel;
    // Left without recording, nothing is owed through this window any more.
    if (!recorded_) ds.RefundAmount = 0;
}

} // namespace vezna
