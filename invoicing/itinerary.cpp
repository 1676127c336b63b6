/*
 * Moves an itinerary between the fixed-layout ItineraryRecord and the texts of the window's boxes,
 * and saves it to the itinerary file. Tables of field offsets decide which box goes with which
 * bytes of the record. TakeItineraryHeader supplies the invoice's values; SaveItinerary checks
 * them and the boxes, finds or creates the record, fills it and, for a new one, adds an index
 * entry. Nothing is written to the file until both checks have passed.
 */
#include "invoicing/itinerary.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>

#include "store/dataset.h"
#include "store/dates.h"
#include "store/format.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "store/numbers.h"

namespace vezna {

namespace {

// Where a box's value lies in the record: one table per control array
// drives both directions, so a box can never be stored in one field and
// shown from another.
struct BoxField {
    enum Kind { Text, Single, Integer };
    size_t offset;
    // Bytes in the field. For the numeric kinds this is not the box width; WidthsOf uses fixed
    // widths for those.
    size_t width;
    Kind kind;
};

// offsetof and sizeof take place and size from the record's own declaration, so the tables follow
// when a field there moves or changes its length.
#define TEXT_FIELD(f) BoxField{offsetof(ItineraryRecord, f), sizeof(ItineraryRecord::f), BoxField::Text}
#define SINGLE_FIELD(f) BoxField{offsetof(ItineraryRecord, f), sizeof(float), BoxField::Single}
#define INTEGER_FIELD(f) BoxField{offsetof(ItineraryRecord, f), sizeof(int16_t), BoxField::Integer}

// An entry's position is the box's index in its control array, so the order here must match the
// window and the box constants in the header: entry 5 is the sailing date, as CruiseDateBox says.
constexpr BoxField CruiseFields[CruiseBoxes] = {
    TEXT_FIELD(CruiseLine), TEXT_FIELD(CruiseShip),        TEXT_FIELD(CruiseSailingFrom), TEXT_FIELD(CruiseDeck),
    TEXT_FIELD(CruiseCabin), TEXT_FIELD(CruiseSailingDate), TEXT_FIELD(CruiseDuration),
};
constexpr BoxField PackageFields[PackageBoxes] = {
    TEXT_FIELD(PackageCompany),       TEXT_FIELD(PackageLocator),     TEXT_FIELD(PackageBookedWith),
    TEXT_FIELD(PackageDestination),   TEXT_FIELD(PackageStartDate),   TEXT_FIELD(PackageEndDate),
    TEXT_FIELD(PackageDepositDate),   SINGLE_FIELD(PackageDepositAmount), TEXT_FIELD(PackageFinalDate),
    SINGLE_FIELD(PackageFinalAmount), TEXT_FIELD(PackageHotel),       TEXT_FIELD(PackageOccupancy),
    TEXT_FIELD(PackageCarCompany),    TEXT_FIELD(PackageCarType),
};
constexpr BoxField HotelFields[HotelBoxes] = {
    TEXT_FIELD(HotelName),         TEXT_FIELD(HotelAddress),     TEXT_FIELD(HotelCity),
    TEXT_FIELD(HotelPhone),        TEXT_FIELD(HotelArrival),     TEXT_FIELD(HotelDeparture),
    TEXT_FIELD(HotelCard),         TEXT_FIELD(HotelConfirmation), INTEGER_FIELD(HotelRooms),
    TEXT_FIELD(HotelRoomType),     TEXT_FIELD(HotelGuaranteedTo), TEXT_FIELD(HotelCardExpiry),
    SINGLE_FIELD(HotelRate),       TEXT_FIELD(HotelBookedWith),
};
constexpr BoxField CarFields[CarBoxes] = {
    TEXT_FIELD(CarCompany),        TEXT_FIELD(CarCity),           TEXT_FIELD(CarSize),
    TEXT_FIELD(CarType),           TEXT_FIELD(CarBookedWith),     TEXT_FIELD(CarConfirmation),
    SINGLE_FIELD(CarBaseRate),     SINGLE_FIELD(CarOneWayCharge), SINGLE_FIELD(CarExtraDistanceRate),
    TEXT_FIELD(CarPickupDate),     TEXT_FIELD(CarPickupTime),     TEXT_FIELD(CarPickupLocation),
    TEXT_FIELD(CarDropoffDate),    TEXT_FIELD(CarDropoffTime),    TEXT_FIELD(CarDropoffLocation),
    INTEGER_FIELD(CarDistanceIncluded), SINGLE_FIELD(CarRate),
};

// Reordering a table so that one of these boxes lands on a field of another kind stops the build
// here. The date and time box lists in the header have no such check and must be kept in step by
// hand.
static_assert(PackageFields[PackageDepositBox].kind == BoxField::Single);
static_assert(PackageFields[PackageFinalBox].kind == BoxField::Single);
static_assert(HotelFields[HotelRoomsBox].kind == BoxField::Integer);
static_assert(HotelFields[HotelRateBox].kind == BoxField::Single);
static_assert(CarFields[CarDistanceBox].kind == BoxField::Integer);
static_assert(CarFields[CarRateBox].kind == BoxField::Single);

// The flight rows: one field array of seven for each column.
struct FlightColumn {
    std::array<std::string, FlightRows> ItineraryBoxes::*boxes;
    // Place of row 0; row i starts at offset + i * width, so with a width of 5 row 2 begins 10
    // bytes further on.
    size_t offset;
    size_t width;
};
#define FLIGHT_COLUMN(box, f) \
    FlightColumn{&ItineraryBoxes::box, offsetof(ItineraryRecord, f), sizeof(ItineraryRecord::f[0])}
const FlightColumn FlightColumns[] = {
    FLIGHT_COLUMN(City, FlightCity),       FLIGHT_COLUMN(Date, FlightDate),
    FLIGHT_COLUMN(Time, FlightTime),       FLIGHT_COLUMN(Carrier, FlightCarrier),
    FLIGHT_COLUMN(Flight, FlightNumber),   FLIGHT_COLUMN(FareBasis, FareBasis),
};

#undef TEXT_FIELD
#undef SINGLE_FIELD
#undef INTEGER_FIELD
#undef FLIGHT_COLUMN

unsigned char* BytesOf(ItineraryRecord& r) { return reinterpret_cast<unsigned char*>(&r); }
const unsigned char* BytesOf(const ItineraryRecord& r) { return reinterpret_cast<const unsigned char*>(&r); }

// A stored text as a box shows it: up to a zero byte (a field never
// written), without the blanks that pad it.
std::string ShownText(const ItineraryRecord& r, size_t offset, size_t width)
{
    return RightTrimmedField(std::string_view(reinterpret_cast<const char*>(BytesOf(r)) + offset, width));
}

void PutText(ItineraryRecord& r, size_t offset, size_t width, std::string_view text)
{
    unsigned char* at = BytesOf(r) + offset;
    // Text longer than the field is cut; shorter text is filled up with blanks, so nothing of the
    // old value remains and no terminating zero is added. In a field of 5, AB becomes AB and three
    // blanks.
    const size_t n = std::min(width, text.size());
    std::memcpy(at, text.data(), n);
    std::memset(at + n, ' ', width - n);
}

template <class T>
T ValueAt(const ItineraryRecord& r, size_t offset)
{
    T v;
    // memcpy works at any offset, including an odd one such as that of the reserved Integer at
    // 1053, where reading through a typed pointer could be a misaligned access.
    std::memcpy(&v, BytesOf(r) + offset, sizeof v);
    return v;
}

// T is taken from the argument and decides how many bytes are written, so callers must pass
// exactly the field's type: a double given for a Single would write 8 bytes and run past the
// field.
template <class T>
void PutValue(ItineraryRecord& r, size_t offset, T v)
{
    std::memcpy(BytesOf(r) + offset, &v, sizeof v);
}

template <size_t N>
void ShowBoxes(const ItineraryRecord& r, const BoxField (&fields)[N], std::array<std::string, N>& boxes)
{
    for (size_t i = 0; i < N; ++i) {
        const BoxField& f = fields[i];
        switch (f.kind) {
        case BoxField::Text: boxes[i] = ShownText(r, f.offset, f.width); break;
        case BoxField::Single: boxes[i] = PlainNumberOrBlank(ValueAt<float>(r, f.offset)); break;
        case BoxField::Integer: boxes[i] = PlainNumberOrBlank(ValueAt<int16_t>(r, f.offset)); break;
        }
    }
}

int16_t CountOf(const std::string& text)
{
    // Clamped because a cast alone would wrap: 40000 becomes 32767 here, not -25536. SaveItinerary
    // turns such counts away beforehand, so this matters to other callers of StoreItineraryBoxes.
    return static_cast<int16_t>(std::clamp<int32_t>(NumericValue(text), INT16_MIN, INT16_MAX));
}

template <size_t N>
void StoreBoxes(const std::array<std::string, N>& boxes, const BoxField (&fields)[N], ItineraryRecord& r)
{
    for (size_t i = 0; i < N; ++i) {
        const BoxField& f = fields[i];
        switch (f.kind) {
        case BoxField::Text: PutText(r, f.offset, f.width, boxes[i]); break;
        case BoxField::Single: PutValue(r, f.offset, static_cast<float>(NumericValueReal(boxes[i]))); break;
        case BoxField::Integer: PutValue(r, f.offset, CountOf(boxes[i])); break;
        }
    }
}

template <size_t N>
std::array<int, N> WidthsOf(const BoxField (&fields)[N])
{
    std::array<int, N> w{};
    for (size_t i = 0; i < N; ++i)
        w[i] = fields[i].kind == BoxField::Text      ? static_cast<int>(fields[i].width)
               : fields[i].kind == BoxField::Single ? AmountBoxWidth
                                                    : CountBoxWidth;
    return w;
}

// Every field of the record that starts in [from, to): texts to blanks,
// numbers to 0.
void ClearFields(ItineraryRecord& r, size_t from, size_t to)
{
    for (const FieldSpan& f : RecordFields<ItineraryRecord>()) {
        // A field belongs to the half it starts in; the range includes from and leaves out to, so
        // the two halves meet at HotelHalf with no field cleared twice.
        if (f.offset < from || f.offset >= to) continue;
        std::memset(BytesOf(r) + f.offset, f.text ? ' ' : 0, f.size);
    }
}

// The hotel name is the first field of the second half.
constexpr size_t HotelHalf = offsetof(ItineraryRecord, HotelName);

// A list index as stored, when it is one of the list's entries; else the first.
int16_t ChoiceOf(int16_t stored, size_t entries) { return stored > 0 && size_t(stored) < entries ? stored : 0; }

// "h:mm", "hh:mm" (seconds allowed), with or without AM or PM after it, as
// the minutes of the day; false when it is not a time.
bool ReadTime(std::string_view t, int& hour, int& minute)
{
    // Reads one or two digits from position i and moves i past them; false when there is none. A
    // third digit is left for the test that follows, so 123:00 fails at the missing colon.
    auto digits = [&](size_t& i, int& v) {
        const size_t start = i;
        v = 0;
        while (i < t.size() && i - start < 2 && t[i] >= '0' && t[i] <= '9') v = v * 10 + (t[i++] - '0');
        return i > start;
    };
    size_t i = 0;
    int h = 0, m = 0, s = 0;
    if (!digits(i, h) || i >= t.size() || t[i] != ':') return false;
    ++i;
    if (!digits(i, m)) return false;
    if (i < t.size() && t[i] == ':') {
        ++i;
        if (!digits(i, s) || s > 59) return false;
    }
    while (i < t.size() && t[i] == ' ') ++i;
    // What is left must be exactly one of the four markers below; a mixed Pm or any further
    // character fails.
    const std::string_view rest = t.substr(i);
    if (m > 59) return false;
    if (rest.empty()) {
        // Without a marker the hour is on the 24-hour clock, 0 to 23; with one it goes no higher
        // than 12.
        if (h > 23) return false;
    } else if (rest == "AM" || rest == "PM" || rest == "am" || rest == "pm") {
        if (h > 12) return false;
        const bool pm = rest[0] == 'P' || rest[0] == 'p';
        // 12 must become 0 before the afternoon's 12 is added: 12 AM gives 0, 12 PM gives 12 and 2
        // PM gives 14.
        if (h == 12) h = 0;
        if (pm) h += 12;
    } else {
        return false;
    }
    hour = h;
    minute = m;
    return true;
}

} // namespace

ItineraryHeader TakeItineraryHeader(DataSet& ds, std::string_view invoiceBox)
{
    const int32_t n = NumericValue(TrimBlanks(invoiceBox));
    ItineraryHeader h;
    InvoiceRecord invoice;
    if (n == 0) {
        invoice = ds.Invoice;
    } else if (!FindInvoice(ds, n, invoice)) {
        // A number not on file names the itinerary all the same.
        h.InvoiceNumber = n;
        // Blanks at the full stored width, so the name is as long as one taken from an invoice;
        // the client number stays 0.
        h.PassengerName = std::string(32, ' ');
        return h;
    }
    h.InvoiceNumber = invoice.InvoiceNumber;
    h.InvoiceReserved617 = invoice.reserved617;
    h.ClientNumber = invoice.ClientNumber;
    h.PassengerName = invoice.PassengerName.str();
    std::replace(h.PassengerName.begin(), h.PassengerName.end(), '\0', ' ');
    return h;
}

std::array<int, CruiseBoxes> CruiseWidths() { return WidthsOf(CruiseFields); }
std::array<int, PackageBoxes> PackageWidths() { return WidthsOf(PackageFields); }
std::array<int, HotelBoxes> HotelWidths() { return WidthsOf(HotelFields); }
std::array<int, CarBoxes> CarWidths() { return WidthsOf(CarFields); }

// This half starts at offset 0 and so wipes the invoice and client numbers too; they have to be
// set after it, as SaveItinerary does.
void ClearTravelData(ItineraryRecord& r) { ClearFields(r, 0, HotelHalf); }

void ClearHotelData(ItineraryRecord& r) { ClearFields(r, HotelHalf, sizeof(ItineraryRecord)); }

void ShowTravelFields(const ItineraryRecord& r, ItineraryBoxes& boxes)
{
    for (const FlightColumn& c : FlightColumns)
        for (size_t i = 0; i < FlightRows; ++i)
            (boxes.*c.boxes)[i] = ShownText(r, c.offset + i * c.width, c.width);
    ShowBoxes(r, CruiseFields, boxes.Cruise);
    // A stored index outside the list, say 2 or -1 for the two smoking choices, shows as the first
    // entry, and a save with that choice unchanged then stores 0.
    boxes.Smoking = ChoiceOf(r.CruiseSmoking, SmokingChoices.size());
    boxes.Sitting = ChoiceOf(r.CruiseSitting, SittingChoices.size());
    boxes.CabinType = ChoiceOf(r.CruiseCabinType, CabinChoices.size());
    ShowBoxes(r, PackageFields, boxes.Package);
    boxes.Comment[0] = ShownText(r, offsetof(ItineraryRecord, ItineraryComment1), 60);
    boxes.Comment[1] = ShownText(r, offsetof(ItineraryRecord, ItineraryComment2), 60);
}

void ShowHotelFields(const ItineraryRecord& r, ItineraryBoxes& boxes)
{
    ShowBoxes(r, HotelFields, boxes.Hotel);
    ShowBoxes(r, CarFields, boxes.Car);
    boxes.RatePeriod = ChoiceOf(r.CarRatePeriod, RentalChoices.size());
    boxes.Comment[2] = ShownText(r, offsetof(ItineraryRecord, ItineraryComment3), 60);
}

void StoreItineraryBoxes(const ItineraryBoxes& boxes, ItineraryRecord& r)
{
    for (const FlightColumn& c : FlightColumns)
        for (size_t i = 0; i < FlightRows; ++i) PutText(r, c.offset + i * c.width, c.width, (boxes.*c.boxes)[i]);
    StoreBoxes(boxes.Cruise, CruiseFields, r);
    r.CruiseSmoking = static_cast<int16_t>(boxes.Smoking);
    r.CruiseSitting = static_cast<int16_t>(boxes.Sitting);
    r.CruiseCabinType = static_cast<int16_t>(boxes.CabinType);
    StoreBoxes(boxes.Package, PackageFields, r);
    StoreBoxes(boxes.Hotel, HotelFields, r);
    StoreBoxes(boxes.Car, CarFields, r);
    r.CarRatePeriod = static_cast<int16_t>(boxes.RatePeriod);
    r.ItineraryComment1 = boxes.Comment[0];
    r.ItineraryComment2 = boxes.Comment[1];
    r.ItineraryComment3 = boxes.Comment[2];
}

CountBox CountThatDoesNotFit(const ItineraryBoxes& boxes)
{
    // Rooms are tested first, so when neither count fits only the rooms are reported.
    if (!FitsInteger(boxes.Hotel[HotelRoomsBox])) return CountBox::HotelRooms;
    if (!FitsInteger(boxes.Car[CarDistanceBox])) return CountBox::CarDistance;
    return CountBox::None;
}

std::string CompleteTime(std::string_view typed)
{
    const std::string_view t = TrimBlanks(typed);
    std::string s(t);
    if (t.size() == 1 || t.size() == 2) s = std::string(t) + ":00";
    else if (t.size() == 3) s = std::string(t.substr(0, 1)) + ":" + std::string(t.substr(1, 2));
    else if (t.size() == 4) s = std::string(t.substr(0, 2)) + ":" + std::string(t.substr(2, 2));
    int hour = 0, minute = 0;
    if (!ReadTime(s, hour, minute)) return s;
    // Hours 0 and 12 both show as 12. Typing 14 gives 14:00, which ReadTime returns as hour 14,
    // and 14 % 12 makes it 02:00 PM. A time completed before comes out the same.
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d %s", h12, minute, hour < 12 ? "AM" : "PM");
    return buf;
}

void IndexNewItinerary(DataSet& ds, int32_t recordNo, int32_t invoiceNumber)
{
    // The count says how many entries are in use; the index keeps exactly those.
    ds.ItineraryIndex.resize(std::max(ds.ItineraryCount, 0));
    ds.ItineraryIndex.push_back({recordNo, invoiceNumber});
    ds.ItineraryCount = ds.ItineraryIndex.size();
    SortIndexByNumber(ds, ItnFile);
}

ItinerarySaveResult SaveItinerary(DataSet& ds, const ItineraryHeader& header, const ItineraryBoxes& boxes,
                                  int32_t& recordNo)
{
    ItinerarySaveResult result;
    // Both refusals come before the file is touched and leave recordNo as it was.
    result.Box = CountThatDoesNotFit(boxes);
    if (result.Box != CountBox::None) {
        ds.messages->beep();
        result.Outcome = ItinerarySave::CountTooBig;
        return result;
    }
    if (header.InvoiceNumber == 0) {
        ds.messages->show("Save Invoice Before Itinerary!", Buttons::OK, Icon::Exclamation, "Attention!");
        result.Outcome = ItinerarySave::NoInvoice;
        return result;
    }
    try {
        RecordFile& file = ds.file(ItnFile);
        ItineraryRecord& r = result.Record;
        // A working copy: the caller's recordNo changes only after the record and its index entry
        // are in place.
        int32_t at = recordNo;
        bool stored = false;
        // Read again right before the rewrite: the reserved fields stay as
        // they are on file, and a file rebuilt meanwhile is not written over.
        if (at > 0 && at <= file.count()) {
            file.get(at, r);
            // The number on the record decides, since the position may by now hold another
            // invoice's itinerary.
            stored = r.InvoiceNumber == header.InvoiceNumber;
        }
        if (!stored) stored = FindItinerary(ds, header.InvoiceNumber, r, &at);
        if (!stored) {
            // r may still hold another invoice's record from the read above. Clearing both halves
            // keeps its values, reserved fields included, out of the new one.
            ClearTravelData(r);
            ClearHotelData(r);
            at = file.count() + 1;
        }
        r.InvoiceNumber = header.InvoiceNumber;
        r.reserved4 = header.InvoiceReserved617;
        r.ClientNumber = header.ClientNumber;
        StoreItineraryBoxes(boxes, r);
        // Written before the index is touched: if put throws, no new entry points to a record that
        // was not stored.
        file.put(at, r);
        if (!stored) IndexNewItinerary(ds, at, header.InvoiceNumber);
        recordNo = at;
        result.Outcome = ItinerarySave::Saved;
    } catch (const RunError& e) {
        ds.messages->show(ErrorNumberText(e.number()) + "\r" + "Itinerary Not Saved!", Buttons::OK, Icon::Exclamation,
                          "Attention!");
        result.Outcome = ItinerarySave::Failed;
    }
    return result;
}

} // namespace vezna
