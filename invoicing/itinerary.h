#pragma once
// The itinerary of one invoice (itn.dta): its header taken from the invoice,
// the record to and from what the itinerary window's boxes hold, the time
// completion of the time boxes, and the save with the index upkeep. No Qt:
// the window passes in the texts of its boxes and the choices of its lists.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/records.h"

namespace vezna {

class DataSet;

// What the itinerary takes from its invoice. Taken once, when the window
// opens, and used for every save and print of that opening: what the main
// screen holds later never reaches this itinerary.
struct ItineraryHeader {
    int32_t InvoiceNumber = 0;
    int16_t InvoiceReserved617 = 0;  // the invoice's Integer at offset 617
    int16_t ClientNumber = 0;
    std::string PassengerName;       // as stored, 32 characters
};

// The header of the invoice named by the main screen's invoice box: the
// invoice of that number as it is on file; with no number in the box (a new
// invoice), the invoice buffer, which holds a new invoice once it is saved
// and a cleared one (number 0) before.
ItineraryHeader TakeItineraryHeader(DataSet& ds, std::string_view invoiceBox);

// Boxes of the window, by the index of their control array.
constexpr int FlightRows = 7;
constexpr int CruiseBoxes = 7;     // Text2
constexpr int PackageBoxes = 14;   // Text5
constexpr int HotelBoxes = 14;     // Text11
constexpr int CarBoxes = 17;       // Text12
constexpr int CommentLines = 3;    // Text3, Text4, Text13

// The amount and count boxes: their text is a number.
constexpr int PackageDepositBox = 7, PackageFinalBox = 9;
constexpr int HotelRoomsBox = 8, HotelRateBox = 12;
constexpr int CarBaseRateBox = 6, CarOneWayBox = 7, CarExtraRateBox = 8, CarDistanceBox = 15, CarRateBox = 16;
// The date and time boxes.
constexpr int CruiseDateBox = 5;
constexpr std::array<int, 4> PackageDateBoxes = {4, 5, 6, 8};
constexpr std::array<int, 4> HotelDateBoxes = {4, 5, 10, 11};
constexpr std::array<int, 2> CarDateBoxes = {9, 12};
constexpr std::array<int, 2> CarTimeBoxes = {10, 13};

// The entries of the four lists, in list order.
inline constexpr std::array<const char*, 2> SmokingChoices = {"No", "Yes"};
inline constexpr std::array<const char*, 2> SittingChoices = {"Early", "Late"};
inline constexpr std::array<const char*, 2> CabinChoices = {"Inside", "Outside"};
inline constexpr std::array<const char*, 3> RentalChoices = {"Daily", "Weekly", "Monthly"};

// Everything the window's boxes and lists hold.
struct ItineraryBoxes {
    std::array<std::string, FlightRows> City, Date, Time, Carrier, Flight, FareBasis;  // Text1 text6 Text7 text8 Text9 Text10
    std::array<std::string, CruiseBoxes> Cruise;
    int Smoking = 0, Sitting = 0, CabinType = 0;  // Combo1, Combo2, Combo3
    std::array<std::string, PackageBoxes> Package;
    std::array<std::string, HotelBoxes> Hotel;
    std::array<std::string, CarBoxes> Car;
    int RatePeriod = 0;                           // Combo4
    std::array<std::string, CommentLines> Comment;
};

// Box widths: the width of the field each box fills; amounts and counts take
// as many characters as a number of their kind needs.
constexpr int AmountBoxWidth = 10;
constexpr int CountBoxWidth = 6;
std::array<int, CruiseBoxes> CruiseWidths();
std::array<int, PackageBoxes> PackageWidths();
std::array<int, HotelBoxes> HotelWidths();
std::array<int, CarBoxes> CarWidths();

// The two halves of clearing the itinerary buffer: the header, the flights,
// the cruise, the package and comments 1 and 2; and the hotel, the car and
// comments 3 and 4 (with the reserved Integer at 1053). Texts to blanks,
// numbers to 0.
void ClearTravelData(ItineraryRecord& r);
// clrhot: the hotel half.
void ClearHotelData(ItineraryRecord& r);

// A stored itinerary into the boxes: the flight, cruise and package half with
// comments 1 and 2, and the hotel and car half with comment 3. Texts without
// their trailing blanks; numbers as their number text, a package amount and
// every hotel or car number of 0 as an empty box; a list index that is not
// one of the list's entries chooses the first.
void ShowTravelFields(const ItineraryRecord& r, ItineraryBoxes& boxes);
// gethot: the hotel and car half.
void ShowHotelFields(const ItineraryRecord& r, ItineraryBoxes& boxes);

// The boxes into their fields: texts cut or padded to the field width,
// amounts and counts as the number their text begins with (empty: 0), lists
// as the index chosen. The header and the reserved fields are left alone.
// Counts must fit their Integer field (see CountThatDoesNotFit).
void StoreItineraryBoxes(const ItineraryBoxes& boxes, ItineraryRecord& r);

// Which Integer box holds a number too big (or too small) for its field:
// the hotel's rooms or the car's distance included; none when both fit.
enum class CountBox { None, HotelRooms, CarDistance };
CountBox CountThatDoesNotFit(const ItineraryBoxes& boxes);

// A time as typed, completed: one or two characters are the hour, three are
// h mm, four hh mm; what then reads as a time becomes "hh:mm AM" or
// "hh:mm PM", anything else is left as it stands.
std::string CompleteTime(std::string_view typed);

enum class ItinerarySave {
    Saved,
    NoInvoice,    // the invoice has no number yet: refused
    CountTooBig,  // an Integer box does not fit: refused
    Failed,       // the write failed (and was reported)
};

struct ItinerarySaveResult {
    ItinerarySave Outcome = ItinerarySave::Failed;
    CountBox Box = CountBox::None;  // for CountTooBig
    ItineraryRecord Record{};      // the record as written
};

// Saves the boxes as the itinerary of the header's invoice. The record at
// `recordNo` (0 for none yet) is read again first and rewritten when it
// still belongs to the invoice; otherwise the invoice's itinerary is looked
// up, and a new one is appended and entered in the index. `recordNo` comes
// back as the record written. Refusals write nothing and say so; a failed
// write is reported with its error number.
ItinerarySaveResult SaveItinerary(DataSet& ds, const ItineraryHeader& header, const ItineraryBoxes& boxes,
                                  int32_t& recordNo);

// A new itinerary at `recordNo` for `invoiceNumber` enters the index: one
// entry more, ItineraryCount with it, the index sorted by number.
void IndexNewItinerary(DataSet& ds, int32_t recordNo, int32_t invoiceNumber);

} // namespace vezna
