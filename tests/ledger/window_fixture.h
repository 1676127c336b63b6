#pragma once
// The ledger's windows driven offscreen over an agency with the default
// chart: typing into fields, leaving them, clicking buttons and rows.
#include <string>
#include <vector>

#include "platform/printer.h"
#include "store/dsp.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/pagereader.h"
#include "tests/support/texts.h"
#include "tests/support/windowdriver.h"

namespace vezna::test {

struct LedgerWindows : LedgerAgency, WindowDriver {
    void SetUp() override
    {
        LedgerAgency::SetUp();
        a.ds.minimiseMain = [this](bool minimised) { mainMinimised.push_back(minimised); };
        printer.effects.clearModeCode = [this] { ++modeCodeCleared; };
    }
    void TearDown() override
    {
        closeWindows();
    }

    template <class W, class... A>
    W& open(A&&... args)
    {
        return openOver<W>(a.ds, std::forward<A>(args)...);
    }
    std::string accountName(int16_t number) { return TextAt(accountRecord(number), acc::Name, 25); }

    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    Printer printer{&tray, &dialogs};
    std::vector<bool> mainMinimised;
    int modeCodeCleared = 0;
};

} // namespace vezna::test
