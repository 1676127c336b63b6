/*
 * Times an agent's commission statement from end to end against a plain read of the invoice file.
 * It first adds a sales agent and writes that agent into every tenth invoice, so the data set
 * passed in is changed. Each timed run then lists the agent's invoices, works out the statement
 * from that list and lays it out on the printer's page model.
 */
#include "bench/receivables_bench.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "bench/timing.h"
#include "receivables/clients.h"
#include "receivables/commissions.h"
#include "store/dataset.h"
#include "store/lookup.h"

namespace vezna::bench {

namespace {

// Needs at least one run. With 15 runs it takes index 7 of the sorted times, the eighth value; an
// even count gives the upper of the middle two.
double Median(int runs, const std::function<void()>& f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The agent, added as the record window adds one.
ClientRecord AddAgent(DataSet& ds)
{
    ClientForm f;
    const int16_t code = NextClientCode(ds);
    f.code = " No.  " + std::to_string(code);
    f.name = "BENCH AGENT";
    f.classText = "Sales Agent";
    f.agent = std::to_string(code);
    f.regularRate = ".4";
    f.insuranceRate = ".2";
    SaveNewClient(ds, f);
    ClientRecord agent{};
    FindClient(ds, code, agent);
    return agent;
}

} // namespace

CommissionStatementFigures CommissionStatementBench(DataSet& ds, int runs)
{
    const ClientRecord agent = AddAgent(ds);
    RecordFile& inv = ds.file(InvFile);
    const int32_t count = inv.count();
    InvoiceRecord r{};
    // Records count from 1, so 25 invoices would give the agent records 1, 11 and 21.
    for (int32_t n = 1; n <= count; n += 10) {
        inv.get(n, r);
        r.AgentNumber = agent.AgentNumber;
        r.CommissionFlag = "Y";
        r.AgentCommRate = ".4";
        r.FodInvoice = "N";
        inv.put(n, r);
    }
    int32_t agentRecord = 0;
    ClientRecord probe{};
    // Looked up again for the record number, which the form carries beside the period.
    FindClient(ds, agent.ClientNumber, probe, &agentRecord);

    StatementForm form;
    form.agentRecordNo = agentRecord;
    form.period = {"01-01-90", "31-12-89", false, false};
    CommissionStatementFigures figures;
    Printer prn;
    figures.statement = Median(runs, [&] {
        const std::vector<CommissionRow> rows = OutstandingAgentInvoices(ds, agent, form.period);
        // The form outlives a run, so without this the picks of earlier runs would pile up.
        form.chosen.clear();
        for (const CommissionRow& row : rows) form.chosen.emplace_back(row.invoiceNumber, row.recordNo);
        const Statement s = WorkOutStatement(ds, agent, form);
        LayOutStatement(ds, prn, s, form);
        prn.KillDoc();
        figures.invoices = static_cast<int32_t>(s.invoices.size());
    });
    const std::string path = inv.path();
    figures.readWhole = WarmReadSeconds(path, runs);
    return figures;
}

} // namespace vezna::bench
