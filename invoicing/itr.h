#pragma once
// The "Itinerary" window: the flights, cruise, package tour, hotel and car of
// one invoice's trip on five tabs, with three comment lines below them. It
// edits the itinerary of the invoice named by the main screen's invoice box
// when it opens (the invoice buffer's, for a new invoice), saves it into
// itn.dta and prints it once saved.
//
//   auto& w = ui::Forms::Load<itr>(ds, printer, ivcWindow.Text27.Text());
//   w.Show();
#include <array>
#include <map>
#include <string>

#include "invoicing/itinerary.h"
#include "platform/printer.h"
#include "store/window.h"

namespace vezna {

class itr : public Window {
public:
    itr(DataSet& ds, Printer& printer, std::string invoiceBox);

    ui::TabControl SSTab1;  // "Flight", "Cruise", "Package", "Hotel", "Car"
    std::array<ui::Label, FlightRows> FlightMark;  // "DP" / "AR"
    std::array<ui::TextBox, FlightRows> Text1, text6, Text7, text8, Text9, Text10;
    std::array<ui::TextBox, CruiseBoxes> Text2;
    ui::ComboBox Combo1, Combo2, Combo3;  // smoking, sitting, cabin
    std::array<ui::TextBox, PackageBoxes> Text5;
    std::array<ui::TextBox, HotelBoxes> Text11;
    std::array<ui::TextBox, CarBoxes> Text12;
    ui::ComboBox Combo4;                  // rental period
    ui::Label Label1;                     // "Comments"
    ui::TextBox Text3, Text4, Text13;     // comment lines 1 to 3
    ui::CommandButton Command1;           // "Sa&ve"; its tag "Y" once saved
    ui::CommandButton command2;           // "&Print"
    ui::CommandButton SSPanel3;           // "E&xit"
    ui::Panel pan1;

    enum Tabs { FlightTab, CruiseTab, PackageTab, HotelTab, CarTab };

    void LoadItinerary();
    void SaveItinerary();
    void command2_Click();
    void DateBox_LostFocus(ui::TextBox& box);
    void TimeBox_LostFocus(ui::TextBox& box);
    void CountBox_LostFocus(ui::TextBox& box);

    // The record number in itn.dta: the stored itinerary's, or the one a new
    // itinerary took at its first save (0 before).
    int32_t RecordNumber() const { return recordNo_; }
    const ItineraryHeader& Header() const { return header_; }
    // What the boxes and lists hold now.
    ItineraryBoxes Boxes() const;
    // The caption of the label in front of a box ("" for none).
    std::string LabelCaption(const QWidget& box) const;

protected:
    void Form_Load() override { LoadItinerary(); }
    int HelpTopic() const override { return 60; }

private:
    void ShowBoxes(const ItineraryBoxes& b);
    void Refocus(ui::TextBox& box);

    Printer& printer_;
    std::string invoiceBox_;
    ItineraryHeader header_;
    ItineraryRecord record_{};  // as last read or saved
    int32_t recordNo_ = 0;
    std::map<const QWidget*, std::string> labels_;
};

} // namespace vezna
