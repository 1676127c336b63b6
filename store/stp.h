#pragma once
// The settings window "Program Default Settings": the agency's identity and
// the program settings of the settings record.
#include <functional>
#include <map>
#include <string>

#include "store/window.h"

namespace vezna {

// What the access-code field shows while a code is set; the code itself is
// never shown, not even masked.
inline constexpr std::string_view AccessCodePlaceholder = "********";

// A whole date dd-mm-yy whose day exists in its month.
bool IsWholeDate(std::string_view date);
// A number as the settings window shows it: shortest form, no leading zero
// before the point (0.07 shows as .07).
std::string SettingNumberText(double value);

class stp : public Window {
public:
    explicit stp(DataSet& ds);

    ui::TabControl SSTab1;
    ui::TextBox Text13, Text1, Text2, Text3, Text4, Text5, Text6, Text8;  // first tab
    ui::TextBox Text9, Text10, Text11, Text12, Text15;                   // second tab
    ui::CheckBox Check1, Check2;
    ui::TextBox Text7;  // the data folder, outside the tabs
    ui::CommandButton Command1;
    ui::Panel pan1;

    // The main window's "clear the invoice screen", run after the data files
    // were loaded again from a changed data folder.
    std::function<void()> clearInvoiceScreen;
    // After the settings were written: the main window shows the new agency name.
    std::function<void()> settingsSaved;

    // The caption of the label that names a field ("" when it has none).
    std::string LabelCaption(const QWidget& field) const;
    // The data-folder text as the window found it, trimmed.
    const std::string& DataFolderAtLoad() const { return dataFolderAtLoad_; }

protected:
    void Form_Load() override;

private:
    void Text9_LostFocus();
    void Command1_Click();
    // The checks made before anything is read or written; false after the
    // user was told what is wrong.
    bool SettingsAcceptable();
    bool TakeAccessCode(DefaultsRecord& d);
    void ReloadDataFiles();
    void Refuse(ui::TextBox& field, const std::string& text);

    std::string dataFolderAtLoad_;
    bool codeEdited_ = false;
    std::map<const QWidget*, std::string> labels_;
};

} // namespace vezna
