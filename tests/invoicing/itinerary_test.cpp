// The itinerary record and its procedures: the time completion, the header
// taken from the invoice, the two halves of clearing, a save in each mode as
// bytes of itn.dta with the index after it, the refusals that leave the file
// as it was, a failed write, and the itinerary found again after a restart.
#include <gtest/gtest.h>

#include "invoicing/itinerary.h"
#include "store/lookup.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/lengths.h"
#include "tests/support/texts.h"

namespace vezna::test {
namespace {

// Covers how the length of the typed text decides where the hour ends, and what is left standing
// when the result is no valid time.
TEST(ItineraryTime, IsCompletedFromOneToFourCharacters)
{
    // A valid hour is turned into a 12-hour time: 1540 is 15:40, so 15 - 12 = 3 PM, and hour 0
    // becomes 12 AM. When hour or minutes are out of range the split text stays without AM or PM,
    // as with 24:00 and 9:60. Four characters are split after the second whatever they are, so
    // "9:40" becomes "9:" + ":" + "40".
    const std::pair<const char*, const char*> cases[] = {
        // one and two characters: the hour
        {"7", "07:00 AM"},
        {"0", "12:00 AM"},
        {"12", "12:00 PM"},
        {"15", "03:00 PM"},
        {"23", "11:00 PM"},
        {"24", "24:00"},
        {"AB", "AB:00"},
        // three: h mm
        {"940", "09:40 AM"},
        {"000", "12:00 AM"},
        {"960", "9:60"},
        // four: hh mm
        {"1540", "03:40 PM"},
        {"0015", "12:15 AM"},
        {"1159", "11:59 AM"},
        {"1200", "12:00 PM"},
        {"2359", "11:59 PM"},
        {"2400", "24:00"},
        {"9:40", "9::40"},
        // already a time, whatever its length; blanks around it go
        {" 15:40 ", "03:40 PM"},
        {"3:40 PM", "03:40 PM"},
        {"03:40 PM", "03:40 PM"},
        {"12:30 AM", "12:30 AM"},
        {"13:00 PM", "13:00 PM"},
        {"", ""},
        {"NOON", "NO:ON"},
    };
    // The typed text is quoted in the failure message so that the empty entry and the blanks
    // around another can be seen.
    for (const auto& [typed, shown] : cases) EXPECT_EQ(CompleteTime(typed), shown) << '"' << typed << '"';
}

// A record with every byte set, so a clearing shows which bytes it reaches.
ItineraryRecord Scribbled()
{
    // Writing raw bytes over the record relies on it being a plain block of fixed-width fields.
    // 'Z' is neither a blank nor a zero, so an untouched byte cannot pass for a cleared one.
    ItineraryRecord r;
    std::memset(&r, 'Z', sizeof r);
    return r;
}

// The two clearings divide the record at byte 712. Each is checked both for what it clears and for
// leaving the other side as it was, so a field moved across that border fails here.
TEST(ItineraryClearing, EachHalfClearsOnlyItsOwnFields)
{
    // Offset of the first hotel field: bytes 0 to 711 belong to the travel half, the rest to the
    // hotel half.
    const size_t hotelName = 712;
    ItineraryRecord r = Scribbled();
    ClearTravelData(r);
    // Copies the record's bytes as they lie in memory, so the offsets below are the same ones the
    // file tests use.
    const std::string first(reinterpret_cast<const char*>(&r), sizeof r);
    EXPECT_EQ(LongAt(first, 0), 0);
    EXPECT_EQ(IntegerAt(first, 4), 0);
    EXPECT_EQ(IntegerAt(first, 6), 0);
    EXPECT_EQ(TextAt(first, 8, 554), Blanks(554));  // flights, cruise texts, comments 1 and 2
    EXPECT_EQ(IntegerAt(first, 562), 0);
    EXPECT_EQ(IntegerAt(first, 566), 0);
    // Text fields are cleared to blanks and numbers to zero. These 84 bytes run from 568 to 651,
    // right up to the Single at 652.
    EXPECT_EQ(TextAt(first, 568, 84), Blanks(84));
    EXPECT_EQ(SingleAt(first, 652), 0.0f);
    EXPECT_EQ(SingleAt(first, 664), 0.0f);
    EXPECT_EQ(TextAt(first, 668, 44), Blanks(44));
    // Comparing the whole remainder catches a clearing that runs even one byte past its half.
    EXPECT_EQ(first.substr(hotelName), std::string(ItnLen - hotelName, 'Z'));

    // Filled afresh, since the first clearing has already removed the marks from the travel half.
    r = Scribbled();
    ClearHotelData(r);
    const std::string second(reinterpret_cast<const char*>(&r), sizeof r);
    EXPECT_EQ(second.substr(0, hotelName), std::string(hotelName, 'Z'));
    EXPECT_EQ(TextAt(second, 712, 133), Blanks(133));
    EXPECT_EQ(IntegerAt(second, 845), 0);
    EXPECT_EQ(SingleAt(second, 869), 0.0f);
    EXPECT_EQ(SingleAt(second, 991), 0.0f);
    EXPECT_EQ(IntegerAt(second, 1051), 0);
    EXPECT_EQ(IntegerAt(second, 1053), 0);  // reserved: only ever cleared
    EXPECT_EQ(TextAt(second, 1055, 120), Blanks(120));  // comments 3 and 4
    EXPECT_EQ(SingleAt(second, 1175), 0.0f);
    EXPECT_EQ(IntegerAt(second, 1179), 0);
}

// Fixture with two invoices on file, 1000 of client 300 and 1001 of client 301, and no itinerary.
// The helpers read the itinerary file's bytes and the index in memory separately, so a test can
// tell whether the two still agree.
struct Itineraries : ::testing::Test {
    void SetUp() override
    {
        a.load();
        InvoiceRecord inv;
        ClearInvoiceRecord(inv);
        inv.InvoiceNumber = 1000;
        inv.ClientNumber = 300;
        inv.PassengerName = "JONES MARY";
        inv.reserved617 = 7;  // whatever the invoice holds there travels along
        a.ds.file(InvFile).add(inv);
        // The same variable is filled again for the second invoice; a field not set again here
        // would carry over from the first.
        inv.InvoiceNumber = 1001;
        inv.ClientNumber = 301;
        inv.PassengerName = "SMITH JOHN";
        // Back to 0, so that a 7 in an itinerary can only have come from invoice 1000.
        inv.reserved617 = 0;
        a.ds.file(InvFile).add(inv);
        // The invoices were added straight to the file, so the data set is loaded again before
        // they are looked up.
        a.load();
    }

    std::string itn() const { return a.bytes("itn.dta"); }
    // Record numbers count from 1, as the save reports them.
    std::string record(size_t n) const { return RecordAt(itn(), ItnLen, n); }
    // Pairs of record number and invoice number, in the order the index holds them.
    std::vector<std::pair<int32_t, int32_t>> index() const
    {
        std::vector<std::pair<int32_t, int32_t>> v;
        for (const LongIndexEntry& e : a.ds.ItineraryIndex.items()) v.emplace_back(e.RecordNo, e.Number);
        return v;
    }
    // at goes in and out: 0 means the itinerary has no record yet, and a successful save puts the
    // record number there. Passing the same variable again therefore rewrites that record.
    ItinerarySave save(const ItineraryHeader& h, const ItineraryBoxes& b, int32_t& at)
    {
        return SaveItinerary(a.ds, h, b, at).Outcome;
    }

    Agency a;
};

// One value in every kind of box, as typed.
ItineraryBoxes TypedTrip()
{
    // Values differ from box to box, so two swapped fields show up in the byte checks. Some boxes
    // are left empty on purpose, to show what an empty text and an empty number become on file.
    ItineraryBoxes b;
    b.City[0] = "BOSTON";
    b.Date[0] = "05-04-24";
    b.Time[0] = "09:40 AM";
    b.Carrier[0] = "AA";
    b.Flight[0] = "100";
    b.FareBasis[0] = "YLOW";
    // The seventh and last city, longer than its 15 characters; a field that did not cut it would
    // run into the dates that follow.
    b.City[6] = "A CITY NAME LONGER THAN ITS FIELD";
    b.Time[6] = "11:00 PM";
    // The order of the boxes is not the order of the record: deck and cabin come fourth and fifth
    // here but are stored after the date and the length of the trip, at 422 and 432.
    b.Cruise = {"SEA LINES", "OCEAN STAR", "MIAMI", "LIDO", "A12", "10-05-24", "7 DAYS"};
    b.Smoking = 1;
    b.Sitting = 0;
    b.CabinType = 1;
    // Box 7 holds a number with a fraction and box 9 an empty one; they are stored as Singles at
    // 652 and 664.
    b.Package = {"SUN TOURS", "LOC123", "ANNE", "CANCUN", "01-06-24", "08-06-24", "01-04-24",
                 "250.5",     "01-05-24", "", "RIU", "DOUBLE", "", ""};
    // The 2 in box 8 is the room count, an Integer on file. The empty box 12 is the rate, stored
    // as 0.
    b.Hotel = {"GRAND HOTEL", "1 RUE DE RIVOLI", "PARIS", "33-1-555", "12-04-24", "15-04-24", "4111",
               "C123",        "2",               "TWIN",  "12-04-24", "01-12-26", "",        "DIRECT"};
    // Three rates in a row: a whole number, an empty box and a fraction typed without its leading
    // zero. The last two boxes are the distance, an Integer, and a Single.
    b.Car = {"FAST CARS", "PARIS", "COMPACT", "MANUAL", "ANNE", "K9", "199", "", ".25", "12-04-24", "10:00 AM",
             "CDG", "15-04-24", "06:00 PM", "ORLY", "1000", "35.5"};
    b.RatePeriod = 1;
    // Three comments are typed while the record has room for four; the fourth is not filled from a
    // box.
    b.Comment = {"COMMENT ONE", "", "COMMENT THREE"};
    return b;
}

TEST_F(Itineraries, TheHeaderComesFromTheInvoiceNamedInTheBox)
{
    // The blanks around the number are ignored.
    const ItineraryHeader h = TakeItineraryHeader(a.ds, " 1000 ");
    EXPECT_EQ(h.InvoiceNumber, 1000);
    EXPECT_EQ(h.InvoiceReserved617, 7);
    EXPECT_EQ(h.ClientNumber, 300);
    EXPECT_EQ(h.PassengerName, Pad("JONES MARY", 32));

    // An empty box (a new invoice): the invoice buffer, as the save left it
    // or as New Inv cleared it.
    a.ds.Invoice.InvoiceNumber = 1001;
    a.ds.Invoice.ClientNumber = 301;
    a.ds.Invoice.PassengerName = "SMITH JOHN";
    EXPECT_EQ(TakeItineraryHeader(a.ds, "").InvoiceNumber, 1001);
    EXPECT_EQ(TakeItineraryHeader(a.ds, "").ClientNumber, 301);
    // A cleared buffer gives number 0, the header that the save refuses with its request to save
    // the invoice first.
    ClearInvoiceRecord(a.ds.Invoice);
    EXPECT_EQ(TakeItineraryHeader(a.ds, "").InvoiceNumber, 0);

    // An invoice not on file keeps the number as typed but gets client 0; taking the header
    // reports no error.
    const ItineraryHeader missing = TakeItineraryHeader(a.ds, "1999");
    EXPECT_EQ(missing.InvoiceNumber, 1999);
    EXPECT_EQ(missing.ClientNumber, 0);
}

// Pins the layout of the file byte by byte. Offsets follow from the field widths, so widening one
// field shifts all the checks after it, and records already written could no longer be read.
TEST_F(Itineraries, ANewItineraryIsWrittenFieldByFieldAndEntersTheIndex)
{
    const ItineraryHeader h = TakeItineraryHeader(a.ds, "1000");
    int32_t at = 0;
    ASSERT_EQ(save(h, TypedTrip(), at), ItinerarySave::Saved);
    EXPECT_EQ(at, 1);
    const std::string r = record(1);
    // Exactly one record long, so nothing was written before or after it.
    ASSERT_EQ(itn().size(), ItnLen);
    EXPECT_EQ(LongAt(r, 0), 1000);
    EXPECT_EQ(IntegerAt(r, 4), 7);
    EXPECT_EQ(IntegerAt(r, 6), 300);
    EXPECT_EQ(TextAt(r, 8, 15), Pad("BOSTON", 15));
    // The seventh city starts at 8 + 6 x 15 = 98 and ends at 112, just before the first date.
    EXPECT_EQ(TextAt(r, 8 + 6 * 15, 15), "A CITY NAME LON");
    EXPECT_EQ(TextAt(r, 113, 8), "05-04-24");
    // The six dates left empty, 6 x 8 bytes, are blanks and not zero bytes.
    EXPECT_EQ(TextAt(r, 121, 48), Blanks(48));
    EXPECT_EQ(TextAt(r, 169, 8), "09:40 AM");
    EXPECT_EQ(TextAt(r, 169 + 6 * 8, 8), "11:00 PM");
    EXPECT_EQ(TextAt(r, 225, 7), Pad("AA", 7));
    EXPECT_EQ(TextAt(r, 274, 4), "100 ");
    EXPECT_EQ(TextAt(r, 302, 7), "YLOW   ");
    EXPECT_EQ(TextAt(r, 351, 20), Pad("SEA LINES", 20));
    EXPECT_EQ(TextAt(r, 371, 20), Pad("OCEAN STAR", 20));
    EXPECT_EQ(TextAt(r, 391, 15), Pad("MIAMI", 15));
    // The date and the length of the trip come before the deck and the cabin, unlike in the boxes.
    EXPECT_EQ(TextAt(r, 406, 8), "10-05-24");
    EXPECT_EQ(TextAt(r, 414, 8), "7 DAYS  ");
    EXPECT_EQ(TextAt(r, 422, 10), Pad("LIDO", 10));
    EXPECT_EQ(TextAt(r, 432, 10), Pad("A12", 10));
    EXPECT_EQ(TextAt(r, 442, 60), Pad("COMMENT ONE", 60));
    EXPECT_EQ(TextAt(r, 502, 60), Blanks(60));
    EXPECT_EQ(IntegerAt(r, 562), 1);
    EXPECT_EQ(IntegerAt(r, 564), 0);
    EXPECT_EQ(IntegerAt(r, 566), 1);
    EXPECT_EQ(TextAt(r, 568, 20), Pad("SUN TOURS", 20));
    EXPECT_EQ(TextAt(r, 588, 8), "LOC123  ");
    EXPECT_EQ(TextAt(r, 616, 12), Pad("CANCUN", 12));
    EXPECT_EQ(TextAt(r, 644, 8), "01-04-24");
    // The fractions used here, .5 and .25, are exact in binary, so the Singles can be compared for
    // equality.
    EXPECT_EQ(SingleAt(r, 652), 250.5f);
    EXPECT_EQ(TextAt(r, 656, 8), "01-05-24");
    // The box was empty: a number without text is stored as 0.
    EXPECT_EQ(SingleAt(r, 664), 0.0f);
    EXPECT_EQ(TextAt(r, 668, 11), Pad("RIU", 11));
    EXPECT_EQ(TextAt(r, 679, 11), Pad("DOUBLE", 11));
    EXPECT_EQ(TextAt(r, 712, 25), Pad("GRAND HOTEL", 25));
    EXPECT_EQ(TextAt(r, 762, 25), Pad("PARIS", 25));
    EXPECT_EQ(TextAt(r, 787, 12), Pad("33-1-555", 12));
    EXPECT_EQ(TextAt(r, 835, 10), Pad("C123", 10));
    EXPECT_EQ(IntegerAt(r, 845), 2);
    EXPECT_EQ(TextAt(r, 847, 6), "TWIN  ");
    EXPECT_EQ(TextAt(r, 861, 8), "01-12-26");
    EXPECT_EQ(SingleAt(r, 869), 0.0f);
    EXPECT_EQ(TextAt(r, 873, 11), Pad("DIRECT", 11));
    EXPECT_EQ(TextAt(r, 884, 25), Pad("FAST CARS", 25));
    EXPECT_EQ(TextAt(r, 924, 10), Pad("COMPACT", 10));
    EXPECT_EQ(TextAt(r, 971, 12), Pad("K9", 12));
    EXPECT_EQ(SingleAt(r, 983), 199.0f);
    EXPECT_EQ(SingleAt(r, 987), 0.0f);
    EXPECT_EQ(SingleAt(r, 991), 0.25f);
    EXPECT_EQ(TextAt(r, 995, 8), "12-04-24");
    EXPECT_EQ(TextAt(r, 1003, 8), "10:00 AM");
    EXPECT_EQ(TextAt(r, 1011, 12), Pad("CDG", 12));
    EXPECT_EQ(TextAt(r, 1031, 8), "06:00 PM");
    EXPECT_EQ(TextAt(r, 1039, 12), Pad("ORLY", 12));
    EXPECT_EQ(IntegerAt(r, 1051), 1000);
    // A new record starts with its reserved field cleared and its fourth comment blank, though no
    // box writes them.
    EXPECT_EQ(IntegerAt(r, 1053), 0);
    EXPECT_EQ(TextAt(r, 1055, 60), Pad("COMMENT THREE", 60));
    EXPECT_EQ(TextAt(r, 1115, 60), Blanks(60));
    EXPECT_EQ(SingleAt(r, 1175), 35.5f);
    EXPECT_EQ(IntegerAt(r, 1179), 1);

    EXPECT_EQ(a.ds.ItineraryCount, 1);
    // Record 1 belongs to invoice 1000; the index must name it at once, without a reload, for the
    // look-up below to find it.
    EXPECT_EQ(index(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1000}}));
    ItineraryRecord found;
    int32_t foundAt = 0;
    ASSERT_TRUE(FindItinerary(a.ds, 1000, found, &foundAt));
    EXPECT_EQ(foundAt, 1);
}

TEST_F(Itineraries, SavingAgainRewritesTheSameRecordAndKeepsItsReservedBytes)
{
    const ItineraryHeader h = TakeItineraryHeader(a.ds, "1000");
    int32_t at = 0;
    ASSERT_EQ(save(h, TypedTrip(), at), ItinerarySave::Saved);
    // What another version of the program left in the reserved fields.
    ItineraryRecord onFile;
    // Reads the record back, changes two fields that no box fills and puts it in the same place,
    // so the next save has something to preserve.
    a.ds.file(ItnFile).get(1, onFile);
    onFile.reserved1053 = 99;
    onFile.ItineraryComment4 = "KEPT";
    a.ds.file(ItnFile).put(1, onFile);

    ItineraryBoxes b = TypedTrip();
    b.Hotel[HotelRoomsBox] = "3";
    // Emptying a box that held 199 must store 0. Fields that have a box are overwritten even when
    // it is empty; only those without one keep what the file holds.
    b.Car[CarBaseRateBox] = "";
    // at is still 1 from the first save, which makes this a rewrite; count, index and file size
    // must not grow.
    ASSERT_EQ(save(h, b, at), ItinerarySave::Saved);
    EXPECT_EQ(at, 1);
    EXPECT_EQ(itn().size(), ItnLen);
    EXPECT_EQ(IntegerAt(record(1), 845), 3);
    EXPECT_EQ(SingleAt(record(1), 983), 0.0f);
    EXPECT_EQ(IntegerAt(record(1), 1053), 99);
    EXPECT_EQ(TextAt(record(1), 1115, 4), "KEPT");
    EXPECT_EQ(a.ds.ItineraryCount, 1);
    EXPECT_EQ(a.ds.ItineraryIndex.size(), 1);
}

TEST_F(Itineraries, AStoredItineraryIsRewrittenInPlaceAndAnotherAppendedInNumberOrder)
{
    // Invoice 1001's itinerary first, then 1000's: the index stays sorted by
    // invoice number and names each record.
    int32_t second = 0, first = 0;
    ASSERT_EQ(save(TakeItineraryHeader(a.ds, "1001"), TypedTrip(), second), ItinerarySave::Saved);
    ASSERT_EQ(save(TakeItineraryHeader(a.ds, "1000"), TypedTrip(), first), ItinerarySave::Saved);
    // The variables are named for the order in the index, not for the order of saving: invoice
    // 1001 was saved first and has record 1, yet comes second in the index.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(a.ds.ItineraryCount, 2);
    // The pairs are sorted by the second number, the invoice; the records themselves stay in the
    // order they were written.
    EXPECT_EQ(index(), (std::vector<std::pair<int32_t, int32_t>>{{2, 1000}, {1, 1001}}));
    EXPECT_EQ(IntegerAt(record(1), 6), 301);
    EXPECT_EQ(IntegerAt(record(2), 6), 300);

    // Opened again as a stored itinerary (its record number found by the
    // look-up): the edit rewrites record 1 only.
    ItineraryRecord stored;
    int32_t at = 0;
    ASSERT_TRUE(FindItinerary(a.ds, 1001, stored, &at));
    ASSERT_EQ(at, 1);
    // Kept to show that editing record 1 leaves the neighbouring record unchanged to the last
    // byte.
    const std::string before2 = record(2);
    ItineraryBoxes b = TypedTrip();
    b.City[0] = "NEW YORK";
    ASSERT_EQ(save(TakeItineraryHeader(a.ds, "1001"), b, at), ItinerarySave::Saved);
    EXPECT_EQ(at, 1);
    EXPECT_EQ(TextAt(record(1), 8, 15), Pad("NEW YORK", 15));
    EXPECT_EQ(record(2), before2);
    EXPECT_EQ(a.ds.ItineraryCount, 2);
    EXPECT_EQ(a.ds.ItineraryIndex.size(), 2);
}

TEST_F(Itineraries, ARecordNumberThatNoLongerHoldsTheInvoiceIsNotWrittenOver)
{
    int32_t at1000 = 0, at1001 = 0;
    ASSERT_EQ(save(TakeItineraryHeader(a.ds, "1000"), TypedTrip(), at1000), ItinerarySave::Saved);
    ASSERT_EQ(save(TakeItineraryHeader(a.ds, "1001"), TypedTrip(), at1001), ItinerarySave::Saved);
    // The window still holds record 2 for invoice 1000 (say the file was
    // rebuilt while it was open): invoice 1001's record stays as it is.
    const std::string before = record(2);
    // Record 2 exists but belongs to invoice 1001. The save must compare the invoice number in the
    // record before it writes; trusting the number alone would replace another client's itinerary.
    int32_t stale = 2;
    ItineraryBoxes b = TypedTrip();
    b.City[0] = "CHANGED";
    ASSERT_EQ(save(TakeItineraryHeader(a.ds, "1000"), b, stale), ItinerarySave::Saved);
    // The save finds the invoice's own record, rewrites it and corrects the caller's number from 2
    // to 1.
    EXPECT_EQ(stale, 1);
    EXPECT_EQ(record(2), before);
    EXPECT_EQ(TextAt(record(1), 8, 15), Pad("CHANGED", 15));
}

TEST_F(Itineraries, RefusalsLeaveTheFileTheCountAndTheIndexAsTheyWere)
{
    int32_t at = 0;
    // One stored itinerary gives the file, the count and the index something that a refused save
    // could damage.
    ASSERT_EQ(save(TakeItineraryHeader(a.ds, "1001"), TypedTrip(), at), ItinerarySave::Saved);
    const std::string before = itn();
    struct Case {
        const char* name;
        std::string box;     // the invoice box
        int countBox;        // the count box overfilled, or -1
        const char* typed;
        CountBox refused;
    };
    // An Integer holds -32768 to 32767, so 32768 and -32769 are the nearest values that do not
    // fit. The first entry leaves the invoice box empty.
    const Case cases[] = {
        {"a new invoice not saved yet", "", -1, "", CountBox::None},
        {"rooms above an Integer", "1000", HotelRoomsBox, "32768", CountBox::HotelRooms},
        {"rooms below an Integer", "1000", HotelRoomsBox, "-32769", CountBox::HotelRooms},
        {"distance above an Integer", "1000", CarDistanceBox, "99999", CountBox::CarDistance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With an empty invoice box the header comes from this buffer; cleared, it has number 0,
        // which is the case of an invoice not saved yet.
        ClearInvoiceRecord(a.ds.Invoice);
        ItineraryBoxes b = TypedTrip();
        if (c.countBox == HotelRoomsBox) b.Hotel[HotelRoomsBox] = c.typed;
        if (c.countBox == CarDistanceBox) b.Car[CarDistanceBox] = c.typed;
        // The two kinds of refusal differ: a missing invoice shows a message and does not beep,
        // while a count that does not fit beeps once, shows no message and names its box in the
        // result.
        const int beeps = a.messages.beeps;
        if (c.refused == CountBox::None)
            a.messages.expect("Save Invoice Before Itinerary!", Buttons::OK, Icon::Exclamation, "Attention!");
        int32_t none = 0;
        const ItinerarySaveResult r = SaveItinerary(a.ds, TakeItineraryHeader(a.ds, c.box), b, none);
        EXPECT_NE(r.Outcome, ItinerarySave::Saved);
        EXPECT_EQ(r.Box, c.refused);
        EXPECT_EQ(a.messages.beeps, beeps + (c.refused == CountBox::None ? 0 : 1));
        // Still 0, so the window does not believe that it has a record after a refused save.
        EXPECT_EQ(none, 0);
        EXPECT_EQ(itn(), before);
        EXPECT_EQ(a.ds.ItineraryCount, 1);
        EXPECT_EQ(a.ds.ItineraryIndex.size(), 1);
    }
    // The edges themselves fit.
    ItineraryBoxes b = TypedTrip();
    b.Hotel[HotelRoomsBox] = "32767";
    b.Car[CarDistanceBox] = "-32768";
    // at = 0 resets the variable and passes it on by reference in one step. Without it the 1 left
    // from invoice 1001's save would go in; this save is meant to append record 2.
    ASSERT_EQ(save(TakeItineraryHeader(a.ds, "1000"), b, at = 0), ItinerarySave::Saved);
    EXPECT_EQ(IntegerAt(record(2), 845), 32767);
    EXPECT_EQ(IntegerAt(record(2), 1051), -32768);
}

TEST_F(Itineraries, AFailedWriteIsReportedAndEntersNothing)
{
    // Closing the file beforehand makes the write fail with error 52, the number in the expected
    // message.
    a.ds.file(ItnFile).close();
    a.messages.expect("Error Number  52\rItinerary Not Saved!", Buttons::OK, Icon::Exclamation, "Attention!");
    int32_t at = 0;
    EXPECT_EQ(save(TakeItineraryHeader(a.ds, "1000"), TypedTrip(), at), ItinerarySave::Failed);
    // The record number, count and index are entered only once the write has succeeded; otherwise
    // the index would name a record that is not on file.
    EXPECT_EQ(at, 0);
    EXPECT_EQ(a.ds.ItineraryCount, 0);
    EXPECT_EQ(a.ds.ItineraryIndex.size(), 0);
    EXPECT_EQ(itn(), "");
}

TEST_F(Itineraries, IsFoundAgainAfterARestartAndShowsItsBoxesAsSaved)
{
    int32_t at = 0;
    ASSERT_EQ(save(TakeItineraryHeader(a.ds, "1001"), TypedTrip(), at), ItinerarySave::Saved);
    // Starts again from 0, so invoice 1000 gets a record of its own, number 2, which the look-up
    // after the restart must return.
    ASSERT_EQ(save(TakeItineraryHeader(a.ds, "1000"), TypedTrip(), at = 0), ItinerarySave::Saved);
    // The files are closed before a second data set opens them in the same directory.
    a.ds.closeAll();

    // Knows nothing of the first data set but its files, so count and index must come from what is
    // on disk. Clock and messages are borrowed by address from the fixture, which outlives it.
    DataSet restarted(a.dir.path());
    restarted.clock = &a.clock;
    restarted.messages = &a.messages;
    LoadDataFiles(restarted);
    EXPECT_EQ(restarted.ItineraryCount, 2);
    ItineraryRecord r;
    int32_t found = 0;
    ASSERT_TRUE(FindItinerary(restarted, 1000, r, &found));
    EXPECT_EQ(found, 2);

    ItineraryBoxes shown;
    // Each call fills its own part of the boxes, so both are needed before the comparison.
    ShowTravelFields(r, shown);
    ShowHotelFields(r, shown);
    ItineraryBoxes expected = TypedTrip();
    expected.City[6] = "A CITY NAME LON";  // cut to its field
    // Numbers come back as their number text: ".25" and "250.5" as typed,
    // a 0 (the room rate, the final amount, the one-way charge) as an empty box.
    EXPECT_EQ(shown.City, expected.City);
    EXPECT_EQ(shown.Date, expected.Date);
    EXPECT_EQ(shown.Time, expected.Time);
    EXPECT_EQ(shown.Carrier, expected.Carrier);
    EXPECT_EQ(shown.Flight, expected.Flight);
    EXPECT_EQ(shown.FareBasis, expected.FareBasis);
    // Shown in the order of the boxes again, so reading undoes the different order of the record.
    EXPECT_EQ(shown.Cruise, expected.Cruise);
    EXPECT_EQ(shown.Package, expected.Package);
    EXPECT_EQ(shown.Hotel, expected.Hotel);
    EXPECT_EQ(shown.Car, expected.Car);
    EXPECT_EQ(shown.Comment, expected.Comment);
    EXPECT_EQ(shown.Smoking, 1);
    EXPECT_EQ(shown.Sitting, 0);
    EXPECT_EQ(shown.CabinType, 1);
    EXPECT_EQ(shown.RatePeriod, 1);
    restarted.closeAll();
}

// A list index read from a file may lie outside the list; showing it must fall back to entry 0
// rather than select nothing.
TEST(ItineraryBoxesShown, AListIndexThatIsNoEntryChoosesTheFirst)
{
    struct Case {
        int16_t stored;
        int cabin;   // of two entries
        int rental;  // of three
    };
    // The same stored number can be valid for one list and not for the other: 2 is the third
    // rental period but beyond the two cabin types, so it gives 2 and 0. A negative number counts
    // as no entry too.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 0, 2}, Case{3, 0, 0}, Case{-1, 0, 0}}) {
        ItineraryRecord r;
        ClearItineraryRecord(r);
        r.CruiseCabinType = c.stored;
        r.CarRatePeriod = c.stored;
        ItineraryBoxes b;
        ShowTravelFields(r, b);
        ShowHotelFields(r, b);
        EXPECT_EQ(b.CabinType, c.cabin) << c.stored;
        EXPECT_EQ(b.RatePeriod, c.rental) << c.stored;
    }
}

} // namespace
} // namespace vezna::test
