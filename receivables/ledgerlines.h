#pragma once
// The ledger lines of one receivables posting: each starts from the line
// buffer cleared once for the posting (date and check number set), takes
// the journal number on the first line actually written, and posts a
// negative amount as its size on the other side.
#include <cstdint>
#include <string>

#include "receivables/postingdate.h"
#include "store/dataset.h"
#include "store/posting.h"

namespace vezna {

class LedgerLines {
public:
    LedgerLines(DataSet& ds, std::string date, std::string bankFlag, std::string description, std::string reference,
                int32_t checkNumber, int16_t& journal)
        : ds_(ds), date_(std::move(date)), bankFlag_(std::move(bankFlag)), description_(std::move(description)),
          reference_(std::move(reference)), journal_(journal)
    {
        ClearAccountDetailRecord(ds_.Detail);
        ds_.Detail.EntryDate = date_;
        ds_.Detail.CheckNumber = checkNumber;
    }

    void describe(std::string description) { description_ = std::move(description); }
    void refer(std::string reference) { reference_ = std::move(reference); }

    void post(int16_t account, double amount, Side side)
    {
        const PostingSides s = SetPostingSides(amount);
        PostLedgerLine(ds_, account, s.amount, date_, side == Side::Debit ? s.first : s.second, bankFlag_,
                       description_, reference_, journal_);
    }

private:
    DataSet& ds_;
    std::string date_, bankFlag_, description_, reference_;
    int16_t& journal_;
};

} // namespace vezna
