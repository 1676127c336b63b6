/*
 * Lists the pays of a date range, employee by employee, into a sink that is either paper or the
 * display. The pay file is read once and its records in the range are grouped by employee number;
 * the employee file then decides who is listed and in what order. Each employee's pays add up in a
 * Totals, which goes in turn into a grand total that closes the list when all employees were asked
 * for.
 */
#include "payroll/paylist.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/numbers.h"
#include "store/reportframe.h"
#include "store/wholefile.h"

namespace vezna {

namespace {

constexpr int PageEnd = 54;
constexpr int TopMargin = 3;
constexpr std::string_view ColumnHeading =
    " PAY DATE       GROSS       TAX       MED      SOC      MSC        NET ";

struct Totals {
    double gross = 0, tax = 0, med = 0, soc = 0, misc = 0, net = 0;
    void add(const PayRecord& p)
    {
        gross += p.GrossPay;
        tax += p.WithholdingTax;
        med += p.MedicareTax;
        soc += p.SocSecTax;
        misc += p.Deduction1 + p.Deduction2 + p.Deduction3 + p.Deduction4;
        net += p.NetPay;
    }
    void add(const Totals& t)
    {
        gross += t.gross;
        tax += t.tax;
        med += t.med;
        soc += t.soc;
        misc += t.misc;
        net += t.net;
    }
    // Pay rows, employee totals and the grand total all go through here, so these widths and
    // ColumnHeading have to change together.
    void columns(ReportLine& l) const
    {
        PutMoney(l, gross, 11);
        PutMoney(l, tax, 10);
        PutMoney(l, med, 10);
        PutMoney(l, soc, 9);
        PutMoney(l, misc, 9);
        PutMoney(l, net, 11);
    }
};

} // namespace

void PrintPayrollList(DataSet& ds, const PayListParams& params, ReportSink& sink)
{
    const int32_t from = DateKey(params.StartDate), to = DateKey(params.EndDate);
    ReportPage page(sink, PageEnd, TopMargin);
    const bool paper = page.paper();
    if (paper) {
        page.start();
        page.bold(true);
        page.line("     PAYROLL: " + RightTrimmedField(ds.Defaults.AgencyName.view()) + "  " + params.StartDate + " TO " +
                  params.EndDate + " " + TodayDMY(*ds.clock));
        page.line("    " + std::string(ColumnHeading));
        page.bold(false);
        page.blank();
    } else {
        page.line(ColumnHeading);
        page.line(" ");
    }

    const WholeFile<EmployeeRecord> employees(ds.file(PrlFile));
    const WholeFile<PayRecord> pays(ds.file(PrdFile));
    // Each employee's pays in the range, in file order, gathered in one pass.
    std::unordered_map<int16_t, std::vector<const PayRecord*>> byEmployee;
    for (const PayRecord& p : pays) {
        const int32_t key = DateKey(p.PayDate.view());
        const int16_t employee = p.EmployeeNumber;
        // Pays dated on either end date count as inside the range. The map holds pointers into
        // pays, so pays must outlive it.
        if (key >= from && key <= to) byEmployee[employee].push_back(&p);
    }

    std::vector<const EmployeeRecord*> taken;
    if (params.Single) {
        // Text that is no integer gives -1, and the test for a number above 0 then matches nobody:
        // the report has no employee lines.
        const int32_t chosen = FitsInteger(params.EmployeeBox) ? NumericValue(params.EmployeeBox) : -1;
        for (const EmployeeRecord& e : employees)
            if (chosen > 0 && e.EmployeeNumber == chosen) {
                taken.push_back(&e);
                break;
            }
    } else {
        // Numbers below 100 stay out of the full list, although a single request can still name
        // one.
        for (const EmployeeRecord& e : employees)
            if (e.EmployeeNumber >= 100) taken.push_back(&e);
    }

    const std::string rowIndent = paper ? "     " : " ";
    // A total line has no date, so its indent fills that space to stay under the columns. With a
    // dd-mm-yy date that is 5 + 8 + 1 = 14 on paper and 1 + 8 + 1 = 10 on the display.
    const std::string totalIndent = paper ? std::string(14, ' ') : std::string(10, ' ');
    ReportLine l;
    Totals grand;
    for (const EmployeeRecord* e : taken) {
        page.line((paper ? "    " : "") + std::to_string(e->EmployeeNumber) + " " + RightTrimmedField(e->FirstName.view()) +
                  " " + RightTrimmedField(e->LastName.view()));
        Totals sum;
        const int16_t number = e->EmployeeNumber;
        const auto it = byEmployee.find(number);
        if (it != byEmployee.end())
            for (const PayRecord* p : it->second) {
                // Added before the gross is tested: a pay with zero gross gets no row, but its
                // taxes, deductions and net still count in the totals.
                sum.add(*p);
                if (p->GrossPay == 0) continue;
                l.clear();
                l.put(rowIndent);
                l.put(p->PayDate.view());
                l.put(" ");
                Totals one;
                one.add(*p);
                one.columns(l);
                page.line(l.view());
            }
        if (sum.gross != 0) {
            l.clear();
            l.put(totalIndent);
            sum.columns(l);
            page.line(l.view());
            page.blank();
        }
        grand.add(sum);
    }
    if (!params.Single) {
        l.clear();
        l.put(totalIndent);
        grand.columns(l);
        page.bold(true);
        page.line(l.view());
        page.bold(false);
    }
}

} // namespace vezna
