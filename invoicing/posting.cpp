/*
 * Posts an invoice, new or edited, to the supplier, client, receipt and ledger files and stores
 * it, all inside one transaction. PostInvoice turns each work line into an invoice line and its
 * figures and posts them through InvoicePosting; the summed totals then go to the client and the
 * ledger. An edit figures the stored lines the same way and posts the difference, or, where the
 * supplier or currency changed, reverses the old side and posts the new one whole. The steps share
 * the records in DataSet, so their order matters. A failure noted by a step prevents the commit.
 */
#include "invoicing/posting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "invoicing/invoicelines.h"
#include "invoicing/workfile.h"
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
#include "store/transaction.h"

namespace vezna {

namespace {

// An amount at or below the threshold, of either sign, counts as not posted. So does a value that
// is not a number, because the comparison is then false.
bool Posts(double v) { return std::fabs(v) > PostingThreshold; }
double AsPosted(double v) { return Posts(v) ? v : 0; }

// A key of 10 or less means no year-end is set, and AfterYearEnd is then false whatever the date.
bool YearEndSet(const DataSet& ds) { return ds.Defaults.YearEndKey > 10; }
bool AfterYearEnd(const DataSet& ds, const std::string& date)
{
    // The year-end day itself does not count as after it.
    return YearEndSet(ds) && DateKey(date) > ds.Defaults.YearEndKey;
}

bool AirlineOrRail(std::string_view cls) { return cls == "A" || cls == "R"; }

// A line's figures for all its passengers, in the invoice's currency.
struct LineFigures {
    double BaseCost = 0, BaseFare = 0, StdFare = 0, Tax = 0, Tax2 = 0;
    double Card = 0;       // K: paid by the client's card straight to the supplier
    double Commission = 0; // C
    double SalesTax = 0;   // S, on the commission
    double Amount = 0;     // payable: cost - C - S
    double Open = 0;       // payable - K
    double Price = 0;      // charged to the client
    double Cost = 0;       // base cost and taxes
};

// Works field by field, and the negation below goes through it as well. A field added to
// LineFigures must be added here too, or it stays zero in every difference and reversal.
LineFigures operator-(const LineFigures& a, const LineFigures& b)
{
    LineFigures d;
    d.BaseCost = a.BaseCost - b.BaseCost;
    d.BaseFare = a.BaseFare - b.BaseFare;
    d.StdFare = a.StdFare - b.StdFare;
    d.Tax = a.Tax - b.Tax;
    d.Tax2 = a.Tax2 - b.Tax2;
    d.Card = a.Card - b.Card;
    d.Commission = a.Commission - b.Commission;
    d.SalesTax = a.SalesTax - b.SalesTax;
    d.Amount = a.Amount - b.Amount;
    d.Open = a.Open - b.Open;
    d.Price = a.Price - b.Price;
    d.Cost = a.Cost - b.Cost;
    return d;
}

LineFigures operator-(const LineFigures& a) { return LineFigures{} - a; }

// Old and new lines are figured from the unit values as the invoice stores
// them, so an edit that changes nothing differs by exactly nothing.
LineFigures FiguresOf(const InvoiceLine& u, float salesTaxRate)
{
    const double p = u.Passengers;
    LineFigures f;
    f.BaseCost = p * u.BaseCost;
    f.BaseFare = p * u.BaseFare;
    f.StdFare = p * u.StdFare;
    f.Tax = p * u.Tax;
    f.Tax2 = p * u.Tax2;
    f.Card = p * u.CardAmount;
    f.Commission = p * u.Commission;
    f.SalesTax = TrimBlanks(u.SalesTax) == "Y" ? f.Commission * salesTaxRate : 0;
    // Two passengers at base cost 100, fare 110, tax 10, commission 10 and card 50 each, with a
    // sales tax rate of 0.05, give Cost 220, Price 240, Commission 20 and SalesTax 1. Amount is
    // then 199 and Open 99.
    f.Cost = p * (double(u.BaseCost) + u.Tax + u.Tax2);
    f.Price = p * (double(u.BaseFare) + u.Tax + u.Tax2);
    f.Amount = f.Cost - f.Commission - f.SalesTax;
    f.Open = f.Amount - f.Card;
    return f;
}

// The line as the invoice stores it. A commission above 1 is an amount per
// passenger; up to 1 it is a rate of the base cost (1 is the whole of it) and
// the invoice keeps the amount it comes to.
InvoiceLine InvoiceLineFromWork(const PaymentRecord& w)
{
    InvoiceLine l;
    l.Supplier = w.SupplierNumber;
    l.Passengers = w.Passengers;
    l.BaseCost = static_cast<float>(w.UnitBaseCost);
    l.BaseFare = static_cast<float>(w.UnitBaseFare);
    l.StdFare = static_cast<float>(w.UnitStdFare);
    l.Tax = static_cast<float>(w.UnitTax);
    l.Tax2 = w.UnitTax2;
    l.CardAmount = w.UnitCardAmount;
    const double c = w.UnitCommission;
    // With a base cost of 200, a commission of 0.1 is kept as 20, while one of 15 stays 15.
    l.Commission = c > 1 ? static_cast<float>(c) : static_cast<float>(double(l.BaseCost) * c);
    l.Ticket = w.Reference.str();
    l.SalesTax = w.SalesTaxFlag.str();
    l.Conj = w.ConjMark.str().substr(0, 4);
    l.PayMethod = w.PayMethod.str();
    return l;
}

// The supplier a line is posted against, with the class and currency that
// decide its accounts. A supplier not on file keeps what the line carried.
struct LineSupplier {
    int16_t Number = 0;
    bool Found = false;
    std::string Class;   // 1
    std::string FodFlag; // 1
    std::string Name;
    bool fod() const { return FodFlag == "Y"; }
};

LineSupplier LookUpLineSupplier(DataSet& ds, int16_t number, const PaymentRecord* carried)
{
    LineSupplier s;
    s.Number = number;
    // The values the line carried are set first and replaced when the supplier's record is found.
    // A stored line passes nothing here, so its class and flag stay empty if the supplier is not
    // on file.
    if (carried) {
        s.Class = carried->ItemClass.str();
        s.FodFlag = carried->FodFlag.str();
        s.Name = carried->PayeeName.str();
    }
    if (number > 0 && FindSupplier(ds, number, ds.Supplier)) {
        s.Found = true;
        s.Class = ds.Supplier.SupplierClass.str();
        s.FodFlag = ds.Supplier.FodSupplier.str();
        s.Name = ds.Supplier.SupplierName.str();
    }
    return s;
}

bool SameLineSupplier(const LineSupplier& a, const LineSupplier& b)
{
    if (a.Number != b.Number) return false;
    // If either supplier was not found, its class and flag may be blank or out of date, so the
    // number alone decides. Comparing them would reverse and repost a line whose supplier had not
    // changed.
    if (!a.Found || !b.Found) return true;
    return a.Class == b.Class && a.fod() == b.fod();
}

// What a line says about itself beyond its amounts: the work line for a new
// line, the stored line for one being reversed.
PaymentRecord LineIdentity(const InvoiceLine& stored)
{
    // Class, FOD flag and payee name are not set here, since postLine takes those from the
    // LineSupplier.
    PaymentRecord r;
    ClearPaymentRecord(r);
    r.Reference = stored.Ticket;
    r.SupplierNumber = stored.Supplier;
    r.Passengers = stored.Passengers;
    r.SalesTaxFlag = stored.SalesTax;
    r.ConjMark = stored.Conj;
    r.PayMethod = stored.PayMethod;
    return r;
}

// The invoice's totals, in its currency.
struct TotalFigures {
    double Total = 0, SalesTax = 0, Discount = 0, Revenue = 0, Cash = 0, Card = 0, Paid = 0;

    void add(const LineFigures& f)
    {
        Total += f.Price;
        SalesTax += f.SalesTax;
        // Negative when the client is charged more than the cost: cost 220 and price 240 give -20.
        Discount += f.Cost - f.Price;
        Card += f.Card;
    }
    void finish()
    {
        // Total plus Discount is the summed cost, so with a price of 240, sales tax 1 and discount
        // -20, Revenue is 219. Call this after the last add and once Cash is set, as later
        // additions would not reach Revenue or Paid.
        Revenue = Total - SalesTax + Discount;
        Paid = Cash + Card;
    }
};

TotalFigures Negated(const TotalFigures& t)
{
    TotalFigures n;
    n.Total = -t.Total;
    n.SalesTax = -t.SalesTax;
    n.Discount = -t.Discount;
    n.Revenue = -t.Revenue;
    n.Cash = -t.Cash;
    n.Card = -t.Card;
    n.Paid = -t.Paid;
    return n;
}

// The change an edit makes. Changes of the total, the cash and the card part
// within the zero band count as none, and the paid amount follows from them.
TotalFigures Change(const TotalFigures& now, const TotalFigures& old)
{
    TotalFigures d;
    d.Total = ZeroIfTiny(now.Total - old.Total);
    d.SalesTax = now.SalesTax - old.SalesTax;
    d.Discount = now.Discount - old.Discount;
    d.Revenue = now.Revenue - old.Revenue;
    d.Cash = ZeroIfTiny(now.Cash - old.Cash);
    d.Card = ZeroIfTiny(now.Card - old.Card);
    d.Paid = d.Cash + d.Card;
    return d;
}

// One invoice being posted.
struct InvoicePosting {
    // Keeps references only, so the data set, invoice and payment must outlive this object.
    InvoicePosting(DataSet& d, InvoiceRecord& inv, const InvoicePayment& pay) : ds(d), invoice(inv), payment(pay) {}

    DataSet& ds;
    InvoiceRecord& invoice;
    const InvoicePayment& payment;
    // What one FOD unit is worth in USD: FOD amounts are multiplied by it and USD amounts divided.
    // It must be set, like date and departKey, before the first line is posted.
    double rate = 0;
    std::string date; // the accounting date of the invoice
    int32_t departKey = 0;
    double insuranceChange = 0, regularChange = 0;
    int firstError = 0;

    // A failed step is noted and the posting goes on with the next one.
    void step(const std::function<void()>& f)
    {
        // Only RunError is held back; other exceptions leave PostInvoice before the commit. The
        // first error number is kept because later failures may merely follow from it.
        try {
            f();
        } catch (const RunError& e) {
            if (firstError == 0) firstError = e.number();
        }
    }

    std::string invoiceText() const { return std::to_string(invoice.InvoiceNumber); }
    std::string passenger() const { return invoice.PassengerName.trimmed(); }

    // Every posting starts from a ledger line with no check number and no
    // bank flag; only the bank posting of a cheque payment carries them.
    void post(int16_t account, double signedAmount, Side side, const std::string& on,
              const std::string& description, const std::string& reference, int16_t& journal,
              const std::string& bankFlag = "", int32_t checkNumber = 0)
    {
        PostSignedLine(ds, account, signedAmount, side, on, bankFlag, description, reference, journal,
                       checkNumber);
    }

    void noteCommissionChange(const std::string& cls, double change)
    {
        if (cls == "I") insuranceChange += change;
        else regularChange += change;
    }

    void postLine(const PaymentRecord& identity, const LineFigures& f, const LineSupplier& s, bool fodInvoice);
    void writeLine(PaymentRecord& line, const LineSupplier& s);
    void postLineLedger(const PaymentRecord& line, const LineFigures& f, bool fodSupplier);
    void postTotals(const TotalFigures& t, bool fodInvoice);
};

// The figures may be a full line, a reversal or a difference; all three take the same path.
// ds.Client must already hold the invoice's client, whose number and rates are read here. The line
// ends up in ds.Payment even when nothing was written.
void InvoicePosting::postLine(const PaymentRecord& identity, const LineFigures& f, const LineSupplier& s,
                              bool fodInvoice)
{
    PaymentRecord line;
    ClearPaymentRecord(line);
    line.EntryDate = date;
    line.Reference = identity.Reference.view();
    line.Description = invoice.PassengerName.view().substr(0, 22);
    line.ConjMark = identity.ConjMark.view();
    line.SupplierNumber = s.Number;
    line.PayMethod = identity.PayMethod.view();
    line.PayeeName = s.Name;
    line.InvoiceNumber = invoice.InvoiceNumber;
    line.DepartKey = departKey;
    line.SalesTaxFlag = identity.SalesTaxFlag.view();
    line.ClientNumber = ds.Client.ClientNumber;
    line.Passengers = identity.Passengers;

    // In a posted line these Unit fields hold the amounts for all passengers, not the amounts per
    // passenger that a work line carries in the same fields.
    line.UnitBaseCost = f.BaseCost;
    line.UnitTax = f.Tax;
    line.UnitStdFare = f.StdFare;
    line.UnitTax2 = static_cast<float>(f.Tax2);
    line.UnitCardAmount = static_cast<float>(f.Card);
    line.UnitBaseFare = f.BaseFare;
    line.UnitCommission = f.Commission;
    line.TaxAmount = static_cast<float>(f.SalesTax);
    line.Amount = f.Amount;
    line.OpenBalance = f.Open;

    // The payable line goes into the supplier's currency; FodAmount keeps the
    // USD value of an FOD payable.
    line.FodFlag = s.FodFlag;
    line.ItemClass = s.Class;
    line.PaidFlag = "N";
    // Nothing is converted when supplier and invoice share a currency. At a rate of 1.5, an FOD
    // supplier on a USD invoice turns an Amount of 150 into 100 and keeps 150 in FodAmount; a USD
    // supplier on an FOD invoice turns 100 into 150. Base cost, fares, taxes and TaxAmount stay in
    // the invoice's currency.
    const double r = rate;
    if (s.fod() && fodInvoice) {
        line.FodAmount = f.Amount * r;
    } else if (s.fod()) {
        line.FodAmount = f.Amount;
        line.UnitCardAmount = static_cast<float>(f.Card / r);
        line.Amount = f.Amount / r;
        line.OpenBalance = f.Open / r;
        line.UnitCommission = f.Commission / r;
    } else if (fodInvoice) {
        line.UnitCardAmount = static_cast<float>(f.Card * r);
        line.Amount = f.Amount * r;
        line.OpenBalance = f.Open * r;
        line.UnitCommission = f.Commission * r;
    }

    // Rounding remnants must go before the exact comparisons with zero below, or a line settled in
    // full by card could still count as open.
    line.OpenBalance = ZeroIfTiny(line.OpenBalance);
    // A payable of 100 with 100 on the card leaves nothing open and gets N; with 80 on the card it
    // gets Y. Airline and rail lines get B whatever their balance.
    line.Status = !AirlineOrRail(s.Class) && line.OpenBalance == 0 ? "N" : "Y";
    if (AirlineOrRail(s.Class)) line.Status = "B";
    line.Amount = ZeroIfTiny(line.Amount);
    line.TaxAmount = static_cast<float>(ZeroIfTiny(line.TaxAmount));
    line.UnitCommission = ZeroIfTiny(line.UnitCommission);

    double share = 0;
    // A rate given on the invoice replaces either client rate. The share comes out in the
    // supplier's currency because UnitCommission is already converted: 20 at a rate of 0.5 gives
    // 10.
    if (invoice.AgentNumber > 0) {
        const ClientRecord& client = ds.Client;
        float agentRate = s.Class == "I" ? client.InsuranceRate : client.RegularRate;
        if (const auto typed = OverridingAgentRate(invoice.AgentCommRate.view(), client.RegularRate)) agentRate = *typed;
        share = line.UnitCommission * agentRate;
    }
    line.AgentShare = share;

    // An edit that leaves payable, open balance and commission as they were arrives here as zeros
    // and writes no line. Airline and rail lines post even without a supplier number; other
    // classes need one.
    const bool hasAmounts = line.Amount != 0 || line.OpenBalance != 0 || line.UnitCommission != 0;
    if (hasAmounts && (AirlineOrRail(s.Class) || s.Number > 0)) {
        step([&] { writeLine(line, s); });
        step([&] { postLineLedger(line, f, s.fod()); });
    }
    ds.Payment = line;
}

void InvoicePosting::writeLine(PaymentRecord& line, const LineSupplier& s)
{
    ds.PaymentCount = ds.file(PydFile).add(line);
    int32_t recordNo = 0;
    // The supplier is read afresh for each line, because an earlier line of the same invoice may
    // just have changed its totals and an older copy would overwrite that. A line without a
    // supplier number is recorded but moves no supplier totals.
    if (s.Number < 1 || !FindSupplier(ds, s.Number, ds.Supplier, &recordNo)) return;
    SupplierRecord& sup = ds.Supplier;
    sup.TotalPurchases = sup.TotalPurchases + line.Amount;
    // The card part counts as paid at once, so an Amount of 100 with 20 on the card raises the
    // balance by 80. A reversal carries negative amounts and lowers the totals by the same route.
    sup.TotalPayments = sup.TotalPayments + line.UnitCardAmount;
    sup.Balance = ZeroIfTiny(sup.TotalPurchases - sup.TotalPayments);
    if (AfterYearEnd(ds, date)) sup.FuturePurchases = sup.FuturePurchases + line.Amount;
    ds.file(PybFile).put(recordNo, sup);
}

void InvoicePosting::postLineLedger(const PaymentRecord& line, const LineFigures& f, bool fodSupplier)
{
    // One number is taken per line and passed to every posting below, which ties them together as
    // one entry.
    int16_t journal = TakeJournalNumber(ds);
    std::string on = date;
    // A line dated more than a year before the year-end goes into today.
    if (YearEndSet(ds) && DateKey(on) < ds.Defaults.YearEndKey - 420) on = TodayDMY(*ds.clock);
    // The ticket identifies the entry; a line without one falls back on the invoice number.
    const std::string reference = line.Reference.trimmed().empty() ? invoiceText() : line.Reference.str();
    const std::string description = line.PayeeName.trimmed();

    const double payable = line.OpenBalance;
    post(fodSupplier ? AccountsPayableFod : AccountsPayableUsd, payable, Side::Credit, on, description, reference, journal);
    const double cost = fodSupplier ? line.FodAmount : line.Amount;
    post(CostOfSalesAccount(line.ItemClass.str()), cost, Side::Debit, on, description, reference, journal);
    // The exchange variance is what keeps the line's entry whole: the cost of
    // sales less the payable, less the card part, which the client's side of
    // the invoice carries in the invoice's currency.
    const double variance = AsPosted(cost) - AsPosted(payable) - f.Card;
    post(ExchangeVariance, variance, Side::Credit, on, description, reference, journal);

    const double share = line.AgentShare;
    const std::string agentDescription = passenger();
    if (fodSupplier) {
        // At a rate of 1.5, a share of 10 credits 10 to the holding account and 5 to the variance,
        // which together match the debit of 15.
        const double usdShare = share * rate;
        post(CommissionHoldingFod, share, Side::Credit, date, agentDescription, reference, journal);
        post(ExchangeVariance, usdShare - share, Side::Credit, date, agentDescription, reference, journal);
        post(AgentCommissions, usdShare, Side::Debit, date, agentDescription, reference, journal);
    } else {
        post(CommissionHoldingUsd, share, Side::Credit, date, agentDescription, reference, journal);
        post(AgentCommissions, share, Side::Debit, date, agentDescription, reference, journal);
    }
}

// Takes finished totals: a whole invoice, a reversal or a difference. `fodInvoice` must name the
// currency those totals are in, which for a reversal is the old one.
void InvoicePosting::postTotals(const TotalFigures& t, bool fodInvoice)
{
    int16_t journal = 0;
    step([&] { journal = TakeJournalNumber(ds); });
    // Client totals, revenue, sales tax and discount are kept in USD and take m; the receivable
    // and bank postings stay in the invoice's currency.
    const double m = fodInvoice ? rate : 1;
    const std::string on = NumericValue(date) == 0 ? TodayDMY(*ds.clock) : date;

    step([&] {
        int32_t recordNo = 0;
        if (!FindClient(ds, invoice.ClientNumber, ds.Client, &recordNo)) return;
        ClientRecord& c = ds.Client;
        c.PurgeMark = "";
        c.TotalPurchases = c.TotalPurchases + t.Total * m;
        c.TotalPayments = c.TotalPayments + t.Paid * m;
        c.Balance = ZeroIfTiny(c.Balance + (t.Total - t.Paid) * m);
        if (AfterYearEnd(ds, on)) c.FutureAmount = c.FutureAmount + t.Total * m;
        ds.file(RcvFile).put(recordNo, c);
    });

    // A posting that does not move the paid amount writes no receipt, and a reversal writes one
    // with negative amounts.
    if (t.Paid != 0) {
        step([&] {
            ReceiptRecord& rc = ds.Receipt;
            ClearReceiptRecord(rc);
            rc.Amount = t.Paid;
            rc.CashPart = static_cast<float>(t.Cash);
            rc.CreditPart = static_cast<float>(t.Card);
            if (fodInvoice) rc.FodAmount = t.Paid * m;
            rc.FodFlag = invoice.FodInvoice.view();
            rc.ReceiptDate = on;
            rc.ClientNumber = invoice.ClientNumber;
            rc.InvoiceNumber = invoice.InvoiceNumber;
            rc.ClientClass = invoice.ClientClassAtSave.view();
            rc.Description = invoice.PassengerName.view().substr(0, 25);
            ds.ReceiptCount = ds.file(RcdFile).add(rc);
        });
    }

    step([&] {
        const std::string reference = invoiceText();
        const std::string description = passenger();
        // With total 1000, cash 300, card 200, sales tax 5 and no discount in USD, the debits are
        // 500 and 300 and the credits 995 and 5. The 200 short on the debit side is the card part,
        // which the variance in postLineLedger leaves out on the suppliers' side.
        post(fodInvoice ? AccountsReceivableFod : AccountsReceivableUsd, t.Total - t.Paid, Side::Debit, on, description, reference, journal);
        const std::string method(TrimBlanks(payment.Method));
        std::string bankFlag;
        int32_t check = 0;
        if (method == "CHECK" && t.Cash != 0) {
            bankFlag = "Q";
            check = NumericValue(payment.CheckNumber);
        } else if (method == "CASH") {
            bankFlag = "C";
        }
        post(fodInvoice ? BankFodHolding : BankTrustHolding, t.Cash, Side::Debit, on, description, reference, journal, bankFlag, check);
        // The receivable and bank lines are in FOD but the revenue lines in USD. A total of 100 at
        // a rate of 1.5 needs 50 here to bridge them.
        if (fodInvoice) post(ExchangeVariance, t.Total * rate - t.Total, Side::Debit, on, description, reference, journal);
        post(TourRevenues, t.Revenue * m, Side::Credit, on, description, reference, journal);
        post(SalesTaxPayable, t.SalesTax * m, Side::Credit, on, description, reference, journal);
        post(ClientDiscounts, t.Discount * m, Side::Debit, on, description, reference, journal);
    });
}

std::string PostingDate(DataSet& ds, const InvoiceRecord& invoice, const PaymentRecord& firstLine)
{
    // The invoice's own date comes first, then the entry date of the first work line. Text with no
    // numeric value, blank or zero, gives today.
    std::string d = invoice.OriginDate.trimmed();
    if (d.empty()) d = firstLine.EntryDate.trimmed();
    if (NumericValue(d) == 0) d = TodayDMY(*ds.clock);
    return d;
}

void RenameInInvoiceIndex(DataSet& ds, const InvoiceRecord& invoice, int32_t recordNo)
{
    Text<5> key;
    key = TrimmedNameKey(invoice.PassengerName.str());
    // New names must be placed before the search, so that an invoice added recently is found as
    // well.
    PlaceNewInvoiceNames(ds);
    for (NameIndexEntry& e : ds.InvoiceNameIndex.items()) {
        if (e.RecordNo != recordNo) continue;
        if (e.NameKey.view() != key.view()) {
            e.NameKey = key.view();
            SortIndexByName(ds, InvFile);
        }
        // Sorting can move the entries being walked, so the loop must end here.
        return;
    }
}

} // namespace

int16_t CostOfSalesAccount(const std::string& supplierClass)
{
    // Any class without an account of its own posts its cost to miscellaneous.
    const std::string_view c = TrimBlanks(supplierClass);
    // Only a class of one character is looked up. A blank or longer one counts as having no
    // account, as does a result of 0.
    const int16_t account = c.size() == 1 ? CostOfSalesAccountOf(c[0]) : 0;
    return account != 0 ? account : MiscellaneousCos;
}

// `before` must be a separate copy of the invoice as stored: the loop overwrites the lines of
// `invoice` first, and a shared record would make every difference zero. The caller sets CashPaid
// beforehand and supplies the record number to write to. Returns 0 when committed, otherwise an
// error number.
int PostInvoice(DataSet& ds, InvoiceRecord& invoice, int32_t recordNo, const InvoiceRecord* before,
                const InvoicePayment& payment)
{
    Transaction tx(ds);
    InvoicePosting P{ds, invoice, payment};
    P.rate = ds.Defaults.FodExchangeRate;
    P.departKey = DateKey(invoice.DepartDate.view());
    const bool edit = before != nullptr;
    const bool fodInvoice = invoice.FodInvoice == "Y";
    const bool wasFod = edit && before->FodInvoice == "Y";
    const bool currencyChanged = edit && wasFod != fodInvoice;
    // A new invoice with an agent gets flag Y further down, and changes are not collected while it
    // stays Y. With N or Z, an edit adds its commission changes to AgentCommission.
    const bool agentPaid = edit && (invoice.CommissionFlag == "N" || invoice.CommissionFlag == "Z");
    const float taxRate = ds.Defaults.SalesTaxRate;

    // The lines take the client's number and agent rates from its record.
    FindClient(ds, invoice.ClientNumber, ds.Client);

    std::array<PaymentRecord, InvoiceLineCount> work;
    for (int n = 1; n <= InvoiceLineCount; ++n) {
        PaymentRecord& w = work[static_cast<size_t>(n - 1)];
        // A read that fails leaves a cleared line, and the noted error later stops the commit.
        ClearPaymentRecord(w);
        P.step([&] { w = ReadWorkLine(ds, n); });
    }
    P.date = PostingDate(ds, invoice, work[0]);

    TotalFigures now, old;
    now.Cash = invoice.CashPaid;
    if (edit) old.Cash = before->CashPaid;

    for (int n = 1; n <= InvoiceLineCount; ++n) {
        const PaymentRecord& w = work[static_cast<size_t>(n - 1)];
        const InvoiceLine unit = InvoiceLineFromWork(w);
        SetInvoiceLine(invoice, n, unit);
        const LineFigures f = FiguresOf(unit, taxRate);
        now.add(f);
        const LineSupplier supplier = LookUpLineSupplier(ds, unit.Supplier, &w);
        if (!edit) {
            P.postLine(w, f, supplier, fodInvoice);
            continue;
        }
        const InvoiceLine storedUnit = GetInvoiceLine(*before, n);
        const LineFigures was = FiguresOf(storedUnit, taxRate);
        old.add(was);
        const LineSupplier wasSupplier = LookUpLineSupplier(ds, storedUnit.Supplier, nullptr);
        // With the same supplier and currency, a payable going from 200 to 230 posts a single line
        // of 30. Moved to another supplier, it posts -200 against the old one and 230 against the
        // new.
        if (!currencyChanged && SameLineSupplier(supplier, wasSupplier)) {
            P.postLine(w, f - was, supplier, fodInvoice);
            if (agentPaid) P.noteCommissionChange(supplier.Class, f.Commission - was.Commission);
        } else {
            // The old line leaves its supplier whole and the new one is posted
            // in full, so no supplier stays owed for a line it no longer has.
            P.postLine(LineIdentity(storedUnit), -was, wasSupplier, wasFod);
            P.postLine(w, f, supplier, fodInvoice);
            if (agentPaid) {
                P.noteCommissionChange(wasSupplier.Class, -was.Commission);
                P.noteCommissionChange(supplier.Class, f.Commission);
            }
        }
    }
    now.finish();
    old.finish();

    if (!edit) {
        P.postTotals(now, fodInvoice);
    } else if (currencyChanged) {
        // Amounts in two currencies cannot be subtracted, so the old totals are taken back in the
        // old currency and the new ones posted in full, each under its own journal number.
        P.postTotals(Negated(old), wasFod);
        P.postTotals(now, fodInvoice);
    } else {
        P.postTotals(Change(now, old), fodInvoice);
    }

    // The invoice stores the complete new totals, even when only the change was posted.
    invoice.SalesTaxTotal = now.SalesTax;
    invoice.InvoiceTotal = now.Total;
    invoice.AmountPaid = now.Paid;
    invoice.CashPaid = static_cast<float>(now.Cash);
    const double balance = now.Total - now.Paid;
    if (IsZeroAmount(balance)) {
        invoice.PaidMark = "X";
        invoice.Balance = 0;
    } else {
        invoice.PaidMark = "";
        invoice.Balance = balance;
    }
    if (!edit && invoice.AgentNumber != 0) invoice.CommissionFlag = "Y";
    // >= rather than !IsZeroAmount: a change that is not a number is no change.
    if (agentPaid && (std::fabs(P.insuranceChange) >= ZeroAmountBand || std::fabs(P.regularChange) >= ZeroAmountBand)) {
        invoice.AgentCommission[1] = static_cast<float>(invoice.AgentCommission[1] + P.insuranceChange);
        invoice.AgentCommission[0] = static_cast<float>(invoice.AgentCommission[0] + P.regularChange);
        invoice.CommissionFlag = "Z";
    }

    P.step([&] { ds.file(InvFile).put(recordNo, invoice); });
    if (!edit) {
        IndexNewInvoice(ds, recordNo, invoice.InvoiceNumber, TrimmedNameKey(invoice.PassengerName.str()));
        // Once the next number passes the limit, numbering starts again from the first. This has
        // to be written before the commit to belong to the same transaction.
        if (ds.Defaults.NextInvoiceNumber > InvoiceNumberLimit) {
            ds.Defaults.NextInvoiceNumber = FirstInvoiceNumber;
            P.step([&] { WriteDefaults(ds); });
        }
    } else {
        RenameInInvoiceIndex(ds, invoice, recordNo);
    }
    // A posting with a part missing is no posting: leaving without commit
    // gives the whole change up.
    if (P.firstError != 0) return P.firstError;
    try {
        tx.commit();
    } catch (const RunError& e) {
        return e.number();
    }
    return 0;
}

} // namespace vezna
