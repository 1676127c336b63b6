#include "payroll/paying.h"

#include "store/amountwords.h"
#include "platform/printerrors.h"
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

namespace vezna {

namespace {

std::string FullName(const EmployeeRecord& e) { return RightTrimmedField(e.FirstName.view()) + " " + RightTrimmedField(e.LastName.view()); }


// Pads but does not cut: a 3-letter name at width 20 gets 17 dots, while a 22-letter one pushes
// the columns after it 2 places right.
std::string Dotted(std::string_view name, size_t width)
{
    std::string s = RightTrimmedField(name);
    if (s.size() < width) s.resize(width, '.');
    return s;
}

std::string Row(const std::string& label, double amount, double ytd)
{
    return label + FormatAmount(amount, 8) + " " + FormatAmount(ytd, 8);
}

int16_t TypedCheckNumber(const std::string& box)
{
    const std::string shortened = ShortenedCheckNumber(box);
    const int32_t n = NumericValue(shortened);
    // Anything outside 0 to 32767 becomes 0, since a plain cast would wrap: 40000 would turn into
    // -25536.
    return static_cast<int16_t>(n < 0 || n > 32767 ? 0 : n);
}

// The pay's one balanced entry.
void PostPayEntry(DataSet& ds, const PayFigures& f, const EmployeeRecord& e, const std::string& date,
                  int32_t checkNumber, int16_t journal)
{
    const PayRecord& p = f.Pay;
    PostingBuilder lines(ds, date, "Q", FullName(e), "PAY", checkNumber, journal);
    const bool held = HoldsVacationPay(e);

    lines.post(BankGeneralHolding, p.NetPay, Side::Credit);
    lines.refer("");
    lines.post(EmployeeTaxesPayable, p.WithholdingTax, Side::Credit);
    lines.post(MedicarePayable, p.MedicareTax + f.EmployerMedicare, Side::Credit);
    lines.post(SocialSecurityPayable, p.SocSecTax + f.EmployerSocSec, Side::Credit);
    if (f.Case == UnemploymentCase::FederalOnly) {
        lines.post(FederalUnempTaxPayable, f.Unemployment, Side::Credit);
    } else {
        lines.post(FederalUnempTaxPayable, f.FederalUnemployment, Side::Credit);
        lines.post(StateUnempTaxPayable, f.StateUnemployment(), Side::Credit);
    }
    if (!held) {
        lines.post(EmployeeWages, p.GrossPay, Side::Debit);
    } else if (f.Holiday) {
        lines.post(VacationPayHolding, p.GrossPay, Side::Debit);
    } else {
        lines.post(EmployeeWages, p.GrossPay + f.HeldVacation, Side::Debit);
        lines.post(VacationPayHolding, f.HeldVacation, Side::Credit);
    }
    lines.post(EmployeeBenefits, f.Unemployment + f.EmployerSocSec + f.EmployerMedicare, Side::Debit);
    const double deductions[] = {p.Deduction1, p.Deduction2, p.Deduction3, p.Deduction4};
    for (int i = 0; i < 4; ++i)
        lines.post(static_cast<int16_t>(EmployeeDeduction1 + i), deductions[i], Side::Credit);
}

PaymentRecord PayPaymentLine(const PayRecord& p, const EmployeeRecord& e)
{
    PaymentRecord line;
    ClearPaymentRecord(line);
    line.CheckNumber = p.PayCheckNumber;
    line.FodFlag = "N";
    line.OtherPaymentMark = 100;
    line.EntryDate = p.PayDate.view();
    line.Reference = " ";
    line.SupplierNumber = 0;
    line.Status = "T";
    line.OpenBalance = p.NetPay;
    line.PayeeName = "PAYROLL - " + e.LastName.str();
    return line;
}

std::vector<std::string> Summary(const PayFigures& f, const EmployeeRecord& before)
{
    const PayRecord& p = f.Pay;
    const EmployeeRecord& a = f.After;
    const bool reversal = f.Reversal;
    std::vector<std::string> rows;
    // Built on the total before the pay because ShownGross can include held vacation that
    // YtdGrossPay does not: 5000 before, 1000 gross and 40 held show 6040, while the stored total
    // becomes 6000.
    rows.push_back(Row("Gross Pay ", f.ShownGross, before.YtdGrossPay + f.ShownGross));
    rows.push_back(Row("Social Ins", p.SocSecTax, a.YtdSocSec));
    rows.push_back(Row(reversal ? "Medicare " : "Medicare  ", p.MedicareTax, a.YtdMedicare));
    rows.push_back(Row(reversal ? "Withhold" : "W'holding ", p.WithholdingTax, a.YtdWithholding));
    rows.push_back(Row("Deductions", p.Deduction1 + p.Deduction2 + p.Deduction3 + p.Deduction4,
                       a.YtdDeduction1 + a.YtdDeduction2 + a.YtdDeduction3 + a.YtdDeduction4));
    if (HoldsVacationPay(before) && !f.Holiday) rows.push_back(Row("Holiday   ", f.HeldVacation, a.VacationPay));
    rows.push_back(Row("Net Pay   ", p.NetPay, a.YtdNetPay));
    return rows;
}

// A check delivered, then as many reprints as asked for. False when the
// first print was cancelled or given up; a failed reprint ends the reprints.
bool PrintPayCheck(DataSet& ds, Printer& prn, const PayFigures& f, const std::string& date, int16_t number)
{
    bool first = true;
    for (;;) {
        const bool ok = RunPrintJob(prn, *ds.messages, [&] {
            if (first) ChoosePrinterFont(prn, 2);
            LayOutPayCheck(ds, prn, f, f.After, date, number);
        });
        // Once one check is out, a failed reprint still returns true, so CompletePay goes on to
        // post the pay.
        if (!ok) return !first;
        first = false;
        if (ds.messages->show(" Reprint? ", Buttons::YesNo, Icon::Question, "") != Answer::Yes) return true;
    }
}

} // namespace

bool EarlyInYear(DataSet& ds)
{
    const std::string today = TodayDMY(*ds.clock);
    // The year comes from positions 6 and 7 of today's text, so the difference is 0 on 1 January.
    return DateKey(today) - DateKey("01-01-" + today.substr(6, 2)) < 59;
}

PreparedPay PreparePay(DataSet& ds, ChosenEmployee& chosen, const PayRequest& request)
{
    PreparedPay out;
    const std::string& title = request.ApplicationTitle;
    // The stored record replaces the window's copy, so the figures start from current totals. If
    // its number has changed, the choice is dropped and the next test reports it.
    if (chosen.chosen()) {
        EmployeeRecord onFile{};
        ds.file(PrlFile).get(chosen.recordNo, onFile);
        if (onFile.EmployeeNumber == chosen.record.EmployeeNumber) chosen.record = onFile;
        else chosen = ChosenEmployee{};
    }
    if (!chosen.chosen() || chosen.record.PayPeriods <= 0) {
        ds.messages->show("Enter Employee Data/Pay Periods", Buttons::OK, Icon::Exclamation, title);
        out.Outcome = PayOutcome::NoPayPeriods;
        return out;
    }
    if (ds.Defaults.MedicareRate == 0 && ds.Defaults.SocSecRate == 0) {
        ds.messages->show("Enter Payroll Default Settings", Buttons::OK, Icon::Exclamation, title);
        out.Outcome = PayOutcome::NoDefaults;
        return out;
    }
    // The box may have been typed over since the employee was chosen.
    if (!FitsInteger(request.EmployeeBox) || NumericValue(request.EmployeeBox) != chosen.record.EmployeeNumber) {
        ds.messages->beep();
        out.Outcome = PayOutcome::NoEmployee;
        return out;
    }

    PayBoxes boxes = request.Boxes;
    boxes.EarlyYear = EarlyInYear(ds);
    out.Figures = ComputePay(chosen.record, ds.Defaults, boxes);
    out.Summary = Summary(out.Figures, chosen.record);
    out.ShowsHoliday = HoldsVacationPay(chosen.record) && !boxes.Holiday;
    out.HolidayTotal = out.Figures.After.VacationPay;

    const std::string date(TrimBlanks(request.Date));
    out.Date = NumericValue(date) == 0 ? TodayDMY(*ds.clock) : date;
    // ComputePay does not fill in the date or the check number; they are set here so that
    // CompletePay can store the record as it is.
    out.Figures.Pay.PayDate = out.Date;
    if (boxes.Reverse) out.CheckNumber = 0;
    else out.CheckNumber = request.PrintCheck ? ds.Defaults.CheckNumberUSD : TypedCheckNumber(request.CheckNoBox);
    out.Figures.Pay.PayCheckNumber = out.CheckNumber;
    out.Outcome = PayOutcome::Ready;
    return out;
}

void LayOutPayCheck(DataSet& ds, Printer& prn, const PayFigures& f, const EmployeeRecord& e, const std::string& date,
                    int16_t checkNumber)
{
    const PayRecord& p = f.Pay;
    const DefaultsRecord& d = ds.Defaults;
    // The check's columns are counted in characters of a fixed-pitch font,
    // whatever a report chose before.
    prn.ScaleHeight = 42;
    prn.FontName = "Courier New";
    prn.FontSize = 12;
    int line = 0;
    auto row = [&](const std::string& text) {
        prn.CurrentX = 0;
        prn.CurrentY = line;
        prn.Print(text);
        ++line;
    };
    auto empty = [&](int n) { line += n; };

    row(std::string(70, ' ') + NumberWithSign(checkNumber));
    empty(2);
    double words = p.NetPay;
    prn.CurrentX = 0;
    prn.CurrentY = line;
    PrintAmountInWords(prn, words);
    ++line;
    empty(2);
    row(std::string(53, ' ') + date + std::string(6, ' ') + FormatAmount(p.NetPay, 8));
    row("      " + FullName(e));
    row("      " + RightTrimmedField(e.EmployeeStreet.view()));
    row("      " + RightTrimmedField(e.EmployeeCityState.view()) + " " + RightTrimmedField(e.EmployeeZip.view()));
    row("      ");
    empty(6);
    row(std::string(74, ' ') + NumberWithSign(checkNumber));
    empty(1);

    const std::string first = RightTrimmedField(e.FirstName.view()), last = RightTrimmedField(e.LastName.view());
    const int gap = 42 - static_cast<int>(first.size() + last.size());
    row("     " + first + " " + last + std::string(static_cast<size_t>(std::max(gap, 0)), ' ') + "EMPL. N0." +
        NumberWithSign(e.EmployeeNumber) + std::string(9, ' ') + date);
    empty(1);
    row("                                      YTD                                   YTD");
    row(std::string(28, ' ') + "                SOC..............." + FormatAmount(p.SocSecTax, 8) +
        FormatAmount(e.YtdSocSec, 9));
    auto deduction = [&](int i, double amount, double ytd) {
        return Dotted(d.DeductionName[i].view(), 20) + FormatAmount(amount, 6) + FormatAmount(ytd, 9);
    };
    row("     PERI0D............." + FormatAmount(p.Periods, 8) + FormatAmount(e.YtdPeriods, 9) +
        "   MED..............." + FormatAmount(p.MedicareTax, 8) + FormatAmount(e.YtdMedicare, 9));
    row("     GROSS PAY.........." + FormatAmount(p.GrossPay + p.Benefit1 + p.Benefit2, 8) +
        FormatAmount(e.YtdGrossPay + e.YtdBenefit1 + e.YtdBenefit2, 9) + "   TAX..............." +
        FormatAmount(p.WithholdingTax, 8) + FormatAmount(e.YtdWithholding, 9));
    row("     NET PAY............" + FormatAmount(p.NetPay, 8) + FormatAmount(e.YtdNetPay, 9) + "   " +
        deduction(0, p.Deduction1, e.YtdDeduction1));
    row("     TAXABLE BENEFITS " + std::string(22, ' ') + deduction(1, p.Deduction2, e.YtdDeduction2));
    row("     " + Dotted(d.BenefitName[0].view(), 20) + FormatAmount(p.Benefit1, 7) + FormatAmount(e.YtdBenefit1, 9) +
        "   " + deduction(2, p.Deduction3, e.YtdDeduction3));
    row("     " + Dotted(d.BenefitName[1].view(), 20) + FormatAmount(p.Benefit2, 7) + FormatAmount(e.YtdBenefit2, 9) +
        "   " + deduction(3, p.Deduction4, e.YtdDeduction4));
    if (!HoldsVacationPay(e) && e.VacationPay != 0) {
        empty(1);
        row("    VACATION..........." + FormatAmount(e.VacationPay, 8));
    } else {
        row(" ");
    }
    prn.EndDoc();
}

PayOutcome CompletePay(DataSet& ds, Printer& prn, ChosenEmployee& chosen, const PreparedPay& pay,
                       const PayRequest& request)
{
    const PayFigures& f = pay.Figures;
    const bool printing = request.PrintCheck && !f.Reversal;
    // Printing comes first, so a cancelled check leaves the files untouched and no transaction is
    // open while the user answers.
    if (printing && !PrintPayCheck(ds, prn, f, pay.Date, pay.CheckNumber)) return PayOutcome::NotPrinted;

    // The ledger line carries the typed number without a check, the
    // counter's otherwise (a reversal's too).
    const int32_t ledgerCheck =
        request.PrintCheck ? ds.Defaults.CheckNumberUSD : TypedCheckNumber(request.CheckNoBox);
    // The check counter is advanced in memory before the commit, so a copy is needed to put it
    // back if a later step throws.
    const DefaultsRecord settingsBefore = ds.Defaults;
    try {
        Transaction tx(ds);
        const int16_t journal = TakeJournalNumber(ds);

        RecordFile& prd = ds.file(PrdFile);
        ds.Pay = f.Pay;
        ds.PayCount = prd.add(ds.Pay);

        RecordFile& prl = ds.file(PrlFile);
        EmployeeRecord onFile{};
        // Checked again because f.After replaces the whole record; if another employee stands
        // there, the throw leaves before the commit.
        prl.get(chosen.recordNo, onFile);
        if (onFile.EmployeeNumber != chosen.record.EmployeeNumber)
            throw FileError(ErrBadRecordNumber, "the employee's record has moved");
        prl.put(chosen.recordNo, f.After);

        PostPayEntry(ds, f, chosen.record, pay.Date, ledgerCheck, journal);

        RecordFile& pyd = ds.file(PydFile);
        if (pyd.count() == 0) {
            PaymentRecord placeholder;
            ClearPaymentRecord(placeholder);
            placeholder.SupplierNumber = 0;
            pyd.put(1, placeholder);
        }
        ds.Payment = PayPaymentLine(ds.Pay, chosen.record);
        ds.PaymentCount = pyd.add(ds.Payment);

        // The counter moves only for a printed check; ledgerCheck was read earlier and keeps the
        // number that was used.
        if (printing) {
            ds.Defaults.CheckNumberUSD = AdvanceCounter(ds.Defaults.CheckNumberUSD, PayCheckLimit, PayCheckRestart);
            WriteDefaults(ds);
        }
        tx.commit();
    } catch (const RunError& e) {
        ds.Defaults = settingsBefore;
        ds.messages->show("", Buttons::OK, Icon::Exclamation, PrintErrorTitle(e.number(), ErrorTitle::Number));
        return PayOutcome::NotWritten;
    }
    // Reached only after the commit, so the copies in memory take the new totals only once the
    // files have them.
    chosen.record = f.After;
    ds.Employee = f.After;
    return PayOutcome::Posted;
}

} // namespace vezna
