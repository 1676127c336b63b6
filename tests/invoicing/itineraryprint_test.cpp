// The printed itinerary read back from the page model: a trip with every
// section line for line and column for column, carried over a page break;
// one with only a hotel; the flight rows that print and those that do not;
// bold labels, regular values and underlined headings; a cancelled dialog.
#include <gtest/gtest.h>

#include "invoicing/itineraryprint.h"
#include "tests/support/agency.h"
#include "tests/support/golden.h"
#include "tests/support/pagereader.h"
#include "tests/support/texts.h"

namespace vezna::test {
namespace {

// Only blanks at the end go; leading blanks and blanks inside stay, since the tests compare
// columns. Line and print() both pass their text through here, so a field padded to its full width
// compares equal to the same text written without its padding. An empty or all-blank line ends as
// "".
std::string RightTrimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A printed line from its texts and their 1-based columns, trailing blanks
// dropped.
std::string Line(std::initializer_list<std::pair<int, std::string>> parts)
{
    std::string line;
    for (const auto& [column, text] : parts) {
        // The text goes in at offset column - 1: {5, "COMMENT ONE"} gives four blanks and then the
        // text. Parts have to come in rising column order, because resize also shortens: a column
        // left of the current end would cut off what is already there.
        line.resize(static_cast<size_t>(column - 1), ' ');
        line += text;
    }
    return RightTrimmed(line);
}

std::vector<std::string> AfterMargin(size_t margin, std::vector<std::string> lines)
{
    // The page model counts lines from 0, so a margin of 8 puts the first expected line at index
    // 8. The empty strings match the margin lines exactly, as a blank page line is trimmed to ""
    // as well.
    lines.insert(lines.begin(), margin, "");
    return lines;
}

// Each test fills the one record and prints it through prn into tray. SetUp clears the record
// first, so a section that a test leaves alone is in its cleared state and not full of stray
// values.
struct ItineraryPrint : ::testing::Test {
    void SetUp() override
    {
        header.InvoiceNumber = 1234;
        header.ClientNumber = 300;
        header.PassengerName = Pad("JONES MARY", 32);
        ClearItineraryRecord(r);
    }

    std::vector<std::vector<std::string>> print()
    {
        // The answer to the printer dialog has to be queued before PrintItinerary runs, since the
        // dialog is asked for during that call.
        dialogs.printer(true);
        EXPECT_TRUE(PrintItinerary(a.ds, prn, r, header));
        EXPECT_EQ(tray.printed.size(), 1u);
        // A function that returns a value cannot use ASSERT_, so the failure is recorded above and
        // an empty list goes back. The caller's check of the page count then fails, and back() is
        // not called on an empty tray.
        if (tray.printed.empty()) return {};
        auto pages = DocumentLines(tray.printed.back());
        for (auto& p : pages)
            for (auto& l : p) l = RightTrimmed(l);
        return pages;
    }

    void flight(int row, const char* city, const char* date, const char* time, const char* carrier,
                const char* number, const char* fare)
    {
        r.FlightCity[row] = city;
        r.FlightDate[row] = date;
        r.FlightTime[row] = time;
        r.FlightCarrier[row] = carrier;
        r.FlightNumber[row] = number;
        r.FareBasis[row] = fare;
    }
    void hotel()
    {
        r.HotelName = "GRAND HOTEL";
        r.HotelAddress = "1 RUE DE RIVOLI";
        r.HotelCity = "PARIS";
        r.HotelPhone = "33-1-555";
        r.HotelArrival = "12-04-24";
        r.HotelDeparture = "15-04-24";
        r.HotelCard = "4111";
        r.HotelConfirmation = "C123";
        r.HotelRooms = 2;
        r.HotelRoomType = "TWIN";
        r.HotelGuaranteedTo = "12-04-24";
        r.HotelCardExpiry = "01-12-26";
        r.HotelRate = 120.75f;
        r.HotelBookedWith = "DIRECT";
    }
    // Fills every section of the record. Flight row 2 has no time and two amounts are zero, so the
    // golden page also fixes what a full trip does with those.
    void everything()
    {
        flight(0, "BOSTON", "05-04-24", "09:40 AM", "AA", "100", "YLOW");
        flight(1, "LONDON", "05-04-24", "09:30 PM", "AA", "100", "YLOW");
        flight(2, "NOWHERE", "06-04-24", "", "XX", "1", "Y");  // no time: left out
        flight(3, "PARIS", "12-04-24", "03:40 PM", "AF", "1681", "Y");
        r.CruiseLine = "SEA LINES";
        r.CruiseShip = "OCEAN STAR";
        r.CruiseSailingFrom = "MIAMI";
        r.CruiseSailingDate = "10-05-24";
        r.CruiseDuration = "7 DAYS";
        r.CruiseDeck = "LIDO";
        r.CruiseCabin = "A12";
        r.CruiseCabinType = 1;
        r.CruiseSitting = 0;
        r.CruiseSmoking = 0;
        r.PackageCompany = "SUN TOURS";
        r.PackageLocator = "LOC123";
        r.PackageBookedWith = "ANNE";
        r.PackageDestination = "CANCUN";
        r.PackageStartDate = "01-06-24";
        r.PackageEndDate = "08-06-24";
        r.PackageDepositDate = "01-04-24";
        r.PackageDepositAmount = 250.5f;
        r.PackageFinalDate = "01-05-24";
        r.PackageFinalAmount = 0;
        r.PackageHotel = "RIU";
        r.PackageOccupancy = "DOUBLE";
        hotel();
        r.CarCompany = "FAST CARS";
        r.CarCity = "PARIS";
        r.CarSize = "COMPACT";
        r.CarType = "MANUAL";
        r.CarBookedWith = "ANNE";
        r.CarConfirmation = "K9";
        r.CarBaseRate = 199;
        r.CarOneWayCharge = 0;
        r.CarExtraDistanceRate = 0.25f;
        r.CarPickupDate = "12-04-24";
        r.CarPickupTime = "10:00 AM";
        r.CarPickupLocation = "CDG";
        r.CarDropoffDate = "15-04-24";
        r.CarDropoffTime = "06:00 PM";
        r.CarDropoffLocation = "ORLY";
        r.CarDistanceIncluded = 1000;
        r.CarRate = 35.5f;
        r.CarRatePeriod = 1;
        r.ItineraryComment1 = "COMMENT ONE";
        r.ItineraryComment2 = "COMMENT TWO";
        r.ItineraryComment3 = "COMMENT THREE";
    }

    // The name is padded to 32, so the first part is 11 + 32 = 43 characters and covers columns 5
    // to 47; blanks then run up to the invoice number at column 60. The values repeat those of
    // SetUp by hand and are not read from the header.
    const std::string title = Line({{5, "ITINERARY: " + Pad("JONES MARY", 32)}, {60, "INVOICE #:  1234"}});
    Agency a;
    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    // Holds the addresses of tray and dialogs, so both must stay declared above it: members are
    // built in this order and destroyed in reverse.
    Printer prn{&tray, &dialogs};
    ItineraryHeader header;
    ItineraryRecord r;
};

TEST_F(ItineraryPrint, EverySectionInOrderCarriedOntoASecondPage)
{
    everything();
    const auto pages = print();
    ASSERT_EQ(pages.size(), 2u);
    // Flight row 2 has no time, so row 3 prints as an arrival whatever was
    // left out before it; the page ends with the car's KM/MI line, the 46th
    // line of the first page, on line 53.
    EXPECT_EQ(pages[0], AfterMargin(8, test::GoldenLines("invoicing/golden/itinerary_every_section_first_page.txt")));
    const std::vector<std::string> second = {
        "",
        Line({{5, "PICKUP DATE: "}, {25, "12-04-24"}, {35, "TIME:"}, {41, "10:00 AM"}, {54, "LOCATION:"}, {64, "CDG"}}),
        Line({{5, "DROPOFF DATE: "}, {25, "15-04-24"}, {35, "TIME:"}, {41, "06:00 PM"}, {54, "LOCATION:"},
              {64, "ORLY"}}),
        "",
        "",
        Line({{5, "COMMENT ONE"}}),
        Line({{5, "COMMENT TWO"}}),
        "",
        Line({{5, "COMMENT THREE"}}),
    };
    // The carried page starts with 11 empty lines, three more than the first, and the list above
    // opens with a blank one of its own. The pickup line therefore sits at index 12.
    EXPECT_EQ(pages[1], AfterMargin(11, second));
    for (const PrintPage& p : tray.printed[0]) EXPECT_EQ(p.scaleHeight, 60);
}

TEST_F(ItineraryPrint, OnlyAHotelPrintsTheTitleTheHotelAndTheComments)
{
    hotel();
    // Zero rate, zero rooms and no address show how a hotel with missing values prints. Comment 2
    // is left empty between two that are filled.
    r.HotelRate = 0;
    r.HotelRooms = 0;
    r.HotelAddress = "";
    r.ItineraryComment1 = "COMMENT ONE";
    r.ItineraryComment3 = "COMMENT THREE";
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], AfterMargin(8, test::GoldenLines("invoicing/golden/itinerary_only_a_hotel.txt")));
}

TEST_F(ItineraryPrint, NoTimeOnTheFirstFlightRowPrintsNoFlightsAtAll)
{
    // The first row decides for the whole section: row 1 has a good time and still does not print.
    // In the full trip a missing time on row 2 leaves out that row alone.
    flight(0, "BOSTON", "05-04-24", "", "AA", "100", "YLOW");
    flight(1, "LONDON", "05-04-24", "09:30 PM", "AA", "100", "YLOW");
    flight(2, "PARIS", "06-04-24", "AB:00", "AF", "1", "Y");
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], AfterMargin(8, {title}));
}

TEST_F(ItineraryPrint, LabelsAreBoldValuesRegularAndHeadingsUnderlined)
{
    everything();
    print();
    // at() throws when nothing was printed, which fails the test without reading past the end; the
    // pages returned by print() are not needed here.
    const PrintPage& page = tray.printed.at(0).at(0);
    // Finds the first item whose text matches exactly, padding included, so a field that goes out
    // with its blanks must be looked up through Pad. When nothing matches, the failure is recorded
    // and a default item keeps the later checks running.
    auto itemOf = [&](const std::string& text) {
        for (const PrintItem& it : page.items)
            if (it.text == text) return it;
        ADD_FAILURE() << "no item \"" << text << "\"";
        return PrintItem{};
    };
    // Text fields go out whole, with their blanks; a trimmed one without.
    const PrintItem city = itemOf(Pad("BOSTON", 15));
    EXPECT_FALSE(city.bold);
    EXPECT_EQ(city.x, 8);
    EXPECT_EQ(city.y, 13);
    const PrintItem dep = itemOf("DEP ");
    EXPECT_TRUE(dep.bold);
    EXPECT_FALSE(dep.underline);
    EXPECT_EQ(dep.x, 4);
    const PrintItem heading = itemOf("FLIGHT DETAILS");
    EXPECT_TRUE(heading.bold && heading.underline);
    EXPECT_TRUE(itemOf("CRUISE DETAILS").underline);
    EXPECT_TRUE(itemOf("FARE BASIS").bold);
    EXPECT_TRUE(itemOf("ITINERARY: " + Pad("JONES MARY", 32)).bold);
    EXPECT_TRUE(itemOf("INVOICE #:  1234").bold);
    const PrintItem value = itemOf(Pad("OCEAN STAR", 20));
    EXPECT_FALSE(value.bold || value.underline);
    // Item positions count from 0, while Line counts columns from 1: x 64 is column 65.
    EXPECT_EQ(value.x, 64);
    EXPECT_TRUE(itemOf("SHIP").bold);
    EXPECT_EQ(itemOf("GRAND HOTEL").x, 24);
    EXPECT_FALSE(itemOf("GRAND HOTEL").bold);
    EXPECT_EQ(itemOf("EXTRA KM/MI RATE").x, 47);
    EXPECT_EQ(itemOf("OUTSIDE").fontName, "Courier New");
    EXPECT_EQ(itemOf("OUTSIDE").fontSize, 12);
    EXPECT_FALSE(itemOf("OUTSIDE").bold);
}

TEST_F(ItineraryPrint, ACancelledPrinterDialogPrintsNothing)
{
    everything();
    int cleared = 0;
    // Counts the calls of the hook. A cancelled dialog must still run it, and exactly once,
    // although no page is delivered and none stays pending.
    prn.effects.clearModeCode = [&] { ++cleared; };
    dialogs.printer(false);
    EXPECT_FALSE(PrintItinerary(a.ds, prn, r, header));
    EXPECT_TRUE(tray.printed.empty());
    EXPECT_FALSE(prn.hasPending());
    EXPECT_EQ(cleared, 1);
}

} // namespace
} // namespace vezna::test
