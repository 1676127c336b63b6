#pragma once
// The passenger window "Passenger Detail": the name, address and telephone
// of the passenger an invoice of a corporate or agent client is made out to,
// or the corrected name and address of an invoice. It only collects the
// text; the invoice save copies it into the invoice.
#include <array>
#include <functional>
#include <string>

#include "store/window.h"

namespace vezna {

class pas : public Window {
public:
    // `main` is the main window, whose tag holds the mode code; `returnToInvoice`
    // moves the focus back to the invoice's departure point.
    pas(DataSet& ds, ui::Form& main, std::function<void()> returnToInvoice = {});

    // Name, street, second street line, city, zip code, telephone.
    std::array<ui::TextBox, 6> Text1;
    std::array<ui::Label, 5> Label1;
    ui::CommandButton Command1;
    ui::Panel pan1;

    // The six boxes, trimmed, in the order above.
    std::array<std::string, 6> Boxes() const;

    void LoadPassenger();
    void PostPassenger();

protected:
    void Form_Load() override { LoadPassenger(); }
    void Form_Escape() override;
    void Form_MouseMove() override { HoverFieldHint(2); }
    int HelpTopic() const override { return 30; }

private:
    ui::Form& main_;
    std::function<void()> returnToInvoice_;
};

} // namespace vezna
