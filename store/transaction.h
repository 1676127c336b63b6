#pragma once
// One change of the data set, made durable as one unit: every record written
// while a Transaction is open reaches the data files together at commit(), or
// none of it does. A crash, a kill or a full disk leaves the data set as it
// was before the change or as it is after it, never between.
//
//     Transaction tx(ds);
//     ... reads, writes and appends through ds.file(n) as usual ...
//     tx.commit();
//
// Transactions nest: an inner one joins the outermost, and only the
// outermost commit() writes. Leaving the scope without commit() (a refusal,
// an exception) discards the change.
namespace vezna {

class DataSet;

class Transaction {
public:
    explicit Transaction(DataSet& ds);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    // Makes the change durable. Throws FileError when it cannot; nothing of
    // the change is then applied.
    void commit();

private:
    DataSet& ds_;
    bool committed_ = false;
};

} // namespace vezna
