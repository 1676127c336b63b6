// The itinerary through the Qt backend into a PDF file: a cruise whose ship
// name fills its field reaches past the width of a sheet in 12-point type,
// and the page is printed smaller so that every word stays on the paper.
#include <gtest/gtest.h>

#include <QApplication>

#include "invoicing/itineraryprint.h"
#include "tests/support/agency.h"
#include "tests/support/pdfpages.h"

namespace vezna::test {
namespace {

TEST(ItineraryPdf, ALongShipNameStaysOnTheSheet)
{
    Agency a;
    TempFolder out;
    QtPrinting qt;
    PrintToPdf(qt, out.file("itinerary.pdf"));
    Printer paper(&qt);

    ItineraryHeader header;
    header.InvoiceNumber = 1234;
    header.PassengerName = "JONES MARY";
    ItineraryRecord r;
    ClearItineraryRecord(r);
    r.CruiseLine = "SEA LINES";
    r.CruiseShip = "ROYAL OCEAN STARLITE";  // columns 65 to 84
    r.CruiseSailingDate = "10-05-24";
    r.HotelName = "GRAND HOTEL";
    ASSERT_TRUE(PrintItinerary(a.ds, paper, r, header));

    const auto pages = PdfWords(out.file("itinerary.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> words;
    for (const PdfWord& w : pages[0].words) {
        words.push_back(w.text);
        EXPECT_LE(w.xMax, pages[0].width) << w.text;
    }
    for (const char* w : {"ITINERARY:", "INVOICE", "1234", "ROYAL", "OCEAN", "STARLITE", "GRAND", "HOTEL"})
        EXPECT_NE(std::find(words.begin(), words.end(), w), words.end()) << w;
}

} // namespace
} // namespace vezna::test
