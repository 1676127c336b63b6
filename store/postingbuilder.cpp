/*
 * Turns the signed amounts of one entry into ledger lines. The constructor prepares the data set's
 * shared line buffer, then post hands each size and side to PostLedgerLine. Finish one entry
 * before constructing the next builder, which clears that buffer.
 */
#include "store/postingbuilder.h"

#include "store/dataset.h"
#include "store/posting.h"

namespace vezna {

PostingBuilder::PostingBuilder(DataSet& ds, std::string date, std::string bankFlag, std::string description,
                               std::string reference, int32_t checkNumber, int16_t& journal)
    : ds_(ds), date_(std::move(date)), bankFlag_(std::move(bankFlag)), description_(std::move(description)),
      reference_(std::move(reference)), journal_(journal)
{
    ClearAccountDetailRecord(ds_.Detail);
    ds_.Detail.EntryDate = date_;
    ds_.Detail.CheckNumber = checkNumber;
}

void PostingBuilder::post(int16_t account, double amount, Side side)
{
    const PostingSides s = SetPostingSides(amount);
    // A debit of -25 becomes size 25 with sides C and D; Debit takes the first, so the line is a
    // credit of 25.
    PostLedgerLine(ds_, account, s.amount, date_, side == Side::Debit ? s.first : s.second, bankFlag_,
                   description_, reference_, journal_);
}

void PostSignedLine(DataSet& ds, int16_t account, double amount, Side side, const std::string& date,
                    const std::string& bankFlag, const std::string& description, const std::string& reference,
                    int16_t& journal, int32_t checkNumber)
{
    PostingBuilder(ds, date, bankFlag, description, reference, checkNumber, journal).post(account, amount, side);
}

} // namespace vezna
