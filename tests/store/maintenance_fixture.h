#pragma once
// A loaded agency with helpers that put records straight into its files, for
// the tests of purging, removal of marked records and the year-end close.
#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "store/dates.h"
#include "store/lookup.h"
#include "store/posting.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"

namespace vezna::test {

// Date keys by hand: year * 420 + month * 32 + day.
constexpr int32_t Key(int year, int month, int day) { return year * 420 + month * 32 + day; }

class MaintenanceTest : public ::testing::Test {
protected:
    // Today 15-03-24; first use sets the year-end to 28-02-25.
    void SetUp() override { agency.load(); }

    DataSet& ds() { return agency.ds; }

    template <class R>
    int32_t append(int file, const R& r)
    {
        return ds().file(file).add(r);
    }
    void setYearEnd(int32_t key)
    {
        ds().Defaults.YearEndKey = key;
        WriteDefaults(ds());
    }
    // Every data file's bytes, by name.
    std::string bytes(const std::string& name) const { return agency.bytes(name); }

    static InvoiceRecord Invoice(int32_t number, const char* date, const char* paid, const char* depart,
                                 const char* commission, const char* passenger = "SMITH JOHN")
    {
        InvoiceRecord v;
        ClearInvoiceRecord(v);
        v.InvoiceNumber = number;
        v.InvoiceDate = date;
        v.PaidMark = paid;
        v.DepartDate = depart;
        v.CommissionFlag = commission;
        v.PassengerName = passenger;
        return v;
    }
    static ItineraryRecord Itinerary(int32_t invoice)
    {
        ItineraryRecord r;
        ClearItineraryRecord(r);
        r.InvoiceNumber = invoice;
        return r;
    }
    static PaymentRecord Payable(const char* date, const char* status, double open, double commission)
    {
        PaymentRecord p;
        ClearPaymentRecord(p);
        p.EntryDate = date;
        p.Status = status;
        p.OpenBalance = open;
        p.UnitCommission = commission;
        return p;
    }
    static ReceiptRecord Receipt(const char* date, double amount)
    {
        ReceiptRecord r;
        ClearReceiptRecord(r);
        r.ReceiptDate = date;
        r.Amount = amount;
        return r;
    }
    static AccountDetailRecord Line(const char* date, int16_t account, double debit, int16_t remitted = 0)
    {
        AccountDetailRecord l;
        ClearAccountDetailRecord(l);
        l.EntryDate = date;
        l.AccountNumber = account;
        l.Debit = debit;
        l.RemittedMark = remitted;
        return l;
    }
    static PayRecord Pay(const char* date, int16_t employee, double net, const char* remit = "N")
    {
        PayRecord p;
        ClearPayRecord(p);
        p.PayDate = date;
        p.EmployeeNumber = employee;
        p.NetPay = net;
        p.GrossPay = net * 1.25;
        p.Periods = 1;
        p.Deduction4 = 2;
        p.Benefit2 = 3;
        p.RemitFlag = remit;
        return p;
    }

    Agency agency;
};

// The bytes of any file ("" when missing), and a file written whole.
inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
inline void WriteFileBytes(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// Debits minus credits over the standard accounts, with current earnings
// standing for revenue and expense: 0 when the ledger balances.
inline double LedgerDifference(DataSet& ds)
{
    double assets = 0, claims = 0;
    for (int32_t n = 1; n <= ds.file(AccFile).count(); ++n) {
        AccountRecord a;
        ds.file(AccFile).get(n, a);
        if (a.AccountType == "S") continue;
        const double balance = a.Balance;
        if (a.AccountClass == "A") assets += balance;
        else if (a.AccountClass == "L" || a.AccountClass == "Q") claims += balance;
    }
    return assets - claims;
}

} // namespace vezna::test
