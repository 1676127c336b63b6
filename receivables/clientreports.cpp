/*
 * Writes four client reports into a sink: purchases and balances, receipts grouped by invoice, one
 * client's invoices grouped by passenger name, and a listing of invoices. A report settles the
 * chosen client first where it needs one, writes its heading in a paper or a display form, then
 * adds up its sums while it writes the lines. Reports that need an order first copy the few fields
 * a line shows into small structs; the invoice listing writes straight from its walk through the
 * file. False is returned only before anything is written, when the chosen client cannot be read.
 * The record counts in the shared data set are refreshed along the way.
 */
#include "receivables/clientreports.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/wholefile.h"
#include "store/reportframe.h"

namespace vezna {

namespace {

constexpr int PageEnd = 54;
constexpr int TopMargin = 3;

std::string Blanks(size_t n) { return std::string(n, ' '); }


// Both ends belong to the period, so equal keys take that one day; a start later than the end
// takes nothing.
bool InPeriod(int32_t key, int32_t startKey, int32_t endKey) { return key >= startKey && key <= endKey; }

// Strictly more than a cent either way: 0.02 and -0.02 count, 0.01 and 0 do not, so the tiny
// remainders of floating-point sums never bring a client into a list.
bool Significant(double amount) { return amount > 0.01 || amount < -0.01; }

// The chosen client as it is on file now: re-read where the dialog found it,
// and looked up by its number should the file have changed since.
bool ReadChosenClient(DataSet& ds, const ChosenRecord& chosen, ClientRecord& client)
{
    // Zero or less means nobody was chosen, and the file is not touched.
    if (chosen.number <= 0) return false;
    RecordFile& f = ds.file(RcvFile);
    // Record numbers start at 1. The bound is checked against the count as it is now, since the
    // dialog may have seen a longer file.
    if (chosen.recordNo >= 1 && chosen.recordNo <= f.count()) {
        f.get(chosen.recordNo, client);
        // The record at that place may belong to another client by now, so only a matching number
        // is accepted. On a mismatch client already holds the wrong record, and the result of the
        // look-up must be heeded before it is used.
        if (client.ClientNumber == chosen.number) return true;
    }
    return FindClient(ds, chosen.number, client);
}

const char* CurrencyText(bool fod) { return fod ? " FOD" : " USD"; }
// The currency as the invoice records hold it. Reports compare it exactly, so an invoice whose
// flag is neither Y nor N appears in neither currency.
const char* CurrencyFlag(bool fod) { return fod ? "Y" : "N"; }

std::string PeriodText(const ClientReportParams& p) { return "FROM " + p.startDate + " TO " + p.endDate + "  "; }

// These cases must stay in step with BasisDate and with the date picked in PrintInvoiceListing, or
// a heading would name another date than the one the period is tested on. Any other value means
// the invoice date.
const char* BasisText(int basis)
{
    switch (basis) {
    case ByDueDate: return " DUE DATE:";
    case ByDepartDate: return " TRAVEL DATE:";
    default: return " INVOICE DATE:";
    }
}

std::string BasisDate(const InvoiceRecord& inv, int basis)
{
    switch (basis) {
    case ByDueDate: return inv.DueDate.str();
    case ByDepartDate: return inv.DepartDate.str();
    default: return inv.InvoiceDate.str();
    }
}

// The number as a number-to-text conversion gives it: a blank before a
// number that is not negative.
std::string NumberText(long n) { return (n < 0 ? "" : " ") + std::to_string(n); }

// The second tax of the invoice's four lines, summed as single values.
float SecondTax(const InvoiceRecord& inv)
{
    // Added up in single precision on purpose of the result type; only the report's own sums are
    // doubles.
    float tax = 0;
    for (int i = 0; i < 3; ++i) tax += inv.LineTax2[i];
    // The array holds three lines; the fourth line's tax has a field of its own.
    tax += inv.LineTax2_4;
    return tax;
}

} // namespace

// ---- client purchases and balances ----

bool PrintClientRecords(DataSet& ds, const ClientReportParams& p, ReportSink& sink)
{
    ReportPage page(sink, PageEnd, TopMargin);
    const std::string today = TodayDMY(*ds.clock);
    if (page.paper()) {
        page.start();
        page.bold(true);
        page.line(ToNextPrintZone("     TOTAL SALES   " + ds.Defaults.AgencyName.str()) + "    " + today);
        page.line("     CLIENT " + Blanks(34) + "TOTAL      BALANCE");
        page.bold(false);
        page.blank();
    } else {
        sink.setTitle("YTD Client Purchases/Balances");
        page.line(" TOTAL SALES   " + today);
        page.line(" CLIENT " + Blanks(35) + "TOTAL" + "   BALANCE");
    }

    ds.ClientCount = ds.file(RcvFile).count();
    // What a line shows of each client listed, in name order.
    struct Listed {
        int16_t number;
        Text<32> name;
        double total, balance;
    };
    // The callback both chooses and copies: false leaves the client out, true keeps what was
    // written to kept. The totals are summed over this list, so they cover the clients shown and
    // not the whole file.
    const std::vector<Listed> listed = KeptInIndexOrder<ClientRecord, Listed>(
        ds, RcvFile, ds.ClientNameIndex, [&](const ClientRecord& c, Listed& kept) {
            if (c.ClientNumber == 0) return false;
            // The two choices look at different amounts: a client with a balance but no purchases
            // is left out here and listed under BalancesOnly. Under any other choice every client
            // with a number is listed.
            if (p.choice == ActiveOnly && !Significant(c.TotalPurchases)) return false;
            if (p.choice == BalancesOnly && !Significant(c.Balance)) return false;
            kept = {c.ClientNumber, c.ClientName, c.TotalPurchases, c.Balance};
            return true;
        });
    double purchases = 0, balances = 0;
    ReportLine line;
    for (const Listed& c : listed) {
        purchases += c.total;
        balances += c.balance;
        // One line buffer serves the whole report, so it must be emptied before each client.
        line.clear();
        if (page.paper()) line.put("     ");
        line.integer(c.number, 4);
        line.put(" ");
        line.put(c.name.view());
        line.put(page.paper() ? "                                       " : " ");
        line.amount(c.total, 10);
        if (page.paper()) line.put("   ");
        line.amount(c.balance, 10);
        page.line(line.view());
    }
    if (page.paper()) page.line(Blanks(66) + FormatAmount(purchases, 11) + "   " + FormatAmount(balances, 10));
    else page.line(Blanks(37) + FormatAmount(purchases, 11) + FormatAmount(balances, 10));
    return true;
}

// ---- client receipts ----

namespace {

// A receipt the report takes, with what its line shows.
struct TakenReceipt {
    double amount;
    float cash, credit;
    int32_t invoice;
    bool fod;
    Text<8> date;
    Text<25> description;
};

// What an invoice's line shows, for an invoice on file.
struct InvoiceHeading {
    // Stays false when the invoice was not found or not read; the other fields then hold nothing
    // to print, and the report leaves the line out.
    bool found = false;
    int32_t number = 0;
    double total = 0, balance = 0;
    Text<8> date;
    Text<32> passenger;
    Text<1> paid;
};

// The receipts of the period (of the one client), in file order.
std::vector<TakenReceipt> TakeReceipts(DataSet& ds, const ClientReportParams& p, const ClientRecord* client)
{
    const int32_t startKey = DateKey(p.startDate), endKey = DateKey(p.endDate);
    ds.ReceiptCount = ds.file(RcdFile).count();
    std::vector<TakenReceipt> taken;
    // Room for every receipt at once, so the list never moves while it grows. A negative count is
    // raised to 0, as the cast would otherwise turn it into an enormous size.
    taken.reserve(static_cast<size_t>(std::max(ds.ReceiptCount, 0)));
    ForEachRecord<ReceiptRecord>(ds, RcdFile, [&](int32_t, const ReceiptRecord& r) {
        // The period limits the report for one client as well.
        if (!InPeriod(DateKey(r.ReceiptDate.view()), startKey, endKey)) return;
        // No client given means the receipts of all clients.
        if (client && r.ClientNumber != client->ClientNumber) return;
        // Anything but Y counts as USD here, so each receipt ends up in one of the two currency
        // sums.
        taken.push_back({r.Amount, r.CashPart, r.CreditPart, r.InvoiceNumber, r.FodFlag == "Y", r.ReceiptDate,
                         r.Description});
    });
    return taken;
}

// The places of the receipts by invoice number, and the receipts of one
// invoice in file order: each key is the invoice number (its sign bit
// turned, so that the order of the unsigned key is the order of the number)
// above the receipt's place. The keys start in file order and are counted
// out by the invoice number 16 bits at a time, the low half first, each
// pass keeping the order of the one before: a sort in two passes over the
// receipts, whatever their number.
std::vector<uint64_t> ByInvoice(const std::vector<TakenReceipt>& taken)
{
    const size_t n = taken.size();
    std::vector<uint64_t> order(n), counted(n);
    // Invoice 5 at place 2 becomes 0x8000000500000002. Invoice -1 gives the upper half 0x7FFFFFFF
    // and invoice 0 gives 0x80000000, so negative numbers come first. The place must fit in the
    // lower 32 bits, or it would spill into the invoice number.
    for (size_t i = 0; i < n; ++i) order[i] = uint64_t{static_cast<uint32_t>(taken[i].invoice) ^ 0x80000000u} << 32 | i;
    // One slot more than the 65536 digit values, because each digit is counted in the slot above
    // its own.
    std::vector<uint32_t> next(0x10001);
    for (const int shift : {32, 48}) {
        auto digit = [shift](uint64_t key) { return static_cast<size_t>(key >> shift & 0xFFFF); };
        // The pass before left its end positions here; they would shift every place of this one.
        std::fill(next.begin(), next.end(), 0);
        for (const uint64_t key : order) ++next[digit(key) + 1];
        // Turns the counts into starting places. For the digits 3, 1, 3 the counts are next[2] = 1
        // and next[4] = 2; summed, next[1] = 0 and next[3] = 1, so the 1 goes to place 0 and the
        // 3s to places 1 and 2.
        for (size_t d = 1; d < next.size(); ++d) next[d] += next[d - 1];
        // Keys must be taken from front to back: those with the same digit then keep their order,
        // without which the second pass would undo the first and receipts of one invoice would
        // lose their file order.
        for (const uint64_t key : order) counted[next[digit(key)]++] = key;
        // After each pass order holds the result and counted is free to be overwritten.
        order.swap(counted);
    }
    return order;
}

// Turning the same bit a second time gives the number back, negative ones included.
int32_t InvoiceOf(uint64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key >> 32) ^ 0x80000000u); }
// The cast drops the invoice half and leaves the place in the list of receipts.
size_t PlaceOf(uint64_t key) { return static_cast<uint32_t>(key); }

// The line of each invoice, for the given invoice numbers: found by the
// number index as a look-up finds them, then read together in record order.
// An invoice that is not on file, or that cannot be read, has no line.
std::vector<InvoiceHeading> ReadHeadings(DataSet& ds, const std::vector<int32_t>& invoices)
{
    // One heading per number asked for, at the same place, and none found yet. The caller steps
    // through both lists together, so the size must hold even when reading stops early.
    std::vector<InvoiceHeading> headings(invoices.size());
    try {
        // Inside the try, so that an invoice file that raises a RunError costs the report its
        // invoice lines but not its receipts.
        ds.InvoiceCount = ds.file(InvFile).count();
        std::vector<std::pair<int32_t, uint32_t>> wanted; // record number, heading
        wanted.reserve(invoices.size());
        for (size_t h = 0; h < invoices.size(); ++h)
            if (const int32_t r = InvoiceRecordNo(ds, invoices[h]); r > 0) wanted.emplace_back(r, static_cast<uint32_t>(h));
        // Sorts by record number first, which lets the file be read in one direction and puts
        // headings that share a record side by side.
        std::sort(wanted.begin(), wanted.end());
        std::vector<int32_t> recordNos;
        recordNos.reserve(wanted.size());
        for (const auto& w : wanted)
            if (recordNos.empty() || recordNos.back() != w.first) recordNos.push_back(w.first);
        // Moves only forward, in step with the records read. This relies on them arriving in the
        // order of recordNos: were one passed over, w would stay on it and no later heading would
        // be filled.
        auto w = wanted.begin();
        ForEachChosenRecord<InvoiceRecord>(ds.file(InvFile), recordNos, [&](int32_t recordNo, const InvoiceRecord& inv) {
            for (; w != wanted.end() && w->first == recordNo; ++w) {
                InvoiceHeading& h = headings[w->second];
                h.found = true;
                h.number = inv.InvoiceNumber;
                h.total = inv.InvoiceTotal;
                h.balance = inv.Balance;
                h.date = inv.InvoiceDate;
                h.passenger = inv.PassengerName;
                h.paid = inv.PaidMark;
            }
        });
    } catch (const RunError&) {
        // Left without the lines not read yet, as a look-up that fails is.
    }
    return headings;
}

void PutInvoiceLine(ReportLine& line, const InvoiceHeading& h, bool paper)
{
    line.clear();
    line.integer(h.number, 5);
    line.put(paper ? "    " : " ");
    line.put(h.date.view());
    line.put(" ");
    line.put(h.passenger.view());
    line.put(" ");
    line.amount(h.total, 11);
    if (paper) line.put(" ");
    line.amount(h.balance, 11);
    line.put(" ");
    line.put(h.paid.view());
}

void PutReceiptLine(ReportLine& line, const TakenReceipt& r, bool paper)
{
    line.clear();
    // Only paper shows the receipt's whole amount; the display goes from the date straight to the
    // cash and credit parts.
    if (paper) {
        line.put("         ");
        line.put(r.date.view());
        line.put(" TOTAL:");
        line.amount(r.amount, 11);
        line.put("  CASH:");
    } else {
        line.put("      ");
        line.put(r.date.view());
        line.put("                 CASH:");
    }
    line.single(r.cash, 11);
    line.put("  CREDIT:   ");
    line.single(r.credit, 11);
    line.put("  ");
    line.put(r.description.view());
}

} // namespace

bool PrintClientReceipts(DataSet& ds, const ClientReportParams& p, ReportSink& sink)
{
    const bool oneClient = p.choice == ReceiptsByClient;
    ClientRecord client;
    if (oneClient && !ReadChosenClient(ds, p.client, client)) return false;

    ReportPage page(sink, PageEnd, TopMargin);
    const std::string period =
        oneClient ? Blanks(3) : "FROM " + p.startDate + " TO " + p.endDate + "  ";
    if (page.paper()) {
        page.start();
        page.bold(true);
        page.line("    " + ds.Defaults.AgencyName.trimmed() + " CLIENT RECEIPTS " + period + " " + TodayDMY(*ds.clock));
        page.bold(false);
    } else {
        sink.setTitle("Client Receipts");
        if (!oneClient) page.line(" " + period);
    }

    const std::vector<TakenReceipt> taken = TakeReceipts(ds, p, oneClient ? &client : nullptr);
    const std::vector<uint64_t> order = ByInvoice(taken);
    std::vector<int32_t> invoices;
    // Equal numbers are neighbours in order, so comparing with the one before is enough to list
    // each invoice once. Receipts for invoices 12, 7, 12 are ordered 7, 12, 12 and give 7, 12.
    for (size_t k = 0; k < order.size(); ++k)
        if (k == 0 || InvoiceOf(order[k]) != InvoiceOf(order[k - 1])) invoices.push_back(InvoiceOf(order[k]));
    const std::vector<InvoiceHeading> headings = ReadHeadings(ds, invoices);

    // The receipts are read in that order, each asked for a few ahead.
    constexpr size_t Ahead = 8;
    double usdCash = 0, usdCredit = 0, fodCash = 0, fodCredit = 0;
    ReportLine line;
    size_t heading = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        // Only a hint to the processor: the receipts lie in file order but are visited by invoice,
        // so the next one may be anywhere. The test keeps the look ahead inside the list.
        if (k + Ahead < order.size()) __builtin_prefetch(&taken[PlaceOf(order[k + Ahead])]);
        // Must be the same test that built the invoice list, since each change of invoice uses up
        // one heading.
        if (k == 0 || InvoiceOf(order[k]) != InvoiceOf(order[k - 1])) {
            if (k > 0) page.blank();
            // The step to the next heading is taken even when this invoice was not found;
            // otherwise all later receipts would stand under the wrong invoice.
            if (const InvoiceHeading& h = headings[heading++]; h.found) {
                PutInvoiceLine(line, h, page.paper());
                page.line(line.view());
            }
        }
        const TakenReceipt& r = taken[PlaceOf(order[k])];
        PutReceiptLine(line, r, page.paper());
        page.line(line.view());
        if (r.fod) {
            fodCash += r.cash;
            fodCredit += r.credit;
        } else {
            usdCash += r.cash;
            usdCredit += r.credit;
        }
    }

    // The sums are written even when no receipt was taken, and then show zeros.
    page.blank();
    const std::string indent = page.paper() ? "    " : " ";
    page.bold(true);
    page.line(indent + "USD CASH: " + FormatAmount(usdCash, 11) + "  CREDIT: " + FormatAmount(usdCredit, 11));
    page.line(indent + "FOD CASH: " + FormatAmount(fodCash, 11) + "  CREDIT: " + FormatAmount(fodCredit, 11));
    page.bold(false);
    return true;
}

// ---- corporate/group summary ----

bool PrintCorporateSummary(DataSet& ds, const ClientReportParams& p, ReportSink& sink)
{
    ClientRecord client;
    if (!ReadChosenClient(ds, p.client, client)) return false;

    ReportPage page(sink, PageEnd, TopMargin);
    const std::string currency = CurrencyText(p.fod), basis = BasisText(p.choice), period = PeriodText(p);
    const std::string name = client.ClientName.trimmed();
    if (page.paper()) {
        page.start();
        page.bold(true);
        page.line("      " + name + "   " + currency + " CORPORATE TRAVEL " + " " + basis + " " + period + " " +
                  TodayDMY(*ds.clock));
        page.line("      INV#      DATE       TOTAL     BALANCE        TAX  PASSENGER             FROM/TO ");
    } else {
        sink.setTitle(currency + " " + name + "   " + " - " + basis);
        page.line(" " + period);
        page.line("  INV#      DATE       TOTAL     BALANCE        TAX  PASSENGER             FROM/TO ");
    }

    ds.InvoiceCount = ds.file(InvFile).count();
    // With an empty invoice file the report is its heading alone, and still counts as printed.
    if (ds.InvoiceCount > 0) {
        const int32_t startKey = DateKey(p.startDate), endKey = DateKey(p.endDate);
        // What a line shows of each invoice taken, in passenger-name order.
        struct Taken {
            int32_t number;
            Text<8> date;
            double total, balance;
            float tax;
            Text<32> passenger;
            Text<10> from, to;
        };
        PlaceNewInvoiceNames(ds);
        const std::vector<Taken> taken = KeptInIndexOrder<InvoiceRecord, Taken>(
            ds, InvFile, ds.InvoiceNameIndex, [&](const InvoiceRecord& inv, Taken& t) {
                if (inv.FodInvoice.view() != CurrencyFlag(p.fod) || inv.InvoiceNumber == 0) return false;
                if (inv.ClientNumber != client.ClientNumber) return false;
                // Left until the currency and client tests have passed, so the date text is built
                // only for this client's invoices.
                const std::string date = BasisDate(inv, p.choice);
                if (!InPeriod(DateKey(date), startKey, endKey)) return false;
                t.number = inv.InvoiceNumber;
                t.date = date;
                t.total = inv.InvoiceTotal;
                t.balance = inv.Balance;
                t.tax = SecondTax(inv);
                t.passenger = inv.PassengerName.view();
                // Cut to the ten characters the column shows; a shorter text is taken whole.
                t.from = inv.TravelFrom.view().substr(0, 10);
                t.to = inv.TravelTo.view().substr(0, 10);
                return true;
            });
        const std::string lead = page.paper() ? Blanks(5) : " ";
        struct Sums {
            // group starts again at each change of name, while all runs through to the last line.
            double total = 0, balance = 0, tax = 0;
        } group, all;
        auto sumLine = [&](const Sums& s) {
            // The blanks bring the sums under the invoices' totals: on paper 5 of lead, 5 of
            // number, 2 blanks, 8 of date and 1 blank make 21; on the display the lead is 1, which
            // makes 17.
            if (page.paper())
                page.line(Blanks(21) + FormatAmount(s.total, 11) + " " + FormatAmount(s.balance, 11) + " " +
                          FormatAmount(s.tax, 9));
            else
                page.line(Blanks(17) + FormatAmount(s.total, 11) + " " + FormatAmount(s.balance, 11) + "  " +
                          FormatAmount(s.tax, 9));
        };
        bool any = false;
        std::string groupKey;
        for (const Taken& inv : taken) {
            // Five characters decide the group, so MARTIN and MARTINEZ are summed together as
            // MARTI. Only neighbours are compared, which works because the invoices come in the
            // order of the name index.
            const std::string key = FirstChars(inv.passenger.trimmed(), 5);
            if (any && key != groupKey) {
                // The sum belongs to the group just ended, so it is written before the current
                // invoice is added and before group is emptied.
                sumLine(group);
                page.blank();
                group = {};
            }
            any = true;
            groupKey = key;
            group.total += inv.total;
            group.balance += inv.balance;
            group.tax += inv.tax;
            all.total += inv.total;
            all.balance += inv.balance;
            all.tax += inv.tax;
            page.line(lead + FormatLong(inv.number, 5) + "  " + inv.date.str() + " " + FormatAmount(inv.total, 11) + " " +
                      FormatAmount(inv.balance, 11) + FormatAmount(inv.tax, 11) + "  " +
                      FirstChars(inv.passenger.str(), 20) + "  " + inv.from.str() + "/" + inv.to.str());
        }
        // No change of name follows the last group, so its sum is written here. With a single
        // group the two closing lines are alike; with no invoice taken only the zeros of all
        // appear.
        if (any) sumLine(group);
        sumLine(all);
    }
    // Bold is switched on for the paper heading and stays on through the invoices and sums until
    // here.
    page.bold(false);
    return true;
}

// ---- invoice listing ----

bool PrintInvoiceListing(DataSet& ds, const ClientReportParams& p, ReportSink& sink)
{
    ClientRecord client;
    if (p.selection != ListAll) {
        // Asked for by agent as well, because the agent is the one on the chosen client's record.
        if (!ReadChosenClient(ds, p.client, client) || client.ClientNumber < 1) {
            ds.messages->show("Select a Client!", Buttons::OK, Icon::Exclamation, "Attention!");
            return false;
        }
    }

    // What the suppliers were paid for each invoice, gathered in one pass
    // over the payables: the part paid of an open item, the whole amount of
    // any other.
    ds.PaymentCount = ds.file(PydFile).count();
    std::unordered_map<int32_t, double> supplierPaid;
    ForEachRecord<PaymentRecord>(ds, PydFile, [&](int32_t, const PaymentRecord& item) {
        // Items without a supplier number are no payment to a supplier and are left out.
        if (item.SupplierNumber <= 0) return;
        const double amount = item.Amount, open = item.OpenBalance;
        const bool isOpen = item.Status == "Y" || item.Status == "B";
        // An open item whose open balance has not fallen below its amount has had nothing paid on
        // it.
        if (isOpen && !(open < amount)) return;
        // An open item of 500 with 200 still open adds 300; one that is not open adds its 500. A
        // new entry starts at 0, so several items for one invoice add up.
        supplierPaid[int32_t{item.InvoiceNumber}] += isOpen ? amount - open : amount;
    });

    std::string selection = "- TOTAL";
    if (p.selection == ListByClient) selection = "BY CLIENT" + NumberText(client.ClientNumber);
    else if (p.selection == ListByAgent) selection = "BY AGENT" + NumberText(client.AgentNumber);
    const std::string currency = CurrencyText(p.fod), basis = BasisText(p.choice), period = PeriodText(p);

    ReportPage page(sink, PageEnd, TopMargin);
    if (page.paper()) {
        page.start();
        page.bold(true);
        page.line("     " + ds.Defaults.AgencyName.trimmed() + " " + currency + " INVOICE LISTING " + selection + " " +
                  basis + " " + period + " " + TodayDMY(*ds.clock));
        page.line("     INV# DATE           TOTAL    BALANCE    CR CARD  SUPP PMTS     COMM      TAX  PASSENGER");
        page.bold(false);
    } else {
        sink.setTitle(currency + " Invoice Listing " + selection + " - " + basis);
        page.line(" " + period);
        page.line(" INV#     DATE      TOTAL    BALANCE    CR CARD  SUPP PMTS     COMM      TAX");
    }

    ds.InvoiceCount = ds.file(InvFile).count();
    // An empty file ends after the heading, without a totals line; a file with invoices of which
    // none match still gets one, all zeros.
    if (ds.InvoiceCount == 0) return true;
    const int32_t startKey = DateKey(p.startDate), endKey = DateKey(p.endDate);
    // Sums, amounts and widths share one order of columns; a column added to one must be added to
    // all.
    double sums[6] = {};
    ReportLine line;
    ForEachRecord<InvoiceRecord>(ds, InvFile, [&](int32_t, const InvoiceRecord& inv) {
        if (inv.InvoiceNumber <= 0 || inv.FodInvoice.view() != CurrencyFlag(p.fod)) return;
        if (p.selection == ListByClient && inv.ClientNumber != client.ClientNumber) return;
        if (p.selection == ListByAgent && inv.AgentNumber != client.AgentNumber) return;
        // The same choice as BasisDate, but as a view, so no string is made for each invoice in
        // the file.
        const std::string_view date = p.choice == ByDueDate      ? inv.DueDate.view()
                                      : p.choice == ByDepartDate ? inv.DepartDate.view()
                                                                 : inv.InvoiceDate.view();
        if (!InPeriod(DateKey(date), startKey, endKey)) return;
        float card = 0, commission = 0;
        for (int i = 0; i < 3; ++i) {
            // The line amounts are per passenger: 25.50 on a line with 2 passengers adds 51.00.
            card += inv.LineCardAmount[i] * static_cast<float>(inv.LinePassengers[i]);
            commission += inv.LineCommission[i] * static_cast<float>(inv.LinePassengers[i]);
        }
        card += inv.LineCardAmount4 * static_cast<float>(inv.LinePassengers4);
        commission += inv.LineCommission4 * static_cast<float>(inv.LinePassengers4);
        // Looked up without adding an entry; an invoice no supplier was paid for shows 0.
        const auto paid = supplierPaid.find(int32_t{inv.InvoiceNumber});
        const double amounts[6] = {inv.InvoiceTotal, inv.Balance, card,
                                   paid == supplierPaid.end() ? 0.0 : paid->second, commission, inv.SalesTaxTotal};
        constexpr int widths[6] = {11, 11, 11, 11, 9, 9};
        line.clear();
        if (page.paper()) line.put("    ");
        line.integer(inv.InvoiceNumber, 5);
        line.put(" ");
        line.put(date);
        if (page.paper()) line.put(" ");
        for (int k = 0; k < 6; ++k) {
            sums[k] += amounts[k];
            line.amount(amounts[k], widths[k]);
        }
        // Only paper has room set aside for the passenger, matching the extra column in its
        // heading.
        if (page.paper()) {
            line.put("  ");
            line.put(inv.PassengerName.view());
        }
        page.line(line.view());
    });
    page.bold(true);
    // As wide as what precedes the amounts in a line: 5 of number, 1 blank and 8 of date make 14
    // on the display; paper adds 4 blanks in front and 1 behind, which makes 19.
    std::string total = Blanks(page.paper() ? 19 : 14);
    // Must equal the widths used for the lines, or the totals drift from their columns.
    constexpr int widths[6] = {11, 11, 11, 11, 9, 9};
    for (int k = 0; k < 6; ++k) total += FormatAmount(sums[k], widths[k]);
    page.line(total);
    page.bold(false);
    return true;
}

} // namespace vezna
