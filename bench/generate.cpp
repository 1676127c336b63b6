#include "bench/generate.h"

#include <cstdio>
#include <random>

#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/loading.h"
#include "store/posting.h"

namespace vezna::bench {

namespace {

const char* const Surnames[] = {"ADAMS",  "BAKER",  "CLARK",  "DAVIS",   "EVANS",  "FOSTER", "GARCIA", "HARRIS",
                                "IRWIN",  "JONES",  "KING",   "LEWIS",   "MILLER", "NELSON", "OWENS",  "PARKER",
                                "QUINN",  "ROBERTS", "SMITH", "TURNER",  "UNDERWOOD", "VANCE", "WALKER", "YOUNG"};

std::string Date(std::mt19937& rng)
{
    char t[9];
    std::snprintf(t, sizeof t, "%02d-%02d-24", int(rng() % 28 + 1), int(rng() % 12 + 1));
    return t;
}

std::string Name(std::mt19937& rng, int32_t n)
{
    return std::string(Surnames[rng() % (sizeof Surnames / sizeof *Surnames)]) + " " + std::to_string(n);
}

void AddNameEntry(Index1<NameIndexEntry>& index, int32_t recordNo, const std::string& name)
{
    NameIndexEntry e;
    e.RecordNo = recordNo;
    e.NameKey = TrimmedNameKey(name);
    index.push_back(e);
}

} // namespace

std::unique_ptr<DataSet> OpenBenchDataSet(const std::string& folder, const Clock& clock, Messages& messages)
{
    auto ds = std::make_unique<DataSet>(folder);
    ds->clock = &clock;
    ds->messages = &messages;
    return ds;
}

void Generate(DataSet& ds, const Size& size)
{
    std::mt19937 rng(20240315);

    for (int32_t i = 0; i < size.clients; ++i) {
        ClientRecord c{};
        ClearClientRecord(c);
        c.ClientNumber = static_cast<int16_t>(1000 + i);
        c.ClientName = Name(rng, i);
        c.ClientClass = i % 50 == 0 ? "S" : "I";
        ds.Client = c;
        ds.ClientCount = ds.file(RcvFile).add(ds.Client);
        ds.ClientIndex.push_back({ds.ClientCount, c.ClientNumber});
        AddNameEntry(ds.ClientNameIndex, ds.ClientCount, c.ClientName.str());
    }
    for (int32_t i = 0; i < size.suppliers; ++i) {
        SupplierRecord s{};
        ClearSupplierRecord(s);
        s.SupplierNumber = static_cast<int16_t>(1000 + i);
        s.SupplierName = Name(rng, i) + " TRAVEL";
        s.SupplierClass = std::string(1, "ABCEHIMORT"[i % 10]);
        s.FodSupplier = i % 7 == 0 ? "Y" : "N";
        ds.Supplier = s;
        ds.SupplierCount = ds.file(PybFile).add(ds.Supplier);
        ds.SupplierIndex.push_back({ds.SupplierCount, s.SupplierNumber});
        AddNameEntry(ds.SupplierNameIndex, ds.SupplierCount, s.SupplierName.str());
    }
    for (int f : {RcvFile, PybFile}) {
        SortIndexByNumber(ds, f);
        SortIndexByName(ds, f);
    }

    int32_t lines = 0;
    auto postPair = [&](int16_t debit, int16_t credit, double amount, const std::string& date, const char* what) {
        int16_t journal = TakeJournalNumber(ds);
        ds.Detail = AccountDetailRecord{};
        ds.Detail.EntryDate = date;
        PostLedgerLine(ds, debit, amount, date, "D", "", what, "BENCH", journal);
        PostLedgerLine(ds, credit, amount, date, "C", "", what, "BENCH", journal);
        lines += 2;
    };

    for (int32_t i = 0; i < size.invoices; ++i) {
        InvoiceRecord inv{};
        ClearInvoiceRecord(inv);
        inv.InvoiceNumber = 1000 + i;
        inv.ClientNumber = static_cast<int16_t>(1000 + rng() % static_cast<uint32_t>(size.clients));
        inv.InvoiceDate = Date(rng);
        inv.PassengerName = Name(rng, i);
        inv.InvoiceTotal = double(rng() % 500000) / 100.0;
        inv.Balance = inv.InvoiceTotal;
        inv.FodInvoice = "N";
        ds.Invoice = inv;
        ds.InvoiceCount = ds.file(InvFile).add(ds.Invoice);
        ds.InvoiceIndex.push_back({ds.InvoiceCount, inv.InvoiceNumber});
        AddNameEntry(ds.InvoiceNameIndex, ds.InvoiceCount, inv.PassengerName.str());
        if (lines < size.ledgerLines) postPair(120, 440, inv.InvoiceTotal, inv.InvoiceDate.str(), "INVOICE");
    }
    SortIndexByNumber(ds, InvFile);
    SortIndexByName(ds, InvFile);

    for (int32_t i = 0; i < size.payables; ++i) {
        PaymentRecord p{};
        ClearPaymentRecord(p);
        p.EntryDate = Date(rng);
        p.Reference = std::to_string(7000000 + i);
        p.Amount = double(rng() % 300000) / 100.0;
        p.SupplierNumber = static_cast<int16_t>(1000 + rng() % static_cast<uint32_t>(size.suppliers));
        p.InvoiceNumber = 1000 + static_cast<int32_t>(rng() % static_cast<uint32_t>(size.invoices));
        p.Status = "Y";
        ds.Payment = p;
        ds.PaymentCount = ds.file(PydFile).add(ds.Payment);
        if (lines < size.ledgerLines) postPair(505, 220, p.Amount, p.EntryDate.str(), "PAYABLE");
    }
    for (int32_t i = 0; i < size.receipts; ++i) {
        ReceiptRecord r{};
        ClearReceiptRecord(r);
        r.ClientNumber = static_cast<int16_t>(1000 + rng() % static_cast<uint32_t>(size.clients));
        r.InvoiceNumber = 1000 + static_cast<int32_t>(rng() % static_cast<uint32_t>(size.invoices));
        r.Amount = double(rng() % 200000) / 100.0;
        r.ReceiptDate = Date(rng);
        ds.Receipt = r;
        ds.ReceiptCount = ds.file(RcdFile).add(ds.Receipt);
        if (lines < size.ledgerLines) postPair(102, 120, r.Amount, r.ReceiptDate.str(), "RECEIPT");
    }
    // The rest of the ledger: journal entries across the chart.
    const int16_t accounts[] = {102, 110, 220, 231, 265, 266, 445, 505, 540, 660, 670, 680};
    while (lines < size.ledgerLines) {
        const int16_t d = accounts[rng() % 12], c = accounts[rng() % 12];
        postPair(d, c, double(rng() % 100000) / 100.0 + 0.01, Date(rng), "JOURNAL");
    }
}

} // namespace vezna::bench
