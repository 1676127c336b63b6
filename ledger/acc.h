#pragma once
// The "General Ledger" window: one account shown and edited in its upper
// part, a multi-line journal entry collected and posted in its lower part.
// The main window opens it with its mode code: "A" adds accounts, "E" edits
// them, "" (the Transactions item) enters journal entries.
//
//   auto& w = ui::Forms::Load<acc>(ds, "E");
//   w.clearModeCode = [&] { main.Tag.clear(); };
//   w.Show();
#include <functional>
#include <string>

#include "ledger/accounts.h"
#include "ledger/journal.h"
#include "store/window.h"

namespace vezna {

class acc : public Window {
public:
    acc(DataSet& ds, std::string modeCode);

    ui::Frame accountFrame;   // "Account Ledger"
    ui::TextBox Text2;        // account number, or the first letters of a name
    ui::ComboBox Combo1;      // pick list
    ui::TextBox Text1;        // account name
    ui::OptionButton Option1, Option2;
    ui::Label Label3;         // "&Totals "
    ui::TextBox Text3;        // totals account of a sub-account
    ui::CheckBox Check1;      // purge mark
    ui::PictureBox Picture2;  // Dr, Cr and Bal
    ui::CommandButton Command1;

    ui::Frame journalFrame;   // "Journal Transactions"
    ui::TextBox Text4;        // date
    ui::TextBox Text5;        // amount
    ui::TextBox text6;        // reference
    ui::TextBox text7;        // description
    ui::CheckBox Check2;      // keep the lines out of bank reconciliation
    ui::ListBox List1;        // entry list
    ui::PictureBox picture1;  // "Jrn #"
    ui::CommandButton Command3, Command5, Command4;
    ui::CommandButton SSCommand1_0;  // "Calc"
    ui::CommandButton SSPanel3;      // "E&xit"
    ui::Panel pan1;

    // Empties the main window's mode code when the window closes.
    std::function<void()> clearModeCode;

    const std::string& ModeCode() const { return mode_; }
    const PendingJournal& Journal() const { return journal_; }
    const ShownAccount& Shown() const { return shown_; }
    void FindAccountField();
    void SelectAccountFromList();
    void SaveAccountClick();
    void ShowJournalNumber();
    void AddJournalEntry();
    void DeleteJournalEntry();
    void PostJournal();
    void Exit();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_Escape() override { Exit(); }
    int HelpTopic() const override { return mode_ == "A" || mode_ == "E" ? 200 : 210; }

private:
    void ShowAccount();
    void ShowSubAccount(bool sub);
    void ClearEntryFields();
    void ClearJournalEntries();
    void Text5_LostFocus();
    void Refuse(const std::string& text);

    AccountForm accountForm() const;
    void takeBack(const AccountForm& f);
    JournalForm journalForm() const;
    void takeBack(const JournalForm& f);
    void showEntryList();

    std::string mode_;
    PendingJournal journal_;
    ShownAccount shown_;
};

} // namespace vezna
