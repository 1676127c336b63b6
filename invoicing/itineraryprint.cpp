/*
 * Puts one itinerary record on paper. PrintItinerary runs LayOutItinerary as a print job; that
 * sets up the printer, writes the title line and then calls the section printers in paper order,
 * all writing through the same ItineraryPage. A section decides for itself whether it appears,
 * from one key field: the first flight's time, or the name of the cruise line, tour company, hotel
 * or car company; comments are tested one by one. The record is only read, and the passenger and
 * invoice number come from the header passed beside it.
 */
#include "invoicing/itineraryprint.h"

#include <algorithm>
#include <string>

#include "invoicing/printedpage.h"
#include "platform/printerrors.h"
#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"

namespace vezna {

namespace {

// Label and value columns of a pair line.
constexpr int LabelColumn = 5, ValueColumn = 25, SecondLabelColumn = 50, SecondValueColumn = 65;

// A text field as stored, full width, as it goes on paper.
template <std::size_t N>
std::string Stored(const Text<N>& field)
{
    return OnPaper(field.view());
}

// The same without its trailing blanks.
template <std::size_t N>
std::string TrimmedEnd(const Text<N>& field)
{
    // Leading blanks stay, and a field of nothing but blanks comes out empty. Used for left-hand
    // values, which have columns 25 to 49 before the second label, so that their padding takes no
    // room there.
    std::string s = Stored(field);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A cleared record holds blanks, not empty texts, so the test is made on the trimmed text: a field
// of blanks counts as not filled in.
template <std::size_t N>
bool Filled(const Text<N>& field)
{
    return !TrimBlanks(Stored(field)).empty();
}

std::string Number(double value) { return PlainNumber(value); }

// A flight row is printed when its time reads as a number above 0.
bool HasTime(const Text<8>& time) { return NumericValueReal(Stored(time)) > 0; }

// The itinerary's page: its titles and its label-and-value lines.
class ItineraryPage : public PrintedPage {
public:
    explicit ItineraryPage(Printer& prn)
        : PrintedPage(prn, ItineraryFirstMargin, ItineraryLaterMargin, ItineraryPageEnd)
    {
    }

    void heading(std::string_view title)
    {
        at(LabelColumn, title, true, true).end();
        empty();
    }
    // The columns leave 20 characters for the first label (5 to 24), 25 for its value (25 to 49)
    // and 15 for the second label (50 to 64). A longer second label has to start further left
    // through secondLabelColumn; its value stays at 65.
    void pair(std::string_view label1, std::string_view value1, std::string_view label2, std::string_view value2,
              int secondLabelColumn = SecondLabelColumn)
    {
        at(LabelColumn, label1, true).at(ValueColumn, value1);
        at(secondLabelColumn, label2, true).at(SecondValueColumn, value2);
        end();
    }
};

void PrintFlights(ItineraryPage& page, const ItineraryRecord& r)
{
    // Row 0 decides for the whole section: without a time there, later rows are not printed even
    // if they have one.
    if (!HasTime(r.FlightTime[0])) return;
    page.empty();
    page.heading("FLIGHT DETAILS");
    // These columns must match those of the rows below. CITY stands at 9 because a row begins at
    // column 5 with the four characters of "DEP " or "ARR ".
    page.at(9, "CITY", true).at(29, "DATE", true).at(39, "TIME", true);
    page.at(50, "CARRIER", true).at(60, "FLIGHT", true).at(69, "FARE BASIS", true);
    page.end();
    for (int i = 0; i < FlightRows; ++i) {
        if (!HasTime(r.FlightTime[i])) continue;
        // Departures and arrivals alternate by row, whatever rows are left out.
        page.at(LabelColumn, i % 2 == 0 ? "DEP " : "ARR ", true).put(Stored(r.FlightCity[i]));
        page.at(29, Stored(r.FlightDate[i])).at(39, Stored(r.FlightTime[i])).at(50, Stored(r.FlightCarrier[i]));
        page.at(60, Stored(r.FlightNumber[i])).at(69, Stored(r.FareBasis[i]));
        page.end();
    }
    page.empty();
}

void PrintCruise(ItineraryPage& page, const ItineraryRecord& r)
{
    // The cruise line's name stands for the whole section: if it is blank, the other cruise fields
    // do not print, whatever they hold.
    if (!Filled(r.CruiseLine)) return;
    page.heading("CRUISE DETAILS");
    page.pair("CRUISE LINE", Stored(r.CruiseLine), "SHIP", Stored(r.CruiseShip));
    page.pair("SAILING FROM", Stored(r.CruiseSailingFrom), "SAILING DATE", Stored(r.CruiseSailingDate));
    page.pair("CRUISE DURATION", Stored(r.CruiseDuration), "CABIN NUMBER", Stored(r.CruiseCabin));
    // Index 0 is the first entry of the window's list; every other stored value prints as the
    // second. The sitting and smoking below follow the same rule.
    page.pair("CABIN LOCATION", r.CruiseCabinType == 0 ? "INSIDE" : "OUTSIDE", "SHIP'S DECK", Stored(r.CruiseDeck));
    page.pair("DINNER SITTING", r.CruiseSitting == 0 ? "EARLY" : "LATE", "SMOKING",
              r.CruiseSmoking == 0 ? "NO" : "YES");
    page.empty();
}

void PrintPackage(ItineraryPage& page, const ItineraryRecord& r)
{
    if (!Filled(r.PackageCompany)) return;
    page.heading("TOUR COMPANY");
    page.pair("COMPANY ", Stored(r.PackageCompany), "FILE LOCATOR ", Stored(r.PackageLocator));
    page.pair("BOOKED WITH", Stored(r.PackageBookedWith), "DESTINATION", Stored(r.PackageDestination));
    page.pair("DEPARTURE DATE", Stored(r.PackageStartDate), "RETURN DATE", Stored(r.PackageEndDate));
    page.pair("DEPOSIT DUE DATE", Stored(r.PackageDepositDate), "AMOUNT DUE", Number(r.PackageDepositAmount));
    page.pair("PAYMENT DUE DATE", Stored(r.PackageFinalDate), "AMOUNT DUE", Number(r.PackageFinalAmount));
    page.empty();
    page.pair("HOTEL ", Stored(r.PackageHotel), "ROOM TYPE", Stored(r.PackageOccupancy));
    page.pair("CAR COMPANY ", Stored(r.PackageCarCompany), "TYPE OF CAR", Stored(r.PackageCarType));
    page.empty();
}

void PrintHotel(ItineraryPage& page, const ItineraryRecord& r)
{
    if (!Filled(r.HotelName)) return;
    page.heading("HOTEL BOOKING");
    page.pair("HOTEL NAME ", TrimmedEnd(r.HotelName), "CONFIRMATION # ", Stored(r.HotelConfirmation));
    page.pair("LOCAL ADDRESS", TrimmedEnd(r.HotelAddress), "BOOKED WITH", Stored(r.HotelBookedWith));
    page.pair("CITY", TrimmedEnd(r.HotelCity), "ROOM TYPE", Stored(r.HotelRoomType));
    page.pair("ROOM RATE", Number(r.HotelRate), "LOCAL PHONE", Stored(r.HotelPhone));
    page.pair("ARRIVAL DATE", Stored(r.HotelArrival), "DEPARTURE DATE", Stored(r.HotelDeparture));
    page.pair("CREDIT CARD ", Stored(r.HotelCard), "EXPIRY DATE", Stored(r.HotelCardExpiry));
    page.pair("GUARANTEED TO DATE ", Stored(r.HotelGuaranteedTo), "# OF ROOMS", Number(r.HotelRooms));
    page.empty();
}

// The cases follow the order of RentalChoices. An index outside 0 to 2 gives an empty text, so
// BASE RENTAL is printed with no value beside it.
const char* RentalPeriod(int16_t period)
{
    switch (period) {
    case 0: return "DAILY";
    case 1: return "WEEKLY";
    case 2: return "MONTHLY";
    default: return "";
    }
}

void PrintCar(ItineraryPage& page, const ItineraryRecord& r)
{
    if (!Filled(r.CarCompany)) return;
    page.heading("CAR RENTAL");
    page.pair("COMPANY ", TrimmedEnd(r.CarCompany), "CONFIRMATION # ", Stored(r.CarConfirmation));
    page.pair("CITY", TrimmedEnd(r.CarCity), "CAR SIZE", Stored(r.CarSize));
    page.pair("BOOKED WITH", Stored(r.CarBookedWith), "CAR TYPE", Stored(r.CarType));
    page.pair("BASE RENTAL", RentalPeriod(r.CarRatePeriod), "BASE RATE", Number(r.CarBaseRate));
    page.pair("RATE(added days)", Number(r.CarRate), "ONE-WAY CHARGE", Number(r.CarOneWayCharge));
    // "EXTRA KM/MI RATE" has 16 characters. From column 50 it would reach column 65, where the
    // value starts; from 48 it ends at 63.
    page.pair("KM/MI INCLUDED ", Number(r.CarDistanceIncluded), "EXTRA KM/MI RATE", Number(r.CarExtraDistanceRate), 48);
    page.empty();
    // The pickup and dropoff lines hold three label and value pairs each, so they set their own
    // columns instead of using pair. Keep the two lines on the same columns.
    page.at(LabelColumn, "PICKUP DATE: ", true).at(25, Stored(r.CarPickupDate)).at(35, "TIME:", true);
    page.at(41, Stored(r.CarPickupTime)).at(54, "LOCATION:", true).at(64, Stored(r.CarPickupLocation));
    page.end();
    page.at(LabelColumn, "DROPOFF DATE: ", true).at(25, Stored(r.CarDropoffDate)).at(35, "TIME:", true);
    page.at(41, Stored(r.CarDropoffTime)).at(54, "LOCATION:", true).at(64, Stored(r.CarDropoffLocation));
    page.end();
    page.empty();
}

void PrintComments(ItineraryPage& page, const ItineraryRecord& r)
{
    if (Filled(r.ItineraryComment1)) {
        page.empty();
        page.at(LabelColumn, Stored(r.ItineraryComment1)).end();
    }
    // Unlike comments 1 and 3, this one gets no blank line before it, so it follows directly under
    // comment 1.
    if (Filled(r.ItineraryComment2)) page.at(LabelColumn, Stored(r.ItineraryComment2)).end();
    if (Filled(r.ItineraryComment3)) {
        page.empty();
        page.at(LabelColumn, Stored(r.ItineraryComment3)).end();
    }
}

} // namespace

void LayOutItinerary(Printer& prn, const ItineraryRecord& itinerary, const ItineraryHeader& header)
{
    ChoosePrinterFont(prn, 2);
    // Makes the page 60 units high, one per text line, the scale in which the page's margins and
    // its end at 54 are given.
    prn.ScaleHeight = 60;
    // Courier New is a fixed-pitch font; the column layout of the sections relies on every
    // character being equally wide.
    prn.FontName = "Courier New";
    prn.FontSize = 12;
    prn.CurrentY = 0;

    ItineraryPage page(prn);
    std::string name = header.PassengerName;
    // Pads a shorter name, or cuts a longer one, to the stored width. With the 11 characters of
    // "ITINERARY: " the text runs from column 5 to 47, clear of the invoice number at 60.
    name.resize(32, ' ');
    const int32_t number = header.InvoiceNumber;
    page.at(LabelColumn, "ITINERARY: " + name, true)
        .at(60, "INVOICE #: " + (number < 0 ? std::to_string(number) : " " + std::to_string(number)), true);
    page.end();
    PrintFlights(page, itinerary);
    PrintCruise(page, itinerary);
    PrintPackage(page, itinerary);
    PrintHotel(page, itinerary);
    PrintCar(page, itinerary);
    PrintComments(page, itinerary);
    prn.EndDoc();
}

bool PrintItinerary(DataSet& ds, Printer& prn, const ItineraryRecord& itinerary, const ItineraryHeader& header)
{
    // A PrintError thrown during the layout leaves LayOutItinerary before EndDoc and is dealt with
    // by RunPrintJob, so callers see only true or false.
    return RunPrintJob(prn, *ds.messages, [&] { LayOutItinerary(prn, itinerary, header); });
}

} // namespace vezna
