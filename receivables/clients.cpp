/*
 * Turns the client form into records of the client file and keeps the in-memory number and name
 * indexes in step with it. A save first checks the rates and the agent number, then copies the
 * form over a cleared record (new client) or over the record as it now stands on file (edit),
 * writes it inside a transaction and afterwards updates the indexes. The count and the indexes in
 * DataSet are shared state, so they change after the commit, not before.
 */
#include "receivables/clients.h"

#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/numbers.h"
#include "store/transaction.h"

namespace vezna {

const std::array<const char*, 4> ClientClassNames = {"Individual", "Corporate", "Sales Agent", "Miscellaneous"};

namespace {

// The code the label shows after "No.": every digit at its end, so a code
// is never cut to its last few digits.
int32_t CodeOfLabel(const std::string& label)
{
    // Works from the end: trailing blanks are skipped, then digits are taken until something else
    // appears. For " No.  1234" end is 10 and i stops at 6, which gives 1234. Without digits at
    // the end the result is 0, which SaveNewClient refuses as below LowestClientCode.
    size_t i = label.size();
    while (i > 0 && label[i - 1] == ' ') --i;
    size_t end = i;
    while (i > 0 && label[i - 1] >= '0' && label[i - 1] <= '9') --i;
    return i == end ? 0 : LeadingNumber(std::string_view(label).substr(i, end - i));
}

bool RefuseField(DataSet& ds, ClientForm& form, ClientForm::Focus focus)
{
    ds.messages->beep();
    form.focus = focus;
    return false;
}

// The rates and the agent number must be what a client record can hold.
bool FieldsAccepted(DataSet& ds, ClientForm& form)
{
    if (!RateAccepted(form.regularRate)) return RefuseField(ds, form, ClientForm::Focus::RegularRate);
    if (!RateAccepted(form.insuranceRate)) return RefuseField(ds, form, ClientForm::Focus::InsuranceRate);
    // FitsInteger is asked first, so the sign is tested on a number that fits. Whether a client
    // with that number exists is not checked.
    if (!FitsInteger(form.agent) || NumericValue(form.agent) < 0)
        return RefuseField(ds, form, ClientForm::Focus::AgentNumber);
    return true;
}

std::string CodeLabel(int16_t code) { return " No.  " + std::to_string(code); }

} // namespace

int16_t NextClientCode(DataSet& ds)
{
    ClientRecord probe{};
    // ClientCount clients can hold at most that many codes, so a range of ClientCount + 2 codes
    // has a gap. With 3 clients on 100, 101 and 103 the range is 100 to 104 and the result is 102.
    // The 32-bit counter lets the loop pass INT16_MAX without wrapping.
    const int32_t last = LowestClientCode + ds.ClientCount + 1;
    for (int32_t code = LowestClientCode; code <= last && code <= INT16_MAX; ++code)
        if (!FindClient(ds, static_cast<int16_t>(code), probe)) return static_cast<int16_t>(code);
    return 0;
}

bool RateAccepted(const std::string& text)
{
    const double rate = NumericValueReal(text);
    return rate >= 0 && rate <= 1;
}

bool PurgeAllowed(double balance) { return balance > -0.02 && balance < 0.02; }

std::array<std::string, 3> ClientTotalsLines(const ClientRecord& r)
{
    return {"Tot " + FormatAmount(r.TotalPurchases, 10), "Pd  " + FormatAmount(r.TotalPayments, 10),
            "Bal " + FormatAmount(r.Balance, 10)};
}

void StoreClientFields(ClientRecord& r, ClientForm& form)
{
    r.ClientNumber = static_cast<int16_t>(CodeOfLabel(form.code));
    r.ClientName = form.name;
    r.ClientStreet = form.street;
    r.ClientStreet2 = form.street2;
    r.ClientCity = form.city;
    r.ClientZip = form.zip;
    r.Phone1 = form.phone1;
    r.Phone2 = form.phone2;
    r.reserved117.blank();
    r.CardNumber = form.card;
    r.AgentNumber = static_cast<int16_t>(NumericValue(form.agent));
    r.ClientClass = form.classText.substr(0, 1);
    r.RegularRate = static_cast<float>(NumericValueReal(form.regularRate));
    r.InsuranceRate = static_cast<float>(NumericValueReal(form.insuranceRate));
    // The balance comes from the record, not the form, so the caller must have cleared or read the
    // record before this call.
    const double balance = r.Balance;
    if (form.purge && PurgeAllowed(balance)) {
        r.PurgeMark = "X";
    } else {
        r.PurgeMark = "";
        form.purge = false;
    }
}

bool SaveNewClient(DataSet& ds, ClientForm& form)
{
    if (!FieldsAccepted(ds, form)) return false;
    const int32_t code = CodeOfLabel(form.code);
    if (code < LowestClientCode || code > INT16_MAX) {
        ds.messages->beep();
        return false;
    }
    ClientRecord r;
    // Fields the form does not carry, the totals among them, get their starting values here.
    ClearClientRecord(r);
    StoreClientFields(r, form);

    RecordFile& rcv = ds.file(RcvFile);
    {
        Transaction tx(ds);
        const int32_t recordNo = rcv.count() + 1;
        rcv.put(recordNo, r);
        tx.commit();
        // Set once the commit has returned: if the write throws, the count and both indexes still
        // describe the old file.
        ds.ClientCount = recordNo;
    }
    // The new entry goes into the added last place, and the sort then moves it to where it
    // belongs. The name index below follows the same steps.
    ds.ClientIndex.resize(ds.ClientCount);
    ds.ClientIndex(ds.ClientCount) = NumberIndexEntry{ds.ClientCount, r.ClientNumber};
    SortIndexByNumber(ds, RcvFile);
    ds.ClientNameIndex.resize(ds.ClientCount);
    NameIndexEntry name{};
    name.RecordNo = ds.ClientCount;
    name.NameKey = TrimmedNameKey(r.ClientName.str());
    ds.ClientNameIndex(ds.ClientCount) = name;
    SortIndexByName(ds, RcvFile);

    form = ClientForm{};
    form.classText = ClientClassNames[0];
    form.code = CodeLabel(NextClientCode(ds));
    return true;
}

bool SaveEditedClient(DataSet& ds, ShownClient& shown, ClientForm& form)
{
    if (!shown.valid()) {
        ds.messages->show("No Record Selected!", Buttons::OK, Icon::Exclamation, "Attention!");
        return false;
    }
    if (!FieldsAccepted(ds, form)) return false;
    RecordFile& rcv = ds.file(RcvFile);
    ClientRecord r;
    rcv.get(shown.recordNo, r);
    const std::string oldName = r.ClientName.str();
    const int16_t code = r.ClientNumber;
    StoreClientFields(r, form);
    // The code is the record's own: the label only shows it.
    r.ClientNumber = code;
    {
        Transaction tx(ds);
        rcv.put(shown.recordNo, r);
        tx.commit();
    }
    if (r.ClientName.str() != oldName) {
        // The entry is found by record number because its place in the index depends on the name.
        // The number index needs no change, as the code stays the same.
        for (NameIndexEntry& e : ds.ClientNameIndex.items())
            if (e.RecordNo == shown.recordNo) e.NameKey = TrimmedNameKey(r.ClientName.str());
        SortIndexByName(ds, RcvFile);
    }
    shown.record = r;
    return true;
}

bool ReadShownClient(DataSet& ds, int32_t code, ShownClient& shown)
{
    // Checked before the cast: narrowed to 16 bits, 65636 would come out as 100 and show another
    // client.
    if (code <= 0 || code > INT16_MAX) return false;
    ShownClient found;
    if (!FindClient(ds, static_cast<int16_t>(code), found.record, &found.recordNo)) return false;
    shown = found;
    return true;
}

} // namespace vezna
