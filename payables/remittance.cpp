/*
 * Adds up the sales tax or payroll deductions due for a period and posts their payment.
 * ShowRemittanceTotals gathers the sums together with the numbers of the records behind them, and
 * PostRemittance goes back to those records to mark them as remitted, so a later run leaves them
 * out. Both must be given the same mode, since the record numbers refer to the account detail file
 * in one case and the pay file in the other. The check is printed first, and the bookkeeping then
 * goes through in one transaction.
 */
#include "payables/remittance.h"

#include <optional>

#include "payables/check.h"
#include "platform/printerrors.h"
#include "platform/text1252.h"
#include "store/chart.h"
#include "store/checks.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/numbers.h"
#include "store/posting.h"
#include "store/postingbuilder.h"
#include "store/transaction.h"
#include "store/wholefile.h"

namespace vezna {

namespace {

constexpr double CheckThreshold = 0.01;

// Both end dates belong to the period.
bool InPeriod(int32_t key, const RemittanceTotals& t) { return key >= t.StartKey && key <= t.EndKey; }

double EmployerShare(double employee, float employerRate, float employeeRate)
{
    // Adds the employer's part in proportion to the two rates: 100.00 withheld at an employee rate
    // of 4 and an employer rate of 6 gives 100 + 100 * 6 / 4 = 250.00. A zero employee rate would
    // divide by zero, so the amount is then returned unchanged.
    if (employeeRate == 0) return employee;
    return employee + employee * (double(employerRate) / double(employeeRate));
}

std::vector<std::string> StubLines(DataSet& ds, RemittanceMode mode, const RemittanceTotals& t,
                                   const SupplierRecord& payee, const std::string& date)
{
    std::string name = payee.SupplierName.str();
    // Zero bytes in the name field become blanks before the name is built into the stub line.
    ZeroBytesAsBlanks(name);
    std::vector<std::string> stub = {
        std::string(6, ' ') + name + "   ACCOUNT: " + ds.Defaults.EinNumber.trimmed() + std::string(4, ' ') + date,
        ""};
    if (mode == RemittanceMode::SalesTax) {
        stub.push_back("      TAX REMITTANCE FOR PERIOD: " + t.StartText + " to " + t.EndText);
        stub.push_back("");
        stub.push_back("      TOTAL TAX:    " + FormatAmount(t.TotalTax, 8));
        stub.push_back("      TAX CREDITS:  " + FormatAmount(t.TaxCredit, 8));
        stub.push_back("      BALANCE:      " + std::string(13, ' ') + FormatAmount(t.Balance, 8));
    } else {
        stub.push_back("      REMITTANCE FOR PERIOD: " + t.StartText + " to " + t.EndText);
        stub.push_back("");
        stub.push_back("      SOCIAL SECURITY TAX:    " + FormatAmount(t.SocSec, 9));
        stub.push_back("      MEDICARE TAX:           " + FormatAmount(t.Medicare, 9));
        stub.push_back("      WITHHOLDING TAX:        " + FormatAmount(t.Withholding, 9));
        stub.push_back("      TOTAL:                           " + FormatAmount(t.Total, 9));
    }
    return stub;
}

} // namespace

// The match is exact, so a lower-case code gives None, which PostRemittance refuses before it
// reads or writes anything.
RemittanceMode RemittanceModeOf(const std::string& code)
{
    if (code == "G") return RemittanceMode::SalesTax;
    if (code == "PR") return RemittanceMode::Payroll;
    return RemittanceMode::None;
}

RemittanceTotals ShowRemittanceTotals(DataSet& ds, RemittanceMode mode, const std::string& start,
                                      const std::string& end)
{
    RemittanceTotals t;
    t.StartText = std::string(TrimBlanks(start));
    t.EndText = std::string(TrimBlanks(end));
    t.StartKey = DateKey(t.StartText);
    t.EndKey = DateKey(t.EndText);
    if (mode == RemittanceMode::SalesTax) {
        ForEachRecord<AccountDetailRecord>(ds.file(AcdFile), [&](int32_t recordNo, const AccountDetailRecord& line) {
            // Lines already marked as paid are skipped, so tax is not remitted twice. Credits are
            // tax owed and debits reduce it: 500.00 credited and 20.00 debited leave a balance of
            // 480.00.
            if (line.AccountNumber != SalesTaxPayable || line.RemittedMark == RemittedMarkPaid) return;
            if (!InPeriod(DateKey(line.EntryDate.view()), t)) return;
            t.TaxCredit += line.Debit;
            t.TotalTax += line.Credit;
            t.Records.push_back(recordNo);
        });
        t.Balance = t.TotalTax - t.TaxCredit;
    } else if (mode == RemittanceMode::Payroll) {
        ForEachRecord<PayRecord>(ds.file(PrdFile), [&](int32_t recordNo, const PayRecord& pay) {
            // Only pay records still flagged 'Y' count; posting sets the flag to "N".
            if (pay.RemitFlag.c[0] != 'Y' || !InPeriod(DateKey(pay.PayDate.view()), t)) return;
            t.Withholding += pay.WithholdingTax;
            t.Medicare += pay.MedicareTax;
            t.SocSec += pay.SocSecTax;
            t.Records.push_back(recordNo);
        });
        const DefaultsRecord& d = ds.Defaults;
        // The employer's part is added once to the sums, after the loop, at the rates now in
        // ds.Defaults. Withholding tax has no employer part and stays as summed.
        t.Medicare = EmployerShare(t.Medicare, d.MedicareEmployerRate, d.MedicareRate);
        t.SocSec = EmployerShare(t.SocSec, d.SocSecEmployerRate, d.SocSecRate);
        t.Total = t.Withholding + t.Medicare + t.SocSec;
    }
    return t;
}

std::vector<std::string> RemittancePanelLines(RemittanceMode mode, const RemittanceTotals& t)
{
    if (mode == RemittanceMode::SalesTax)
        return {" TOTAL TAX:  " + FormatAmount(t.TotalTax, 8), " TAX CREDIT: " + FormatAmount(t.TaxCredit, 8),
                " BALANCE:    " + FormatAmount(t.Balance, 8)};
    // Modes other than sales tax get the payroll lines; for None the totals were never added to.
    return {"      SST : " + FormatAmount(t.SocSec, 9), "      MED: " + FormatAmount(t.Medicare, 9),
            "      WHT: " + FormatAmount(t.Withholding, 9), "      TOT: " + FormatAmount(t.Total, 9)};
}

RemittanceOutcome PostRemittance(DataSet& ds, Printer& prn, RemittanceMode mode, const RemittanceTotals& t,
                                 const RemittanceRequest& r)
{
    auto fail = [&](int number) {
        ds.messages->show(PrintErrorTitle(number, ErrorTitle::Number), Buttons::OK, Icon::Exclamation, "");
        return RemittanceOutcome::Failed;
    };
    if (mode == RemittanceMode::None) return RemittanceOutcome::Failed;
    SupplierRecord s;
    try {
        ds.file(PybFile).get(r.SupplierRecordNo, s);
    } catch (const RunError& e) {
        return fail(e.number());
    }
    const bool payroll = mode == RemittanceMode::Payroll;
    const std::string typed(TrimBlanks(r.CheckNumber));
    // An empty field takes the counter, never 0.
    int32_t typedNumber = typed.empty() || !FitsLong(typed) ? 0 : NumericValue(typed);
    if (typedNumber <= 0) typedNumber = ds.Defaults.CheckNumberUSD;
    // The limit depends on the mode. A number above it restarts the sequence, and this happens
    // before the value is narrowed to int16_t.
    if (typedNumber > (payroll ? PayrollCheckStart : RemittanceCheckLimit)) typedNumber = CheckNumberRestart;
    const int16_t n = static_cast<int16_t>(typedNumber);
    const std::string date = NumericValue(r.Date) == 0 ? TodayDMY(*ds.clock) : std::string(TrimBlanks(r.Date));
    const double paid = t.Paid(mode);

    std::optional<int16_t> printed;
    if (r.PrintCheck && paid > CheckThreshold) {
        SupplierCheck check;
        check.Number = n;
        check.Amount = paid;
        check.Date = date;
        check.Payee = s;
        check.Stub = StubLines(ds, mode, t, s, date);
        printed = RunCheckPrinting(ds, prn, check, {" Reprint? ", ""});
        // Giving up the check leaves here, before the journal number is taken or a record is
        // written.
        if (!printed) return RemittanceOutcome::NotPrinted;
    }
    const int16_t used = printed ? *printed : n;

    // The check counter below is changed in memory too, so the catch block restores this copy when
    // the transaction fails.
    const DefaultsRecord settingsBefore = ds.Defaults;
    try {
        Transaction tx(ds);
        int16_t journal = TakeJournalNumber(ds);
        ds.Defaults.CheckNumberUSD = AdvanceCounter(used, RemittanceCheckLimit, CheckNumberRestart);
        WriteDefaults(ds);

        PaymentRecord item;
        ClearPaymentRecord(item);
        item.EntryDate = date;
        item.OpenBalance = paid;
        item.PayeeName = s.SupplierName.view();
        item.SupplierNumber = s.SupplierNumber;
        item.CheckNumber = used;
        item.ClearedMark = " ";
        item.Status = "T";
        item.OtherPaymentMark = 100;
        item.Reference = payroll ? "DEDUCTIONS" : "TAX PAID";
        item.FodFlag = "N";
        RecordFile& pyd = ds.file(PydFile);
        ds.PaymentCount = pyd.count() + 1;
        pyd.put(ds.PaymentCount, item);

        // Purchases and payments rise by the same amount and the balance is not touched, since the
        // remittance is charged and paid in one step.
        s.TotalPurchases = s.TotalPurchases + paid;
        s.TotalPayments = s.TotalPayments + paid;
        ds.file(PybFile).put(r.SupplierRecordNo, s);

        PostingBuilder lines(ds, date, "Q", s.SupplierName.str(), std::to_string(used), used, journal);
        if (!payroll) {
            lines.post(BankTrustHolding, paid, Side::Credit);
            // The remittance's own 265 line is paid already; no other line
            // may take the mark from the shared buffer.
            ds.Detail.RemittedMark = RemittedMarkPaid;
            try {
                lines.post(SalesTaxPayable, paid, Side::Debit);
            } catch (...) {
                // The detail buffer is shared, so the mark is cleared on the way out of an error
                // as well; otherwise the next line posted from it would count as remitted.
                ds.Detail.RemittedMark = 0;
                throw;
            }
            ds.Detail.RemittedMark = 0;
            RecordFile& acd = ds.file(AcdFile);
            for (const int32_t recordNo : t.Records) {
                AccountDetailRecord line;
                acd.get(recordNo, line);
                // The record numbers were gathered when the totals were shown, so each line is
                // checked again. One marked as paid in the meantime is passed over.
                if (line.AccountNumber != SalesTaxPayable || line.RemittedMark == RemittedMarkPaid) continue;
                line.RemittedMark = RemittedMarkPaid;
                acd.put(recordNo, line);
            }
        } else {
            // The credit equals the three debits below because ShowRemittanceTotals forms Total as
            // their sum. A new deduction has to be added in both places to keep the journal in
            // balance.
            lines.post(BankGeneralHolding, t.Total, Side::Credit);
            lines.post(SocialSecurityPayable, t.SocSec, Side::Debit);
            lines.post(MedicarePayable, t.Medicare, Side::Debit);
            lines.post(EmployeeTaxesPayable, t.Withholding, Side::Debit);
            RecordFile& prd = ds.file(PrdFile);
            // Clearing the flags in the same transaction as the ledger lines means a failure
            // leaves these pay records due and the payment unposted.
            for (const int32_t recordNo : t.Records) {
                PayRecord pay;
                prd.get(recordNo, pay);
                pay.RemitFlag = "N";
                prd.put(recordNo, pay);
            }
        }
        tx.commit();
    } catch (const RunError& e) {
        ds.Defaults = settingsBefore;
        return fail(e.number());
    }
    return RemittanceOutcome::Posted;
}

} // namespace vezna
