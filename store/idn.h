#pragma once
// The About box: the program's name, version and contact lines, and a link
// to the program's README.
#include <QUrl>
#include <functional>

#include "store/window.h"

namespace vezna {

class idn : public Window {
public:
    explicit idn(DataSet& ds);

    ui::PictureBox Picture1;
    ui::Label Label1;

    // The README the link opens: beside the program, else in the source tree.
    static std::string ReadmePath();
    // How the link is opened; unset, by the desktop. Tests put their own here.
    std::function<bool(const QUrl&)> openUrl;

protected:
    void Form_Load() override;

private:
    void Picture1_Paint();
    void Label1_Click();
};

} // namespace vezna
