/*
 * Pays a refund on a printed check or as a record alone. IssueRefund first stores the requested
 * number as the counter of the refund's currency, reads that counter back for each check it
 * prints, and last writes the advanced counter and the refund record in one transaction. The
 * counter in ds is the state that links these steps, and each result hands its present value back
 * to the caller. LayOutRefundCheck may change the amount it is given, so the record is built after
 * the printing, from the same working copy of the request.
 */
#include "invoicing/refund.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "store/amountwords.h"
#include "platform/printerrors.h"
#include "store/checks.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/transaction.h"

namespace vezna {

namespace {

// The payee line sits one printed line below the amount line, between two
// lines of the check's grid: a 12-point line is about seven tenths of one
// forty-second of a page.
constexpr double PrintedLineOnCheck = 0.7;

bool StoreRefundCounter(DataSet& ds, bool fod, int16_t value)
{
    return StoreCheckCounter(ds, fod, value, "Refund Not Recorded!");
}


std::string WithoutBlanks(std::string s)
{
    std::erase(s, ' ');
    return s;
}

// Cuts zero bytes as well as blanks, in any mix, so a name from a padded field prints without its
// tail.
std::string TrailingBlanksRemoved(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

} // namespace

int16_t RefundCounter(const DataSet& ds, bool fod) { return CheckCounter(ds, fod); }

void LayOutRefundCheck(DataSet& ds, Printer& prn, const InvoiceRecord& invoice, int16_t checkNumber,
                       const std::string& payee, double& amount)
{
    // With the page divided into 42 units, the positions below count lines from the top; the scale
    // must be set before the first one is used.
    prn.ScaleHeight = 42;
    prn.FontName = "Courier New";
    prn.FontSize = 12;
    prn.CurrentX = 0;
    prn.CurrentY = 0;
    const std::string today = TodayDMY(*ds.clock);
    const std::string name = TrailingBlanksRemoved(payee);
    auto at = [&prn](double position) {
        prn.CurrentX = 0;
        prn.CurrentY = position;
    };

    at(0);
    prn.Print(std::string(70, ' ') + NumberWithSign(checkNumber));
    at(3);
    // The words come before the figures because they may raise amount through the reference; the
    // figures here and on the stub then agree with them.
    PrintAmountInWords(prn, amount);
    at(5);
    prn.Print(std::string(53, ' ') + today + std::string(6, ' ') + FormatAmount(amount, 8));
    at(5 + PrintedLineOnCheck);
    prn.Print(std::string(6, ' ') + name);
    at(16);
    prn.Print(std::string(70, ' ') + NumberWithSign(checkNumber));
    at(18);
    std::string stub = name;
    // Padding to 40 keeps the stub's date at column 53 (6 + 40 + 6 blanks before it); a longer
    // name is not cut and pushes the date right.
    if (stub.size() < 40) stub.resize(40, ' ');
    prn.Print("      " + stub + "      " + today);
    at(20);
    prn.Print("      REFUND ON TOUR # " + WithoutBlanks(std::to_string(invoice.InvoiceNumber)) + "  AMT: " +
              FormatAmount(amount, 8));
    at(21);
    prn.Print(std::string(24, ' ') + invoice.TravelTo.str());
    prn.EndDoc();
}

PaymentRecord RefundRecord(const DataSet& ds, const InvoiceRecord& invoice, const RefundRequest& r,
                           int16_t checkNumber)
{
    PaymentRecord p;
    ClearPaymentRecord(p);
    p.EntryDate = TodayDMY(*ds.clock);
    p.Reference = "REFUND";
    p.Description = r.Payee;
    p.PayeeName = r.Payee;
    p.SupplierNumber = 0;
    p.ClearedMark = "";
    p.InvoiceNumber = invoice.InvoiceNumber;
    p.FodFlag = r.Fod ? "Y" : "N";
    p.CheckNumber = checkNumber;
    p.Status = "T";
    p.OpenBalance = r.Amount;
    p.OtherPaymentMark = 0;
    return p;
}

RefundResult IssueRefund(DataSet& ds, Printer& prn, const InvoiceRecord& invoice, const RefundRequest& request)
{
    // Layout may raise the copy's Amount, and the record must carry what the check shows.
    RefundRequest r = request;
    RefundResult result;
    auto done = [&](RefundOutcome outcome) {
        result.Outcome = outcome;
        result.Counter = RefundCounter(ds, r.Fod);
        return result;
    };

    // Refused before the counter is stored: a check the words line cannot
    // carry is never half printed, nor recorded.
    if (r.PrintCheck ? !AmountFitsCheck(r.Amount) : !std::isfinite(r.Amount)) {
        ds.messages->show("Check Amount Out Of Range!", Buttons::OK, Icon::Exclamation, "Attention!");
        return done(RefundOutcome::NotWritten);
    }
    if (!StoreRefundCounter(ds, r.Fod, r.CheckNumber)) return done(RefundOutcome::NotWritten);

    // Stays 0 when no check is printed, and the record then carries that 0.
    int16_t printed = 0;
    if (r.PrintCheck) {
        bool first = true;
        for (;;) {
            const int16_t number = RefundCounter(ds, r.Fod);
            const bool ok = RunPrintJob(prn, *ds.messages, [&] {
                if (first) ChoosePrinterFont(prn, 2);
                LayOutRefundCheck(ds, prn, invoice, number, r.Payee, r.Amount);
            });
            // When the first check fails nothing is recorded, but the counter already holds its
            // number, so the next Ok can start from it.
            if (!ok) {
                if (first) return done(RefundOutcome::NotPrinted);
                // A check is already in the payee's hands: the refund is
                // recorded with the last one delivered.
                break;
            }
            first = false;
            // Set after a delivered check: if 120 went out and its reprint fails, the record
            // carries 120 and the counter advances from 120.
            printed = number;
            if (ds.messages->show("Reprint?", Buttons::YesNo, Icon::Question, "") != Answer::Yes) break;
            if (!StoreRefundCounter(ds, r.Fod, ReprintNumber(number))) return done(RefundOutcome::NotWritten);
        }
    }

    // The counter moving past the number used and the refund record are one
    // change: a refund is never recorded without its counter, nor the other way.
    try {
        Transaction tx(ds);
        RecordFile& pyd = ds.file(PydFile);
        ds.PaymentCount = pyd.count() + 1;
        // Without a check, the number used is the requested one, stored in the counter above.
        const int16_t used = r.PrintCheck ? printed : RefundCounter(ds, r.Fod);
        SetCheckCounter(ds, r.Fod, AdvanceCounter(used, RefundCheckLimit, RefundCheckRestart));
        WriteDefaults(ds);
        pyd.put(ds.PaymentCount, RefundRecord(ds, invoice, r, printed));
        tx.commit();
    } catch (const RunError& e) {
        ds.messages->show(ErrorNumberText(e.number()) + "\r" + "Refund Not Recorded!", Buttons::OK,
                          Icon::Exclamation, "Attention!");
        return done(RefundOutcome::NotWritten);
    }
    return done(RefundOutcome::Recorded);
}

} // namespace vezna
