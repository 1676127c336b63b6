/*
 * Builds the itinerary window, fills it from the stored itinerary of one invoice, and saves and
 * prints it. The constructor wires the boxes and lays out the tabs; LoadItinerary then blanks
 * everything, takes the invoice header and shows the stored record if there is one. Boxes() and
 * ShowBoxes() are the two directions between the controls and an ItineraryBoxes value, and saving
 * and loading pass through them. record_ and recordNo_ hold the itinerary as last read or saved,
 * and printing uses record_, not the controls. A save has to succeed before printing is allowed,
 * which the tag of Command1 records.
 */
#include "invoicing/itr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <initializer_list>

#include "invoicing/itineraryprint.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/numbers.h"

namespace vezna {

namespace {

constexpr int CommentWidth = 60;

const HintTable ItineraryHints = {
    {1, " Departure and arrival points"},
    {2, " Departure and arrival dates. Enter as mm or mmdd or mmddyy"},
    {3, " Departure and arrival times. Enter 24hr format. eg. 3:40 enter as 1540"},
    {4, " Airline"},
    {5, " Flight number"},
    {6, " Economy, etc."},
    {7, " Cruise data"},
    {8, " Package Holiday data"},
    {11, " Accommodation detail"},
    {12, " Transportation detail"},
};

// Copies the first N boxes. The caller names N and the compiler deduces M, so an array with more
// boxes than the result needs is accepted, while N greater than M would read past the end of
// boxes.
template <size_t N, size_t M>
std::array<std::string, N> TextsOf(const std::array<ui::TextBox, M>& boxes)
{
    std::array<std::string, N> t;
    for (size_t i = 0; i < N; ++i) t[i] = boxes[i].Text();
    return t;
}

template <size_t N>
void SetTexts(std::array<ui::TextBox, N>& boxes, const std::array<std::string, N>& texts)
{
    for (size_t i = 0; i < N; ++i) boxes[i].SetText(texts[i]);
}

template <size_t N>
void Fill(ui::ComboBox& list, const std::array<const char*, N>& entries)
{
    // Clearing, adding and selecting would each raise the list's change signals. They are held
    // back until the function returns, so filling a list does not look like a choice by the user.
    QSignalBlocker quiet(list);
    list.Clear();
    for (const char* e : entries) list.AddItem(e);
    // Leaves the first entry chosen, so a filled list has a valid index for Boxes() to read.
    list.SetListIndex(0);
}

} // namespace

// The printer is kept by reference and has to outlive the window. The invoice box text is only
// stored here; LoadItinerary turns it into a header later.
itr::itr(DataSet& ds, Printer& printer, std::string invoiceBox)
    : Window(ds, "itr"), printer_(printer), invoiceBox_(std::move(invoiceBox))
{
    SetCaption("Itinerary");
    SetHints(ItineraryHints);
    SetStatusPanel(pan1);

    // Sets up what the tab boxes have in common. The key handler runs long after the constructor
    // has ended, so it holds filter by value and not by reference.
    auto field = [this](ui::TextBox& box, int width, int filter, int hint) {
        box.setMaxLength(width);
        box.KeyPress = [this, filter](int& key) { FilterKey(key, filter); };
        Hint(box, hint);
    };
    const int flightWidths[] = {15, 8, 8, 7, 4, 7};
    // The position in this table ties four things together: the width in flightWidths, the heading
    // in heads, the grid column and the hint number, which is the position plus 1. Text7 is at
    // position 2, so it gets width 8, the heading "Time" and hint 3. A column moved here must move
    // in the other lists too.
    std::array<ui::TextBox, FlightRows>* flightColumns[] = {&Text1, &text6, &Text7, &text8, &Text9, &Text10};
    for (int c = 0; c < 6; ++c)
        for (ui::TextBox& box : *flightColumns[c]) field(box, flightWidths[c], FilterText, c + 1);

    // Gives a whole tab's boxes one hint and takes their widths by index. The indexes in numbers
    // get the amount filter and the others the text filter, so an empty list makes them all text
    // boxes.
    auto group = [&](auto& boxes, const auto& widths, int hint, std::initializer_list<int> numbers) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            bool number = false;
            for (int n : numbers) number = number || size_t(n) == i;
            field(boxes[i], widths[i], number ? FilterAmount : FilterText, hint);
        }
    };
    group(Text2, CruiseWidths(), 7, {});
    group(Text5, PackageWidths(), 8, {PackageDepositBox, PackageFinalBox});
    group(Text11, HotelWidths(), 11, {HotelRoomsBox, HotelRateBox});
    group(Text12, CarWidths(), 12, {CarBaseRateBox, CarOneWayBox, CarExtraRateBox, CarDistanceBox, CarRateBox});
    for (ui::TextBox* c : {&Text3, &Text4, &Text13}) {
        c->setMaxLength(CommentWidth);
        c->KeyPress = [this](int& key) { FilterKey(key, FilterText); };
    }

    // Capturing box by reference binds the handler to the array element, a member of this window,
    // so it stays valid after the loop ends. Changes made by code do not pass through these
    // handlers; they run when the user leaves a box.
    for (ui::TextBox& box : text6) box.LostFocus = [this, &box] { DateBox_LostFocus(box); };
    Text2[CruiseDateBox].LostFocus = [this] { DateBox_LostFocus(Text2[CruiseDateBox]); };
    for (int i : PackageDateBoxes) Text5[i].LostFocus = [this, i] { DateBox_LostFocus(Text5[i]); };
    for (int i : HotelDateBoxes) Text11[i].LostFocus = [this, i] { DateBox_LostFocus(Text11[i]); };
    for (int i : CarDateBoxes) Text12[i].LostFocus = [this, i] { DateBox_LostFocus(Text12[i]); };
    for (ui::TextBox& box : Text7) box.LostFocus = [this, &box] { TimeBox_LostFocus(box); };
    for (int i : CarTimeBoxes) Text12[i].LostFocus = [this, i] { TimeBox_LostFocus(Text12[i]); };
    Text11[HotelRoomsBox].LostFocus = [this] { CountBox_LostFocus(Text11[HotelRoomsBox]); };
    Text12[CarDistanceBox].LostFocus = [this] { CountBox_LostFocus(Text12[CarDistanceBox]); };

    Command1.SetCaption("Sa&ve");
    command2.SetCaption("&Print");
    SSPanel3.SetCaption("E&xit");
    Command1.Click = [this] { SaveItinerary(); };
    command2.Click = [this] { command2_Click(); };
    SSPanel3.Click = [this] { Unload(); };

    // ---- Layout: a caption in front of one, two or three boxes.
    auto label = [this](const std::string& caption, QWidget& buddy) {
        auto* l = new ui::Label;
        l->SetCaption(caption);
        l->setBuddy(&buddy);
        l->MouseMove = [this] { HoverFieldHint(0); };
        return l;
    };
    // Puts one caption and its boxes on a grid row. The caption is the buddy of the first box
    // only, so its shortcut and focus go there, but labels_ records the caption for each box of
    // the row, which lets LabelCaption answer for the second and third boxes as well.
    auto row = [&](QGridLayout* g, int r, const std::string& caption, std::initializer_list<QWidget*> boxes) {
        if (!caption.empty()) g->addWidget(label(caption, **boxes.begin()), r, 0);
        auto* line = new QHBoxLayout;
        for (QWidget* b : boxes) {
            line->addWidget(b);
            labels_[b] = caption;
        }
        // A list standing alone keeps its own width at the left; without the stretch it could be
        // pulled across the whole row.
        if (boxes.size() == 1 && dynamic_cast<ui::ComboBox*>(*boxes.begin())) line->addStretch();
        g->addLayout(line, r, 1);
    };
    auto page = [this](std::string_view caption) { return GridTab(SSTab1, caption); };

    // Tabs are numbered in the order they are added, and the Tabs enum relies on that order:
    // Flight, Cruise, Package, Hotel, Car.
    QWidget& flightPage = SSTab1.AddTab("Flight");
    flightPage.setMouseTracking(true);
    auto* flights = new QGridLayout(&flightPage);
    const char* heads[] = {"City", "Date", "Time", "Carrier", "Flight", "Fare Basis"};
    for (int c = 0; c < 6; ++c) {
        ui::Label* head = label(heads[c], (*flightColumns[c])[0]);
        flights->addWidget(head, 0, c + 1);
    }
    for (int r = 0; r < FlightRows; ++r) {
        // Rows go in pairs, an even row for the departure and the odd row after it for the
        // arrival: rows 0 and 1 are one leg, rows 2 and 3 the next.
        FlightMark[r].SetCaption(r % 2 == 0 ? "DP" : "AR");
        FlightMark[r].MouseMove = [this] { HoverFieldHint(0); };
        flights->addWidget(&FlightMark[r], r + 1, 0);
        for (int c = 0; c < 6; ++c) {
            flights->addWidget(&(*flightColumns[c])[r], r + 1, c + 1);
            labels_[&(*flightColumns[c])[r]] = heads[c];
        }
    }
    // Each column as wide as the field it fills.
    for (int c = 0; c < 6; ++c) flights->setColumnStretch(c + 1, flightWidths[c]);
    // Row 0 holds the headings and rows 1 to FlightRows the boxes, so the row after them takes the
    // spare height and keeps the boxes together at the top.
    flights->setRowStretch(FlightRows + 1, 1);

    QGridLayout* cruise = page("Cruise");
    row(cruise, 0, "Cruise Line", {&Text2[0]});
    row(cruise, 1, "Ship", {&Text2[1]});
    row(cruise, 2, "Sailing From", {&Text2[2]});
    row(cruise, 3, "Deck/Cabin No.", {&Text2[3], &Text2[4]});
    row(cruise, 4, "Date/Duration", {&Text2[5], &Text2[6]});
    row(cruise, 5, "Smoking", {&Combo1});
    row(cruise, 6, "Sitting", {&Combo2});
    row(cruise, 7, "Cabin", {&Combo3});
    cruise->setRowStretch(8, 1);

    QGridLayout* package = page("Package");
    row(package, 0, "Tour Co./Locator", {&Text5[0], &Text5[1]});
    row(package, 1, "Booked With/Dest.", {&Text5[2], &Text5[3]});
    row(package, 2, "Start/End Dates", {&Text5[4], &Text5[5]});
    row(package, 3, "Deposit Due/Amt.", {&Text5[6], &Text5[7]});
    row(package, 4, "Final Due/Amt.", {&Text5[8], &Text5[9]});
    row(package, 5, "Hotel", {&Text5[10]});
    row(package, 6, "Occupancy", {&Text5[11]});
    row(package, 7, "Car Co.", {&Text5[12]});
    row(package, 8, "Car Type", {&Text5[13]});
    package->setRowStretch(9, 1);

    QGridLayout* hotel = page("Hotel");
    row(hotel, 0, "Hotel Name", {&Text11[0]});
    row(hotel, 1, "Address", {&Text11[1]});
    row(hotel, 2, "", {&Text11[2]});
    // The second address line has no caption of its own, so row() recorded an empty one. This
    // replaces it and must come after the row() call.
    labels_[&Text11[2]] = "Address";
    row(hotel, 3, "Phone", {&Text11[3]});
    row(hotel, 4, "Arr/Depart", {&Text11[4], &Text11[5]});
    row(hotel, 5, "Credit Card", {&Text11[6]});
    row(hotel, 6, "Confirmation #", {&Text11[7]});
    row(hotel, 7, "# Rooms/Type", {&Text11[8], &Text11[9]});
    row(hotel, 8, "Guaranteed To", {&Text11[10]});
    row(hotel, 9, "Expiry Date", {&Text11[11]});
    row(hotel, 10, "Room Rate", {&Text11[12]});
    row(hotel, 11, "Booked With", {&Text11[13]});
    hotel->setRowStretch(12, 1);

    QGridLayout* car = page("Car");
    row(car, 0, "Company", {&Text12[0]});
    row(car, 1, "City", {&Text12[1]});
    row(car, 2, "Size/Type", {&Text12[2], &Text12[3]});
    row(car, 3, "Booked With", {&Text12[4]});
    row(car, 4, "Confirmation #", {&Text12[5]});
    row(car, 5, "Base Rate", {&Text12[6]});
    row(car, 6, "One-Way Chge", {&Text12[7]});
    row(car, 7, "Extra Km-Mile ", {&Text12[8]});
    row(car, 8, "Pickup Date/Time/Location", {&Text12[9], &Text12[10], &Text12[11]});
    row(car, 9, "Dropoff Date/Time/Location", {&Text12[12], &Text12[13], &Text12[14]});
    row(car, 10, "Km/Mi Included", {&Text12[15]});
    row(car, 11, "Rate [Added Days]", {&Text12[16]});
    row(car, 12, "Rental", {&Combo4});
    car->setRowStretch(13, 1);
    SSTab1.MouseMove = [this] { HoverFieldHint(0); };

    Label1.SetCaption("Comments");
    Label1.setBuddy(&Text3);
    Label1.MouseMove = [this] { HoverFieldHint(0); };

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&Command1);
    buttons->addWidget(&command2);
    buttons->addWidget(&SSPanel3);

    auto* l = new QVBoxLayout(this);
    l->addWidget(&SSTab1);
    l->addWidget(&Label1);
    l->addWidget(&Text3);
    l->addWidget(&Text4);
    l->addWidget(&Text13);
    l->addLayout(buttons);
    l->addWidget(&pan1);
    // Two thirds of the width of 60 capital Ws, the widest text a comment line could hold, but at
    // least 560 pixels. The height comes from sizeHint(), so this has to follow the building of
    // the layout.
    const int wide = QFontMetrics(Text3.font()).horizontalAdvance(QString(CommentWidth, QLatin1Char('W')));
    resize(std::max(wide * 2 / 3, 560), sizeHint().height());
}

std::string itr::LabelCaption(const QWidget& box) const
{
    // Uses find because the map's index operator would add an entry for an unknown box and cannot
    // be used in a const method.
    const auto it = labels_.find(&box);
    return it == labels_.end() ? std::string() : it->second;
}

ItineraryBoxes itr::Boxes() const
{
    ItineraryBoxes b;
    b.City = TextsOf<FlightRows>(Text1);
    b.Date = TextsOf<FlightRows>(text6);
    b.Time = TextsOf<FlightRows>(Text7);
    b.Carrier = TextsOf<FlightRows>(text8);
    b.Flight = TextsOf<FlightRows>(Text9);
    b.FareBasis = TextsOf<FlightRows>(Text10);
    b.Cruise = TextsOf<CruiseBoxes>(Text2);
    b.Smoking = Combo1.ListIndex();
    b.Sitting = Combo2.ListIndex();
    b.CabinType = Combo3.ListIndex();
    b.Package = TextsOf<PackageBoxes>(Text5);
    b.Hotel = TextsOf<HotelBoxes>(Text11);
    b.Car = TextsOf<CarBoxes>(Text12);
    b.RatePeriod = Combo4.ListIndex();
    b.Comment = {Text3.Text(), Text4.Text(), Text13.Text()};
    return b;
}

void itr::ShowBoxes(const ItineraryBoxes& b)
{
    SetTexts(Text1, b.City);
    SetTexts(text6, b.Date);
    SetTexts(Text7, b.Time);
    SetTexts(text8, b.Carrier);
    SetTexts(Text9, b.Flight);
    SetTexts(Text10, b.FareBasis);
    SetTexts(Text2, b.Cruise);
    Combo1.SetListIndex(b.Smoking);
    Combo2.SetListIndex(b.Sitting);
    Combo3.SetListIndex(b.CabinType);
    SetTexts(Text5, b.Package);
    SetTexts(Text11, b.Hotel);
    SetTexts(Text12, b.Car);
    Combo4.SetListIndex(b.RatePeriod);
    Text3.SetText(b.Comment[0]);
    Text4.SetText(b.Comment[1]);
    Text13.SetText(b.Comment[2]);
}

// Starts from a blank window, then overlays the stored itinerary. The lists are filled before
// ShowBoxes, because an index can be selected only once its entries exist. Clearing the tag of
// Command1 means even an itinerary just read has to be saved before it can be printed.
void itr::LoadItinerary()
{
    CenterForm();
    Fill(Combo1, SmokingChoices);
    Fill(Combo2, SittingChoices);
    Fill(Combo3, CabinChoices);
    Fill(Combo4, RentalChoices);
    ShowBoxes(ItineraryBoxes{});
    ClearTravelData(record_);
    ClearHotelData(record_);
    SSTab1.SetTab(FlightTab);
    Command1.Tag.clear();
    recordNo_ = 0;

    // The invoice is taken now, once: what the main screen shows later does
    // not move this itinerary to another invoice.
    header_ = TakeItineraryHeader(ds, invoiceBox_);
    // Read into a local record, so that a failed search leaves record_ as cleared above. A zero
    // invoice number skips the search and the window opens in mode "A" with recordNo_ at 0.
    ItineraryRecord stored;
    int32_t at = 0;
    if (header_.InvoiceNumber != 0 && FindItinerary(ds, header_.InvoiceNumber, stored, &at)) {
        Tag = "E";
        record_ = stored;
        recordNo_ = at;
        ItineraryBoxes b;
        ShowTravelFields(record_, b);
        ShowHotelFields(record_, b);
        ShowBoxes(b);
    } else {
        Tag = "A";
    }
}

// Brings the tab that contains the box to the front before giving it the focus, since a box on a
// hidden page cannot take it. The text is selected so that typing replaces it.
void itr::Refocus(ui::TextBox& box)
{
    for (int i = 0; i < SSTab1.count(); ++i)
        if (SSTab1.widget(i)->isAncestorOf(&box)) SSTab1.SetTab(i);
    box.SetFocus();
    box.selectAll();
}

void itr::SaveItinerary()
{
    // The save works on a copy of the record number. recordNo_ and record_ change only after the
    // Saved outcome, so a refused or failed save leaves both matching the last good state.
    int32_t at = recordNo_;
    const ItinerarySaveResult r = vezna::SaveItinerary(ds, header_, Boxes(), at);
    switch (r.Outcome) {
    case ItinerarySave::CountTooBig:
        // The result names which count did not fit, and the user is taken to that box, whichever
        // tab is showing.
        Refocus(r.Box == CountBox::HotelRooms ? Text11[HotelRoomsBox] : Text12[CarDistanceBox]);
        return;
    case ItinerarySave::NoInvoice:
    case ItinerarySave::Failed: return;
    case ItinerarySave::Saved: break;
    }
    recordNo_ = at;
    record_ = r.Record;
    Command1.Tag = "Y";
}

void itr::command2_Click()
{
    if (Command1.Tag != "Y") {
        MsgBox("Save Before Printing", Buttons::OK, Icon::Exclamation, "");
        Command1.SetFocus();
        return;
    }
    // Prints the record as last saved. Text typed after that save is still only in the boxes and
    // does not reach the paper until the next save.
    PrintItinerary(ds, printer_, record_, header_);
}

void itr::DateBox_LostFocus(ui::TextBox& box) { ExpandDateBox(box); }

void itr::TimeBox_LostFocus(ui::TextBox& box) { box.SetText(CompleteTime(box.Text())); }

// A count that does not fit an Integer is kept and selected for correction, not blanked, and the
// focus returns to its box.
void itr::CountBox_LostFocus(ui::TextBox& box)
{
    if (FitsInteger(box.Text())) return;
    Beep();
    Refocus(box);
}

} // namespace vezna
