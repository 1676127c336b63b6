#pragma once
// What the small-balance, settlement and breakdown tests share: an agency
// with the default chart, suppliers, clients, payables and invoices written
// straight into its files, and the files read back as bytes.
#include <string>

#include "store/dataset.h"
#include "store/loading.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/lengths.h"

namespace vezna::test {

// Offsets in the layouts of pyd.dta, pyb.dta, inv.dta and rcv.dta.
namespace pyd {
constexpr size_t ClearedMark = 60, OpenBalance = 148, Status = 121, PartPayment = 161, PaidFlag = 196;
}
namespace pyb {
constexpr size_t TotalPurchases = 132, TotalPayments = 140, Balance = 148;
}
namespace inv {
constexpr size_t Balance = 101, PaidMark = 127;
}
namespace rcv {
constexpr size_t TotalPurchases = 146, Balance = 162;
}
constexpr size_t DflArcDate = 286;

inline SupplierRecord Supplier(int16_t number, const char* name, const char* cls, bool fod, double purchases = 0,
                               double payments = 0)
{
    SupplierRecord s;
    ClearSupplierRecord(s);
    s.SupplierNumber = number;
    s.SupplierName = name;
    s.SupplierClass = cls;
    s.FodSupplier = fod ? "Y" : "N";
    s.TotalPurchases = purchases;
    s.TotalPayments = payments;
    s.Balance = purchases - payments;
    return s;
}

inline ClientRecord Client(int16_t number, const char* name, double purchases, double balance)
{
    ClientRecord c;
    ClearClientRecord(c);
    c.ClientNumber = number;
    c.ClientName = name;
    c.ClientClass = "I";
    c.TotalPurchases = purchases;
    c.Balance = balance;
    return c;
}

// An open payable item of a supplier.
inline PaymentRecord OpenItem(int16_t supplier, double balance, const char* fodFlag = "N", const char* status = "Y")
{
    PaymentRecord p;
    ClearPaymentRecord(p);
    p.EntryDate = "01-03-24";
    p.SupplierNumber = supplier;
    p.Amount = balance;
    p.OpenBalance = balance;
    p.FodFlag = fodFlag;
    p.Status = status;
    p.PaidFlag = "N";
    return p;
}

// A ticket as the invoice posting leaves it: status "B", its fare, taxes,
// commission and the tax on it; a card ticket's open balance is what the
// airline owes back, a cash ticket's what the agency owes.
struct Ticket {
    const char* date;
    const char* reference;
    bool card;
    int16_t supplier;
    int32_t invoice;
    double baseCost, tax, tax2, commission, taxOnCommission;
    const char* cls = "A";
    const char* conj = "";
};
inline PaymentRecord TicketItem(const Ticket& t)
{
    PaymentRecord p;
    ClearPaymentRecord(p);
    p.EntryDate = t.date;
    p.Reference = t.reference;
    p.ConjMark = t.conj;
    p.SupplierNumber = t.supplier;
    p.PayMethod = t.card ? "C" : "Q";
    p.InvoiceNumber = t.invoice;
    p.UnitBaseCost = t.baseCost;
    p.UnitTax = t.tax;
    p.UnitTax2 = static_cast<float>(t.tax2);
    p.UnitCommission = t.commission;
    p.TaxAmount = static_cast<float>(t.taxOnCommission);
    const double cost = t.baseCost + t.tax + t.tax2;
    p.Amount = cost - t.commission - static_cast<float>(t.taxOnCommission);
    p.UnitCardAmount = t.card ? static_cast<float>(cost) : 0.f;
    p.OpenBalance = p.Amount - p.UnitCardAmount;
    p.FodFlag = "N";
    p.Status = "B";
    p.ItemClass = t.cls;
    p.PaidFlag = "N";
    return p;
}

struct PayablesAgency : LedgerAgency {
    void SetUp() override
    {
        LedgerAgency::SetUp();
        a.ds.Defaults.FodExchangeRate = 1.5f;
        WriteDefaults(a.ds);
    }
    int32_t add(const SupplierRecord& s) { return a.ds.file(PybFile).add(s); }
    int32_t add(const ClientRecord& c) { return a.ds.file(RcvFile).add(c); }
    int32_t add(const PaymentRecord& p) { return a.ds.file(PydFile).add(p); }
    int32_t add(const InvoiceRecord& r) { return a.ds.file(InvFile).add(r); }
    // Loads the files again, so the indexes hold the records added.
    void reload()
    {
        a.ds.closeAll();
        a.load();
    }
    void settings(const std::function<void(DefaultsRecord&)>& change)
    {
        change(a.ds.Defaults);
        WriteDefaults(a.ds);
    }

    std::string pydBytes() const { return a.bytes("pyd.dta"); }
    std::string pybBytes() const { return a.bytes("pyb.dta"); }
    std::string invBytes() const { return a.bytes("inv.dta"); }
    std::string rcvBytes() const { return a.bytes("rcv.dta"); }
    std::string item(size_t n) const { return RecordAt(pydBytes(), PydLen, n); }
    std::string supplierAt(size_t n) const { return RecordAt(pybBytes(), PybLen, n); }

    // The ledger lines written since `from` (a count of lines), as
    // account, debit, credit, bank flag, journal number; the placeholder
    // record an empty ledger file gets first is left out.
    struct Posted {
        int16_t account;
        double debit, credit;
        std::string bankFlag;
        int16_t journal;
        bool operator==(const Posted&) const = default;
    };
    std::vector<Posted> postedSince(size_t from) const
    {
        std::vector<Posted> out;
        for (size_t n = from + 1; n <= lineCount(); ++n) {
            const std::string l = line(n);
            if (IntegerAt(l, acd::Account) == 0) continue;
            out.push_back({IntegerAt(l, acd::Account), DoubleAt(l, acd::Debit), DoubleAt(l, acd::Credit),
                           TextAt(l, acd::BankFlag, 1), IntegerAt(l, acd::Journal)});
        }
        return out;
    }
    // The first line written since `from`, whole.
    std::string firstPosted(size_t from) const
    {
        for (size_t n = from + 1; n <= lineCount(); ++n)
            if (IntegerAt(line(n), acd::Account) != 0) return line(n);
        return {};
    }
};

inline void PrintTo(const PayablesAgency::Posted& p, std::ostream* os)
{
    *os << "{" << p.account << " D" << p.debit << " C" << p.credit << " '" << p.bankFlag << "' J" << p.journal << "}";
}

} // namespace vezna::test
