#pragma once
// Keeping the client file: clients of the agency and its sales agents (class
// "S"), the next free code, the purge mark, and the name and number indexes
// that follow a save.
#include <array>
#include <cstdint>
#include <string>

#include "store/records.h"

namespace vezna {

class DataSet;

constexpr int16_t LowestClientCode = 100;

// The client the record window shows: its own copy and where it lives in
// rcv.dta. Set only by a successful look-up or choice.
struct ShownClient {
    ClientRecord record{};
    int32_t recordNo = 0;
    bool valid() const { return recordNo > 0; }
};

// The record window's fields as the save reads them. The save may change
// them as the window must: a cleared purge box, the field to go back to.
struct ClientForm {
    enum class Focus { None, RegularRate, InsuranceRate, AgentNumber };

    std::string code;       // Label13: " No.  " and the code
    std::string name, street, street2, city, zip, phone1, phone2, card;  // Text1 .. Text8
    std::string classText;  // Combo1: "Individual", "Corporate", ...
    std::string agent;      // text12
    std::string regularRate;    // Text10
    std::string insuranceRate;  // text11
    bool purge = false;     // Check1
    Focus focus = Focus::None;
};

// The class entries of the class list; a record's class is the entry's
// first letter.
extern const std::array<const char*, 4> ClientClassNames;

// The lowest code from 100 upward that no client holds; 0 when none of the
// codes tried fits a client code.
int16_t NextClientCode(DataSet& ds);

// A rate as typed: fractions from 0 to 1 pass.
bool RateAccepted(const std::string& text);

// The purge mark may be set only while the balance is strictly inside
// -0.02 .. 0.02.
bool PurgeAllowed(double balance);

// "Tot ", "Pd  " and "Bal " with the record's running totals.
std::array<std::string, 3> ClientTotalsLines(const ClientRecord& r);

// The form's fields into the record (totals and the fields the window does
// not show are left as they are). The purge box is cleared when the mark may
// not be set.
void StoreClientFields(ClientRecord& r, ClientForm& form);

// Mode "A": the new record at count + 1 of rcv.dta, indexed by number and
// name. True when written; the form's code then shows the next free code.
// A bad rate, an agent number or a code that no client field holds refuses
// with a beep and writes nothing.
bool SaveNewClient(DataSet& ds, ClientForm& form);

// Mode "E": the shown client is read again at its record number, so totals
// posted since it was shown are kept; only the fields of the form change,
// and a changed name is re-keyed in the name index. Refused (nothing
// written) when no client is shown. True when written; `shown` then holds
// the record as written.
bool SaveEditedClient(DataSet& ds, ShownClient& shown, ClientForm& form);

// Reads a client for the window to show; false (and `shown` unchanged) when
// there is no such client.
bool ReadShownClient(DataSet& ds, int32_t code, ShownClient& shown);

} // namespace vezna
