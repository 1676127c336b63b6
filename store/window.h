#pragma once
// A window of the program: a Form that knows the program's shared data.
#include "platform/form.h"
#include "store/dataset.h"

namespace vezna {

class Window : public ui::Form {
public:
    Window(DataSet& ds, std::string name)
        : ui::Form(ui::FormContext{&ds.messages, ds.Defaults.ShowHints.c, &ds.HintCode}, std::move(name)), ds(ds)
    {
    }

    DataSet& ds;
};

} // namespace vezna
