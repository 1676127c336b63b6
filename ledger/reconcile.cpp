/*
 * Builds the rows and figures of a bank reconciliation, moves ledger lines in and out of the
 * selection, and turns that selection into a posted transfer. FillReconciliationList reads the
 * ledger and starts the two bank figures; selecting and taking back then shift an amount between
 * them in memory, with nothing written. AcceptReconciliation runs the question, the listing and
 * the commit in that order. Listing and commit read the ledger lines again by the record numbers
 * kept in the rows, so those numbers must stay valid from the fill until the commit.
 */
#include "ledger/reconcile.h"

#include <algorithm>

#include "ledger/ledgerscan.h"
#include "store/chart.h"
#include "store/reportframe.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/lookup.h"
#include "store/loading.h"
#include "store/posting.h"
#include "store/postingbuilder.h"
#include "store/transaction.h"

namespace vezna {

// Reconciliation::bank indexes this table, so the order here must match the bank list. The name is
// also printed in the listing's heading.
const std::array<BankPair, 3> BankPairs = {{
    {"Trust Account", BankTrustHolding, BankTrustDeposit},
    {"General Account", BankGeneralHolding, BankGeneralDeposit},
    {"FOD General", BankFodHolding, BankFodDeposit},
}};

namespace {

// Debit counts up, credit down: a debit of 100 gives 100, a credit of 40 gives -40. The figures
// and the transfer all rest on this sign.
double SignedAmount(const AccountDetailRecord& line) { return line.Debit - line.Credit; }

const BankPair& PairOf(const Reconciliation& r)
{
    // An index outside the table is pulled to its nearest end: -1 gives the first pair, 5 the
    // last.
    return BankPairs[static_cast<size_t>(std::clamp(r.bank, 0, int(BankPairs.size()) - 1))];
}

double BalanceOf(DataSet& ds, int16_t account)
{
    // The lookup leaves the record it finds in ds.Account, which is shared, so the balance is
    // taken from there at once. An account not on file counts as 0.
    return FindAccount(ds, account) ? double(ds.Account.Balance) : 0.0;
}

// The selection and the figures go together, since the figures already include the selected
// amounts. The candidates and both dates stay.
void ClearFigures(Reconciliation& r)
{
    r.selected.clear();
    r.selectedTotal = 0;
    r.figuresShown = false;
    r.holdingFigure = 0;
    r.depositFigure = 0;
}

// The commit overwrites this flag with "X", so whether a line is a check or cash can be told only
// before then.
bool IsCheck(const AccountDetailRecord& line) { return line.BankFlag == "Q"; }
bool IsCash(const AccountDetailRecord& line) { return line.BankFlag == "C"; }

AccountDetailRecord ReadLine(DataSet& ds, int32_t recordNo)
{
    AccountDetailRecord line;
    ds.file(AcdFile).get(recordNo, line);
    return line;
}

} // namespace

// The flag, not the value, decides what shows: a true balance of 0 is printed, while a list
// without figures shows nothing.
std::string Reconciliation::holdingText() const { return figuresShown ? FormatAmount(holdingFigure, 10) : ""; }
std::string Reconciliation::depositText() const { return figuresShown ? FormatAmount(depositFigure, 10) : ""; }
std::string Reconciliation::selectedTotalText() const
{
    return selected.empty() ? "" : FormatAmount(selectedTotal, 11);
}
std::string Reconciliation::countText() const { return selected.empty() ? "" : std::to_string(selected.size()); }

std::string ReconciliationRowText(const AccountDetailRecord& line, int32_t recordNo)
{
    const std::string blanks10(10, ' ');
    std::string row = line.EntryDate.str() + " ";
    // Debit and credit share two ten-character columns; the unused one is filled with blanks so
    // that the fields after them stay in place.
    if (line.Debit != 0) row += FormatAmount(line.Debit, 10) + blanks10;
    else row += blanks10 + FormatAmount(line.Credit, 10);
    row += " ";
    row += IsCheck(line) ? "CH " : IsCash(line) ? "CA " : "   ";
    row += FormatLong(line.CheckNumber, 5) + " " + FirstChars(line.Reference.str(), 6) + " " +
           line.Description.str() + std::string(11, ' ') + FormatLong(recordNo, 5);
    return row;
}

bool ShowReconciliationList(DataSet& ds, Reconciliation& r)
{
    // A date of blanks counts as none. The earlier list, selection and figures are left as they
    // were.
    if (TrimBlanks(r.endingDate).empty()) {
        ds.messages->show("Enter Date!", Buttons::OK, Icon::Exclamation, "Attention!");
        return false;
    }
    FillReconciliationList(ds, r);
    return true;
}

void FillReconciliationList(DataSet& ds, Reconciliation& r)
{
    const BankPair& pair = PairOf(r);
    const double holding = BalanceOf(ds, pair.holding);
    const double deposit = BalanceOf(ds, pair.deposit);
    r.candidates.clear();
    // The figures start again from the account balances below, so an earlier selection cannot be
    // kept.
    ClearFigures(r);

    const int32_t endingKey = DateKey(r.endingDate);
    // The holding balance includes lines dated after the statement, so their net is taken off
    // again. With a balance of 1000 and later lines of 200 debit and 50 credit, later is 150 and
    // the figure starts at 850.
    double later = 0; // lines after the statement
    ForEachLedgerLine(ds, [&](int32_t recordNo, const AccountDetailRecord& line) {
        // Lines already reconciled are left out on both sides of the date: neither offered nor
        // counted in later.
        if (line.AccountNumber != pair.holding || line.BankFlag == "X") return;
        // The ending date itself belongs to the statement.
        if (DateKey(line.EntryDate.view()) <= endingKey) {
            if (static_cast<int>(r.candidates.size()) < ReconciliationRowLimit)
                r.candidates.push_back({ReconciliationRowText(line, recordNo), SignedAmount(line), recordNo});
        } else {
            later += SignedAmount(line);
        }
    });

    if (r.candidates.empty()) {
        // Record number 0 marks this row as holding no line, which is how SelectReconciliationItem
        // knows to refuse it. The figures stay hidden.
        r.candidates.push_back({"No Records on File!", 0, 0});
        return;
    }
    r.figuresShown = true;
    r.holdingFigure = holding - later;
    r.depositFigure = deposit;
}

bool SelectReconciliationItem(DataSet& ds, Reconciliation& r, int row)
{
    // The range is tested before the row is looked at, so an index of -1 never reaches the vector.
    if (row < 0 || row >= static_cast<int>(r.candidates.size()) || r.candidates[size_t(row)].recordNo == 0) {
        ds.messages->beep();
        return false;
    }
    const ReconciliationRow& picked = r.candidates[static_cast<size_t>(row)];
    for (const ReconciliationRow& s : r.selected) {
        // The picked row stays among the candidates, so a second click is recognized by its record
        // number; a line taken twice would count twice in the figures.
        if (s.recordNo == picked.recordNo) {
            ds.messages->beep();
            return false;
        }
    }
    r.selected.push_back(picked);
    r.selectedTotal += picked.amount;
    // The amount moves from one account to the other: figures of 850 and 2000 become 750 and 2100
    // after a debit of 100. A credit moves them the other way.
    r.holdingFigure -= picked.amount;
    r.depositFigure += picked.amount;
    return true;
}

bool RemoveReconciliationItem(DataSet& ds, Reconciliation& r, int row)
{
    if (row < 0 || row >= r.selectedCount()) {
        ds.messages->beep();
        return false;
    }
    const auto at = r.selected.begin() + row;
    // Copied first, because erasing the row invalidates the iterator.
    const double amount = at->amount;
    r.selected.erase(at);
    r.selectedTotal -= amount;
    r.holdingFigure += amount;
    r.depositFigure -= amount;
    return true;
}

void ResetReconciliation(DataSet& ds, Reconciliation& r)
{
    ClearFigures(r);
    FillReconciliationList(ds, r);
}

bool ConfirmReconciliation(DataSet& ds, const Reconciliation& r)
{
    if (r.selected.empty()) return false;
    return ds.messages->show("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!") == Answer::OK;
}

void PrintReconciliationListing(DataSet& ds, const Reconciliation& r, ReportSink& sink)
{
    ReportPage page(sink, 54, 6);
    page.start(3);
    page.bold(true);
    std::string heading;
    PutAtColumn(heading, 5,
                std::string("BANK RECONCILIATION - ") + PairOf(r).name + " " + "DEPOSIT DATE: " + r.depositDate +
                    " PRINT DATE" + TodayDMY(*ds.clock));
    page.line(heading);
    std::string heads;
    PutAtColumn(heads, 5, "DATE");
    PutAtColumn(heads, 20, "DEBIT ");
    PutAtColumn(heads, 32, "CREDIT");
    PutAtColumn(heads, 42, "TYPE");
    PutAtColumn(heads, 50, "REFERENCE");
    PutAtColumn(heads, 61, "DESCRIPTION");
    PutAtColumn(heads, 93, "CHECK ");
    page.line(heads);
    page.bold(false);
    page.blank();

    double debits = 0, credits = 0;
    for (const ReconciliationRow& s : r.selected) {
        const AccountDetailRecord line = ReadLine(ds, s.recordNo);
        std::string text;
        PutAtColumn(text, 5, line.EntryDate.str());
        // A credit is pushed twelve characters right, to column 27. Debits thus end at column 24
        // and credits at 36, where the eleven-wide totals placed at 14 and 26 end too.
        PutAtColumn(text, 15,
                    line.Debit != 0 ? FormatAmount(line.Debit, 10) : std::string(12, ' ') + FormatAmount(line.Credit, 10));
        PutAtColumn(text, 42, IsCheck(line) ? "CHEQ " : IsCash(line) ? "CASH " : "     ");
        PutAtColumn(text, 50, line.Reference.str());
        PutAtColumn(text, 61, line.Description.str());
        PutAtColumn(text, 93, NumberAsPrinted(line.CheckNumber));
        page.line(text);
        debits += line.Debit;
        credits += line.Credit;
    }

    page.blank();
    page.bold(true);
    std::string totals;
    PutAtColumn(totals, 14, FormatAmount(debits, 11));
    PutAtColumn(totals, 26, FormatAmount(credits, 11));
    // These figures already include the selection, so they show the balances as they will be after
    // the transfer.
    PutAtColumn(totals, 50, "BANK BALANCES " + r.holdingText() + " " + r.depositText());
    page.line(totals);
    page.bold(false);
}

bool CommitReconciliation(DataSet& ds, Reconciliation& r)
{
    const BankPair& pair = PairOf(r);
    // The marks, the transfer and its journal number are one change.
    try {
        // Everything up to tx.commit() belongs to this transaction, the journal number included;
        // an error on the way leaves before the commit is reached.
        Transaction tx(ds);
        int16_t journal = TakeJournalNumber(ds);

        double transfer = 0;
        RecordFile& acd = ds.file(AcdFile);
        for (const ReconciliationRow& s : r.selected) {
            // The whole record is read afresh and written back with just its flag changed. The
            // transfer is summed from these records, not from the amounts kept in the rows.
            AccountDetailRecord line = ReadLine(ds, s.recordNo);
            transfer += SignedAmount(line);
            line.BankFlag = "X";
            acd.put(s.recordNo, line);
        }

        // A deposit date that reads as zero is replaced by today's.
        const std::string date = NumericValue(r.depositDate) == 0 ? TodayDMY(*ds.clock) : r.depositDate;
        PostingBuilder lines(ds, date, "X", "BANK DEPOSIT/WITHDRAWAL", "", 0, journal);
        // Both lines carry the same signed sum, which keeps the journal balanced: selected lines
        // of 300 debit and 50 credit transfer 250.
        lines.post(pair.deposit, transfer, Side::Debit);
        lines.post(pair.holding, transfer, Side::Credit);
        tx.commit();
    } catch (const RunError& e) {
        ds.messages->show(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
        return false;
    }

    // Reached after a successful commit only, so a failure keeps the selection for another try.
    // Filling again drops the lines just marked and reads the new balances.
    ClearFigures(r);
    FillReconciliationList(ds, r);
    return true;
}

bool AcceptReconciliation(DataSet& ds, Reconciliation& r, const std::function<bool()>& listing)
{
    if (!ConfirmReconciliation(ds, r)) return false;
    // The first test keeps an empty function from being called, which would throw.
    if (listing && !listing()) return false;
    return CommitReconciliation(ds, r);
}

} // namespace vezna
