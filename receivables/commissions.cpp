/*
 * Works out what an agent has earned on chosen invoices and miscellaneous income, prints the
 * statement and, on a final run, the check, then marks and posts the result. The same test and
 * arithmetic, Takes and CommissionOf, serve the pick list and the statement, so an unchanged
 * invoice shows the same amounts in both. WorkOutStatement gathers the figures into one Statement,
 * and the layouts, the payout record and the ledger lines read them from there.
 * PrintCommissionStatement sets the order: refusals first, then the statement on paper, then the
 * checks, and the file changes last inside one Transaction.
 */
#include "receivables/commissions.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "store/amountwords.h"
#include "platform/printerrors.h"
#include "receivables/postingdate.h"
#include "store/chart.h"
#include "store/checks.h"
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

namespace vezna {

namespace {

// Records held in memory at a time by EachRecord.
constexpr int32_t ReadBlock = 1024;

// Pads with blanks or cuts, so the result is exactly width characters long.
std::string Padded(std::string s, size_t width)
{
    s.resize(width, ' ');
    return s;
}

std::string TrailingBlanksRemoved(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// An invoice number in five places, only its first five digits when longer.
std::string FiveDigits(int32_t n)
{
    // Zero gives five blanks, so the columns after it keep their place; 42 gives three blanks and
    // "42", and 123456 gives "12345".
    if (n == 0) return std::string(5, ' ');
    std::string s = std::to_string(n).substr(0, 5);
    return std::string(5 - s.size(), ' ') + s;
}

// Decides whether an invoice is still owed to this agent in this currency. Key 0 is refused first,
// or an agent without a number would match the invoices that carry no agent. MarkPaid sets the
// flag to "N", which is what keeps a settled invoice from being taken again.
bool Takes(const InvoiceRecord& inv, int16_t key, bool fod)
{
    return key != 0 && inv.AgentNumber == key && inv.FodInvoice == (fod ? "Y" : "N") &&
           (inv.CommissionFlag == "Y" || inv.CommissionFlag == "Z");
}

// Reads a whole file of records a block at a time, calling `each` with the
// record number and the record.
template <class R, class F>
void EachRecord(RecordFile& file, F each)
{
    // The count is read once, before the first block. With 2500 records the reads are 1024, 1024
    // and 452; an empty file reads nothing.
    const int32_t count = file.count();
    std::vector<R> block(static_cast<size_t>(std::min(count, ReadBlock)));
    for (int32_t first = 1; first <= count; first += ReadBlock) {
        const int32_t n = std::min(ReadBlock, count - first + 1);
        file.readRange(first, n, block.data());
        // The block is overwritten by the next read, so the callback must copy a record it wants
        // to keep.
        for (int32_t k = 0; k < n; ++k) each(first + k, block[static_cast<size_t>(k)]);
    }
}

// The supplier classes looked up once each for a whole run.
class SupplierClasses {
public:
    explicit SupplierClasses(DataSet& ds) : ds_(ds) {}
    LineClasses of(const InvoiceRecord& inv)
    {
        // The record keeps its fourth line in separate fields, so the four are gathered here in
        // line order; the passenger and commission arrays in CommissionOf must use the same order.
        const int16_t suppliers[4] = {inv.LineSupplier[0], inv.LineSupplier[1], inv.LineSupplier[2],
                                      inv.LineSupplier4};
        LineClasses c{};
        for (size_t i = 0; i < 4; ++i) c[i] = classOf(suppliers[i]);
        return c;
    }

private:
    char classOf(int16_t number)
    {
        if (number == 0) return 0;
        const auto it = known_.find(number);
        if (it != known_.end()) return it->second;
        SupplierRecord s{};
        // A supplier on file with an empty class gives a blank, not 0. CommissionOf pays no share
        // on class 0, so the blank keeps such a line earning at the regular rate.
        const char c = FindSupplier(ds_, number, s) ? (s.SupplierClass.c[0] ? s.SupplierClass.c[0] : ' ') : 0;
        // A supplier not found is remembered too, so it is searched for once in a run.
        known_[number] = c;
        return c;
    }
    DataSet& ds_;
    std::map<int16_t, char> known_;
};

// Line control of the statement: the printer's current line set from a
// counter before each line; at 54 lines a new page with its three blank
// lines.
class StatementPage {
public:
    struct Part {
        std::string text;
        bool bold = false;
    };
    explicit StatementPage(Printer& prn) : prn_(prn) {}

    void line(std::initializer_list<Part> parts)
    {
        // The position comes from the counter and not from where the last print ended, so a blank
        // line needs no output of its own to take up its space.
        prn_.CurrentY = counter_;
        prn_.CurrentX = 0;
        for (const Part& p : parts) {
            SetPrinterBold(prn_, p.bold ? 1 : 0);
            prn_.Print(p.text, StayOnLine);
        }
        SetPrinterBold(prn_, 0);
        // The page turns right after its 54th line, the one printed at counter 53. The three blank
        // lines call back into this method and leave the counter at 3, well short of another page
        // turn.
        if (++counter_ >= PageEnd) {
            prn_.NewPage();
            counter_ = 0;
            for (int i = 0; i < 3; ++i) blank();
        }
    }
    void line(const std::string& text, bool bold = false) { line({Part{text, bold}}); }
    void blank() { line(std::string()); }

private:
    static constexpr int PageEnd = 54;
    Printer& prn_;
    int counter_ = 0;
};

} // namespace

InvoiceCommission CommissionOf(const InvoiceRecord& inv, float reg, float ins, const LineClasses& classes)
{
    InvoiceCommission c;
    // A rate on the invoice itself, when there is one, replaces both the regular and the insurance
    // rate of the agent.
    const std::optional<float> invoiceRate = OverridingAgentRate(inv.AgentCommRate.view(), reg);
    const bool overrides = invoiceRate.has_value();
    const double rate = invoiceRate.value_or(0.0f);
    // Flag "Z" works from the two amounts stored on the invoice and ignores its ticket lines. With
    // 100 and 20 stored and rates 0.5 and 0.25 the agent gets 50 + 5 = 55; an invoice rate of 0.4
    // gives 48, and one of 25 is a flat 25.
    if (inv.CommissionFlag == "Z") {
        const double a1 = inv.AgentCommission[0], a2 = inv.AgentCommission[1];
        c.agency = a1 + a2;
        if (!overrides) c.agent = a1 * static_cast<double>(reg) + a2 * static_cast<double>(ins);
        else c.agent = rate >= 1 ? rate : rate * (a1 + a2);
        return c;
    }
    const int16_t passengers[4] = {inv.LinePassengers[0], inv.LinePassengers[1], inv.LinePassengers[2],
                                   inv.LinePassengers4};
    const float commissions[4] = {inv.LineCommission[0], inv.LineCommission[1], inv.LineCommission[2],
                                  inv.LineCommission4};
    for (size_t i = 0; i < 4; ++i) {
        const double supplierCommission = static_cast<double>(commissions[i]) * passengers[i];
        // Added before the class is tested: a line without a known supplier still counts for the
        // agency, though it gives the agent nothing.
        c.agency += supplierCommission;
        if (classes[i] == 0) continue;
        // Class 'I' earns at the insurance rate, and the other classes, blank included, at the
        // regular one.
        const double lineRate = overrides ? rate : static_cast<double>(classes[i] == 'I' ? ins : reg);
        // A rate below 1 is a fraction, and one of 1 or more is an amount for the line. For 30 a
        // head and 2 passengers, 0.5 gives 30, while 15 gives 15 whatever the number of
        // passengers.
        c.agent += lineRate >= 1 ? lineRate : supplierCommission * lineRate;
    }
    return c;
}

// Builds a new cache on each call, so it suits a single invoice; the loops below keep one
// SupplierClasses for the whole run instead.
LineClasses SupplierClassesOf(DataSet& ds, const InvoiceRecord& invoice)
{
    SupplierClasses classes(ds);
    return classes.of(invoice);
}

std::vector<CommissionRow> OutstandingAgentInvoices(DataSet& ds, const ClientRecord& agent, const StatementPeriod& period)
{
    // Dates are compared as integer keys, and both ends of the period are included.
    const int32_t startKey = DateKey(TrimBlanks(period.start));
    const int32_t endKey = DateKey(TrimBlanks(period.end));
    const int16_t key = agent.AgentNumber;
    std::vector<CommissionRow> rows;
    double agencyTotal = 0, agentTotal = 0;
    SupplierClasses classes(ds);
    // Without an agent number the file is not read at all, and the list holds just the total line.
    if (key != 0) {
        EachRecord<InvoiceRecord>(ds.file(InvFile), [&](int32_t recordNo, const InvoiceRecord& inv) {
            if (!Takes(inv, key, period.fod)) return;
            // The choice of date affects the selection alone; the line built below shows the
            // invoice date in either case.
            const int32_t dateKey = DateKey((period.byDeparture ? inv.DepartDate : inv.InvoiceDate).view());
            if (dateKey < startKey || dateKey > endKey) return;
            const InvoiceCommission c = CommissionOf(inv, agent.RegularRate, agent.InsuranceRate, classes.of(inv));
            agencyTotal += c.agency;
            agentTotal += c.agent;
            rows.push_back({recordNo, inv.InvoiceNumber,
                            FormatLong(inv.InvoiceNumber, 5) + "  " + inv.InvoiceDate.str() + FormatAmount(c.agency, 9) +
                                FormatAmount(c.agent, 11) + "   " + inv.PassengerName.str()});
        });
    }
    // Number 0 marks this row as no invoice, and WorkOutStatement passes over it if it is among
    // the chosen.
    rows.push_back({0, 0, " TOTAL " + std::string(6, ' ') + FormatAmount(agencyTotal, 11) + FormatAmount(agentTotal, 11)});
    return rows;
}

Statement WorkOutStatement(DataSet& ds, const ClientRecord& agent, const StatementForm& form)
{
    Statement s;
    s.agent = agent;
    const bool fod = form.period.fod;
    SupplierClasses classes(ds);
    std::set<int32_t> taken;
    RecordFile& inv = ds.file(InvFile);
    const int32_t count = inv.count();
    for (const ChosenInvoice& c : form.chosen) {
        const int32_t number = c.invoiceNumber;
        // Skips the total line and repeats, so an invoice chosen twice is counted and paid once.
        if (number == 0 || !taken.insert(number).second) continue;
        Statement::Invoice i{};
        // Read again where the list found it; looked up when it is no longer
        // there.
        bool found = false;
        // The record number is checked against the file before reading, and the record is accepted
        // only if it still carries the chosen invoice number.
        if (c.recordNo > 0 && c.recordNo <= count) {
            inv.get(c.recordNo, i.record);
            i.recordNo = c.recordNo;
            found = i.record.InvoiceNumber == number;
        }
        if (!found && !FindInvoice(ds, number, i.record, &i.recordNo)) continue;
        // Tested again because the record may have changed since it was listed, for example by
        // being settled. The period's dates are not tested here: the chosen list decides which
        // invoices count.
        if (!Takes(i.record, agent.AgentNumber, fod)) continue;
        i.commission = CommissionOf(i.record, agent.RegularRate, agent.InsuranceRate, classes.of(i.record));
        s.invoiceTotal += i.record.InvoiceTotal;
        s.agencyTotal += i.commission.agency;
        s.agentTotal += i.commission.agent;
        s.invoices.push_back(i);
    }
    const int32_t endKey = DateKey(TrimBlanks(form.period.end));
    const int16_t code = agent.ClientNumber;
    // Income items are matched by the agent's client number, while invoices go by the agent
    // number, so an agent may have one without the other.
    if (code != 0) {
        EachRecord<PaymentRecord>(ds.file(PydFile), [&](int32_t recordNo, const PaymentRecord& p) {
            if (p.PaidFlag != "J" || p.ClientNumber != code || p.FodFlag != (fod ? "Y" : "N")) return;
            // Only the end of the period limits the items. An unpaid one from before the start is
            // therefore included, and stays due until MarkPaid changes its flag.
            if (DateKey(p.EntryDate.view()) > endKey) return;
            s.itemCommission += p.UnitCommission;
            s.itemShare += p.AgentShare;
            s.items.push_back({recordNo, p});
        });
    }
    s.deductions = {static_cast<float>(NumericValueReal(form.vacation)),
                    static_cast<float>(NumericValueReal(form.agencyDeductions)),
                    static_cast<float>(NumericValueReal(form.miscDeductions))};
    // Summed as doubles from the float values that the statement prints. With 120.333 from
    // invoices, 10 from items and 25 deducted, the net below becomes 105.33.
    for (const float d : s.deductions) s.deducted += static_cast<double>(d);
    // Rounded once: the words, the figures, the payout and the ledger all
    // carry this amount.
    s.net = std::round((s.agentTotal + s.itemShare - s.deducted) * 100.0) / 100.0;
    return s;
}

// The names at the ends of the lines go without their padding: a line is
// no wider on paper than what it shows.
void LayOutStatement(DataSet& ds, Printer& prn, const Statement& s, const StatementForm& form)
{
    // Sixty units to the page make CurrentY a line number, which is what StatementPage counts in.
    prn.ScaleHeight = 60;
    prn.CurrentY = 0;
    StatementPage page(prn);
    // Matches the three blank lines that StatementPage puts at the top of later pages.
    for (int i = 0; i < 3; ++i) page.blank();
    // The final mark and the blanks used on a test run are both 14 characters, so the rate starts
    // at the same character either way.
    page.line({{"      "},
               {ds.Defaults.AgencyName.str()},
               {form.final ? "  FINAL" + std::string(7, ' ') : std::string(14, ' ')},
               {" STANDARD RATE:    ", true},
               {NumberWithSign(s.agent.RegularRate)}});
    page.line({{"      COMMISSION FOR: ", true},
               {s.agent.ClientName.str()},
               {"INSURANCE RATE:    ", true},
               {NumberWithSign(s.agent.InsuranceRate)}});
    page.line({{"      DATE ENDING   : ", true},
               {std::string(TrimBlanks(form.period.end)) + std::string(24, ' ')},
               {"     CURRENCY:  ", true},
               {form.period.fod ? " FOD" : " USD"}});
    page.blank();
    page.line("      INV#  DATE         TOT INV        TOT       COMM   PASSENGER  ", true);
    for (const Statement::Invoice& i : s.invoices) {
        page.line("      " + FormatLong(i.record.InvoiceNumber, 5) + " " + i.record.InvoiceDate.str() + " " +
                  FormatAmount(i.record.InvoiceTotal, 11) + "  " + FormatAmount(i.commission.agency, 9) +
                  FormatAmount(i.commission.agent, 11) + "   " + TrailingBlanksRemoved(i.record.PassengerName.str()));
    }
    page.line("      TOTAL " + std::string(9, ' ') + FormatAmount(s.invoiceTotal, 11) + FormatAmount(s.agencyTotal, 11) +
                  FormatAmount(s.agentTotal, 11),
              true);
    // The heading appears only when there are items, but the total line after them is printed in
    // either case, with zeros when there are none.
    if (!s.items.empty()) {
        page.blank();
        page.line("      MISCELLANEOUS INCOME", true);
    }
    for (const Statement::Item& it : s.items) {
        const PaymentRecord& p = it.record;
        page.line("      " + FiveDigits(p.InvoiceNumber) + " " + p.EntryDate.str() + " " +
                  FirstChars(p.Description.str(), 12) + "  " + FormatAmount(p.UnitCommission, 8) + "   " +
                  FormatAmount(p.AgentShare, 8) + "   " + TrailingBlanksRemoved(FirstChars(p.PayeeName.str(), 20)));
    }
    page.line("      TOTAL" + std::string(24, ' ') + FormatAmount(s.itemCommission, 8) + "   " +
                  FormatAmount(s.itemShare, 8),
              true);
    page.blank();
    static const char* const headings[3] = {"      COMMISSION SPLIT - VACATION BOOKINGS    ",
                                            "      SPECIAL DEDUCTIONS - AGENCY             ",
                                            "      MISCELLANEOUS DEDUCTIONS                "};
    for (size_t i = 0; i < 3; ++i) {
        // A deduction of zero takes up no lines on the statement.
        if (s.deductions[i] == 0) continue;
        page.line(headings[i], true);
        page.line(FormatSingleAmount(s.deductions[i], 8));
    }
    page.blank();
    page.line({{"      NET COMMISSION PAYABLE                  ", true}, {FormatAmount(s.net, 8)}});
    page.blank();
    for (const std::string* c : {&form.comment1, &form.comment2})
        if (!TrimBlanks(*c).empty()) page.line("     " + *c);
}

void LayOutCommissionCheck(Printer& prn, const Statement& s, const StatementForm& form, int16_t checkNumber,
                           const std::string& date)
{
    // The check form is laid out on 42 lines, and the at helper turns a line number counted from 1
    // into a CurrentY counted from 0.
    prn.ScaleHeight = 42;
    prn.FontName = "Courier New";
    prn.FontSize = 12;
    prn.FontBold = false;
    const std::string number = NumberAsPrinted(checkNumber);
    const ClientRecord& a = s.agent;
    const std::string name = TrailingBlanksRemoved(a.ClientName.str());
    double amount = s.net;
    auto at = [&prn](int line) {
        prn.CurrentX = 0;
        prn.CurrentY = line - 1;
    };
    at(1);
    prn.Print(std::string(70, ' ') + number);
    at(4);
    PrintAmountInWords(prn, amount);
    at(6);
    prn.Print(std::string(53, ' ') + date + std::string(4, ' ') + FormatAmount(amount, 10));
    at(7);
    prn.Print(std::string(6, ' ') + name);
    const std::string address[4] = {a.ClientStreet.str(), a.ClientStreet2.str(), a.ClientCity.str(),
                                    a.ClientZip.str()};
    // An empty address line still keeps its place, so the lines after it do not move up.
    for (int i = 0; i < 4; ++i) {
        at(8 + i);
        prn.Print(std::string(6, ' ') + TrailingBlanksRemoved(address[i]));
    }
    // From here down the number, name, date and amount are repeated on the lower part of the form.
    at(18);
    prn.Print(std::string(70, ' ') + number);
    at(20);
    // The name is brought to 32 characters so that the date starts at the same character for every
    // agent.
    prn.Print(std::string(6, ' ') + Padded(a.ClientName.str(), 32) + std::string(4, ' ') + date);
    at(23);
    prn.Print(std::string(6, ' ') + "COMMISSION FOR TRAVEL PERIOD FROM " + std::string(TrimBlanks(form.period.start)) +
              " TO " + std::string(TrimBlanks(form.period.end)) + " " + FormatAmount(amount, 10));
    // Ends the document here, so each pass of the reprint loop is a print job of its own.
    // LayOutStatement leaves this to its caller.
    prn.EndDoc();
}

PaymentRecord CommissionPayout(const Statement& s, bool fod, const std::string& date, int16_t checkNumber)
{
    PaymentRecord p;
    // Cleared first, so the fields not set below hold their cleared values.
    ClearPaymentRecord(p);
    p.OpenBalance = s.net;
    p.PayeeName = s.agent.ClientName.str();
    p.ClientNumber = s.agent.ClientNumber;
    p.ClearedMark = "";
    p.Status = "T";
    p.OtherPaymentMark = 100;
    p.Reference = "CONSULTANT";
    p.FodFlag = fod ? "Y" : "N";
    p.EntryDate = date;
    // WorkOutStatement takes items flagged "J", so this payout, though it carries the agent's
    // client number, is not read back as income on the next statement.
    p.PaidFlag = "X";
    p.CheckNumber = checkNumber;
    return p;
}

namespace {

// Takes the invoices and items of the statement out of what is owed. Both callers open a
// Transaction first and commit it afterwards.
void MarkPaid(DataSet& ds, const Statement& s)
{
    for (const Statement::Invoice& i : s.invoices) {
        InvoiceRecord inv;
        // Read again so that only the settled fields change and the rest is written back as the
        // file holds it now.
        ds.file(InvFile).get(i.recordNo, inv);
        inv.AgentCommission[0] = 0;
        inv.AgentCommission[1] = 0;
        inv.CommissionFlag = "N";
        ds.file(InvFile).put(i.recordNo, inv);
    }
    for (const Statement::Item& it : s.items) {
        PaymentRecord p;
        ds.file(PydFile).get(it.recordNo, p);
        p.Status = "N";
        p.PaidFlag = "X";
        ds.file(PydFile).put(it.recordNo, p);
    }
}

// Posts the net paid from the bank and clears the holding account of net plus deductions. In USD,
// 80 paid and 20 deducted give credits of 80 and 20 against a debit of 100.
void PostPayout(DataSet& ds, const Statement& s, bool fod, const std::string& date, int16_t checkNumber,
                int16_t& journal)
{
    const double N = s.net, D = s.deducted, r = ds.Defaults.FodExchangeRate;
    const std::string reference = std::to_string(checkNumber);
    PostingBuilder lines(ds, date, "", s.agent.ClientName.trimmed(), reference, checkNumber, journal);
    lines.post(fod ? BankFodHolding : BankGeneralHolding, N, Side::Credit);
    lines.post(fod ? CommissionHoldingFod : CommissionHoldingUsd, N + D, Side::Debit);
    if (D != 0) {
        lines.refer("DEDUCTION");
        // Agent commissions are credited at the exchange rate in FOD, and the variance line makes
        // up the difference. With 80 paid, 20 deducted and a rate of 1.5, credits of 80 and 30
        // meet debits of 100 and 10.
        lines.post(AgentCommissions, fod ? D * r : D, Side::Credit);
        if (fod) {
            // Puts the check number back as reference, or the variance line would carry
            // "DEDUCTION".
            lines.refer(reference);
            lines.post(ExchangeVariance, D * r - D, Side::Debit);
        }
    }
}

} // namespace

StatementOutcome PrintCommissionStatement(DataSet& ds, Printer& prn, const StatementForm& form)
{
    if (form.agentRecordNo <= 0) {
        ds.messages->show("Select an Agent on the Invoice Screen!", Buttons::OK, Icon::Exclamation, "Attention!");
        return StatementOutcome::Refused;
    }
    ClientRecord agent;
    ds.file(RcvFile).get(form.agentRecordNo, agent);
    // Worked out once, before printing, so the paper, the check and the postings share the same
    // figures.
    const Statement s = WorkOutStatement(ds, agent, form);
    const bool fod = form.period.fod;
    if (form.final) {
        // Refused on a final run only; a test run still prints a negative net so that it can be
        // looked into.
        if (s.net < 0) {
            ds.messages->show("Net Commission Below Zero! Print A Test Run.", Buttons::OK, Icon::Exclamation,
                              "Attention!");
            return StatementOutcome::Refused;
        }
        // Tested before anything is printed, because PostPayout multiplies the deductions by this
        // rate.
        if (fod && !(ds.Defaults.FodExchangeRate > 0)) {
            ds.messages->show("Enter Exchange Rate Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
            return StatementOutcome::Refused;
        }
    }
    const bool printed = RunPrintJob(prn, *ds.messages, [&] {
        ChoosePrinterFont(prn, 1);
        LayOutStatement(ds, prn, s, form);
        prn.EndDoc();
    });
    if (!printed) return StatementOutcome::NotPrinted;
    if (!form.final) return StatementOutcome::Printed;

    // With nothing to pay, the invoices and items are marked, and no check, payout or ledger line
    // follows.
    if (s.net == 0) {
        Transaction tx(ds);
        MarkPaid(ds, s);
        tx.commit();
        return StatementOutcome::Settled;
    }

    const std::string date = PostingDate(ds, form.postingDate);
    const int32_t typed = NumericValue(form.checkNumber);
    // A typed number counts only from 1 to 32767, the range of the check number field. An entry of
    // 40000 falls back to the stored counter, and without a printed check the payout then carries
    // number 0.
    const bool typedNumber = typed > 0 && typed <= INT16_MAX;
    int16_t counter = typedNumber ? static_cast<int16_t>(typed) : CheckCounter(ds, fod);
    int16_t payoutCheck = typedNumber ? static_cast<int16_t>(typed) : 0;
    if (form.printCheck) {
        ds.messages->show("Change To Check Forms", Buttons::OK, Icon::Exclamation, "");
        int16_t number = counter;
        bool delivered = false;
        for (;;) {
            const bool ok = RunPrintJob(prn, *ds.messages, [&] {
                ChoosePrinterFont(prn, 2);
                LayOutCommissionCheck(prn, s, form, number, date);
            });
            if (!ok) {
                // A give-up after a delivered check ends the reprints; the
                // run goes on with the last check delivered.
                if (!delivered) return StatementOutcome::NotPrinted;
                break;
            }
            delivered = true;
            // Follows the last check delivered, while number may already belong to a reprint that
            // fails.
            payoutCheck = number;
            if (ds.messages->show(" Reprint?", Buttons::YesNo, Icon::Question, "Attention!") != Answer::Yes) break;
            number = ReprintNumber(number);
        }
        // Advances from the check delivered last, so a number tried in a failed reprint does not
        // move the counter.
        counter = AdvanceCounter(payoutCheck, CheckNumberLimit, CheckNumberRestart);
    }

    // Kept so that the catch block can put the settings in memory back when a step throws;
    // otherwise the check and journal counters there could run ahead of a change that was not
    // committed.
    const DefaultsRecord settingsBefore = ds.Defaults;
    try {
        Transaction tx(ds);
        MarkPaid(ds, s);
        // The counters go out with the settings record the journal number
        // writes. After printed checks neither currency's counter is left
        // past the limit, whichever one the checks used.
        SetCheckCounter(ds, fod, counter);
        if (form.printCheck) RestartCountersAbove(ds, CheckNumberLimit);
        int16_t journal = TakeJournalNumber(ds);
        RecordFile& pyd = ds.file(PydFile);
        // One past the present count, so the payout is appended as a new record.
        ds.PaymentCount = pyd.count() + 1;
        pyd.put(ds.PaymentCount, CommissionPayout(s, fod, date, payoutCheck));
        PostPayout(ds, s, fod, date, payoutCheck, journal);
        tx.commit();
    } catch (...) {
        ds.Defaults = settingsBefore;
        throw;
    }
    return StatementOutcome::Settled;
}

} // namespace vezna
