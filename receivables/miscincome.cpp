/*
 * Lists the outstanding items of pyd.dta and adds, deletes and posts them. A record's Status
 * carries its stage: "M" while owed, "N" once posted, "X" when deleted. The listing gives each "M"
 * record a row with its record number, and Delete and Post take that number back. Add and Post
 * both pass through ConfirmedAgent and then StoreMiscIncomeFields, so the agent check and the
 * computed shares are the same at both moments.
 */
#include "receivables/miscincome.h"

#include <algorithm>

#include "receivables/postingdate.h"
#include "store/chart.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/lookup.h"
#include "store/numbers.h"
#include "store/posting.h"
#include "store/postingbuilder.h"
#include "store/reportframe.h"
#include "store/transaction.h"

namespace vezna {

namespace {

// The message boxes of this window that carry the program's own name.
constexpr const char* ProgramTitle = "Vezna";

// An invoice number as the list and the statement show it: its first five
// digits.
int32_t FirstFiveDigits(int32_t n)
{
    // Zero and negative numbers come back unchanged; 1234567 becomes 12345.
    if (n <= 0) return n;
    return LeadingNumber(std::to_string(n).substr(0, 5));
}

struct Keyed {
    int32_t recordNo;
    std::string key;
};

// Shell sort with gaps halving from n/2, each gap passed over until a pass
// exchanges nothing: items with the same key keep the order it gives them.
void ShellSort(std::vector<Keyed>& v)
{
    const size_t n = v.size();
    // The gap is unsigned, and the loop ends when 1 / 2 gives 0. Five items are passed with gaps 2
    // and 1; with one item or none nothing runs.
    for (size_t gap = n / 2; gap >= 1; gap /= 2) {
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (size_t i = 0; i + gap < n; ++i) {
                // This has to stay a strict comparison: exchanging equal keys would set exchanged
                // on each pass and the loop would not end.
                if (v[i].key > v[i + gap].key) {
                    std::swap(v[i], v[i + gap]);
                    exchanged = true;
                }
            }
        }
    }
}

} // namespace

std::string MiscIncomeLine(const PaymentRecord& p, int32_t recordNo)
{
    const double amount = p.Amount;
    return std::string(p.FodFlag == "Y" ? "FD " : "US ") + p.EntryDate.str() + " " + FormatAmount(amount, 8) + "  " +
           FormatLong(FirstFiveDigits(p.InvoiceNumber), 5) + "  " + FirstChars(p.PayeeName.str(), 17) + " " +
           FirstChars(p.Description.str(), 15) + std::string(18, ' ') + " " + std::to_string(recordNo);
}

std::vector<MiscIncomeRow> OutstandingMiscIncome(DataSet& ds)
{
    RecordFile& pyd = ds.file(PydFile);
    const int32_t count = pyd.count();
    std::vector<Keyed> keyed;
    std::vector<PaymentRecord> block(1024);
    std::vector<PaymentRecord> kept;
    std::vector<int32_t> keptAt;
    // Records are numbered from 1. With 2500 of them the reads are 1 to 1024, 1025 to 2048 and the
    // last 452.
    for (int32_t first = 1; first <= count; first += 1024) {
        const int32_t n = std::min<int32_t>(1024, count - first + 1);
        pyd.readRange(first, n, block.data());
        for (int32_t k = 0; k < n; ++k) {
            const PaymentRecord& p = block[static_cast<size_t>(k)];
            if (p.Status != "M") continue;
            keyed.push_back({first + k, FirstChars(p.PayeeName.trimmed(), 5)});
            kept.push_back(p);
            keptAt.push_back(first + k);
        }
    }
    ShellSort(keyed);
    std::vector<MiscIncomeRow> rows;
    rows.reserve(keyed.size());
    for (const Keyed& k : keyed) {
        // keptAt was filled in file order and so is ascending, as lower_bound needs. The position
        // found there is also the one in kept, which saves a second read of the file.
        const auto at = std::lower_bound(keptAt.begin(), keptAt.end(), k.recordNo);
        rows.push_back({k.recordNo, MiscIncomeLine(kept[static_cast<size_t>(at - keptAt.begin())], k.recordNo)});
    }
    return rows;
}

int16_t ConfirmedAgent(DataSet& ds, const MiscIncomeForm& form, ClientRecord& agent)
{
    if (form.agent <= 0) return 0;
    const std::string typed(TrimBlanks(form.agentField));
    // The selection holds while the field still names it: agent 12 picked and "15" typed over it
    // gives 0.
    if (!FitsInteger(typed) || NumericValue(typed) != form.agent) return 0;
    return FindClient(ds, form.agent, agent) ? form.agent : 0;
}

void StoreMiscIncomeFields(PaymentRecord& p, const MiscIncomeForm& form, int16_t agent, float agentRate)
{
    p.ClientNumber = agent;
    p.EntryDate = std::string(TrimBlanks(form.date));
    p.Reference = "MSC INCOME";
    p.Amount = NumericValueReal(form.amount);
    p.Description = std::string(TrimBlanks(form.passenger));
    p.PayeeName = std::string(TrimBlanks(form.supplier));
    p.SupplierNumber = 0;
    // CheckNumber has 16 bits: 40000 is stored as 32767 instead of wrapping to a negative number.
    p.CheckNumber = static_cast<int16_t>(std::clamp<int32_t>(NumericValue(form.check), INT16_MIN, INT16_MAX));
    p.TaxAmount = p.UnitTax2;
    p.InvoiceNumber = NumericValue(form.invoice);
    p.FodFlag = form.fod ? "Y" : "N";
    p.Status = "M";
    // UnitTax2 must already be in the record, since the form carries no tax. Amount 100, tax 8 and
    // rate 0.5 give an income of 92 and an agent's share of 46.
    const double income = p.Amount - static_cast<double>(p.UnitTax2);
    p.UnitCommission = income;
    p.OpenBalance = income;
    p.UnitCardAmount = 0;
    p.PaidFlag = "";
    p.AgentShare = static_cast<double>(agentRate) * income;
    p.ClearedMark = "X";
    p.ItemClass = "M";
}

MiscIncomeRow AddMiscIncome(DataSet& ds, const MiscIncomeForm& form)
{
    if (NumericValueReal(form.amount) == 0) return {};
    ClientRecord agent{};
    const int16_t code = ConfirmedAgent(ds, form, agent);
    if (code == 0) {
        ds.messages->show("Select an Account!", Buttons::OK, Icon::Exclamation, ProgramTitle);
        return {};
    }
    if (!FitsLong(TrimBlanks(form.invoice))) {
        ds.messages->beep();
        return {};
    }
    PaymentRecord p;
    ClearPaymentRecord(p);
    StoreMiscIncomeFields(p, form, code, agent.RegularRate);
    RecordFile& pyd = ds.file(PydFile);
    int32_t recordNo = 0;
    {
        Transaction tx(ds);
        recordNo = pyd.count() + 1;
        pyd.put(recordNo, p);
        tx.commit();
    }
    // Set after the commit, so an exception during the write leaves the count as it was.
    ds.PaymentCount = recordNo;
    return {recordNo, MiscIncomeLine(p, recordNo)};
}

void DeleteMiscIncome(DataSet& ds, int32_t recordNo)
{
    RecordFile& pyd = ds.file(PydFile);
    PaymentRecord p;
    pyd.get(recordNo, p);
    // The record keeps its place, so the record numbers held by other rows stay valid.
    p.Status = "X";
    p.PaidFlag = "X";
    p.ClearedMark = "X";
    Transaction tx(ds);
    pyd.put(recordNo, p);
    tx.commit();
}

PostOutcome PostMiscIncome(DataSet& ds, int32_t recordNo, const MiscIncomeForm& form)
{
    if (recordNo <= 0) {
        ds.messages->show("No Record Selected!", Buttons::OK, Icon::Exclamation, "Attention!");
        return PostOutcome::Refused;
    }
    ClientRecord agent{};
    const int16_t code = ConfirmedAgent(ds, form, agent);
    if (code == 0) {
        ds.messages->show("Select An Agent", Buttons::OK, Icon::Exclamation, "Attention!");
        return PostOutcome::Refused;
    }
    const double r = ds.Defaults.FodExchangeRate;
    // The negated test also refuses a rate that is not a number, besides zero and negative ones.
    if (form.fod && !(r > 0)) {
        ds.messages->show("Enter Exchange Rate Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
        return PostOutcome::Refused;
    }
    if (ds.messages->show("Ok to Continue?", Buttons::YesNo, Icon::Question, "Attention!") != Answer::Yes)
        return PostOutcome::NotConfirmed;

    RecordFile& pyd = ds.file(PydFile);
    PaymentRecord p;
    pyd.get(recordNo, p);
    StoreMiscIncomeFields(p, form, code, agent.RegularRate);

    Transaction tx(ds);
    int16_t journal = TakeJournalNumber(ds);
    const double A = p.Amount, T = p.UnitTax2, S = p.AgentShare;
    const bool fod = p.FodFlag == "Y";
    PostingBuilder lines(ds, PostingDate(ds, p.EntryDate.str()), "Q", p.PayeeName.trimmed(), p.Reference.trimmed(),
                      p.CheckNumber, journal);
    // Debits and credits match in both currencies. With A 100, T 8 and r 2, FOD debits 100 and 100
    // and credits 184 and 16; USD debits 100 and credits 92 and 8.
    lines.post(fod ? BankFodHolding : BankGeneralHolding, A, Side::Debit);
    if (fod) lines.post(ExchangeVariance, A * r - A, Side::Debit);
    lines.post(MiscellaneousRevenues, fod ? A * r - T * r : A - T, Side::Credit);
    lines.post(SalesTaxPayable, fod ? T * r : T, Side::Credit);
    if (!form.noAgentCommission) {
        lines.describe(p.Description.trimmed());
        // The commission lines balance among themselves, so they can be left out as a group. With
        // S 46 and r 2, the credits of 46 and 46 meet a debit of 92.
        lines.post(fod ? CommissionHoldingFod : CommissionHoldingUsd, S, Side::Credit);
        lines.post(AgentCommissions, fod ? S * r : S, Side::Debit);
        if (fod) lines.post(ExchangeVariance, S * r - S, Side::Credit);
    }
    p.PaidFlag = form.noAgentCommission ? "X" : "J";
    // Replaces the "M" that StoreMiscIncomeFields has just set; without it the posted item would
    // be listed again.
    p.Status = "N";
    pyd.put(recordNo, p);
    tx.commit();
    return PostOutcome::Posted;
}

} // namespace vezna
