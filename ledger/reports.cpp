/*
 * Prints the account list, the general journal and the general ledger to paper or the display, and
 * sets up the selection fields for a report mode. RunLedgerReport picks the report by that mode,
 * and every line goes out through a ReportPage, which keeps the page count. The journal prints
 * ledger lines as they are read, in file order, while the general ledger first gathers them by
 * account in LedgerSections and then prints section by section. Periods are compared as DateKey
 * values. Journal and ledger reuse one ReportLine buffer, which must be cleared between lines.
 */
#include "ledger/reports.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "ledger/ledgerscan.h"
#include "store/reportframe.h"
#include "platform/readymemory.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/lookup.h"

namespace vezna {

namespace {

constexpr int PageEnd = 54;
constexpr int TopMargin = 3;

std::string RightTrimmed(const std::string& s)
{
    // A text of blanks alone has no such position and gives an empty string.
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// Both ends belong to the period; an end before the start matches nothing.
bool InPeriod(int32_t key, int32_t startKey, int32_t endKey) { return key >= startKey && key <= endKey; }

// ---- account list ----

struct AccountGroup {
    const char* title;
    // Both bounds are inclusive and the groups do not overlap, so an account is listed under one
    // title at most. A number below 100 or above 999 falls in no group and is not listed.
    int first;
    int last;
};

// Account 999 has nowhere else to go: the last group takes it.
constexpr AccountGroup AccountGroups[] = {
    {"   CURRENT ASSETS: 100-149", 100, 149},       {"   FIXED ASSETS: 150-199", 150, 199},
    {"   CURRENT LIABILITIES: 200-299", 200, 299},  {"   LONG TERM LIABILITIES: 300-349", 300, 349},
    {"   EQUITY: 350-399", 350, 399},               {"   REVENUE: 400-499", 400, 499},
    {"   COST OF SALES: 500-599", 500, 599},        {"   OPERATING EXPENSES: 600-799", 600, 799},
    {"   GENERAL EXPENSES: 800-899", 800, 999},
};

std::string AccountListEntry(const AccountRecord& a)
{
    const std::string name = RightTrimmed(a.AccountName.str());
    // Name and dots together fill 32 characters: a name of 4 gets 28 dots. The test keeps the
    // unsigned subtraction from wrapping on a longer name. With a three-digit number an entry
    // takes 43 characters, so entries line up in columns.
    const size_t dots = name.size() < 32 ? 32 - name.size() : 0;
    return "   " + name + " " + std::string(dots, '.') + " " + NumberAsPrinted(a.AccountNumber) + " ";
}

// ---- general journal ----

// The running check closes the line: the debits less the credits listed
// before it. Sums of hundreds of thousands of amounts drift off whole cents
// by far less than a cent, so the check is written as a figure seldom in
// whole cents.
void PutRunningCheck(ReportLine& text, double r)
{
    // The fixed text avoids printing a tiny remainder of the sums as if it were a difference.
    if (IsZeroAmount(r)) text.put("      0");
    else PutMoney(text, r, 9);
}

// The journal column: the number where a transaction begins, else blanks.
void PutJournal(ReportLine& text, int16_t journal)
{
    // Both branches fill five characters for numbers of up to five digits, so the date starts in
    // the same column on every line.
    if (journal > 0) text.integer(journal, 5);
    else text.put("     ");
}

// The account names by number, for the printed journal: 25 blanks where an
// account is not on file.
class AccountNames {
public:
    // Reads the accounts once, so that naming a journal line needs no further file access.
    explicit AccountNames(DataSet& ds) : accounts_(AccountsInOrder(ds))
    {
        // The stored views point into accounts_, hence the loop by reference; that vector must not
        // change or move its elements afterwards. When a number occurs twice, emplace keeps the
        // first in index order.
        for (const AccountRecord& a : accounts_)
            if (a.AccountNumber > 0) byNumber_.emplace(a.AccountNumber, a.AccountName.view());
    }
    std::string_view operator()(int16_t account) const
    {
        const auto found = byNumber_.find(account);
        return found == byNumber_.end() ? std::string_view(NoName) : found->second;
    }

private:
    static constexpr std::string_view NoName = "                         ";
    // Stops the build if the name field changes width, since an unknown account would then shift
    // the amounts beside it.
    static_assert(NoName.size() == sizeof(AccountRecord::AccountName));
    std::vector<AccountRecord> accounts_;
    std::unordered_map<int16_t, std::string_view> byNumber_;
};

// ---- general ledger ----

// Blanks to the next print zone (zones are 14 columns wide), as
// ToNextPrintZone fills a text.
void PutToNextPrintZone(ReportLine& text)
{
    constexpr std::string_view Zone = "              ";
    // A text of 10 characters gets 4 blanks. One that ends exactly on a zone, such as 14, gets a
    // whole zone of 14, so there is always a gap.
    text.put(Zone.substr(text.view().size() % Zone.size()));
}

constexpr std::string_view DisplayExtent = "                                        ";
static_assert(DisplayExtent.size() == 40);

// The lines of the general ledger's period and accounts, gathered by account
// in file order. The ledger, the biggest file there is, is read once, a
// piece at a time, and each line is copied to its account's run of slots
// while the piece is at hand; a section is then read straight through,
// not picked line by line out of the whole file.
class LedgerSections {
public:
    // Sections are indexed by account number itself, so last must not be negative;
    // PrintGeneralLedger clamps both bounds to 0..999 and keeps last at or above first. For
    // accounts 100 to 102 and 1000 ledger lines, 1000 + 3 * 64 = 1192 slots are set aside, enough
    // however the lines are spread.
    LedgerSections(DataSet& ds, int32_t first, int32_t last, int32_t startKey, int32_t endKey)
        : runs_(static_cast<size_t>(last) + 1)
    {
        ds.DetailCount = ds.file(AcdFile).count();
        const size_t count = static_cast<size_t>(std::max(ds.DetailCount, 0));
        // Every line may be taken, and each account leaves at most one run
        // part filled.
        slots_ = ReadyArray<AccountDetailRecord>(count + RunLength * static_cast<size_t>(last - first + 1));
        // One buffer serves every piece; an empty ledger makes it empty and the loop below does
        // not run.
        const ReadyArray<AccountDetailRecord> piece(std::min(count, PieceLength));
        for (size_t from = 0; from < count; from += PieceLength) {
            // The last piece may be short: 10000 lines are read as 4096, 4096 and 1808.
            const size_t n = std::min(PieceLength, count - from);
            // Record numbers start at 1, the offset at 0.
            ds.file(AcdFile).readRange(static_cast<int32_t>(from + 1), static_cast<int32_t>(n), piece.data());
            for (size_t i = 0; i < n; ++i) {
                const AccountDetailRecord& line = piece[i];
                const int16_t account = line.AccountNumber;
                // This test also guards the index into runs_, so it must come before take. Doing
                // it first spares the date conversion for accounts that are not wanted.
                if (account < first || account > last || account <= 0) continue;
                if (InPeriod(DateKey(line.EntryDate.view()), startKey, endKey)) take(static_cast<size_t>(account), line);
            }
        }
    }

    template <class F>
    void forEachLine(int16_t account, F&& f) const
    {
        // The account must lie within 0 and the last one given to the constructor, as the index is
        // not checked. An account without lines has no runs, so f is not called.
        const Section& section = runs_[static_cast<size_t>(account)];
        for (size_t r = 0; r < section.starts.size(); ++r) {
            const bool lastRun = r + 1 == section.starts.size();
            const size_t start = section.starts[r];
            // Runs before the last are full: 150 lines are read as 64, 64 and 22.
            const size_t end = start + (lastRun ? section.inLast : RunLength);
            for (size_t k = start; k < end; ++k) f(slots_[k]);
        }
    }

private:
    static constexpr size_t PieceLength = 4096;
    static constexpr size_t RunLength = 64;

    struct Section {
        std::vector<uint32_t> starts; // the first slot of each run
        // Starting as full makes the first line open a run, so take needs no special case for an
        // empty section.
        size_t inLast = RunLength;    // lines in the last run
    };

    void take(size_t account, const AccountDetailRecord& line)
    {
        Section& section = runs_[account];
        // A new run is claimed at the end of the used slots, so runs of different accounts lie
        // mixed in slots_. Within one account, starts keeps them in the order taken, which is file
        // order.
        if (section.inLast == RunLength) {
            section.starts.push_back(static_cast<uint32_t>(used_));
            used_ += RunLength;
            section.inLast = 0;
        }
        slots_[section.starts.back() + section.inLast++] = line;
    }

    std::vector<Section> runs_;
    // Empty until the constructor knows how many lines the file holds.
    ReadyArray<AccountDetailRecord> slots_{0};
    size_t used_ = 0;
};

} // namespace

// Which fields are open depends on the mode: "L" takes dates and accounts, "J" dates only, "P" and
// "B" a month. Any other mode gives the layout's defaults.
LedgerSelectLayout LoadLedgerSelect(DataSet& ds, const std::string& mode)
{
    LedgerSelectLayout l;
    if (mode == "L") {
        l.datesEnabled = true;
        l.accountsEnabled = true;
    } else if (mode == "J") {
        l.datesEnabled = true;
    } else if (mode == "P" || mode == "B") {
        l.monthShown = true;
        // The index counts from 0: March, month 3, gives 2.
        l.monthIndex = ds.clock->now().month - 1;
    }
    if (l.datesEnabled) l.endDate = LastDayPrevMonth(*ds.clock);
    return l;
}

void PrintAccountList(DataSet& ds, ReportSink& sink)
{
    ReportPage page(sink, PageEnd, TopMargin);
    page.start();
    page.line("   LIST OF ACCOUNTS      " + ds.Defaults.AgencyName.str());
    page.blank();

    // Read once and then gone through again for every group. The order by account number carries
    // over into each group.
    const std::vector<AccountRecord> accounts = AccountsInOrder(ds);
    bool first = true;
    for (const AccountGroup& g : AccountGroups) {
        if (!first) page.blank();
        first = false;
        // The title is printed even when no account falls in the group.
        page.line(g.title);
        std::string line;
        int onLine = 0;
        for (const AccountRecord& a : accounts) {
            const int n = a.AccountNumber;
            if (n < g.first || n > g.last) continue;
            line += AccountListEntry(a);
            if (++onLine == 3) {
                page.line(line);
                line.clear();
                onLine = 0;
            }
        }
        // Prints what is left of an incomplete row: 7 accounts go out as 3, 3 and 1.
        if (onLine > 0) page.line(line);
    }
}

void PrintGeneralJournal(DataSet& ds, const LedgerReportParams& p, ReportSink& sink)
{
    ReportPage page(sink, PageEnd, TopMargin);
    const bool paper = page.paper();
    const std::string period = "FROM " + p.startDate + " TO " + p.endDate;
    if (paper) {
        page.start();
        page.bold(true);
        page.line("GENERAL JOURNAL: " + period + "     " + ds.Defaults.AgencyName.str() + "  " + "PRINT DATE " +
                  TodayDMY(*ds.clock));
        page.line(std::string(99, ' ') + "  DEBIT        CREDIT");
        page.bold(false);
    } else {
        page.line("FOR THE PERIOD : " + period);
        page.line(std::string(53, ' ') + " DEBIT     CREDIT");
    }

    // Built before the ledger is read, so the account file is not touched while lines are printed.
    const AccountNames names(ds);
    const int32_t startKey = DateKey(p.startDate);
    const int32_t endKey = DateKey(p.endDate);
    double debits = 0, credits = 0;
    ReportLine text;
    ForEachLedgerLine(ds, [&](int32_t, const AccountDetailRecord& line) {
        const int16_t account = line.AccountNumber;
        // Lines without an account number and those of type "S" are left out of the totals as well
        // as the print.
        if (account <= 0 || line.AccountType == "S") return;
        if (!InPeriod(DateKey(line.EntryDate.view()), startKey, endKey)) return;
        // A number above 0 marks the first line of a transaction, so the blank line separates it
        // from the one before.
        if (line.JournalNumber > 0) page.blank();
        const double debit = line.Debit, credit = line.Credit;
        text.clear();
        PutJournal(text, line.JournalNumber);
        if (paper) {
            text.put("  ");
            text.put(line.EntryDate.view());
            text.put("  ");
            text.put(line.Description.view());
            text.put(" ");
            text.put(line.Reference.view());
            text.put(" ");
            text.put(line.AccountClass.view());
            // The account as a number: a blank either side.
            text.put(" ");
            text.integer(account, 0);
            text.put("  ");
            text.put(names(account));
            text.put("  ");
            text.amount(debit, 11);
            text.put("   ");
            text.amount(credit, 11);
            PutRunningCheck(text, debits - credits);
        } else {
            text.put(" ");
            text.put(line.EntryDate.view());
            text.put(" ");
            // The display line is narrower: description and reference are cut to 21 and 5
            // characters, and the account's class and name are left out.
            text.put(line.Description.view().substr(0, 21));
            text.put("  ");
            text.put(line.Reference.view().substr(0, 5));
            text.put(" ");
            text.integer(account, 0);
            text.put(" ");
            text.amount(debit, 11);
            text.amount(credit, 11);
            PutRunningCheck(text, debits - credits);
            text.put(" ");
        }
        page.line(text.view());
        // Added after the line is out, so its check covers the lines before it. For a debit of 100
        // and then a credit of 100 the checks read 0 and 100, and the next line starts at 0 again
        // if the entry balanced.
        debits += debit;
        credits += credit;
    });

    if (paper) {
        page.bold(true);
        page.line(std::string(94, ' ') + FormatAmount(debits, 12) + "  " + FormatAmount(credits, 12));
        page.bold(false);
    } else {
        page.line(std::string(48, ' ') + FormatAmount(debits, 11) + FormatAmount(credits, 11));
    }
}

void PrintGeneralLedger(DataSet& ds, const LedgerReportParams& p, ReportSink& sink)
{
    ReportPage page(sink, PageEnd, TopMargin);
    const bool paper = page.paper();
    ReportLine text;
    // Every display line carries the display's horizontal extent.
    auto out = [&] {
        // Called with an empty text, this gives a blank line. It also clears the buffer, so the
        // next line can be built at once.
        if (!paper) text.put(DisplayExtent);
        page.line(text.view());
        text.clear();
    };

    int32_t first = NumericValue(p.startAccount);
    int32_t last = NumericValue(p.endAccount);
    // An end account below the start means the start account alone: 100 with an end that reads as
    // 0 prints account 100. The clamping then keeps both within the range that LedgerSections can
    // index.
    if (last < first) last = first;
    first = std::clamp(first, 0, 999);
    last = std::clamp(last, 0, 999);
    const int32_t startKey = DateKey(p.startDate);
    // An end date before the start is raised to it, leaving a period of one day.
    const int32_t endKey = std::max(DateKey(p.endDate), startKey);

    if (paper) {
        page.start();
        page.bold(true);
        text.put("   PRINT DATE ");
        text.put(TodayDMY(*ds.clock));
        out();
        page.bold(false);
    }

    // Gathered before the loop so that the ledger is read once, not once per account.
    const LedgerSections sections(ds, first, last, startKey, endKey);

    const std::string period = "FROM " + p.startDate + " TO " + p.endDate;
    for (int32_t n = first; n <= last; ++n) {
        const int16_t number = static_cast<int16_t>(n);
        // FindAccount puts the record it finds in ds.Account, so the type is tested only after a
        // successful lookup. Numbers not on file are passed over.
        if (!FindAccount(ds, number) || ds.Account.AccountType == "S") continue;
        // A copy, since ds.Account is shared and the next lookup replaces it, while the name and
        // class are needed through the whole section.
        const AccountRecord account = ds.Account;
        if (paper) {
            page.bold(true);
            // The number as a number: a blank either side.
            text.put("   ACCOUNT ");
            if (number >= 0) text.put(" ");
            text.integer(number, 0);
            text.put("  ");
            text.put(account.AccountName.view());
            text.put(period);
            out();
            text.put("   DATE      DOC NO              DEBIT     CREDIT    DESCRIPTION  ");
            out();
            page.bold(false);
        } else {
            out();
            text.put(" ACCOUNT  ");
            text.integer(number, 0);
            text.put(" ");
            text.put(account.AccountName.view());
            out();
            text.put(" DATE      DOC NO           DEBIT     CREDIT  DESCRIPTION  ");
            out();
        }

        // The totals start again for every account. One without lines in the period still gets its
        // heading and zero totals.
        double debits = 0, credits = 0;
        sections.forEachLine(number, [&](const AccountDetailRecord& line) {
            const double debit = line.Debit, credit = line.Credit;
            text.put(paper ? "   " : " ");
            text.put(line.EntryDate.view());
            text.put("  ");
            text.put(line.Reference.view());
            text.put(paper ? "    " : " ");
            text.amount(debit, 11);
            text.amount(credit, 11);
            text.put(paper ? "   " : "  ");
            text.put(line.Description.view());
            out();
            debits += debit;
            credits += credit;
        });

        // Accounts of class "A" and "E" grow on the debit side, others on the credit side. With
        // debits of 500 and credits of 200 the net is 300 for the first kind and -300 for the
        // rest.
        const bool debitSide = account.AccountClass == "A" || account.AccountClass == "E";
        const double net = debitSide ? debits - credits : credits - debits;
        out();
        if (paper) page.bold(true);
        text.put(paper ? "   TOTAL FOR PERIOD        " : " TOTAL FOR PERIOD     ");
        text.amount(debits, 11);
        text.amount(credits, 11);
        // On paper the net figure starts at the next print zone, apart from the two totals; on the
        // display it follows them directly.
        if (paper) PutToNextPrintZone(text);
        text.amount(net, 11);
        out();
        if (paper) page.bold(false);
    }
    // Accounts run on without a page break between them; the break comes once, after the last.
    page.newPage();
}

void RunLedgerReport(DataSet& ds, const LedgerReportParams& p, ReportSink& sink)
{
    // A mode other than these four prints nothing.
    if (p.mode == "L") PrintGeneralLedger(ds, p, sink);
    else if (p.mode == "J") PrintGeneralJournal(ds, p, sink);
    else if (p.mode == "P") PrintIncomeStatement(ds, p, sink);
    else if (p.mode == "B") PrintBalanceSheet(ds, p, sink);
}

} // namespace vezna
