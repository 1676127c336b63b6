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
//
// While a change is open, its writes are kept as after-images beside the
// files; reads and counts see them. commit() writes the after-images into the
// change journal in the agency folder (a file of fixed room, "vezna.jnl"),
// flushes the journal to the disk, and then writes the images into the data
// files. From that flush on the change holds: a crash before the data files
// reach the disk is mended at the next start, which writes the last image of
// every record of the whole changes in the journal again (writing an image
// twice gives the same bytes), drops a torn one, and tells the user when the
// files lacked any of it. The data files are flushed and the journal emptied
// together, later ("settling"): when half its room is used, before any write
// outside a change, when the files are closed with closeAll(), and when the
// data set ends. So a change costs one flush of the disk.
//
// A write refused while the images go into the data files (a full disk) is
// taken back: the files get their earlier bytes and lengths, the journal
// forgets the change, and commit() throws.
//
// A change that does not commit (a failed commit, or leaving the scope
// without commit) leaves the files as they were, and the data set in memory
// as it was when the outermost transaction began: the settings and every
// record buffer, count, the data path and the refund amount are put back,
// and the indexes are read again from the files. State kept outside the data
// set (a window's own fields) is the caller's to put back.
//
// The files of the data set stay open while a change is open; truncate() is
// refused inside one. The work file "pyx" and the rebuild file write straight
// through and are no part of a change.
#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace vezna {

class DataSet;
class RecordFile;

class Transaction {
public:
    explicit Transaction(DataSet& ds);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    // Makes the change durable. Throws FileError when it cannot; nothing of
    // the change is then applied and the data set is as before it. An inner
    // commit() only marks its part done. The outermost commit() throws
    // FileError (error 57) when an inner transaction was left without commit:
    // a change is made whole or not at all.
    void commit();

private:
    DataSet& ds_;
    bool outermost_ = false;
    bool done_ = false;
};

// The data set's journal of changes: one per data set, in its agency folder.
class ChangeJournal {
public:
    explicit ChangeJournal(DataSet& ds) : ds_(ds) {}
    ChangeJournal(const ChangeJournal&) = delete;
    ChangeJournal& operator=(const ChangeJournal&) = delete;
    ~ChangeJournal();

    bool collecting() const { return depth_ > 0; }
    // A file of the data set received an after-image in the open change.
    void touch(RecordFile& f);

    // The data files flushed to the disk and the journal emptied; a journal
    // of the last run that could not be completed at the load is completed
    // now. Throws FileError when the disk refuses; the journal then stays to
    // be written again at the next start.
    void settle();

    // At the first load of a data set: the whole changes a journal left
    // behind are written into the data files (a torn one is dropped) and the
    // journal is emptied. True when a change had not fully reached the data
    // files before. Throws FileError when they cannot be written; the
    // journal is then kept for the next start and no change is accepted.
    bool recover();

    // Within a running program a load settles instead: the files are as the
    // program left them.
    bool recovered() const { return recovered_; }

    // Statistics of this run, for tests and the benchmarks.
    int commits() const { return commits_; }

private:
    friend class Transaction;
    struct Snapshot;

    void begin();
    void commitChange();
    void discard();
    void finish();
    void rebuildMemory();
    void openJournal();
    void markEmpty(off_t at);
    std::string journalPath() const;

    DataSet& ds_;
    int depth_ = 0;
    bool abandoned_ = false; // an inner transaction was left without commit
    std::vector<RecordFile*> touched_;
    Snapshot* snapshot_ = nullptr;

    int journalFd_ = -1;
    off_t journalSize_ = 0; // where the next change goes
    uint64_t run_ = 0;
    uint32_t sequence_ = 0;
    // The data files written since the journal was last emptied, each held
    // open by a descriptor of its own, so that a file renamed or closed in
    // the meantime is still the one flushed.
    std::vector<std::pair<std::string, int>> unsettled_;
    bool recovered_ = false;
    bool refuseChanges_ = false; // a journal from the last run could not be completed
    int commits_ = 0;
};

// The journal's name in the agency folder.
constexpr const char* ChangeJournalName = "vezna.jnl";

// The room the journal is made with; it is settled once half of it is used.
constexpr long long ChangeJournalRoom = 512 * 1024;

// The whole changes a journal file holds (0 for an empty or missing one).
int ChangesInJournal(const std::string& path);

} // namespace vezna
