// Saves of every kind, killed at each write in turn: a child process runs
// them and is killed before (or half way through) its k-th write to the
// disk; the next start then finds the books as before the save it was in or
// as after it, and those books hold together.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "invoicing/refund.h"
#include "ledger/adjustment.h"
#include "ledger/journal.h"
#include "ledger/reconcile.h"
#include "store/posting.h"
#include "store/transaction.h"
#include "tests/invoicing/desk.h"

namespace vezna::test {
namespace {

// Both comparisons and the record checks see these files alone. A new data file has to be added
// here or damage to it goes unnoticed.
const char* const DataFileNames[] = {"dfl.dta", "acc.dta", "acd.dta", "inv.dta", "rcv.dta", "rcd.dta",
                                     "pyb.dta", "pyd.dta", "prl.dta", "prd.dta", "itn.dta"};
using Files = std::map<std::string, std::string>;

// A file that does not exist is entered as empty, so every name is in the map and at() can be used
// on it later. A missing file and an empty one therefore compare as equal.
Files DataFiles(const std::string& folder)
{
    Files files;
    for (const char* name : DataFileNames) {
        std::string bytes;
        if (std::filesystem::exists(folder + "/" + name)) bytes = ReadWholeFile(folder + "/" + name);
        files[name] = bytes;
    }
    return files;
}

// Reads a file's bytes as packed records. The division drops an incomplete record at the end,
// which is why the caller checks the file lengths separately.
template <class R> std::vector<R> Records(const Files& f, const char* name)
{
    const std::string& b = f.at(name);
    std::vector<R> out(b.size() / sizeof(R));
    if (!out.empty()) std::memcpy(static_cast<void*>(out.data()), b.data(), out.size() * sizeof(R));
    return out;
}

// Sums of doubles drift in the last digits. The tolerance stays below one cent, so a difference of
// a whole cent is meant to show.
bool Near(double a, double b) { return std::fabs(a - b) < 0.01; }

// The names of the files that differ, for a readable failure.
std::string Differing(const Files& a, const Files& b)
{
    std::string names;
    for (const auto& [name, bytes] : a)
        if (b.at(name) != bytes) names += name + " ";
    return names.empty() ? "none" : names;
}

// What the books must hold whatever moment they were cut at. The ledger's
// debits exceed its credits by the one-sided adjustments made.
void ExpectBooksHoldTogether(const Files& f, float rate, double adjusted, const std::string& when)
{
    const std::pair<const char*, size_t> lengths[] = {
        {"acc.dta", sizeof(AccountRecord)},  {"acd.dta", sizeof(AccountDetailRecord)}, {"inv.dta", sizeof(InvoiceRecord)},
        {"rcv.dta", sizeof(ClientRecord)},   {"rcd.dta", sizeof(ReceiptRecord)},       {"pyb.dta", sizeof(SupplierRecord)},
        {"pyd.dta", sizeof(PaymentRecord)},  {"dfl.dta", sizeof(DefaultsRecord)}};
    // A write cut in the middle of a record would leave a remainder here.
    for (const auto& [name, length] : lengths) EXPECT_EQ(f.at(name).size() % length, 0u) << name << " " << when;

    const auto lines = Records<AccountDetailRecord>(f, "acd.dta");
    double debits = 0, credits = 0;
    std::map<int16_t, std::pair<double, double>> byAccount;
    for (const auto& l : lines) {
        debits += l.Debit;
        credits += l.Credit;
        const int16_t account = l.AccountNumber; // a field of a packed record binds to no reference
        byAccount[account].first += l.Debit;
        byAccount[account].second += l.Credit;
    }
    // With the adjustment of 25 made, the debits must exceed the credits by 25. Before it,
    // adjusted is 0 and the two sides must be equal.
    EXPECT_TRUE(Near(debits - adjusted, credits)) << "debits " << debits << " credits " << credits << " " << when;
    for (const auto& a : Records<AccountRecord>(f, "acc.dta")) {
        const int16_t account = a.AccountNumber;
        if (account == CurrentEarnings) continue; // it carries no lines of its own
        // Looking up an account without lines creates a pair of zeros, so its stored totals must
        // be zero as well.
        EXPECT_TRUE(Near(a.DebitTotal, byAccount[account].first)) << account << " " << when;
        EXPECT_TRUE(Near(a.CreditTotal, byAccount[account].second)) << account << " " << when;
    }

    const auto payables = Records<PaymentRecord>(f, "pyd.dta");
    for (const auto& s : Records<SupplierRecord>(f, "pyb.dta")) {
        double purchases = 0, paid = 0;
        // Entries with status T are not purchases and are left out on both sums.
        for (const auto& p : payables)
            if (p.SupplierNumber == s.SupplierNumber && p.Status != "T") {
                purchases += p.Amount;
                paid += p.UnitCardAmount;
            }
        EXPECT_TRUE(Near(s.TotalPurchases, purchases)) << "supplier " << int(s.SupplierNumber) << " " << when;
        EXPECT_TRUE(Near(s.TotalPayments, paid)) << "supplier " << int(s.SupplierNumber) << " " << when;
    }

    const auto invoices = Records<InvoiceRecord>(f, "inv.dta");
    const auto receipts = Records<ReceiptRecord>(f, "rcd.dta");
    for (const auto& c : Records<ClientRecord>(f, "rcv.dta")) {
        double sold = 0, received = 0;
        for (const auto& i : invoices)
            if (i.ClientNumber == c.ClientNumber) sold += i.FodInvoice == "Y" ? i.InvoiceTotal * rate : i.InvoiceTotal;
        // Receipts use the USD value stored when they were posted, while FOD invoices are
        // converted at the one rate passed in. That works because no save in the run changes the
        // rate.
        for (const auto& r : receipts)
            if (r.ClientNumber == c.ClientNumber) received += r.FodFlag == "Y" ? r.FodAmount : r.Amount;
        EXPECT_TRUE(Near(c.TotalPurchases, sold)) << "client " << int(c.ClientNumber) << " " << when;
        EXPECT_TRUE(Near(c.TotalPayments, received)) << "client " << int(c.ClientNumber) << " " << when;
    }
    // An invoice and its payables belong to one save, so an invoice with none means that the save
    // was split.
    for (const auto& i : invoices) {
        bool payable = false;
        for (const auto& p : payables) payable = payable || (p.InvoiceNumber == i.InvoiceNumber && p.Status != "T");
        EXPECT_TRUE(payable) << "invoice " << int32_t(i.InvoiceNumber) << " without its payables " << when;
    }
}

const TestLine Hotel{.supplier = 201, .passengers = 1, .cost = 100, .fare = 120};
const TestLine Tour{.supplier = 204, .passengers = 2, .cost = 80, .fare = 95, .tax = 5, .commission = ".1"};
const TestLine FodTour{.supplier = 202, .passengers = 1, .cost = 200, .fare = 240, .card = 40};

// Has to match the number of cases in RunStep(), because a case added there without raising it
// would never run.
constexpr int Steps = 9;
// Expected only in the state after the last save, so the adjustment has to remain the final step.
constexpr double AdjustedAmount = 25; // the last save's one-sided amount

// One save of each kind, in turn.
void RunStep(Desk& d, int step)
{
    DataSet& ds = d.ds();
    switch (step) {
    case 0: d.saveNew(300, {Hotel, Tour}, 100, false, "CASH"); break;
    case 1: d.saveNew(300, {FodTour}, 50, true, "CHECK", "812"); break;
    case 2: d.saveNew(302, {FodTour, Hotel}, 0); break; // an agent's invoice, USD with an FOD supplier
    case 3: { // the first invoice edited: a dearer hotel, less cash
        d.editInvoice(1000);
        d.screen.Detail.BaseFare = "130.00";
        // 40 in place of the 100 paid at first, which is where the refund for the next step comes
        // from.
        d.pay(40, "CASH");
        EXPECT_EQ(static_cast<int>(d.save().Outcome), static_cast<int>(SaveOutcome::Saved));
        break;
    }
    case 4: { // the refund the edit left, recorded without a check
        Printer prn;
        RefundRequest r;
        r.CheckNumber = RefundCounter(ds, false);
        r.Payee = "JONES MARY";
        r.Amount = ds.RefundAmount;
        r.PrintCheck = false;
        EXPECT_EQ(static_cast<int>(IssueRefund(ds, prn, ds.Invoice, r).Outcome), static_cast<int>(RefundOutcome::Recorded));
        break;
    }
    case 5: { // the FOD invoice edited: a dearer tour
        d.editInvoice(1001);
        d.screen.Detail.BaseFare = "260.00";
        EXPECT_EQ(static_cast<int>(d.save().Outcome), static_cast<int>(SaveOutcome::Saved));
        break;
    }
    case 6: { // a journal entry of three lines
        PendingJournal j;
        JournalForm f;
        f.date = "14-03-24";
        f.reference = "JE1";
        f.description = "OFFICE SALE";
        // 300 against 250 + 50, so the entry balances and can be posted.
        for (auto [account, amount] : std::vector<std::pair<const char*, const char*>>{
                 {"102", "300"}, {"445", "250"}, {"221", "50"}}) {
            f.number = account;
            f.amount = amount;
            EXPECT_TRUE(AddJournalEntry(ds, j, f)) << account;
        }
        EXPECT_TRUE(PostJournal(ds, j, f));
        break;
    }
    case 7: { // the trust account's lines reconciled
        Reconciliation r;
        r.bank = 0;
        r.endingDate = "31-03-24";
        r.depositDate = "15-03-24";
        FillReconciliationList(ds, r);
        for (int row = 0; row < static_cast<int>(r.candidates.size()); ++row) SelectReconciliationItem(ds, r, row);
        // The question is expected before the call that asks it, and the answer lets the posting
        // go on.
        d.a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!");
        EXPECT_TRUE(AcceptReconciliation(ds, r, {}));
        break;
    }
    case 8: { // an adjustment
        AdjustmentForm f{"15-03-24", "120", "25.00", "CORRECTION"};
        EXPECT_TRUE(SaveBalanceAdjustment(ds, f));
        break;
    }
    }
}

struct Reference {
    // Holds Steps + 1 entries: save number s, counted from 0, leads from states[s] to states[s +
    // 1].
    std::vector<Files> states; // before the first save, and after each
    int writes = 0;
    float rate = 0;
};

// The saves run once to their end, here: the books after each, and how many
// writes they make.
const Reference& TheReference()
{
    // Static, so that the two kill tests share one run and are measured against the same books.
    static const Reference ref = [] {
        Reference r;
        Desk d;
        r.rate = d.ds().Defaults.FodExchangeRate;
        r.states.push_back(DataFiles(d.a.dir.path()));
        // Set after the desk has been made, so the writes that prepare its files are not counted.
        // The child below keeps the same order, which makes its k-th write the same one as here.
        SetDiskSeam([&](const std::string&, size_t) {
            ++r.writes;
            // A default fate lets the write go through; this seam merely counts.
            return DiskFate{};
        });
        for (int step = 0; step < Steps; ++step) {
            RunStep(d, step);
            r.states.push_back(DataFiles(d.a.dir.path()));
        }
        // The seam refers to the local r and has to be removed before r goes out of scope.
        SetDiskSeam(nullptr);
        return r;
    }();
    return ref;
}

// Only "Interrupted Save Completed!" may be said at a start after a kill.
struct StartMessages final : Messages {
    Answer show(const std::string& text, Buttons, Icon, const std::string&) override
    {
        shown.push_back(text);
        return Answer::OK;
    }
    void beep() override {}
    std::vector<std::string> shown;
};

// Runs all the saves in a fresh child for each k and kills it at its k-th write. The parent then
// opens the folder the child left, as the next start would, and compares the files byte for byte
// with the reference before and after the interrupted save.
void KillAtEveryWrite(bool torn)
{
    const Reference& ref = TheReference();
    // The reference has to be sound itself, because a match with it is the proof for the cut
    // books.
    for (size_t i = 0; i < ref.states.size(); ++i)
        ExpectBooksHoldTogether(ref.states[i], ref.rate, i == Steps ? AdjustedAmount : 0,
                                "after save " + std::to_string(i));
    // More than two writes to a save on average, so that there are moments inside a save to be
    // killed at.
    ASSERT_GT(ref.writes, Steps * 2);
    ::testing::Test::RecordProperty("writes", ref.writes);
    // If a save changed nothing, the books before and after it would be the same and the result
    // could not be told apart.
    for (size_t i = 1; i < ref.states.size(); ++i)
        ASSERT_TRUE(ref.states[i] != ref.states[i - 1]) << "save " << i << " changed nothing";

    int completed = 0, mid = 0;
    // The extra round, one past the last write, is not killed. It shows that the child makes no
    // more writes than were counted and ends with the final books.
    for (int k = 1; k <= ref.writes + 1; ++k) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            // Made in the child, so the parent learns the folder only through the pipe. Neither
            // the kill nor _exit runs destructors, so the folder stays behind for the parent,
            // which removes it at the end of the round.
            Desk d;
            const std::string folder = d.a.dir.path() + "\n";
            (void)!::write(pipeEnds[1], folder.data(), folder.size());
            int n = 0;
            SetDiskSeam([&](const std::string&, size_t bytes) {
                DiskFate fate;
                // Zero bytes kills before the write, and half of them leaves it torn: of 100
                // bytes, 50 reach the disk.
                if (++n == k) fate.killAfter = torn ? bytes / 2 : 0;
                return fate;
            });
            for (int step = 0; step < Steps; ++step) {
                // Sent before the save begins, so the last digit the parent reads names the save
                // that was cut short. A folder line followed by "012" means killed in save 2.
                const char s = static_cast<char>('0' + step);
                (void)!::write(pipeEnds[1], &s, 1);
                RunStep(d, step);
            }
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        std::string said;
        char buf[256];
        // Reads until the child's end of the pipe closes, by exit or by kill. The parent must have
        // closed its own copy of the write end first, or the end would never come.
        for (ssize_t got; (got = ::read(pipeEnds[0], buf, sizeof buf)) > 0;) said.append(buf, size_t(got));
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        const size_t newline = said.find('\n');
        ASSERT_NE(newline, std::string::npos) << k;
        const std::string folder = said.substr(0, newline);
        // -1 when no save had begun. The books must then be exactly those of the start.
        const int step = said.size() > newline + 1 ? said.back() - '0' : -1;
        if (k <= ref.writes) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "write " << k;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "past the last write";
        }

        {
            StartMessages messages;
            DataSet ds(folder);
            // Set before the files are loaded, because loading is when an interrupted save is
            // completed and reported.
            ds.messages = &messages;
            LoadDataFiles(ds);
            const Files now = DataFiles(folder);
            const Files& before = ref.states[size_t(std::max(step, 0))];
            const Files& after = ref.states[size_t(std::max(step, 0) + 1)];
            const bool asBefore = now == before, asAfter = now == after;
            // Bytes in between are a failure even if they would add up. Once a save has begun,
            // either neighbour is right, depending on whether the kill came before or after the
            // change was fully recorded.
            EXPECT_TRUE(asBefore || (step >= 0 && asAfter))
                << "killed at write " << k << " in save " << step << (torn ? " (torn)" : "")
                << ": differs from before in " << Differing(now, before) << ", from after in "
                << Differing(now, after);
            for (const std::string& m : messages.shown) EXPECT_EQ(m, "Interrupted Save Completed!") << k;
            if (!messages.shown.empty()) {
                // The message promises that the save went through, so the books before it are not
                // enough here.
                EXPECT_TRUE(asAfter) << "said completed at write " << k;
                ++completed;
            }
            // Counts kills that still ended with the save in place. The round without a kill is
            // left out, as it would count every time.
            if (asAfter && !asBefore && k <= ref.writes) ++mid;
            // The files are closed before the folder is removed.
            ds.closeAll();
        }
        std::filesystem::remove_all(folder);
    }
    // More completions than saves, so on average a save had more than one point from which it was
    // carried through. Without this check the test would also pass if every interrupted save were
    // simply dropped.
    EXPECT_GT(completed, Steps) << "the journal completed changes after a kill";
    EXPECT_GT(mid, 0);
}

// A disk that takes no change: every kind of save shows its refusal with the
// error number, writes nothing, keeps what the user entered, and goes
// through once there is room.
TEST(FullDisk, EverySaveIsRefusedWholeAndGoesThroughWithRoom)
{
    Desk d;
    DataSet& ds = d.ds();
    // Fails only the writes to the change journal and lets the data files be written. A save that
    // touched a data file before its journal entry was down would therefore leave a difference.
    auto fullDisk = [](bool on) {
        if (!on) return SetDiskSeam(nullptr);
        SetDiskSeam([](const std::string& path, size_t) {
            // Compares the end of the path. The length is tested first because the subtraction is
            // unsigned and would wrap round on a shorter path.
            const bool journal = path.size() >= std::strlen(ChangeJournalName) &&
                                 path.compare(path.size() - std::strlen(ChangeJournalName), std::string::npos,
                                              ChangeJournalName) == 0;
            return journal ? DiskFate{ENOSPC} : DiskFate{};
        });
    };
    // Makes one attempt on the full disk, then requires the files and the settings in memory to be
    // unchanged and every expected message to have been shown. The settings are compared as well
    // because a counter advanced for a refused save would put the next one out of step.
    auto refused = [&](const std::function<void()>& attempt, const char* what) {
        const Files before = DataFiles(d.a.dir.path());
        const DefaultsRecord settings = ds.Defaults;
        fullDisk(true);
        attempt();
        // Room is made again before the checks, so each section can go straight on to its second
        // try.
        fullDisk(false);
        EXPECT_EQ(Differing(DataFiles(d.a.dir.path()), before), "none") << what;
        EXPECT_EQ(std::memcmp(&ds.Defaults, &settings, sizeof settings), 0) << what;
        EXPECT_TRUE(d.a.messages.done()) << what;
    };

    // An invoice save.
    d.newInvoice(300);
    d.enterLines({Hotel, Tour});
    d.pay(100, "CASH");
    refused(
        [&] {
            d.a.messages.expect("Save Current Invoice?", Buttons::OKCancel, Icon::Question, "Attention!");
            d.a.messages.expect("Error Number  61\rInvoice Not Saved!", Buttons::OK, Icon::Exclamation, "Attention!");
            EXPECT_EQ(static_cast<int>(SaveInvoice(ds, d.work, d.screen).Outcome),
                      static_cast<int>(SaveOutcome::NotSaved));
        },
        "invoice");
    // Nothing is typed again between the refusal and this save, so it succeeds only if the lines
    // and the payment were kept.
    EXPECT_EQ(static_cast<int>(d.save().Outcome), static_cast<int>(SaveOutcome::Saved));
    RunStep(d, 3); // the edit that leaves a refund

    // The refund.
    Printer prn;
    RefundRequest r;
    // The request is built once and used for both tries, so its check number must still be right
    // after the refusal.
    r.CheckNumber = RefundCounter(ds, false);
    r.Payee = "JONES MARY";
    r.Amount = ds.RefundAmount;
    r.PrintCheck = false;
    refused(
        [&] {
            d.a.messages.expect("Error Number  61\rRefund Not Recorded!", Buttons::OK, Icon::Exclamation, "Attention!");
            EXPECT_EQ(static_cast<int>(IssueRefund(ds, prn, ds.Invoice, r).Outcome),
                      static_cast<int>(RefundOutcome::NotWritten));
        },
        "refund");
    EXPECT_EQ(static_cast<int>(IssueRefund(ds, prn, ds.Invoice, r).Outcome), static_cast<int>(RefundOutcome::Recorded));

    // A journal entry: its lines stay for another try.
    PendingJournal j;
    JournalForm f;
    f.date = "14-03-24";
    for (auto [account, amount] : std::vector<std::pair<const char*, const char*>>{{"102", "30"}, {"445", "30"}}) {
        f.number = account;
        f.amount = amount;
        ASSERT_TRUE(AddJournalEntry(ds, j, f));
    }
    refused(
        [&] {
            d.a.messages.expect("Error Number  61", Buttons::OK, Icon::Exclamation, "Attention!");
            EXPECT_FALSE(PostJournal(ds, j, f));
        },
        "journal entry");
    // Both lines have to be waiting still, or the second posting would have nothing to post.
    EXPECT_EQ(j.rows.size(), 2u);
    EXPECT_TRUE(PostJournal(ds, j, f));

    // A reconciliation: the selection stays.
    Reconciliation rec;
    rec.endingDate = "31-03-24";
    FillReconciliationList(ds, rec);
    ASSERT_TRUE(SelectReconciliationItem(ds, rec, 0));
    refused(
        [&] {
            d.a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!");
            d.a.messages.expect("Error Number  61", Buttons::OK, Icon::Exclamation, "Attention!");
            EXPECT_FALSE(AcceptReconciliation(ds, rec, {}));
        },
        "reconciliation");
    EXPECT_EQ(rec.selectedCount(), 1);
    // The question comes again on the second try, as the earlier answer was used up by the refused
    // one.
    d.a.messages.expect("Post Selected Items?", Buttons::OKCancel, Icon::Question, "Attention!");
    EXPECT_TRUE(AcceptReconciliation(ds, rec, {}));

    // An adjustment: the boxes keep what was typed.
    AdjustmentForm adj{"15-03-24", "120", "25.00", "CORRECTION"};
    refused(
        [&] {
            d.a.messages.expect("Error Number  61", Buttons::OK, Icon::Exclamation, "Attention!");
            EXPECT_FALSE(SaveBalanceAdjustment(ds, adj));
        },
        "adjustment");
    EXPECT_EQ(adj.amount, "25.00");
    // Uses the form as the refusal left it.
    EXPECT_TRUE(SaveBalanceAdjustment(ds, adj));
    // Exactly one adjustment of 25 may be in the ledger. Had the refused one been written as well,
    // the difference would be 50.
    ExpectBooksHoldTogether(DataFiles(d.a.dir.path()), ds.Defaults.FodExchangeRate, 25, "after the saves with room");
}

TEST(CrashDuringSaves, KilledBeforeEveryWrite) { KillAtEveryWrite(false); }

// Covers what the other test cannot: a write of which only the first half is on the disk at the
// next start.
TEST(CrashDuringSaves, KilledHalfWayThroughEveryWrite) { KillAtEveryWrite(true); }

} // namespace
} // namespace vezna::test
