/*
 * Collects a passenger's name and address in six boxes and leaves them there for the invoice save.
 * The main window's tag carries the state: "NAM" on entry means a name edit, and the boxes then
 * start from the invoice in the shared data set; otherwise they start blank. Posting hides the
 * window, sets that tag to "Y" and returns to the invoice, while Esc clears the tag and unloads
 * the window.
 */
#include "invoicing/pas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vezna {

namespace {
// The invoice fields the boxes fill, by width.
constexpr int Widths[6] = {32, 25, 25, 25, 11, 12};
} // namespace

// The main window is held by reference, so it must outlive this one.
pas::pas(DataSet& ds, ui::Form& main, std::function<void()> returnToInvoice)
    : Window(ds, "pas"), main_(main), returnToInvoice_(std::move(returnToInvoice))
{
    SetCaption("Passenger Detail");
    const char* captions[5] = {"&Name", "Street", "City", "Zipcode/ Phone", "Use Lastname/Firstname Format"};
    for (int i = 0; i < 5; ++i) Label1[static_cast<size_t>(i)].SetCaption(captions[i]);
    for (size_t i = 0; i < Text1.size(); ++i) {
        ui::TextBox& box = Text1[i];
        box.setMaxLength(Widths[i]);
        box.KeyPress = [this](int& key) { FilterKey(key, 0); };
        Hint(box, 1);
    }
    Label1[0].setBuddy(&Text1[0]);
    Label1[4].setEnabled(false);
    Command1.SetCaption("&Continue");
    Command1.Click = [this] { PostPassenger(); };
    Hint(Command1, 0);
    pan1.SetSunken(true);
    pan1.setMinimumWidth(360);
    SetStatusPanel(pan1);
    SetHints({{1, " Posts passenger data to invoice"}, {2, " Passenger for agent/corporate invoice"}});

    auto* grid = new QGridLayout;
    grid->addWidget(&Label1[0], 0, 0);
    grid->addWidget(&Text1[0], 0, 1, 1, 2);
    grid->addWidget(&Label1[4], 1, 1, 1, 2);
    grid->addWidget(&Label1[1], 2, 0);
    grid->addWidget(&Text1[1], 2, 1, 1, 2);
    grid->addWidget(&Text1[2], 3, 1, 1, 2);
    grid->addWidget(&Label1[2], 4, 0);
    grid->addWidget(&Text1[3], 4, 1, 1, 2);
    grid->addWidget(&Label1[3], 5, 0);
    grid->addWidget(&Text1[4], 5, 1);
    grid->addWidget(&Text1[5], 5, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&Command1);

    // The layout makes the boxes and labels children of this window, but they are also its
    // members: they are destroyed before the QWidget base, so Qt does not delete them a second
    // time.
    auto* l = new QVBoxLayout(this);
    l->addLayout(grid);
    l->addLayout(buttons);
    l->addWidget(&pan1);
    setMinimumWidth(420);
}

std::array<std::string, 6> pas::Boxes() const
{
    std::array<std::string, 6> b;
    for (size_t i = 0; i < b.size(); ++i) b[i] = std::string(TrimBlanks(Text1[i].Text()));
    return b;
}

void pas::LoadPassenger()
{
    CenterForm();
    for (auto& box : Text1) box.SetText("");
    if (main_.Tag == "NAM") {
        const InvoiceRecord& r = ds.Invoice;
        const std::string fields[6] = {r.PassengerName.trimmed(), r.PassengerStreet.trimmed(),
                                       r.PassengerStreet2.trimmed(), r.PassengerCity.trimmed(),
                                       r.PassengerZip.trimmed(), r.ClientPhone.trimmed()};
        for (size_t i = 0; i < Text1.size(); ++i) Text1[i].SetText(fields[i]);
    }
    Text1[0].SetFocus();
}

void pas::PostPassenger()
{
    // Copied before the main window's tag is overwritten with "Y" below; after that, a name edit
    // could no longer be told from a new entry.
    if (main_.Tag == "NAM") Tag = "NAM";
    // Hidden, not unloaded: the save reads the boxes.
    hide();
    main_.Tag = "Y";
    // An empty std::function throws when called, and the constructor's default is empty.
    if (returnToInvoice_) returnToInvoice_();
}

void pas::Form_Escape()
{
    // The mode code was set for this window; left behind, it would make the
    // next passenger entry pass for a name edit.
    main_.Tag.clear();
    Unload();
}

} // namespace vezna
