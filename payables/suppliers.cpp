/*
 * Carries a supplier between the window's text fields and its stored record, and keeps the
 * in-memory indexes in step with the file. A new supplier is built over a cleared record and
 * appended; an edited one is read again first, so whatever the window does not hold stays as the
 * file has it. Both writes run in a transaction, and the indexes change only after its commit, so
 * a failed write leaves them as they were. The class letter stored here also steers which bank
 * pays the supplier.
 */
#include "payables/suppliers.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/text1252.h"
#include "store/chart.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/numbers.h"
#include "store/transaction.h"

namespace vezna {

namespace {

// Balances are compared by absolute value, so a leftover cent either way (0.01 or -0.01) still
// allows the purge mark, while 0.05 does not.
constexpr double PurgeBalanceLimit = 0.02;

void ShowError(DataSet& ds, const RunError& e)
{
    ds.messages->show(ErrorNumberText(e.number()), Buttons::OK, Icon::Exclamation, "Attention");
}

} // namespace

const std::array<SupplierClassLine, 10>& SupplierClasses()
{
    static const std::array<SupplierClassLine, 10> classes{{
        {" AIRLINE  ", 'A'},
        {" BUS/AUTO ", 'B'},
        {" CRUISE   ", 'C'},
        {" EXPENSES ", 'E'},
        {" HOTEL    ", 'H'},
        {" INSURANCE", 'I'},
        {" MISC     ", 'M'},
        {" OTHER    ", 'O'},
        {" RAILWAY  ", 'R'},
        {" TOUR CO  ", 'T'},
    }};
    return classes;
}

bool TicketClass(char letter) { return letter == 'A' || letter == 'R'; }
bool ExpenseClass(char letter) { return letter == 'E' || letter == 'O'; }

// The FOD test comes first: an FOD supplier of class E is paid from the FOD bank, not from the
// general one.
int16_t PayingBank(const SupplierRecord& s)
{
    if (s.FodSupplier == "Y") return BankFodHolding;
    return ExpenseClass(s.SupplierClass.c[0]) ? BankGeneralHolding : BankTrustHolding;
}

int16_t NextSupplierCode(const DataSet& ds)
{
    std::vector<int32_t> taken;
    // The smaller of the two counts bounds the loop, which starts at 1, so a count ahead of the
    // index cannot read past its end.
    const int32_t n = std::min(ds.SupplierCount, ds.SupplierIndex.size());
    for (int32_t i = 1; i <= n; ++i) taken.push_back(ds.SupplierIndex(i).Number);
    // With 100, 101 and 103 taken this gives 102. Codes stop at 9999, so the cast to 16 bits loses
    // nothing.
    return static_cast<int16_t>(LowestFreeNumber(std::move(taken), FirstSupplierCode, LastSupplierCode));
}

int16_t TypedSupplierCode(const std::string& text)
{
    if (!FitsInteger(text)) return 0;
    const int32_t v = NumericValue(text);
    // The range is tested on the 32-bit value before narrowing, so no number can wrap into another
    // supplier's code; -5 gives 0.
    return v > 0 && v <= 32767 ? static_cast<int16_t>(v) : 0;
}

bool FindTypedSupplier(DataSet& ds, const std::string& text, SupplierRecord& record, int32_t* recordNo)
{
    const int16_t code = TypedSupplierCode(text);
    // A code of 0 ends here without a lookup, and the record passed in is left untouched.
    return code > 0 && FindSupplier(ds, code, record, recordNo);
}

std::string SupplierPickLine(const SupplierRecord& r)
{
    return FormatInteger(r.SupplierNumber, 4) + (r.FodSupplier == "Y" ? " FD " : " US ") +
           r.SupplierName.str().substr(0, 25);
}

// The small slack admits a 0.99 that arithmetic left a hair too high. A NaN fails the first
// comparison and is refused.
bool RateInRange(double rate) { return rate >= 0 && rate <= 0.99 + 1e-9; }

char ClassLetterOf(const std::string& line)
{
    const std::string_view t = TrimBlanks(line);
    // Compared as unsigned, because a character above 127 could be negative as a plain char and
    // would then count as below "A". " HOTEL    " gives H, and " 7" gives M.
    if (t.empty() || static_cast<unsigned char>(t[0]) < 'A') return 'M';
    return t[0];
}

void StoreSupplierFields(const SupplierFields& f, SupplierRecord& r)
{
    r.SupplierName = f.Name;
    r.SupplierStreet = f.Street;
    r.SupplierStreet2 = f.Street2;
    r.SupplierCity = f.City;
    r.SupplierZip = f.Zip;
    r.SupplierPhones = f.Phone1;
    r.SupplierPhone2 = f.Phone2;
    r.SupplierMisc = f.Misc;
    const char letter = ClassLetterOf(f.ClassLine);
    r.SupplierClass = std::string_view(&letter, 1);
    r.FodSupplier = f.Fod ? "Y" : "N";
    r.SalesTaxApplies = f.SalesTax ? "YES" : "NO ";
    r.CommissionRate = static_cast<float>(NumericValueReal(f.Rate));
    const double balance = r.Balance;
    // The mark depends on the balance already in the record, so the caller must have cleared or
    // read it before this call. A purge request on a larger balance is dropped without a message.
    r.PurgeMark = f.Purge && std::fabs(balance) < PurgeBalanceLimit ? "X" : " ";
    r.reserved170 = 0;
}

SupplierFields ShownSupplierFields(const SupplierRecord& r)
{
    // Zero bytes are turned into blanks before trimming, so a field holding nothing but zeros
    // shows as empty.
    auto text = [](std::string s) {
        ZeroBytesAsBlanks(s);
        return std::string(TrimBlanks(s));
    };
    SupplierFields f;
    f.Name = text(r.SupplierName.str());
    f.Street = text(r.SupplierStreet.str());
    f.Street2 = text(r.SupplierStreet2.str());
    f.City = text(r.SupplierCity.str());
    f.Zip = text(r.SupplierZip.str());
    f.Phone1 = text(r.SupplierPhones.str());
    f.Phone2 = text(r.SupplierPhone2.str());
    f.Misc = text(r.SupplierMisc.str());
    f.ClassLine = SupplierClasses()[static_cast<size_t>(ClassLineOf(r))].Line;
    f.Fod = r.FodSupplier == "Y";
    f.SalesTax = r.SalesTaxApplies == "YES";
    const float rate = r.CommissionRate;
    f.Rate = rate == 0 ? "" : FormatRate(rate, 4);
    f.Rate = std::string(TrimBlanks(f.Rate));
    f.Purge = r.PurgeMark == "X";
    return f;
}

int ClassLineOf(const SupplierRecord& r)
{
    const auto& classes = SupplierClasses();
    for (size_t i = 0; i < classes.size(); ++i)
        if (classes[i].Letter == r.SupplierClass.c[0]) return static_cast<int>(i);
    // The fallback is still a valid index, which lets ShownSupplierFields subscript the class list
    // unchecked.
    return static_cast<int>(classes.size()) - 1;
}

std::vector<std::string> SupplierTotalsLines(const SupplierRecord& r)
{
    return {"Tot " + FormatAmount(r.TotalPurchases, 10), "Pd  " + FormatAmount(r.TotalPayments, 10),
            "Bal " + FormatAmount(r.Balance, 10)};
}

int32_t AddSupplier(DataSet& ds, int16_t code, const SupplierFields& f)
{
    SupplierRecord existing;
    // The lower bound also catches the 0 that NextSupplierCode returns when every code is used.
    // The record found is only a by-product of the duplicate test.
    if (code < FirstSupplierCode || code > LastSupplierCode || FindSupplier(ds, code, existing)) {
        ds.messages->show("Maximum Number Reached ", Buttons::OK, Icon::Exclamation, "Attention");
        return 0;
    }
    SupplierRecord r;
    ClearSupplierRecord(r);
    StoreSupplierFields(f, r);
    r.SupplierNumber = code;
    RecordFile& pyb = ds.file(PybFile);
    int32_t recordNo = 0;
    try {
        Transaction tx(ds);
        // Records count from 1, so with 120 on file the new one becomes 121.
        recordNo = pyb.count() + 1;
        pyb.put(recordNo, r);
        tx.commit();
    } catch (const RunError& e) {
        ShowError(ds, e);
        return 0;
    }
    ds.Supplier = r;
    IndexNewRecord(ds, PybFile, recordNo, code, TrimmedNameKey(r.SupplierName.str()));
    return recordNo;
}

bool SaveEditedSupplier(DataSet& ds, int32_t recordNo, const SupplierFields& f)
{
    if (recordNo < 1) return false;
    RecordFile& pyb = ds.file(PybFile);
    SupplierRecord r;
    try {
        Transaction tx(ds);
        // Read inside the same transaction as the write, so the totals and the balance that the
        // purge test uses are the file's current ones.
        pyb.get(recordNo, r);
        StoreSupplierFields(f, r);
        pyb.put(recordNo, r);
        tx.commit();
    } catch (const RunError& e) {
        ShowError(ds, e);
        return false;
    }
    const std::string key = TrimmedNameKey(r.SupplierName.str());
    Text<5> wanted;
    wanted = key;
    // Found by record number, since the old name may no longer match. Only the name index needs
    // care, because an edit cannot change the code, and an unchanged key saves the sort. The loop
    // must end after sorting, as the entries may have moved under it.
    for (NameIndexEntry& e : ds.SupplierNameIndex.items())
        if (e.RecordNo == recordNo) {
            if (e.NameKey.view() != wanted.view()) {
                e.NameKey = wanted;
                SortIndexByName(ds, PybFile);
            }
            break;
        }
    return true;
}

} // namespace vezna
