/*
 * Lists the open ticket payables of a period, keeps the user's pick of them, and works out, prints
 * and posts the settlement of that pick. Record numbers tie the steps together:
 * ListArcTransactions puts them on its rows, the picking functions move those rows between the two
 * lists of an ArcSelection, and WorkOutArcSummary takes the picked numbers and reads the payables
 * file again. Its ArcSummary then goes to PrintArcSummary or ArcSummaryRows, and for a final run
 * to CommitArcSummary, the step that writes to the payables and supplier files. Listing and
 * summary share the same filter, sort order and figures, so their totals are built alike.
 */
#include "payables/settlement.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <cmath>
#include <map>
#include <unordered_set>

#include "platform/printer.h"
#include "store/chart.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/numbers.h"
#include "store/posting.h"
#include "store/postingbuilder.h"
#include "store/reportframe.h"
#include "store/transaction.h"
#include "store/wholefile.h"

namespace vezna {

namespace {

std::string B(size_t n) { return std::string(n, ' '); }
std::string A(double v, int width) { return FormatAmount(v, width); }

// A ticket noted for a list: what its lines and the final run need of it.
struct NotedTicket {
    // Copies out of the record all that the later passes use, so that one read of the file serves
    // the sort, the card pass and the cash pass.
    NotedTicket(int32_t n, const PaymentRecord& p, const ArcFigures& f)
        : recordNo(n), invoice(p.InvoiceNumber), supplier(p.SupplierNumber), check(p.CheckNumber),
          openBalance(p.OpenBalance), figures(f), reference(p.Reference), payMethod(p.PayMethod),
          conjunction(IsConjunction(p))
    {
    }
    int32_t recordNo;
    int32_t invoice;
    int16_t supplier;
    int16_t check;
    double openBalance;
    ArcFigures figures;
    Text<10> reference;
    Text<1> payMethod;
    bool conjunction;
};

// One-letter fields are tested by their letter: the listing tests every
// payable of the file.
bool Is(const Text<1>& field, char letter) { return field.c[0] == letter; }
// Both the listing and the summary filter with this test, so a ticket that has left status B drops
// out of a summary even if it was picked while still open.
bool IsOpenTicket(const PaymentRecord& p)
{
    return Is(p.Status, 'B') && (Is(p.ItemClass, 'A') || Is(p.ItemClass, 'R'));
}

// In ticket order (the ticket number compared as text; equal numbers in
// file order). A ticket number's ten bytes make one number that sorts as
// the text does, so the sort moves small pairs, not the tickets.
std::vector<const NotedTicket*> ByTicket(const std::vector<NotedTicket>& noted)
{
    // 128 bits are needed because ten bytes take 80. The index is the second half of the pair, so
    // equal tickets fall back on their place in `noted`, which is file order, and a plain
    // std::sort is enough.
    std::vector<std::pair<unsigned __int128, uint32_t>> keys;
    keys.reserve(noted.size());
    for (size_t i = 0; i < noted.size(); ++i) {
        unsigned __int128 key = 0;
        // The cast to unsigned char matters: a signed byte above 127 would spread its sign bits
        // over the bytes already shifted in.
        for (char c : noted[i].reference.c) key = (key << 8) | static_cast<unsigned char>(c);
        keys.push_back({key, static_cast<uint32_t>(i)});
    }
    std::sort(keys.begin(), keys.end());
    std::vector<const NotedTicket*> order;
    order.reserve(noted.size());
    // The pointers lead into the caller's vector, which must neither grow nor go away while the
    // order is in use.
    for (const auto& k : keys) order.push_back(&noted[k.second]);
    return order;
}

// Running sums of one pass.
struct PassSums {
    // Not raised by add(): the callers count, because a conjunction ticket counts as two tickets
    // while its money is added once.
    int tickets = 0;
    double sales = 0, commission = 0, taxes = 0, taxOnCommission = 0, net = 0;
    void add(const ArcFigures& f)
    {
        sales += f.sales;
        commission += f.commission;
        taxes += f.taxes;
        taxOnCommission += f.taxOnCommission;
        net += f.net;
    }
};

// What the agency owes the clearing house for the tickets summed: the cash
// fares less every commission and the tax on it.
double Owing(const PassSums& card, const PassSums& cash)
{
    // Card sales do not enter, as only their commission and tax count here. Example: cash sales
    // 500.00, commission 50.00, tax 3.50, and card commission 20.00, tax 1.40 give 500.00 - 4.90 -
    // 20.00 - 50.00 = 425.10. That equals the two net sums, 446.50 and -21.40, added together.
    return cash.sales - (card.taxOnCommission + cash.taxOnCommission) - card.commission - cash.commission;
}

// A whole number right-justified in `width` as FormatLong gives it (blanks
// for 0), written in place: a listing may hold thousands of tickets.
void PutWhole(ReportLine& l, long long v, int width)
{
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    // Zero gets no digits, so the padding below fills the whole width. With width 5, 42 becomes
    // three blanks and "42". A number wider than its column is written in full, and width 0 gives
    // the bare digits.
    const size_t n = v == 0 ? 0 : size_t(end - buf);
    const size_t w = size_t(std::max(width, 0));
    if (w > n) l.put(std::string_view("                        ", std::min(w - n, size_t(24))));
    l.put(std::string_view(buf, n));
}

// The invoice, the supplier and the net that end every ticket line.
void PutTicketTail(ReportLine& l, const NotedTicket& t)
{
    PutWhole(l, t.invoice, 5);
    l.put(" ");
    PutWhole(l, t.supplier, 4);
    l.put(" ");
    PutMoney(l, t.figures.net, 8);
}

// The conjunction's second coupon.
std::string NextTicketLine(const Text<10>& reference)
{
    // Ticket numbers run to ten digits: worked out in 64 bits.
    long long value = 0;
    // A ticket number that cannot be read counts as 0, so its second coupon shows as 1. The sum is
    // written without padding, so leading zeros of the ticket number do not come back.
    if (!LeadingValue(reference.view(), value)) value = 0;
    return "    " + std::to_string(value + 1);
}

const char* const CardHeading = "    CREDIT CARD TRANSACTIONS";
const char* const CashHeading = "    CASH TRANSACTIONS";
// Used on paper only; the displayed lists carry just the section headings.
const char* const ColumnHeading = "    TICKET            SALES     COMMISSION     TAX         INV#  SUPP     NET";

// A field that holds a zero byte is given as a blank, so that no zero byte gets into the bank flag
// of the posting.
std::string TextOr(const Text<1>& t) { return t.view() == std::string_view("\0", 1) ? std::string(" ") : t.str(); }

} // namespace

// Sales include the taxes, while TaxAmount is the tax on the commission and not on the fare.
// Example: base 400.00, taxes 30.00 and 10.00, commission 40.00, tax on it 2.80. Sales are 440.00;
// the net is 440.00 - 42.80 = 397.20 for a cash ticket and -42.80 for a card ticket.
ArcFigures ArcFiguresOf(const PaymentRecord& p)
{
    ArcFigures f;
    f.taxes = double(p.UnitTax) + double(p.UnitTax2);
    f.sales = double(p.UnitBaseCost) + f.taxes;
    f.commission = p.UnitCommission;
    f.taxOnCommission = p.TaxAmount;
    f.card = p.PayMethod == "C";
    f.net = f.card ? -(f.commission + f.taxOnCommission) : f.sales - (f.commission + f.taxOnCommission);
    return f;
}

// Strictly above the band: exactly half a cent is left off the lists.
bool InArcLists(const ArcFigures& f) { return std::fabs(f.sales) > ZeroAmountBand || std::fabs(f.commission) > ZeroAmountBand; }

// Tests the class alone, whatever the status; IsOpenTicket is the test that also asks for status
// B.
bool IsTicketClass(const PaymentRecord& p) { return Is(p.ItemClass, 'A') || Is(p.ItemClass, 'R'); }

// Only the first four characters count, so text after "CONJ" makes no difference.
bool IsConjunction(const PaymentRecord& p) { return p.ConjMark.view().substr(0, 4) == "CONJ"; }

// Cuts off the four blanks that NextTicketLine puts in front for the lists, so the number is
// worked out in one place.
std::string NextTicketNumber(const PaymentRecord& p) { return NextTicketLine(p.Reference).substr(4); }

// A key is year * 420 + month * 32 + day, so plain addition would run past a month's end. Example:
// 28 January 2024 is 850080 + 32 + 28 = 850140. Six days on, the calendar gives 3 February, key
// 850080 + 64 + 3 = 850147, where 850140 + 6 would name a 34 January.
int32_t AddCalendarDays(int32_t key, int days)
{
    using namespace std::chrono;
    const int y = key / 420;
    const int rest = key % 420;
    const int m = rest / 32, d = rest % 32;
    // A stored key may name day 00 or month 13: counted on from the month
    // before or after, as the calendar has it.
    const year_month ym = year(y) / January + months(m - 1);
    // Counts from the first of the month by d - 1 + days, which lets d be 0 or lie past the
    // month's end: day 00 with no days added becomes the last day of the month before.
    const sys_days day = sys_days(ym / 1) + std::chrono::days(d - 1 + days);
    const year_month_day out(day);
    return int(out.year()) * 420 + int(unsigned(out.month())) * 32 + int(unsigned(out.day()));
}

ArcPeriod OpeningArcPeriod(const DataSet& ds)
{
    const int32_t key = NumericValue(ds.Defaults.ArcDate.view());
    if (key <= 0) return {};
    // Moving the start by 0 days looks idle but turns a key with day 00 or month 13 into a real
    // date. The end is six days on, which makes seven days with both ends counted.
    return {DateFromKey(AddCalendarDays(key, 0)), DateFromKey(AddCalendarDays(key, 6))};
}

// ArcDate holds the key as a number in text, not a date text, since OpeningArcPeriod reads it back
// with NumericValue. A start on 28 January 2024 gives " 850148", which is 4 February, the day
// after that week's last day.
std::string NextArcDate(const std::string& start)
{
    return " " + std::to_string(AddCalendarDays(DateKey(start), 7));
}

std::string ArcCentsText(double v)
{
    std::string t = FormatAmount(v, 0);
    return std::string(TrimBlanks(t));
}

std::string ArcTotalText(double v)
{
    return WithoutTrailingZeros(ArcCentsText(v));
}

std::string ArcVarianceText(const std::string& listTotal, const std::string& bankTotal, const std::string& variance)
{
    // A bank total of 0 means there is nothing to compare with, so the box keeps its text and is
    // not cleared.
    const double bank = NumericValueReal(bankTotal);
    if (bank == 0) return variance;
    return ArcCentsText(NumericValueReal(listTotal) - bank);
}

// ---- the listing ----

ArcListing ListArcTransactions(DataSet& ds, const std::string& start, const std::string& end)
{
    ArcListing out;
    out.rows.push_back({CardHeading});
    const int32_t startKey = DateKey(start), endKey = DateKey(end);
    RecordFile& pyd = ds.file(PydFile);
    ds.PaymentCount = pyd.count();
    // The card heading is already in the rows here, so an empty file still returns one row, along
    // with the flag.
    if (ds.PaymentCount == 0) {
        out.noPayables = true;
        return out;
    }
    std::vector<NotedTicket> noted;
    ForEachRecord<PaymentRecord>(pyd, ds.PaymentCount, [&](int32_t n, const PaymentRecord& p) {
        if (!IsOpenTicket(p)) return;
        const int32_t key = DateKey(p.EntryDate.view());
        // Keys grow with the date, so comparing them as numbers is enough; both end dates belong
        // to the period.
        if (key >= startKey && key <= endKey) noted.push_back({n, p, ArcFiguresOf(p)});
    });
    const std::vector<const NotedTicket*> order = ByTicket(noted);
    out.rows.reserve(2 * noted.size() + 8);

    ReportLine l;
    // Runs once for card and once for cash tickets over the same sorted order, so each section is
    // in ticket order by itself. Tickets outside InArcLists get no row here and add nothing to the
    // sums.
    auto pass = [&](bool card, PassSums& sums) {
        for (const NotedTicket* nt : order) {
            const NotedTicket& t = *nt;
            const ArcFigures& f = t.figures;
            if (f.card != card || !InArcLists(f)) continue;
            l.clear();
            l.put("    ");
            l.put(t.reference.view());
            l.put(card ? "     " : "    ");
            PutMoney(l, f.sales, 9);
            l.put("    ");
            // Card lines have one more blank before the sales and one digit less here, so the
            // commission ends in the same column in both sections: 4+10+5+9+4+8 and 4+10+4+9+4+9
            // are both 40.
            PutMoney(l, f.commission, card ? 8 : 9);
            l.put(" ");
            PutMoney(l, f.taxOnCommission, 8);
            l.put(" ");
            PutTicketTail(l, t);
            l.put("                     ");
            PutWhole(l, t.recordNo, 0);
            out.rows.push_back({std::string(l.view()), t.recordNo, f.net});
            ++sums.tickets;
            sums.add(f);
            if (t.conjunction) {
                // The second coupon's row carries no record number and so is no item: picking it
                // settles nothing, and its ticket is settled through the row above it.
                out.rows.push_back({NextTicketLine(t.reference)});
                ++sums.tickets;
            }
        }
    };
    PassSums card, cash;
    pass(true, card);
    // The count is capped at 32767 before the cast because FormatInteger is given a 16-bit number;
    // a larger count would wrap round.
    out.rows.push_back({"   " + FormatInteger(int16_t(std::min(card.tickets, 32767)), 3) + " TICKETS     " +
                        A(card.sales, 9) + "   " + A(card.commission, 9) + " " + A(card.taxOnCommission, 8) + B(12) +
                        A(card.net, 8) + B(9)});
    out.rows.push_back({""});
    out.rows.push_back({CashHeading});
    pass(false, cash);
    out.rows.push_back({"   " + FormatInteger(int16_t(std::min(cash.tickets, 32767)), 3) + " TICKETS    " +
                        A(cash.sales, 9) + "    " + A(cash.commission, 9) + " " + A(cash.taxOnCommission, 8) + B(12) +
                        A(cash.net, 8) + B(9)});
    out.rows.push_back({""});
    out.listTotal = Owing(card, cash);
    return out;
}

// ---- picking ----

bool ArcSelection::isPicked(int32_t recordNo) const
{
    return std::any_of(picked.begin(), picked.end(), [&](const ArcRow& r) { return r.recordNo == recordNo; });
}

// A successful pick shifts the rows below up by one, so row numbers taken earlier no longer fit. A
// ticket already picked stays in the top list. Rows that are no items carry no number to compare,
// so they move without that check.
bool PickArcRow(ArcSelection& s, int row, Messages& messages)
{
    if (row < 0 || row >= int(s.top.size())) return false;
    // A copy, not a reference: the erase below would leave a reference on the wrong row.
    const ArcRow r = s.top[size_t(row)];
    if (r.item() && s.isPicked(r.recordNo)) {
        messages.beep();
        return false;
    }
    s.top.erase(s.top.begin() + row);
    s.picked.push_back(r);
    return true;
}

// Unlike a single pick, this drops headings, sums and second coupon rows instead of moving them.
// The set starts with the items already picked, and the insert both tests and notes a number, so
// duplicates are skipped without searching the list for each row.
void PickAllArcRows(ArcSelection& s, Messages& messages)
{
    if (s.top.empty()) {
        messages.beep();
        return;
    }
    std::unordered_set<int32_t> picked;
    for (const ArcRow& r : s.picked)
        if (r.item()) picked.insert(r.recordNo);
    for (const ArcRow& r : s.top)
        if (r.item() && picked.insert(r.recordNo).second) s.picked.push_back(r);
    s.top.clear();
}

// The row is not put back in the top list. The caller can tell "no such row" (nullopt) from "a row
// without money" (0.0), and takes the returned net off its total.
std::optional<double> DeleteArcRow(ArcSelection& s, int row, Messages& messages)
{
    if (row < 0 || row >= int(s.picked.size())) {
        messages.beep();
        return std::nullopt;
    }
    const ArcRow r = s.picked[size_t(row)];
    s.picked.erase(s.picked.begin() + row);
    return r.item() ? r.net : 0.0;
}

// ---- the summary ----

std::string ArcLineText(const ArcLine& line)
{
    std::string t;
    for (const ArcPiece& p : line) t += p.text;
    return t;
}

bool WorkOutArcSummary(DataSet& ds, const ArcSummaryRequest& request, ArcSummary& summary)
{
    // Cleared first, so that a caller who reuses a summary finds no old lines or settled items in
    // it after a false return.
    summary = ArcSummary{};
    const int32_t endKey = DateKey(request.end);
    // Only a final run is held to the year-end; a test run may cover any period. An end date equal
    // to the year-end still passes.
    if (request.final && endKey > ds.Defaults.YearEndKey) {
        ds.messages->show(" Purge Year-End Before Clearing", Buttons::OK, Icon::Stop, "Attention");
        return false;
    }
    RecordFile& pyd = ds.file(PydFile);
    ds.PaymentCount = pyd.count();
    if (ds.PaymentCount == 0) return false;

    // Each record once, and only while it is still open: a ticket picked
    // twice, or settled meanwhile, is not paid again. The file is read in
    // one pass, as the listing reads it: a report may pick thousands.
    std::vector<bool> wanted(size_t(ds.PaymentCount) + 1, false);
    // Record numbers start at 1, hence the extra element in `wanted`. Numbers outside the file,
    // among them the 0 of heading rows, are passed over.
    for (int32_t n : request.picked)
        if (n >= 1 && n <= ds.PaymentCount) wanted[size_t(n)] = true;
    std::vector<NotedTicket> noted;
    ForEachRecord<PaymentRecord>(pyd, ds.PaymentCount, [&](int32_t n, const PaymentRecord& p) {
        // The order in which items were picked is lost here: lines and settled items follow the
        // ticket order of ByTicket.
        if (wanted[size_t(n)] && IsOpenTicket(p)) noted.push_back({n, p, ArcFiguresOf(p)});
    });
    const std::vector<const NotedTicket*> order = ByTicket(noted);

    const bool paper = request.paper;
    auto& lines = summary.lines;
    lines.reserve(2 * noted.size() + 32);
    summary.settled.reserve(noted.size());
    auto plain = [&](std::string text) { lines.push_back({{std::move(text), false}}); };
    auto bold = [&](std::string text) { lines.push_back({{std::move(text), true}}); };

    if (paper) {
        const DefaultsRecord& d = ds.Defaults;
        bold("    ARC SUBMISSIONS FROM " + request.start + " TO " + request.end + "   " +
             (request.final ? " FINAL " : " TEST "));
        bold("    " + d.AgencyName.trimmed() + B(12) + "TELEPHONE: " + d.AgencyPhone.str());
        std::string city = d.AgencyCity.str();
        while (!city.empty() && city.back() == ' ') city.pop_back();
        bold("    " + d.AgencyStreet.trimmed() + " * " + city + ", " + d.AgencyState.trimmed() + " * " +
             d.AgencyZip.trimmed());
        bold("");
        bold("    IATA: " + d.ArcNumber.str() + "         AUTHORIZATION #: ");
        bold("");
        bold("    CREDIT CARD");
        bold("");
        bold(ColumnHeading);
    } else {
        plain(CardHeading);
    }

    ReportLine l;
    auto ticketLine = [&](const NotedTicket& t, bool card) {
        const ArcFigures& f = t.figures;
        l.clear();
        l.put("    ");
        l.put(t.reference.view());
        l.put(card ? "     " : "    ");
        PutMoney(l, f.sales, 9);
        // As in the listing, the width makes up for the blank before the sales, so the commission
        // column ends alike for card and cash tickets.
        const int commissionWidth = card ? 8 : 9;
        if (paper) {
            l.put("      ");
            PutMoney(l, f.commission, commissionWidth);
            PutMoney(l, f.taxOnCommission, 8);
            l.put("        ");
        } else {
            l.put("    ");
            PutMoney(l, f.commission, commissionWidth);
            l.put(" ");
            PutMoney(l, f.taxOnCommission, 8);
            l.put(" ");
        }
        PutTicketTail(l, t);
        plain(std::string(l.view()));
    };

    PassSums card, cash;
    for (const NotedTicket* nt : order) {
        const NotedTicket& t = *nt;
        const ArcFigures& f = t.figures;
        if (!f.card || !InArcLists(f)) continue;
        ticketLine(t, true);
        ++card.tickets;
        card.add(f);
        if (t.conjunction) {
            plain(NextTicketLine(t.reference));
            ++card.tickets;
        }
    }
    const std::string cardCount = "   " + FormatInteger(int16_t(std::min(card.tickets, 32767)), 3);
    if (paper) {
        bold(cardCount + " TICKETS     " + A(card.sales, 9) + B(5) + A(card.commission, 9) +
             A(card.taxOnCommission, 8) + B(19) + A(card.net, 8));
        plain("");
        plain("");
        bold(CashHeading);
        bold(ColumnHeading);
    } else {
        plain(cardCount + " TICKETS     " + A(card.sales, 9) + "   " + A(card.commission, 9) + " " +
              A(card.taxOnCommission, 8) + B(12) + A(card.net, 8));
        plain("");
        plain(CashHeading);
    }

    for (const NotedTicket* nt : order) {
        const NotedTicket& t = *nt;
        // Stands before the filter below on purpose: card tickets and those too small to be listed
        // are settled too. Moving it under the `continue` would leave them open. The card loop
        // above adds nothing to `settled`, so each ticket goes in once.
        summary.settled.push_back({t.recordNo, t.supplier, t.openBalance});
        // Overwritten on each turn, so the last ticket in ticket order decides the flag and the
        // check number, even if it is a card ticket or is not listed.
        summary.bankFlag = TextOr(t.payMethod);
        summary.checkNumber = t.check;
        const ArcFigures& f = t.figures;
        if (f.card || !InArcLists(f)) continue;
        ticketLine(t, false);
        ++cash.tickets;
        cash.add(f);
        if (t.conjunction) {
            plain(NextTicketLine(t.reference));
            ++cash.tickets;
        }
    }
    const std::string cashCount = "   " + FormatInteger(int16_t(std::min(cash.tickets, 32767)), 3);
    if (paper) {
        bold(cashCount + " TICKETS    " + A(cash.sales, 9) + B(6) + A(cash.commission, 9) +
             A(cash.taxOnCommission, 8) + B(19) + A(cash.net, 8));
        plain("");
        plain("");
    } else {
        plain(cashCount + " TICKETS    " + A(cash.sales, 9) + "    " + A(cash.commission, 9) + " " +
              A(cash.taxOnCommission, 8) + B(12) + A(cash.net, 8));
        plain("");
    }

    // The sales sums already contain the taxes, which is why the totals below can show the fares
    // and the same amount less taxes.
    const double fares = card.sales + cash.sales;
    const double taxes = card.taxes + cash.taxes;
    const double commissions = card.commission + cash.commission;
    const double taxOnCommission = card.taxOnCommission + cash.taxOnCommission;
    summary.owing = Owing(card, cash);
    // The tax on commission is kept in single precision: a list total that
    // differs from the bank's by less than half a cent is no variance.
    const double difference = summary.owing - request.bankTotal;
    // >= rather than !IsZeroAmount: a difference that is not a number is no variance.
    summary.variance = request.bankTotal != 0 && std::fabs(difference) >= ZeroAmountBand ? difference : 0;
    // Example: owing 425.10 against a bank total of 425.00 gives a variance of 0.10, and "CASH
    // OWING" then shows 425.10 - 0.10 = 425.00, the bank's figure. Without a variance it shows the
    // owing unchanged.
    const double v = summary.variance;
    if (paper) {
        lines.push_back({{"    TOTAL FARES: ", true},
                         {A(fares, 10), false},
                         {"  TOTAL TAXES: ", true},
                         {A(taxes, 10), false},
                         {"  LESS TAXES:  ", true},
                         {A(fares - taxes, 10), false}});
    } else {
        plain("    TOTAL FARES: " + A(fares, 10) + "  LESS TAXES:  " + A(fares - taxes, 10));
    }
    lines.push_back({{"    COMMISSIONS: ", paper}, {A(commissions, 10), false},
                     {"  TAX ON COMM: ", paper}, {A(taxOnCommission, 10), false}});
    lines.push_back({{"    CASH (+/-) : ", paper}, {A(v, 10), false},
                     {"  CASH OWING:  ", paper}, {A(summary.owing - v, 10), false}});
    if (v != 0) {
        if (paper) plain("");
        lines.push_back({{"    CASH VARIANCE TO ARC: ", paper}, {A(v, 10), false}});
    }
    return true;
}

// Line positions are set by hand in a scale of 60 to the page. Printing runs from 3 to 53, so a
// page takes 51 lines before the next one starts.
void PrintArcSummary(Printer& prn, const ArcSummary& summary)
{
    ChoosePrinterFont(prn, 2);
    prn.ScaleHeight = 60;
    prn.FontName = "Courier New";
    prn.FontSize = 12;
    constexpr int TopMargin = 3, PageEnd = 54;
    int counter = TopMargin;
    prn.CurrentY = counter;
    for (const ArcLine& line : summary.lines) {
        for (const ArcPiece& piece : line) {
            prn.FontBold = piece.bold;
            // The pieces of a line share one row and differ only in bold; the empty Print after
            // the loop ends the row.
            prn.Print(piece.text, StayOnLine);
        }
        prn.FontBold = false;
        prn.Print("", NewLine);
        prn.CurrentY = ++counter;
        if (counter >= PageEnd) {
            prn.NewPage();
            counter = TopMargin;
            prn.CurrentY = counter;
        }
    }
    prn.EndDoc();
}

std::vector<ArcRow> ArcSummaryRows(const ArcSummary& summary)
{
    std::vector<ArcRow> rows;
    rows.reserve(summary.lines.size());
    // The rows get record number 0, so none of them counts as an item when the summary is shown in
    // a list.
    for (const ArcLine& line : summary.lines) rows.push_back({ArcLineText(line)});
    return rows;
}

// Needs the request and the summary of the same run: the period start and posting date come from
// the first, the items and amounts from the second.
bool CommitArcSummary(DataSet& ds, const ArcSummaryRequest& request, const ArcSummary& summary)
{
    // The settings are changed in memory inside the try, so this copy is what puts ArcDate and the
    // other settings back when a step fails.
    const DefaultsRecord before = ds.Defaults;
    try {
        Transaction tx(ds);
        ds.Defaults.ArcDate = NextArcDate(request.start);
        int16_t journal = TakeJournalNumber(ds);

        RecordFile& pyd = ds.file(PydFile);
        std::map<int16_t, double> paid;
        for (const ArcSettledItem& s : summary.settled) {
            PaymentRecord p{};
            pyd.get(s.recordNo, p);
            // The record is read afresh, and an item no longer at status B is neither changed nor
            // paid to its supplier. The amount added below is likewise the open balance as it
            // stands now, not the one noted in the summary.
            if (!(p.Status == "B")) continue;
            p.Status = "C";
            p.PaidFlag = "Y";
            p.ClearedMark = "X";
            pyd.put(s.recordNo, p);
            // Card tickets too: the invoice put their open balance (the
            // commission the airline owes) on the airline's balance, so
            // settling them takes it off again.
            paid[p.SupplierNumber] += p.OpenBalance;
        }
        // Summed by supplier first, so each airline's record is read and written once however many
        // of its tickets are settled.
        for (const auto& [number, amount] : paid) {
            SupplierRecord s{};
            int32_t recordNo = 0;
            if (!FindSupplier(ds, number, s, &recordNo)) continue;
            s.TotalPayments = s.TotalPayments + amount;
            s.Balance = s.Balance - amount;
            ds.file(PybFile).put(recordNo, s);
        }

        // A blank date, or one whose numeric value is 0, posts on today's date.
        const std::string date =
            NumericValue(request.postingDate) == 0 ? TodayDMY(*ds.clock) : request.postingDate;
        // Positive numbers and 0 get a blank where a minus sign would stand: 1234 becomes " 1234"
        // and -5 stays "-5".
        const std::string reference =
            (summary.checkNumber < 0 ? "" : " ") + std::to_string(summary.checkNumber);
        const double owing = summary.owing, v = summary.variance;
        // The debit equals the credits with or without a variance: 425.10 to payables against
        // 425.00 from the bank and 0.10 variance. If the bank took more, say 426.00, v is -0.90
        // and the credits are 426.00 and -0.90, again 425.10.
        PostingBuilder lines(ds, date, summary.bankFlag, " SUMMARY", reference, 0, journal);
        lines.post(BankTrustHolding, owing - v, Side::Credit);
        lines.post(AccountsPayableUsd, owing, Side::Debit);
        if (v != 0) lines.post(ArcVariance, v, Side::Credit);
        // Comes after the last posting, so an error in any step above goes to the handler without
        // a commit.
        tx.commit();
    } catch (const RunError& e) {
        ds.Defaults = before;
        ds.messages->show(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention!");
        return false;
    }
    return true;
}

} // namespace vezna
