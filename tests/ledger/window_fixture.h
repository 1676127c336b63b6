#pragma once
// The ledger's windows driven offscreen over an agency with the default
// chart: typing into fields, leaving them, clicking buttons and rows.
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/printer.h"
#include "store/dsp.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/pagereader.h"

namespace vezna::test {

struct LedgerWindows : LedgerAgency {
    void SetUp() override
    {
        LedgerAgency::SetUp();
        dsp::MinimiseMain = [this](bool minimised) { mainMinimised.push_back(minimised); };
        printer.effects.clearModeCode = [this] { ++modeCodeCleared; };
    }
    void TearDown() override
    {
        ui::Forms::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dsp::MinimiseMain = nullptr;
    }

    template <class W, class... A>
    W& open(A&&... args)
    {
        W& w = ui::Forms::Load<W>(a.ds, std::forward<A>(args)...);
        w.Show();
        QApplication::setActiveWindow(&w);
        return w;
    }

    // Replaces what the field holds by typed keys, through its key filter.
    static void type(ui::TextBox& field, const char* keys)
    {
        field.SetFocus();
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, keys);
    }
    static void click(QWidget& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    static void clickRow(QListWidget& list, int row)
    {
        const QRect r = list.visualItemRect(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
    }
    template <class List>
    static std::vector<std::string> items(const List& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
        return out;
    }
    static std::string Pad(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }
    std::string accountName(int16_t number) { return TextAt(accountRecord(number), acc::Name, 25); }

    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    Printer printer{&tray, &dialogs};
    std::vector<bool> mainMinimised;
    int modeCodeCleared = 0;
};

} // namespace vezna::test
