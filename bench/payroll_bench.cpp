/*
 * Builds a small payroll in a folder of its own, posts a year of weekly pays through the program's
 * paying procedure, then times the pay list over that year. The order matters: the rates are set
 * and written before any pay is prepared, and the pays must be posted before there is a list to
 * print. Posting is timed once as a whole and divided by the pays posted, while the list is a
 * median set beside reading prd.dta. The folder is emptied at the start and removed at the end.
 */
#include "bench/payroll_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "bench/generate.h"
#include "bench/ledger_bench.h"
#include "bench/timing.h"
#include "payroll/employees.h"
#include "payroll/paying.h"
#include "payroll/paylist.h"
#include "platform/report_sink.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/loading.h"

namespace vezna::bench {

namespace {

// Counts the sample employee too, so a full run posts 50 * 52 = 2600 pays.
constexpr int Employees = 50;
constexpr int Weeks = 52;


void SetRates(DefaultsRecord& d)
{
    d.SocSecRate = 0.062f;
    d.SocSecWageBase = 72600;
    d.SocSecEmployerRate = 0.062f;
    d.MedicareRate = 0.0145f;
    d.MedicareEmployerRate = 0.0145f;
    d.FutaRate = 0.062f;
    d.FutaWageBase = 7000;
    d.StateUnempRate = 0.06f;
    d.StateWageBase = 8000;
    d.FutaMaxCredit = 0.054f;
    d.YearEndKey = DateKey("31-12-24");
}

// The display's layout, the lines kept in memory.
struct DisplayLines final : ReportSink {
    bool isPaper() const override { return false; }
    void addLine(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

} // namespace

void PayrollBench(const std::string& folder, const Clock& clock, Messages& messages)
{
    namespace fs = std::filesystem;
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto ds = OpenBenchDataSet(folder, clock, messages);
    LoadDataFiles(*ds);
    // Set after loading, because loading reads the defaults file and would replace these values.
    SetRates(ds->Defaults);
    WriteDefaults(*ds);

    // The sample employee and 49 more, saved as the employee window saves.
    for (int i = 1; i < Employees; ++i) {
        EmployeeForm f;
        f.FirstName = "STAFF";
        f.LastName = "EMPLOYEE" + std::to_string(i);
        // The form's values vary with i to mix the cases: i = 3 gives a rate of 430, commission
        // 15, a deduction of 12.5, three allowances and unmarried.
        f.PayRate = std::to_string(400 + 10 * i);
        f.Commission = std::to_string(i % 7 * 5);
        f.Deduction[0] = i % 3 == 0 ? "12.5" : "";
        f.Allowances = std::to_string(i % 4);
        f.PayPeriods = "52";
        f.Married = i % 2 == 0;
        f.IncludeFuta = true;
        f.Number = NextEmployeeNumber(*ds);
        SaveNewEmployee(*ds, f);
    }

    // Every Friday of the year, each employee paid through the posting.
    Printer noPrinter;
    int pays = 0;
    int day = 5, month = 1;  // the first Friday of 2024
    const double posting = Seconds([&] {
        for (int w = 0; w < Weeks; ++w) {
            // The key is year * 420 + month * 32 + day: 5 January 2024 gives 850080 + 32 + 5 =
            // 850117. Month and day add at most 415, less than 420, so keys keep the order of
            // dates.
            const std::string date = DateFromKey(2024 * 420 + month * 32 + day);
            static constexpr int Days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            day += 7;
            // Carries the day into the next month: 26 January plus 7 is 33, which becomes 2
            // February. The last date used is 27 December; the step after it moves month to 13,
            // but the loop ends before that is read.
            if (day > Days[month - 1]) day -= Days[month++ - 1];
            for (const EmployeeItem& item : FindEmployees(*ds, "XX")) {
                ChosenEmployee chosen;
                ReadEmployeeItem(*ds, item, chosen);
                PayRequest r;
                r.Date = date;
                r.EmployeeBox = std::to_string(item.number);
                r.Boxes.TotalPay = chosen.record.PayRate + chosen.record.Commission;
                r.Boxes.Commission = chosen.record.Commission;
                r.Boxes.Periods = 1;
                r.PrintCheck = false;
                // The number stays between 1000 and 30999, and moves on only when a pay has been
                // posted.
                r.CheckNoBox = std::to_string(1000 + pays % 30000);
                const PreparedPay p = PreparePay(*ds, chosen, r);
                if (p.Outcome == PayOutcome::Ready && CompletePay(*ds, noPrinter, chosen, p, r) == PayOutcome::Posted)
                    ++pays;
            }
        }
    });
    Figure("payroll_pays", pays, "pays");
    Figure("payroll_post_pay", posting / std::max(pays, 1) * 1e6, "us");

    const PayListParams all{"01-01-24", "31-12-24", false, ""};
    DisplayLines shown;
    // Many runs: one list takes well under a millisecond.
    const double list = MedianSeconds(51, [&] {
        // Without this the lines of all runs would pile up, and the line count below would not be
        // that of one list.
        shown.lines.clear();
        PrintPayrollList(*ds, all, shown);
    });
    const double readPrd = WarmReadSeconds(ds->dataFileName("prd.dta"), 51);
    Figure("pay_list_lines", double(shown.lines.size()), "lines");
    Figure("pay_list_display", list * 1e3, "ms");
    Figure("read_prd_whole", readPrd * 1e3, "ms");
    // A read time of zero gives a ratio of 0 instead of a division by zero.
    Figure("pay_list_to_read_prd_ratio", readPrd > 0 ? list / readPrd : 0, "x");
    ds->closeAll();
    fs::remove_all(folder);
}

} // namespace vezna::bench
