#pragma once
// A window of the program: a Form that knows the program's shared data.
#include <string>

#include "platform/controls.h"
#include "platform/form.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/text.h"

namespace vezna {

class Window : public ui::Form {
public:
    Window(DataSet& ds, std::string name)
        : ui::Form(ui::FormContext{&ds.messages, ds.Defaults.ShowHints.c, &ds.HintCode}, std::move(name)), ds(ds)
    {
    }

    DataSet& ds;

    // A date box on leaving it: the typed short date completed and checked.
    // A refused date beeps and leaves the box empty rather than full of
    // blanks, so that the next keys typed land in it.
    bool ExpandDateBox(ui::TextBox& box)
    {
        std::string t = box.Text();
        t = std::string(TrimBlanks(t.substr(0, t.find('\0'))));
        const bool ok = ExpandDate(ds, t);
        box.SetText(std::string(TrimBlanks(t)));
        return ok;
    }
};

} // namespace vezna
