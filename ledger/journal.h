#pragma once
// Multi-line journal entries: up to 101 lines collected in the account
// window and posted together as one balanced transaction.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vezna {

class DataSet;

struct JournalSlot {
    int16_t account = 0; // 0: a free slot
    double amount = 0;   // never negative
    std::string side;    // "D" or "C"
    bool used() const { return account != 0; }
};

// The entry being collected, kept by the window until it is posted or the
// window closes. Each row of the entry list stands for one slot.
struct PendingJournal {
    static constexpr int Slots = 101;
    std::array<JournalSlot, Slots> slots{};

    struct Row {
        int slot;
        std::string text;
    };
    std::vector<Row> rows; // the entry list, top to bottom

    double debits() const;
    double credits() const;
};

// Debits minus credits over all slots.
double SumJournalEntries(const PendingJournal& journal);

// Every slot freed, the list emptied.
void DiscardJournal(PendingJournal& journal);

// The lower part of the account window as the journal procedures see it.
struct JournalForm {
    enum class Focus { None, Number, Date, Amount, Enter };

    std::string number; // Text2: account number
    std::string date;   // Text4
    std::string amount; // Text5
    std::string reference;   // text6
    std::string description; // text7
    bool mark = false;       // Check2: keep the lines out of bank reconciliation
    Focus focus = Focus::None;
};

// The amount box's text for an amount that would balance the entry: empty
// when it rounds to nothing.
std::string BalancingAmountText(double amount);

// What the amount box shows when an account of the given class is found:
// the amount that would balance the entry on that account.
std::string JournalAmountPreset(const PendingJournal& journal, const std::string& accountClass);

// The journal number the next entry will carry (re-reads the settings).
int16_t NextJournalNumber(DataSet& ds);

// Enter: one line from the form into the first free slot and the list.
// True when the line was taken.
bool AddJournalEntry(DataSet& ds, PendingJournal& journal, JournalForm& form);

// Delete: asks, then frees the slot of the highlighted row (0-based).
// True when the row was removed.
bool DeleteJournalEntry(DataSet& ds, PendingJournal& journal, int row, JournalForm& form);

// Post: the balanced entry posted under a journal number of its own, taken
// first, as one change. True when posted; the journal is then empty. A write
// that fails is shown (" Error Number ") and the entry's lines stay.
bool PostJournal(DataSet& ds, PendingJournal& journal, JournalForm& form);

} // namespace vezna
