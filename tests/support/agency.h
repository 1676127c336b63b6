#pragma once
// A fresh agency for one test: a temporary folder, a data set working in it,
// a fixed clock and scripted message boxes.
#include "platform/clock.h"
#include "store/dataset.h"
#include "store/loading.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/tempfolder.h"

namespace vezna::test {

struct Agency {
    explicit Agency(DateTime today = {2024, 3, 15, 9, 0, 0}) : clock(today), ds(dir.path())
    {
        ds.clock = &clock;
        ds.messages = &messages;
    }
    ~Agency() { ds.closeAll(); }

    void load() { LoadDataFiles(ds); }
    std::string bytes(const std::string& name) const { return dir.bytes(name); }

    TempFolder dir;
    FixedClock clock;
    ScriptedMessages messages;
    DataSet ds;
};

} // namespace vezna::test
