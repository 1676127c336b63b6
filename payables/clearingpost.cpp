/*
 * Turns a signed amount into one ledger line, with the sign choosing the side.
 */
#include "payables/clearingpost.h"

#include "store/dataset.h"
#include "store/posting.h"

namespace vezna {

void PostSignedLine(DataSet& ds, int16_t account, double amount, bool debitWhenPositive, const std::string& date,
                    const std::string& bankFlag, const std::string& description, const std::string& reference,
                    int16_t& journal)
{
    const PostingSides s = SetPostingSides(amount);
    ClearAccountDetailRecord(ds.Detail);
    ds.Detail.EntryDate = date;
    // With debitWhenPositive true, 25 posts as a debit of 25 and -25 as a credit of 25.
    PostLedgerLine(ds, account, s.amount, date, debitWhenPositive ? s.first : s.second, bankFlag, description,
                   reference, journal);
}

} // namespace vezna
