/*
 * Finds small leftover payable or invoice balances between two limits, totals them by currency,
 * and writes them off. ShowSmallBalances and ClearSmallBalances both go through FindSmallBalances,
 * so the same rules decide what is shown and what is cleared. A clearing runs inside one
 * Transaction: a journal number is taken, the items are set to zero, their supplier or client
 * totals are lowered, and the write-off is posted before the commit. The text helpers keep the two
 * limit fields in range, and the maximum has to be settled first because the minimum is held
 * against it.
 */
#include "payables/smallbalances.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "store/chart.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/posting.h"
#include "store/postingbuilder.h"
#include "store/transaction.h"
#include "store/wholefile.h"

namespace vezna {

namespace {

// Called for a value already found outside the limit, so the sign alone picks the end: -80 gives
// "-50", 75 gives "50".
std::string LimitText(double v) { return v < 0 ? "-50" : "50"; }

// A balance that Display counts and Clear clears, with the master it
// belongs to.
struct SmallBalance {
    // Counts in the payables or the invoice file, depending on the mode the list was built for; a
    // list must go to the clearing function of that same mode.
    int32_t recordNo = 0;
    double balance = 0; // in the currency it is held in
    bool fod = false;
    int32_t masterRecordNo = 0;
};

// Both ends belong to the range. With a minimum above the maximum nothing matches.
bool Within(double v, const SmallBalanceLimits& l) { return v >= l.minimum && v <= l.maximum; }

// Record numbers of the masters by code, each looked up once; 0 when the
// code is not on file. The look-ups read into a record of their own.
class Masters {
public:
    Masters(DataSet& ds, SmallBalanceMode mode) : ds_(ds), mode_(mode) {}
    // The mode decides whether a code is looked up as a supplier or as a client, so one Masters
    // object serves one mode.
    int32_t recordOf(int16_t code)
    {
        auto it = known_.find(code);
        if (it != known_.end()) return it->second;
        int32_t recordNo = 0;
        bool found = false;
        if (mode_ == SmallBalanceMode::Payables) {
            SupplierRecord s{};
            found = FindSupplier(ds_, code, s, &recordNo);
        } else {
            ClientRecord c{};
            found = FindClient(ds_, code, c, &recordNo);
        }
        // A miss is stored as 0 too, so a code that is not on file costs one search however many
        // items carry it.
        return known_[code] = found ? recordNo : 0;
    }

private:
    DataSet& ds_;
    SmallBalanceMode mode_;
    std::unordered_map<int16_t, int32_t> known_;
};

// Every balance of the mode within the limits. An item with a part payment
// waiting in the payables register is not small: the register still owes
// that part. A balance whose master is not on file is left alone, so the
// totals shown are what Clear would clear.
std::vector<SmallBalance> FindSmallBalances(DataSet& ds, SmallBalanceMode mode, const SmallBalanceLimits& limits)
{
    std::vector<SmallBalance> found;
    Masters masters(ds, mode);
    if (mode == SmallBalanceMode::Payables) {
        RecordFile& pyd = ds.file(PydFile);
        ds.PaymentCount = pyd.count();
        ForEachRecord<PaymentRecord>(pyd, ds.PaymentCount, [&](int32_t n, const PaymentRecord& p) {
            // Items with a Status other than "Y" are passed over. ClearPayables sets "N", so an
            // item once cleared is not found again.
            if (!(p.Status == "Y") || p.PartPayment != 0) return;
            const double b = p.OpenBalance;
            if (!Within(b, limits)) return;
            const int32_t master = masters.recordOf(p.SupplierNumber);
            if (master > 0) found.push_back({n, b, p.FodFlag == "Y", master});
        });
    } else {
        RecordFile& inv = ds.file(InvFile);
        ds.InvoiceCount = inv.count();
        ForEachRecord<InvoiceRecord>(inv, ds.InvoiceCount, [&](int32_t n, const InvoiceRecord& r) {
            const double b = r.Balance;
            // Zero lies inside a range such as -5 to 5, so without this test settled invoices
            // would be picked up and marked again.
            if (b == 0 || !Within(b, limits)) return;
            const int32_t master = masters.recordOf(r.ClientNumber);
            if (master > 0) found.push_back({n, b, r.FodInvoice == "Y", master});
        });
    }
    return found;
}

SmallBalanceTotals TotalsOf(const std::vector<SmallBalance>& balances)
{
    SmallBalanceTotals t;
    // The condition yields a reference to one of the two sums, so the currencies are never mixed.
    for (const SmallBalance& b : balances) (b.fod ? t.fod : t.usd) += b.balance;
    return t;
}

int TotalWidth(SmallBalanceMode mode) { return mode == SmallBalanceMode::Payables ? 7 : 8; }

// Each item is read again in full before it is changed, so its other fields go back as they were.
// The amounts are summed by supplier first, so a supplier with several items is read and written
// once.
void ClearPayables(DataSet& ds, const std::vector<SmallBalance>& balances)
{
    RecordFile& pyd = ds.file(PydFile);
    std::map<int32_t, double> bySupplier;
    for (const SmallBalance& b : balances) {
        PaymentRecord p{};
        pyd.get(b.recordNo, p);
        p.Status = "N";
        p.OpenBalance = 0;
        p.ClearedMark = "X";
        pyd.put(b.recordNo, p);
        bySupplier[b.masterRecordNo] += b.balance;
    }
    RecordFile& pyb = ds.file(PybFile);
    for (const auto& [recordNo, cleared] : bySupplier) {
        SupplierRecord s{};
        pyb.get(recordNo, s);
        // Items of 30 and -10 give 20 cleared, and both totals fall by 20. The amounts come off as
        // held, with no exchange rate applied, unlike in ClearReceivables.
        s.TotalPurchases = s.TotalPurchases - cleared;
        s.Balance = s.Balance - cleared;
        pyb.put(recordNo, s);
    }
}

// Works like ClearPayables, but client totals are corrected in USD, so FOD balances are converted
// on the way into the sum.
void ClearReceivables(DataSet& ds, const std::vector<SmallBalance>& balances)
{
    RecordFile& inv = ds.file(InvFile);
    const double rate = ds.Defaults.FodExchangeRate;
    std::map<int32_t, double> byClient;
    for (const SmallBalance& b : balances) {
        InvoiceRecord r{};
        inv.get(b.recordNo, r);
        r.PaidMark = "X";
        r.Balance = 0;
        inv.put(b.recordNo, r);
        // At a rate of 1.5 an FOD balance of 20 takes 30 off the client, while a USD balance of 20
        // takes 20. ClearSmallBalances has already made sure that the rate is above zero when an
        // FOD balance is present.
        byClient[b.masterRecordNo] += b.fod ? b.balance * rate : b.balance;
    }
    RecordFile& rcv = ds.file(RcvFile);
    for (const auto& [recordNo, cleared] : byClient) {
        ClientRecord c{};
        rcv.get(recordNo, c);
        c.TotalPurchases = c.TotalPurchases - cleared;
        c.Balance = c.Balance - cleared;
        rcv.put(recordNo, c);
    }
}

// Posts the two currencies against one counter account and keeps the entry in balance. The payable
// or receivable lines carry the journal number; the counter and variance lines carry 0.
void PostWriteOff(DataSet& ds, SmallBalanceMode mode, const SmallBalanceTotals& t, const std::string& date,
                  int16_t journal)
{
    const double r = ds.Defaults.FodExchangeRate;
    const double f = t.fod, u = t.usd;
    const double fodInUsd = f != 0 ? f * r : 0;
    // The FOD account is posted at face value but the counter account in USD, and the variance
    // closes the gap. With f = 10, r = 1.5 and u = 5, the payables debits are 10, 5 and a variance
    // of 5, against a credit of 20. The variance is negative when the rate is below 1.
    const double variance = f != 0 ? f * r - f : 0;
    const std::string description = "SMALL BALANCES", reference = "CLEARED";
    int16_t none = 0;
    if (mode == SmallBalanceMode::Payables) {
        const std::string flag = u != 0 ? "A" : "";
        if (f != 0) PostSignedLine(ds, AccountsPayableFod, f, Side::Debit, date, "", description, reference, journal);
        if (u != 0) PostSignedLine(ds, AccountsPayableUsd, u, Side::Debit, date, "A", description, reference, journal);
        PostSignedLine(ds, MiscellaneousCos, fodInUsd + u, Side::Credit, date, flag, description, reference, none);
        PostSignedLine(ds, ExchangeVariance, variance, Side::Debit, date, flag, description, reference, none);
    } else {
        // The sides are the reverse of the payables branch: the receivable is credited and the
        // counter account debited.
        if (f != 0) PostSignedLine(ds, AccountsReceivableFod, f, Side::Credit, date, "A", description, reference, journal);
        PostSignedLine(ds, AccountsReceivableUsd, u, Side::Credit, date, "A", description, reference, journal);
        PostSignedLine(ds, MiscellaneousRevenues, fodInUsd + u, Side::Debit, date, "A", description, reference, none);
        PostSignedLine(ds, ExchangeVariance, variance, Side::Credit, date, "A", description, reference, none);
    }
}

} // namespace

// On an unknown code `mode` keeps its old value, so the result must be tested before it is used.
bool SmallBalanceModeOf(const std::string& modeCode, SmallBalanceMode& mode)
{
    if (modeCode == "C") mode = SmallBalanceMode::Payables;
    else if (modeCode == "R") mode = SmallBalanceMode::Receivables;
    else return false;
    return true;
}

// Text within the limit comes back exactly as typed, so the field is not reformatted.
std::string ClampedMaximumText(const std::string& typed)
{
    const double v = NumericValueReal(typed);
    if (v > SmallBalanceLimit || v < -SmallBalanceLimit) return LimitText(v);
    return typed;
}

std::string ClampedMinimumText(const std::string& typed, const std::string& maximumText)
{
    std::string text = typed;
    // Lowering to the maximum comes before raising to -50. With a maximum of "20", "60" becomes
    // "20" and "-90" becomes "-50"; a maximum already within -50 to 50 is therefore never
    // exceeded.
    if (NumericValueReal(text) > NumericValueReal(maximumText)) text = maximumText;
    if (NumericValueReal(text) < -SmallBalanceLimit) text = "-50";
    return text;
}

SmallBalanceLimits ReadSmallBalanceLimits(const std::string& maximumText, const std::string& minimumText)
{
    // The values are matched by position, maximum first as in the struct; swapped, they would
    // still compile.
    return {NumericValueReal(maximumText), NumericValueReal(minimumText)};
}

SmallBalanceTotals ShowSmallBalances(DataSet& ds, SmallBalanceMode mode, const SmallBalanceLimits& limits)
{
    try {
        return TotalsOf(FindSmallBalances(ds, mode, limits));
    } catch (const RunError&) {
        // A file that cannot be read shows nothing to clear.
        return {};
    }
}

std::string FodTotalText(SmallBalanceMode mode, const SmallBalanceTotals& t)
{
    return " Clear:  FOD " + FormatAmount(t.fod, TotalWidth(mode));
}

std::string UsdTotalText(SmallBalanceMode mode, const SmallBalanceTotals& t)
{
    return "         USD " + FormatAmount(t.usd, TotalWidth(mode));
}

bool ClearSmallBalances(DataSet& ds, SmallBalanceMode mode, const SmallBalanceLimits& limits, std::string date)
{
    if (ds.messages->show("Ok To Process?", Buttons::YesNo, Icon::Question, "") != Answer::Yes) return false;
    // A date text with no numeric value is replaced here, before anything is posted with it.
    if (NumericValue(date) == 0) date = TodayDMY(*ds.clock);
    // Kept so that changes made to the defaults in memory during the run can be undone if it
    // fails.
    const DefaultsRecord before = ds.Defaults;
    try {
        const int file = mode == SmallBalanceMode::Payables ? PydFile : InvFile;
        if (ds.file(file).count() == 0) return false;
        const std::vector<SmallBalance> balances = FindSmallBalances(ds, mode, limits);
        bool anyFod = false;
        for (const SmallBalance& b : balances) anyFod = anyFod || b.fod;
        // Tested before the transaction opens, so this return leaves nothing to undo. Balances
        // held purely in USD need no rate.
        if (anyFod && !(ds.Defaults.FodExchangeRate > 0)) {
            ds.messages->show("Enter Exchange Rate Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
            return false;
        }
        // Taken from the very list that is cleared below, so the posting agrees with the records
        // changed.
        const SmallBalanceTotals totals = TotalsOf(balances);

        Transaction tx(ds);
        const int16_t journal = TakeJournalNumber(ds);
        if (mode == SmallBalanceMode::Payables) ClearPayables(ds, balances);
        else ClearReceivables(ds, balances);
        PostWriteOff(ds, mode, totals, date, journal);
        // Has to stay last: a RunError from any step above skips it and destroys `tx` uncommitted
        // before the handler runs.
        tx.commit();
    } catch (const RunError& e) {
        ds.Defaults = before;
        ds.messages->show(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
        return false;
    }
    return true;
}

} // namespace vezna
