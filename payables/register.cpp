/*
 * Lists a supplier's open items, collects a selection of them and settles it with one payment.
 * List comes first, since it fixes the supplier and fills the rows that Select copies from. Full
 * payments stay in memory until Accept, but PartPay writes to the item's record at once, so Remove
 * and Abandon have to undo it in the file. The running total follows the selection through these
 * calls and becomes the amount of the check, the payment record and the ledger lines.
 */
#include "payables/register.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "payables/check.h"
#include "payables/suppliers.h"
#include "platform/printerrors.h"
#include "store/chart.h"
#include "store/checks.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/numbers.h"
#include "store/posting.h"
#include "store/postingbuilder.h"
#include "store/reportframe.h"
#include "store/transaction.h"

namespace vezna {

namespace {

// A total must exceed this for a check to be printed and for the payment record to get status "T".
constexpr double CheckThreshold = 0.01;
constexpr int32_t ChunkRecords = 4096;

void ShowError(DataSet& ds, int number)
{
    ds.messages->show(PrintErrorTitle(number, ErrorTitle::Number), Buttons::OK, Icon::Exclamation, "");
}

std::string StubLine(const PaymentRecord& p)
{
    // With a part payment the open balance is already reduced, so the part is what this check
    // pays. An item of 100.00 with 30.00 paid in part holds 70.00 open, and the stub shows 30.00.
    const float part = p.PartPayment;
    const std::string amount = part != 0 ? FormatSingleAmount(part, 9) : FormatAmount(p.OpenBalance, 9);
    return std::string(6, ' ') + p.EntryDate.str() + " RES# " + p.Reference.str() + "  " + amount +
           NumberAsPrinted(p.InvoiceNumber) + " " + p.Description.str();
}

} // namespace

std::string RegisterLine(const PaymentRecord& p, int32_t recordNo, bool departureDate)
{
    const std::string date = departureDate ? DateFromKey(static_cast<int32_t>(double(p.DepartKey))) : p.EntryDate.str();
    return " " + date + " " + FormatAmount(p.OpenBalance, 11) + " " + FormatLong(p.InvoiceNumber, 5) + "  " +
           p.Description.str() + "   " + NumberAsPrinted(recordNo);
}

// Clears memory only. Part payments already written stay in the file, which is why List calls
// Abandon before this.
void PayablesRegister::Forget()
{
    listed_.clear();
    selected_.clear();
    total_ = 0;
    noRecords_ = false;
}

// Undoes PartPay in the file: 70.00 open and 30.00 part become 100.00 open again. The record is
// read afresh, and one without a part payment is left alone. The callers supply the transaction.
void PayablesRegister::ReturnPartPayment(DataSet& ds, const RegisterRow& row)
{
    PaymentRecord p;
    RecordFile& pyd = ds.file(PydFile);
    pyd.get(row.RecordNo, p);
    const float part = p.PartPayment;
    if (part == 0) return;
    p.Status = "Y";
    p.OpenBalance = p.OpenBalance + part;
    p.PartPayment = 0;
    pyd.put(row.RecordNo, p);
}

void PayablesRegister::Abandon(DataSet& ds)
{
    try {
        // One transaction spans the rows, so either all the part payments go back or none. The
        // selection is emptied even after an error; List can still fold back what remains in the
        // file.
        Transaction tx(ds);
        for (const RegisterRow& row : selected_)
            if (row.PartPaid) ReturnPartPayment(ds, row);
        tx.commit();
    } catch (const RunError& e) {
        ShowError(ds, e.number());
    }
    selected_.clear();
    total_ = 0;
}

void PayablesRegister::List(DataSet& ds, int32_t supplierRecordNo, bool departureDates)
{
    Abandon(ds);
    Forget();
    supplierRecordNo_ = supplierRecordNo;
    departureDates_ = departureDates;
    RecordFile& pyd = ds.file(PydFile);
    try {
        SupplierRecord s;
        ds.file(PybFile).get(supplierRecordNo, s);
        const int16_t code = s.SupplierNumber;
        const int32_t count = pyd.count();
        ds.PaymentCount = count;
        if (count == 0) return;
        Transaction tx(ds);
        std::vector<PaymentRecord> chunk;
        // Reads in chunks, the last one cut to what is left: with 5000 records the first covers 1
        // to 4096 and the second the remaining 904.
        for (int32_t first = 1; first <= count; first += ChunkRecords) {
            const int32_t n = std::min(ChunkRecords, count - first + 1);
            chunk.resize(static_cast<size_t>(n));
            pyd.readRange(first, n, chunk.data());
            for (int32_t i = 0; i < n; ++i) {
                PaymentRecord& p = chunk[static_cast<size_t>(i)];
                if (p.SupplierNumber != code || p.Status.c[0] != 'Y') continue;
                const int32_t recordNo = first + i;
                // A part payment still found here was never accepted, so it is added back to the
                // balance. The row then lists the full amount owed, and only such records are
                // rewritten.
                if (float(p.PartPayment) != 0) {
                    p.OpenBalance = p.OpenBalance + double(float(p.PartPayment));
                    p.PartPayment = 0;
                    pyd.put(recordNo, p);
                }
                listed_.push_back({recordNo, p.OpenBalance, RegisterLine(p, recordNo, departureDates), false});
            }
        }
        tx.commit();
    } catch (const RunError& e) {
        ShowError(ds, e.number());
    }
    noRecords_ = listed_.empty();
}

SelectResult PayablesRegister::Select(int listedRow)
{
    if (listedRow < 0 || listedRow >= static_cast<int>(listed_.size())) return SelectResult::NotAnItem;
    // The limit is tested before duplicates, so with a full selection even a repeated item reports
    // Full. The 14th item is added and returns AddedAtLimit; the next is turned away.
    if (Count() >= MaximumSelected) return SelectResult::Full;
    const RegisterRow& row = listed_[static_cast<size_t>(listedRow)];
    for (const RegisterRow& s : selected_)
        if (s.RecordNo == row.RecordNo) return SelectResult::Repeated;
    selected_.push_back(row);
    total_ += row.Amount;
    return Count() == MaximumSelected ? SelectResult::AddedAtLimit : SelectResult::Added;
}

bool PayablesRegister::PartPay(DataSet& ds, int selectedRow, double part)
{
    if (selectedRow < 0 || selectedRow >= Count()) return false;
    RegisterRow& row = selected_[static_cast<size_t>(selectedRow)];
    RecordFile& pyd = ds.file(PydFile);
    PaymentRecord p;
    try {
        pyd.get(row.RecordNo, p);
        // An item takes one part payment at a time. To change it, the row has to be removed, which
        // returns the first part.
        if (float(p.PartPayment) != 0 || row.PartPaid) return false;
        // The field holds single precision, so the amount is rounded first and the rounded figure
        // is what is subtracted. ReturnPartPayment adds back that same figure.
        const float stored = static_cast<float>(part);
        p.PartPayment = stored;
        p.OpenBalance = p.OpenBalance - double(stored);
        Transaction tx(ds);
        pyd.put(row.RecordNo, p);
        tx.commit();
    } catch (const RunError& e) {
        ShowError(ds, e.number());
        // True although the write failed: the error has been shown, and false would tell the
        // caller that the item already has a part payment.
        return true;
    }
    const double paid = double(float(p.PartPayment));
    // Swaps the row's former amount for the part. With a total of 150.00 and 30.00 paid on a
    // 100.00 item, the total drops by 70.00 to 80.00. The row's text shows the remaining 70.00
    // instead.
    total_ += paid - row.Amount;
    row.Amount = paid;
    row.PartPaid = true;
    row.Text = " " + p.EntryDate.str() + " " + FormatAmount(p.OpenBalance, 11) + " " + FormatLong(p.InvoiceNumber, 5) +
               " " + p.Description.str() + NumberAsPrinted(row.RecordNo);
    return true;
}

bool PayablesRegister::Remove(DataSet& ds, int selectedRow)
{
    if (selectedRow < 0 || selectedRow >= Count()) return false;
    // A copy, because the row is still needed for the total while the file is being changed. The
    // lists change only after the commit, so a failed write leaves the selection as it was.
    const RegisterRow row = selected_[static_cast<size_t>(selectedRow)];
    try {
        Transaction tx(ds);
        if (row.PartPaid) ReturnPartPayment(ds, row);
        tx.commit();
    } catch (const RunError& e) {
        ShowError(ds, e.number());
        return true;
    }
    total_ -= row.Amount;
    selected_.erase(selected_.begin() + selectedRow);
    // Sums of doubles can leave a trace, as 0.1 + 0.2 - 0.1 - 0.2 does not come to exactly 0. An
    // empty selection therefore resets the total.
    if (selected_.empty()) total_ = 0;
    return true;
}

AcceptOutcome PayablesRegister::Accept(DataSet& ds, Printer& prn, const RegisterAccept& r)
{
    if (!ds.DataPath.empty() &&
        ds.messages->show("Accessing Archive Directory. Continue?", Buttons::OKCancel, Icon::Stop, "Attention") !=
            Answer::OK)
        return AcceptOutcome::Ended;
    if (selected_.empty()) {
        ds.messages->beep();
        return AcceptOutcome::Ended;
    }
    if (ds.messages->show("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!") != Answer::OK)
        return AcceptOutcome::Ended;

    RecordFile& pyd = ds.file(PydFile);
    RecordFile& pyb = ds.file(PybFile);
    SupplierRecord s;
    // The items are read again before printing, so the stub shows what the file holds now, and a
    // read error ends here before a check is printed.
    std::vector<PaymentRecord> items;
    try {
        if (pyd.count() == 0) return AcceptOutcome::Ended;
        pyb.get(supplierRecordNo_, s);
        for (const RegisterRow& row : selected_) {
            PaymentRecord p;
            pyd.get(row.RecordNo, p);
            items.push_back(p);
        }
    } catch (const RunError& e) {
        ShowError(ds, e.number());
        return AcceptOutcome::Failed;
    }
    const bool fod = s.FodSupplier == "Y";
    // An empty field takes the counter, as the field shows it when preset.
    const std::string field = TrimBlanks(r.CheckNumber).empty() ? std::to_string(CheckCounter(ds, fod)) : r.CheckNumber;
    const std::string typed(TrimBlanks(ShortenedCheckNumber(field, RegisterCheckLimit)));
    // Text that is not a number, or a number of 0 or less, falls back to the counter of the
    // supplier's currency.
    const int16_t n = !FitsInteger(typed) || NumericValue(typed) <= 0 ? CheckCounter(ds, fod)
                                                                      : static_cast<int16_t>(NumericValue(typed));
    const std::string date = NumericValue(r.Date) == 0 ? TodayDMY(*ds.clock) : std::string(TrimBlanks(r.Date));
    const double total = total_;

    // The check goes out before anything is written.
    std::optional<int16_t> printed;
    if (r.PrintCheck && total > CheckThreshold) {
        SupplierCheck check;
        check.Number = n;
        check.Amount = total;
        check.Date = date;
        check.Payee = s;
        check.Stub = {StubPayeeLine(s, date), ""};
        for (const PaymentRecord& p : items) check.Stub.push_back(StubLine(p));
        printed = RunCheckPrinting(ds, prn, check, {"Reprint?", "Attention!"});
        if (!printed) return AcceptOutcome::NotPrinted;
    }
    // The number that came back from printing takes precedence over the one asked for; the
    // payment, the ledger lines and the counter all use it.
    const int16_t used = printed ? *printed : n;

    // The check counters change in memory as well as in the file, so the copy is put back by hand
    // if the transaction fails.
    const DefaultsRecord settingsBefore = ds.Defaults;
    try {
        Transaction tx(ds);
        int16_t journal = TakeJournalNumber(ds);

        // The payment is itself a record in the payables file, appended after the last one, with
        // the amount paid in OpenBalance.
        PaymentRecord pay;
        ClearPaymentRecord(pay);
        pay.EntryDate = date;
        pay.OpenBalance = total;
        pay.PayeeName = s.SupplierName.view();
        pay.SupplierNumber = s.SupplierNumber;
        pay.FodFlag = s.FodSupplier.view();
        pay.CheckNumber = used;
        pay.Status = total > CheckThreshold ? "T" : " ";
        pay.OtherPaymentMark = ExpenseClass(s.SupplierClass.c[0]) ? 100 : 0;
        ds.PaymentCount = pyd.count() + 1;
        pyd.put(ds.PaymentCount, pay);

        // Strictly above the band: a total of exactly half a cent pays nothing.
        if (std::fabs(total) > ZeroAmountBand) {
            s.TotalPayments = s.TotalPayments + total;
            s.Balance = s.Balance - total;
            if (IsZeroAmount(s.Balance)) s.Balance = 0;
            pyb.put(supplierRecordNo_, s);
            // Both lines carry the same amount and journal number, crediting the bank and debiting
            // the payables account of the supplier's currency.
            PostingBuilder lines(ds, date, "Q", s.SupplierName.str(), std::to_string(used), used, journal);
            lines.post(PayingBank(s), total, Side::Credit);
            lines.post(fod ? AccountsPayableFod : AccountsPayableUsd, total, Side::Debit);
        }

        SetCheckCounter(ds, fod, AdvanceCounter(used, RegisterCheckLimit, CheckNumberRestart));
        RestartCountersAbove(ds, RegisterCheckLimit);
        WriteDefaults(ds);

        const bool future = DateKey(date) > ds.Defaults.YearEndKey;
        for (size_t i = 0; i < selected_.size(); ++i) {
            PaymentRecord p;
            pyd.get(selected_[i].RecordNo, p);
            // A part-paid item with something left stays open at its remainder, such as 70.00 of
            // 100.00. Items paid in full, or whose part covered the whole balance, are closed at
            // 0.
            if (float(p.PartPayment) != 0 && std::fabs(double(p.OpenBalance)) > ZeroAmountBand) {
                p.Status = "Y";
                p.ClearedMark = " ";
                p.PaidFlag = "N";
            } else {
                p.Status = future ? "W" : "N";
                p.OpenBalance = 0;
                p.ClearedMark = "X";
                p.PaidFlag = "Y";
            }
            // Makes the part payment final: with this left in place, a later List would add the
            // part back to an item that is still open.
            p.PartPayment = 0;
            pyd.put(selected_[i].RecordNo, p);
        }
        tx.commit();
    } catch (const RunError& e) {
        ds.Defaults = settingsBefore;
        ShowError(ds, e.number());
        return AcceptOutcome::Failed;
    }
    selected_.clear();
    total_ = 0;
    // Lists the supplier again from the file; closed items drop out because their status is no
    // longer "Y".
    List(ds, supplierRecordNo_, departureDates_);
    return AcceptOutcome::Posted;
}

} // namespace vezna
