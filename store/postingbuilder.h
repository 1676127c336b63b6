#pragma once
// The ledger lines of one entry, written through PostLedgerLine: the line
// buffer is cleared once for the entry (date and check number set), the
// journal number goes on the first line actually written, and a negative
// amount posts its size on the other side.
#include <cstdint>
#include <string>

namespace vezna {

class DataSet;

// The side a positive amount goes on.
enum class Side { Debit, Credit };

class PostingBuilder {
public:
    PostingBuilder(DataSet& ds, std::string date, std::string bankFlag, std::string description,
                   std::string reference, int32_t checkNumber, int16_t& journal);

    void describe(std::string description) { description_ = std::move(description); }
    void refer(std::string reference) { reference_ = std::move(reference); }

    // A line of 0.003 or less in size is left out.
    void post(int16_t account, double amount, Side side);

private:
    DataSet& ds_;
    std::string date_, bankFlag_, description_, reference_;
    int16_t& journal_;
};

// An entry of a single line, from a line buffer of its own.
void PostSignedLine(DataSet& ds, int16_t account, double amount, Side side, const std::string& date,
                    const std::string& bankFlag, const std::string& description, const std::string& reference,
                    int16_t& journal, int32_t checkNumber = 0);

} // namespace vezna
