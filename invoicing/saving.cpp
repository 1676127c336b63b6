/*
 * Saves the invoice on the screen. SaveInvoice asks its questions and makes its checks first, and
 * opens a transaction once none of them stops the save. Inside it the shown detail goes to the
 * work file, PostSavedInvoice fills and writes the invoice record and hands it to PostInvoice, and
 * a RunError from any of these steps gives up the whole change. After the commit FinishSave leaves
 * the entry modes, closes the work file and reopens the data files. The steps share the ds.Client
 * and ds.Invoice buffers, so the client must be found before the record is filled.
 */
#include "invoicing/saving.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "invoicing/invoicelines.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/transaction.h"

namespace vezna {

namespace {

using Lines = std::array<PaymentRecord, WorkFileLines>;

bool HoldsText(const std::string& s) { return !TrimBlanks(s).empty(); }

std::string LeadingBlanksRemoved(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

// The four work lines as the save will find them, the shown detail in place.
Lines PendingLines(DataSet& ds, const InvoiceWork& work, const PaymentRecord& pending)
{
    Lines lines;
    for (int n = 1; n <= WorkFileLines; ++n) {
        PaymentRecord& l = lines[static_cast<size_t>(n - 1)];
        ClearPaymentRecord(l);
        // Without an open work file all four lines stay cleared, the shown detail included.
        if (!work.isOpen()) continue;
        // The shown detail may differ from its stored line until StoreInvoiceDetail runs, so the
        // checks take it from the screen.
        if (n == work.CurrentDetail) l = pending;
        else {
            try {
                l = ReadWorkLine(ds, n);
            } catch (const RunError&) {
                ClearPaymentRecord(l);
            }
        }
    }
    return lines;
}

// 1 for an FOD supplier, 0 for a USD one, -1 for none on file. Read into a
// record of its own: the supplier buffer belongs to the shown detail.
int SupplierCurrency(DataSet& ds, int16_t number)
{
    SupplierRecord s;
    if (number < 1 || !FindSupplier(ds, number, s)) return -1;
    return s.FodSupplier == "Y" ? 1 : 0;
}

// Lines without values and suppliers not on file count for neither currency: a USD line beside an
// unknown supplier is not mixed, a USD line beside an FOD one is.
bool MixedCurrency(DataSet& ds, const Lines& lines)
{
    bool fod = false, usd = false;
    for (const PaymentRecord& l : lines) {
        if (!LineHasValues(l)) continue;
        const int c = SupplierCurrency(ds, l.SupplierNumber);
        fod = fod || c == 1;
        usd = usd || c == 0;
    }
    return fod && usd;
}

bool LineWithoutSupplier(const Lines& lines)
{
    return std::any_of(lines.begin(), lines.end(),
                       [](const PaymentRecord& l) { return LineHasValues(l) && l.SupplierNumber < 1; });
}

// Tells whether the save needs an exchange rate. The invoice's own currency is tried first, as it
// needs no supplier lookups.
bool HasFodPart(DataSet& ds, bool fodInvoice, const Lines& lines, const InvoiceRecord* before)
{
    if (fodInvoice) return true;
    for (const PaymentRecord& l : lines)
        if (LineHasValues(l) && SupplierCurrency(ds, l.SupplierNumber) == 1) return true;
    if (!before) return false;
    // An edit that turns an FOD invoice into a USD one still needs the rate, because the posting
    // works by difference against the stored amounts.
    if (before->FodInvoice == "Y") return true;
    for (int n = 1; n <= InvoiceLineCount; ++n) {
        // A stored line without passengers is still reversed in its
        // supplier's currency when the edit moves it away.
        if (SupplierCurrency(ds, GetInvoiceLine(*before, n).Supplier) == 1) return true;
    }
    return false;
}

// A NaN or an infinity in a line or the cash, from a damaged work file or
// invoice, would reach every total the posting touches.
bool AmountsFinite(const Lines& lines, const InvoiceRecord* before, double cash)
{
    auto finite = [](std::initializer_list<double> values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    for (const PaymentRecord& l : lines)
        if (!finite({l.UnitBaseCost, l.UnitTax, l.UnitCommission, l.UnitCardAmount, l.UnitBaseFare, l.UnitStdFare,
                     l.UnitTax2}))
            return false;
    if (!std::isfinite(cash)) return false;
    if (!before) return true;
    // The stored lines are checked too, since an edit's posting takes the difference from them.
    for (int n = 1; n <= InvoiceLineCount; ++n) {
        const InvoiceLine l = GetInvoiceLine(*before, n);
        if (!finite({l.BaseCost, l.Commission, l.BaseFare, l.StdFare, l.Tax, l.Tax2, l.CardAmount})) return false;
    }
    return finite({before->CashPaid, before->InvoiceTotal, before->AmountPaid, before->Balance});
}

void Report(DataSet& ds, int errorNumber, const std::string& what)
{
    ds.messages->show(ErrorNumberText(errorNumber) + "\r" + what, Buttons::OK, Icon::Exclamation, "Attention!");
}

// Clamped before the cast, so 40000 becomes 32767 and does not wrap to -25536.
int16_t SmallNumber(const std::string& text)
{
    return static_cast<int16_t>(std::clamp<int32_t>(NumericValue(text), INT16_MIN, INT16_MAX));
}

// With defaults, a blank box takes the client's value; with null, the boxes are stored as typed,
// blanks included. The fallback arguments are evaluated even when defaults is null, which is why
// each one tests c.
void TakePassengerBoxes(InvoiceRecord& inv, const PassengerBoxes& b, const ClientRecord* defaults)
{
    auto pick = [&](const std::string& typed, const std::string& fallback) {
        const std::string t(TrimBlanks(typed));
        return t.empty() && defaults ? fallback : typed;
    };
    const ClientRecord* c = defaults;
    inv.PassengerName = pick(b.Name, c ? c->ClientName.str() : "");
    inv.PassengerStreet = pick(b.Street, c ? c->ClientStreet.str() : "");
    inv.PassengerStreet2 = pick(b.Street2, c ? c->ClientStreet2.str() : "");
    inv.PassengerCity = pick(b.City, c ? c->ClientCity.str() : "");
    inv.PassengerZip = pick(b.Zip, c ? c->ClientZip.str() : "");
    inv.ClientPhone = pick(b.Phone, c ? c->Phone1.str() : "");
}

void SettlePassengerName(InvoiceRecord& inv)
{
    const std::string name = inv.PassengerName.trimmed();
    inv.PassengerName = name.empty() ? "NO NAME ENTERED" : name;
}

// The invoice record from the screen; the lines and totals are the posting's.
void FillInvoiceRecord(DataSet& ds, InvoiceRecord& inv, const InvoiceWork& work, const InvoiceScreen& s,
                       const std::string& postingDate, SaveResult& result)
{
    const ClientRecord& client = ds.Client;
    // For these two classes the passenger can differ from the client and is taken from the
    // passenger boxes; for other classes the client's name is used.
    const bool agencyClient = client.ClientClass == "C" || client.ClientClass == "S";
    inv.SaveMode = s.NewMode ? "N" : "E";
    inv.CardNumber[0] = work.PendingCard1;
    inv.CardNumber[1] = work.PendingCard2;
    inv.ClientNumber = client.ClientNumber;
    inv.InvoiceDate = s.InvoiceDate;
    inv.DueDate = s.DueDate;
    inv.DepartDate = s.DepartDate;
    inv.ReturnDate = s.ReturnDate;
    inv.AgentNumber = SmallNumber(s.AgentText);
    inv.ClientPhone = LeadingBlanksRemoved(s.Phone);
    // When an invoice of an agency client is edited, the name stays as stored, because inv began
    // as a copy of the stored record.
    if (!agencyClient) inv.PassengerName = client.ClientName.view();
    SettlePassengerName(inv);
    inv.FodInvoice = s.FodCurrency ? "Y" : "N";
    inv.reserved214 = "";
    inv.reserved117 = 0;
    inv.ClientClassAtSave = client.ClientClass.view();

    // The order matters, as each blank date falls back on the one settled just above: with only
    // the invoice date typed, the due and departure dates both become that date. The return date
    // has no fallback.
    if (inv.InvoiceDate.trimmed().empty()) inv.InvoiceDate = postingDate;
    if (inv.DueDate.trimmed().empty()) inv.DueDate = inv.InvoiceDate.view();
    if (inv.DepartDate.trimmed().empty()) inv.DepartDate = inv.DueDate.view();
    inv.OriginDate = postingDate;

    inv.CashPaid = static_cast<float>(NumericValueReal(s.CashText));

    if (s.NewMode && agencyClient) {
        // Class "C" fills blank boxes from the client; class "S" gets no defaults, so a blank name
        // ends as "NO NAME ENTERED".
        TakePassengerBoxes(inv, s.Passenger, client.ClientClass == "C" ? &client : nullptr);
        result.UnloadPassengerWindow = true;
    } else if (s.NewMode) {
        inv.PassengerName = client.ClientName.view();
        inv.PassengerStreet = client.ClientStreet.view();
        inv.PassengerStreet2 = client.ClientStreet2.view();
        inv.PassengerCity = client.ClientCity.view();
        inv.PassengerZip = client.ClientZip.view();
    }
    // Under this tag the boxes replace whatever was chosen above, for new and edited invoices
    // alike, and blank boxes clear their fields.
    if (TrimBlanks(s.PassengerTag) == "NAM") {
        TakePassengerBoxes(inv, s.Passenger, nullptr);
        result.UnloadPassengerWindow = true;
    }
    inv.AgentCommRate = s.AgentRateText;
    // Settled a second time because the branches above may have put in a blank name since the
    // first.
    SettlePassengerName(inv);
    for (size_t i = 0; i < 4; ++i) inv.ExtraPassenger[i] = s.ExtraPassengers[i];
    inv.TravelFrom = s.TravelFrom;
    inv.TravelTo = s.TravelTo;
}

// Every file is opened afresh, as after any save.
void ReopenDataFiles(DataSet& ds)
{
    // The save is already committed here, so a failed reopening is reported but does not change
    // the outcome.
    try {
        OpenDataFiles(ds);
        ds.InvoiceCount = ds.file(InvFile).count();
        ds.DetailCount = ds.file(AcdFile).count();
        ds.ReceiptCount = ds.file(RcdFile).count();
        ds.PaymentCount = ds.file(PydFile).count();
    } catch (const RunError& e) {
        Report(ds, e.number(), "Data Files Not Opened!");
    }
}

void FinishSave(DataSet& ds, InvoiceWork& work, InvoiceScreen& s, SaveResult& result)
{
    s.NewMode = false;
    s.EditMode = false;
    s.PendingInvoiceNumber = 0;
    CloseWorkFile(ds, work);
    // RefundAmount was set during the save and is above 0 after an edit that lowered the cash
    // paid.
    result.ShowRefund = ds.RefundAmount > 0;
    // Cleared so that the next invoice does not take over these card numbers.
    work.PendingCard1.clear();
    work.PendingCard2.clear();
    ReopenDataFiles(ds);
    result.Outcome = SaveOutcome::Saved;
}

// The invoice record from the screen, written, and posted. Throws RunError
// at the first failure, which gives up the whole save.
void PostSavedInvoice(DataSet& ds, const InvoiceWork& work, const InvoiceScreen& s, const std::string& cashText,
                      const InvoiceRecord& before, SaveResult& result)
{
    InvoiceRecord& inv = ds.Invoice;
    int32_t recordNo = s.EditRecordNo;
    if (s.NewMode) {
        // Record numbers start at 1, so count + 1 appends.
        recordNo = ds.file(InvFile).count() + 1;
        ClearInvoiceRecord(inv);
        inv.InvoiceNumber = s.PendingInvoiceNumber;
    } else {
        // Starting from the stored record keeps the fields that the screen does not supply.
        inv = before;
    }
    std::string postingDate(TrimBlanks(s.AccountingDate));
    // A date that is blank or reads as zero gives way to today's.
    if (NumericValue(postingDate) == 0) postingDate = TodayDMY(*ds.clock);
    // SaveInvoice has already cleared the cash box, so the typed amount travels in cashText and is
    // put back into a copy for filling.
    InvoiceScreen filled = s;
    filled.CashText = cashText;
    FillInvoiceRecord(ds, inv, work, filled, postingDate, result);

    ds.file(InvFile).put(recordNo, inv);
    if (s.NewMode) {
        ds.InvoiceCount = recordNo;
        // Holds the number just used, not the one after it; ProposeInvoiceNumber searches for a
        // free number from there.
        ds.Defaults.NextInvoiceNumber = inv.InvoiceNumber;
        WriteDefaults(ds);
    }
    const float previousCash = s.EditMode ? before.CashPaid : 0.0f;
    // Cash lowered from 500 to 350 leaves 150 to refund; equal or higher cash leaves the 0 set by
    // SaveInvoice.
    if (s.EditMode && inv.CashPaid < previousCash) ds.RefundAmount = double(previousCash) - double(inv.CashPaid);

    const int error =
        PostInvoice(ds, inv, recordNo, s.EditMode ? &before : nullptr, InvoicePayment{s.PaymentMethod, s.CheckText});
    // Turning the returned number into an exception makes SaveInvoice's transaction drop the
    // invoice record and settings written above as well.
    if (error != 0) throw RunError(error, "the invoice's posting failed");
}

} // namespace

int32_t ProposeInvoiceNumber(DataSet& ds)
{
    const int32_t next = ds.Defaults.NextInvoiceNumber; // a packed field: copied, never bound
    // A stored number below FirstInvoiceNumber, such as 0 in new settings, starts the search at
    // 1000.
    return FirstFreeInvoiceNumber(ds, std::max(next, FirstInvoiceNumber));
}

SaveResult SaveInvoice(DataSet& ds, InvoiceWork& work, InvoiceScreen& s)
{
    SaveResult result;
    Messages& msg = *ds.messages;
    // With neither mode on, the shown detail is stored but no invoice is written or posted.
    const bool posting = s.NewMode || s.EditMode;

    if (!ds.DataPath.empty() &&
        msg.show("Accessing Archive Directory. Continue?", Buttons::OKCancel, Icon::Stop, "Attention") != Answer::OK)
        return result;

    const DetailEntry& d = s.Detail;
    if (!HoldsText(d.BaseCost) && !HoldsText(d.Commission) && !HoldsText(d.BaseFare) && !HoldsText(s.CashText)) {
        msg.show("No Values Entered", Buttons::OK, Icon::Exclamation, "");
        return result;
    }
    const DetailContext context{s.NewMode, s.AccountingDate, s.PaymentMethod, s.Passenger.Name};
    // Asked from the lines as they stand at each save, so a refusal is asked
    // again next time and a line changed back asks nothing.
    if (s.NewMode && ds.Defaults.UseSupplierCurrency == 1 &&
        MixedCurrency(ds, PendingLines(ds, work, BuildPendingLine(ds, work, d, context))) &&
        msg.show("Mixed Currency. Continue?", Buttons::YesNo, Icon::Question, "Attention") != Answer::Yes)
        return result;

    const int16_t clientNumber = SmallNumber(s.ClientText);
    // This also loads ds.Client, from which FillInvoiceRecord later takes the client's number,
    // class and address.
    if (clientNumber == 0 || !FindClient(ds, clientNumber, ds.Client)) {
        msg.show("Enter Client", Buttons::OK, Icon::Exclamation, s.ApplicationTitle);
        return result;
    }

    InvoiceRecord before;
    if (s.EditMode) {
        try {
            // Read from the file into a record of its own: the posting needs the invoice as
            // stored, and ds.Invoice is overwritten by the save.
            ds.file(InvFile).get(s.EditRecordNo, before);
        } catch (const RunError& e) {
            Report(ds, e.number(), "Invoice Not Saved!");
            result.Outcome = SaveOutcome::NotSaved;
            return result;
        }
    }
    if (posting) {
        // Built here for every posting, since the currency question above builds its lines just
        // for new invoices and under its setting.
        const Lines lines = PendingLines(ds, work, BuildPendingLine(ds, work, d, context));
        if (LineWithoutSupplier(lines)) {
            msg.beep();
            msg.show("No Suppier Entered!", Buttons::OK, Icon::Exclamation, "Attention!");
            return result;
        }
        const float rate = ds.Defaults.FodExchangeRate;
        // Written as a negated comparison with an isfinite test so that NaN and infinity are
        // refused along with zero and negatives. The currency lookup runs when the rate is
        // unusable, so an all-USD invoice can be saved without one.
        if (!(rate > 0 && std::isfinite(rate)) &&
            HasFodPart(ds, s.FodCurrency, lines, s.EditMode ? &before : nullptr)) {
            msg.show("Enter Exchange Rate Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
            return result;
        }
        // A rate of 0 passes; NaN and infinity do not.
        if (!std::isfinite(ds.Defaults.SalesTaxRate)) {
            msg.show("Enter Sales Tax Rate Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
            return result;
        }
        // Narrowed to float just as the record stores it: 1e39 is finite as a double but becomes
        // an infinity as a float.
        if (!AmountsFinite(lines, s.EditMode ? &before : nullptr, static_cast<float>(NumericValueReal(s.CashText)))) {
            msg.show("Invalid Amount! Invoice Not Saved", Buttons::OK, Icon::Exclamation, "Attention!");
            return result;
        }
    }

    if (work.isOpen() &&
        msg.show("Save Current Invoice?", Buttons::OKCancel, Icon::Question, "Attention!") != Answer::OK)
        return result;
    // Stops a second save of the same screen, which would post the invoice twice.
    if (s.Saved) {
        msg.beep();
        result.Outcome = SaveOutcome::AlreadySaved;
        return result;
    }

    // From here on the save writes, as one change: the detail shown, the
    // settings' counters, the invoice and all its postings reach the files
    // together or not at all.
    const std::string cashText = s.CashText;
    // The ticket number and the cash text live in memory, outside the transaction, so they are
    // kept here for the catch block to put back.
    const double nextTicket = work.NextTicketNumber;
    try {
        Transaction tx(ds);
        // Must come before the posting, which reads its lines from the work file.
        const std::string used = StoreInvoiceDetail(ds, work, d, context);
        if (!HoldsText(s.AccountingDate)) s.AccountingDate = used;
        // Reset so that an amount left by an earlier save cannot open the refund window.
        ds.RefundAmount = 0;
        s.CashText.clear();
        if (posting) PostSavedInvoice(ds, work, s, cashText, before, result);
        tx.commit();
    } catch (const RunError& e) {
        s.CashText = cashText;
        work.NextTicketNumber = nextTicket;
        // FillInvoiceRecord may have set this before the failure; the passenger window must stay,
        // as its boxes are needed for the next try.
        result.UnloadPassengerWindow = false;
        Report(ds, e.number(), "Invoice Not Saved!");
        result.Outcome = SaveOutcome::NotSaved;
        return result;
    }
    // Set after the commit, so a failed save can be tried again.
    s.Saved = true;
    FinishSave(ds, work, s, result);
    return result;
}

} // namespace vezna
