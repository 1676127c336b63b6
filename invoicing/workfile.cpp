/*
 * Holds the details of the invoice on screen in a temporary file of payment records until the
 * save. OpenWorkFile pads the file to its full number of lines, RebuildWorkLines fills it from a
 * stored invoice, and CloseWorkFile deletes it. BuildPendingLine lays the shown detail over its
 * stored line, and StoreInvoiceDetail writes the result and moves the ticket counter.
 * work.CurrentDetail is the shown line, counted from 1, and ds.Client, ds.Supplier and ds.Invoice
 * must already belong to it.
 */
#include "invoicing/workfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "invoicing/invoicelines.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/loading.h"

namespace vezna {

namespace {

// The ticket field is ten characters wide; a counter past that cannot be kept.
constexpr double LargestTicketNumber = 9999999999.0;

// Ticket numbers run to ten digits, past the range of a Long.
double DigitsValue(std::string_view s)
{
    // Reading stops at the first character that is not a digit: "123-4" gives 123, and empty text
    // gives 0. A double holds ten-digit whole numbers exactly.
    double v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

int16_t WholeNumber(std::string_view text)
{
    return static_cast<int16_t>(std::clamp<int32_t>(NumericValue(text), INT16_MIN, INT16_MAX));
}

bool IsAgencyClient(const ClientRecord& c) { return c.ClientClass == "C" || c.ClientClass == "S"; }

} // namespace

void OpenWorkFile(DataSet& ds, InvoiceWork& work)
{
    RecordFile& f = ds.file(WorkFileNumber);
    f.open(ds.currentFileName(WorkFileName), sizeof(PaymentRecord));
    PaymentRecord blank;
    ClearPaymentRecord(blank);
    for (int32_t n = f.count() + 1; n <= WorkFileLines; ++n) f.put(n, blank);
    work.WorkLineCount = static_cast<int16_t>(f.count());
    work.CurrentDetail = 1;
    f.get(1, ds.Payment);
}

void CloseWorkFile(DataSet& ds, InvoiceWork& work)
{
    ds.file(WorkFileNumber).close();
    // Closed first, since some systems refuse to delete an open file.
    std::remove(ds.currentFileName(WorkFileName).c_str());
    work.WorkLineCount = 0;
    work.CurrentDetail = 0;
}

PaymentRecord ReadWorkLine(DataSet& ds, int n)
{
    PaymentRecord r;
    ds.file(WorkFileNumber).get(n, r);
    return r;
}

void WriteWorkLine(DataSet& ds, int n, const PaymentRecord& line) { ds.file(WorkFileNumber).put(n, line); }

// Writes nothing, so SaveInvoice can check the very line that StoreInvoiceDetail will later write.
PaymentRecord BuildPendingLine(DataSet& ds, const InvoiceWork& work, const DetailEntry& entry,
                               const DetailContext& context)
{
    PaymentRecord line;
    ClearPaymentRecord(line);
    if (work.isOpen() && work.CurrentDetail >= 1 && work.CurrentDetail <= WorkFileLines) {
        try {
            // Starting from the stored line keeps the fields not set below.
            line = ReadWorkLine(ds, work.CurrentDetail);
        } catch (const RunError&) {
            ClearPaymentRecord(line);
        }
    }
    std::string date(TrimBlanks(context.AccountingDate));
    if (date.empty()) date = TodayDMY(*ds.clock);

    const ClientRecord& client = ds.Client;
    line.ClientNumber = client.ClientNumber;
    line.reserved192.blank();
    line.Reference = entry.Ticket;
    line.Description = client.ClientName.trimmed().substr(0, 22);
    line.EntryDate = date;
    // On a new invoice for these clients the passenger's name describes the line instead of the
    // client's, cut to the same 22 characters.
    if (context.NewMode && IsAgencyClient(client))
        line.Description = std::string(TrimBlanks(context.PassengerName)).substr(0, 22);

    line.Passengers = WholeNumber(entry.Passengers);
    line.SalesTaxFlag = entry.SalesTax;
    line.UnitBaseCost = NumericValueReal(entry.BaseCost);
    line.UnitTax = NumericValueReal(entry.Tax);
    line.UnitBaseFare = NumericValueReal(entry.BaseFare);
    line.UnitStdFare = NumericValueReal(entry.StdFare);
    line.UnitCommission = NumericValueReal(entry.Commission);
    line.UnitTax2 = static_cast<float>(NumericValueReal(entry.Tax2));
    line.UnitCardAmount = static_cast<float>(NumericValueReal(entry.CardAmount));
    line.InvoiceNumber = ds.Invoice.InvoiceNumber;

    const SupplierRecord& supplier = ds.Supplier;
    // The supplier comes from the shared buffer, not from `entry`, so ds.Supplier must hold the
    // shown detail's supplier when this is called.
    line.SupplierNumber = supplier.SupplierNumber;
    line.PayeeName = supplier.SupplierName.view();
    line.FodFlag = supplier.FodSupplier.view();
    line.ItemClass = supplier.SupplierClass.view();

    if (TrimBlanks(context.PaymentMethod) == "CrCARD") line.PayMethod = "C";
    line.ConjMark = entry.Conjunction ? "CONJ" : "";
    return line;
}

std::string StoreInvoiceDetail(DataSet& ds, InvoiceWork& work, const DetailEntry& entry,
                               const DetailContext& context)
{
    const PaymentRecord line = BuildPendingLine(ds, work, entry, context);
    // Card numbers of the first two details are kept in `work`, outside the line, until the save
    // copies them into the invoice record.
    if (work.CurrentDetail == 1) work.PendingCard1 = entry.CardNumber;
    if (work.CurrentDetail == 2) work.PendingCard2 = entry.CardNumber;
    if (work.isOpen() && work.CurrentDetail >= 1 && work.CurrentDetail <= WorkFileLines)
        WriteWorkLine(ds, work.CurrentDetail, line);
    AdvanceTicketNumber(ds, work, ds.Supplier.SupplierClass.str(), entry.Ticket, entry.Conjunction);
    ClearPaymentRecord(ds.Payment);
    // Returned so that the caller can show the date used when the accounting date was blank.
    return line.EntryDate.str();
}

// Ticket 1234567890 moves the counter to 1234567891, or to 1234567892 with a conjunction, which
// takes up two numbers. Other supplier classes, text that is not all digits and a result past ten
// digits change nothing and return false.
bool AdvanceTicketNumber(DataSet& ds, InvoiceWork& work, const std::string& supplierClass, const std::string& ticket,
                         bool conjunction)
{
    const std::string_view cls = TrimBlanks(supplierClass);
    if (cls != "A" && cls != "R") return false;
    const std::string_view digits = TrimBlanks(ticket);
    if (!AllDigits(digits)) return false;
    const double next = DigitsValue(digits) + (conjunction ? 2 : 1);
    if (next > LargestTicketNumber) return false;
    const DefaultsRecord before = ds.Defaults;
    ds.Defaults.LastTicketNumber = TicketNumberText(next);
    try {
        WriteDefaults(ds);
    } catch (...) {
        // A failed write puts the settings in memory back as they were; work.NextTicketNumber has
        // not moved yet at that point.
        ds.Defaults = before;
        throw;
    }
    work.NextTicketNumber = next;
    return true;
}

void LoadNextTicketNumber(DataSet& ds, InvoiceWork& work)
{
    // Nothing is added: despite its name, the field already holds the next number, as
    // AdvanceTicketNumber stores it.
    work.NextTicketNumber = DigitsValue(TrimBlanks(ds.Defaults.LastTicketNumber.view()));
}

std::string TicketNumberText(double number)
{
    char text[32];
    // Negative numbers become 0. The floor is needed because "%.0f" rounds: 12.7 would otherwise
    // print as 13.
    std::snprintf(text, sizeof text, "%.0f", std::floor(std::max(number, 0.0)));
    return text;
}

int RebuildWorkLines(DataSet& ds, InvoiceWork& work, const InvoiceRecord& invoice)
{
    if (!ds.file(WorkFileNumber).isOpen()) OpenWorkFile(ds, work);
    int used = 0;
    for (int n = 1; n <= WorkFileLines; ++n) {
        const InvoiceLine stored = GetInvoiceLine(invoice, n);
        PaymentRecord line;
        ClearPaymentRecord(line);
        line.UnitBaseCost = stored.BaseCost;
        line.UnitBaseFare = stored.BaseFare;
        line.UnitStdFare = stored.StdFare;
        line.Passengers = stored.Passengers;
        line.UnitCommission = stored.Commission;
        line.SupplierNumber = stored.Supplier;
        line.UnitTax = stored.Tax;
        line.Reference = stored.Ticket;
        line.SalesTaxFlag = stored.SalesTax;
        line.UnitCardAmount = stored.CardAmount;
        line.ConjMark = stored.Conj;
        line.UnitTax2 = stored.Tax2;
        line.PayMethod = stored.PayMethod;
        WriteWorkLine(ds, n, line);
        if (stored.BaseCost != 0 || stored.Commission != 0 || stored.BaseFare != 0) used = n;
    }
    work.WorkLineCount = WorkFileLines;
    work.CurrentDetail = 1;
    // The card numbers stay as stored unless a detail is stored with others.
    work.PendingCard1 = invoice.CardNumber[0].trimmed();
    work.PendingCard2 = invoice.CardNumber[1].trimmed();
    // Keeps the payment buffer in step with CurrentDetail, just set to 1.
    ds.Payment = ReadWorkLine(ds, 1);
    return used;
}

// Any amount other than zero counts, negative ones and NaN included. Passengers, ticket and
// supplier do not, so a line holding just those is treated as unused.
bool LineHasValues(const PaymentRecord& line)
{
    const double values[] = {line.UnitBaseCost, line.UnitTax,       line.UnitTax2,   line.UnitCardAmount,
                             line.UnitCommission, line.UnitBaseFare, line.UnitStdFare};
    return std::any_of(std::begin(values), std::end(values), [](double v) { return v != 0; });
}

} // namespace vezna
