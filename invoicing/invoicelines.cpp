#include "invoicing/invoicelines.h"

namespace vezna {

InvoiceLine GetInvoiceLine(const InvoiceRecord& r, int n)
{
    InvoiceLine l;
    // A number outside 1 to 4 gives a line of zeros and empty texts, with supplier 0.
    if (n < 1 || n > InvoiceLineCount) return l;
    l.PayMethod = r.LinePayMethod[n - 1].str();
    if (n == 4) {
        l.Supplier = r.LineSupplier4;
        l.Passengers = r.LinePassengers4;
        l.BaseCost = r.LineBaseCost4;
        l.Commission = r.LineCommission4;
        l.BaseFare = r.LineBaseFare4;
        l.StdFare = r.LineStdFare4;
        l.Tax = r.LineTax4;
        l.Tax2 = r.LineTax2_4;
        l.CardAmount = r.LineCardAmount4;
        l.Ticket = r.LineTicket4.str();
        l.SalesTax = r.LineSalesTax4.str();
        l.Conj = r.LineConj4.str();
        return l;
    }
    const int i = n - 1;
    l.Supplier = r.LineSupplier[i];
    l.Passengers = r.LinePassengers[i];
    l.BaseCost = r.LineBaseCost[i];
    l.Commission = r.LineCommission[i];
    l.BaseFare = r.LineBaseFare[i];
    l.StdFare = r.LineStdFare[i];
    l.Tax = r.LineTax[i];
    l.Tax2 = r.LineTax2[i];
    l.CardAmount = r.LineCardAmount[i];
    l.Ticket = r.LineTicket[i].str();
    l.SalesTax = r.LineSalesTax[i].str();
    l.Conj = r.LineConj[i].str();
    return l;
}

void SetInvoiceLine(InvoiceRecord& r, int n, const InvoiceLine& l)
{
    // Outside 1 to 4 the record stays as it was, and the caller gets no sign of it.
    if (n < 1 || n > InvoiceLineCount) return;
    r.LinePayMethod[n - 1] = l.PayMethod;
    if (n == 4) {
        r.LineSupplier4 = l.Supplier;
        r.LinePassengers4 = l.Passengers;
        r.LineBaseCost4 = l.BaseCost;
        r.LineCommission4 = l.Commission;
        r.LineBaseFare4 = l.BaseFare;
        r.LineStdFare4 = l.StdFare;
        r.LineTax4 = l.Tax;
        r.LineTax2_4 = l.Tax2;
        r.LineCardAmount4 = l.CardAmount;
        r.LineTicket4 = l.Ticket;
        r.LineSalesTax4 = l.SalesTax;
        r.LineConj4 = l.Conj;
        return;
    }
    const int i = n - 1;
    r.LineSupplier[i] = l.Supplier;
    r.LinePassengers[i] = l.Passengers;
    r.LineBaseCost[i] = l.BaseCost;
    r.LineCommission[i] = l.Commission;
    r.LineBaseFare[i] = l.BaseFare;
    r.LineStdFare[i] = l.StdFare;
    r.LineTax[i] = l.Tax;
    r.LineTax2[i] = l.Tax2;
    r.LineCardAmount[i] = l.CardAmount;
    r.LineTicket[i] = l.Ticket;
    r.LineSalesTax[i] = l.SalesTax;
    r.LineConj[i] = l.Conj;
}

} // namespace vezna
