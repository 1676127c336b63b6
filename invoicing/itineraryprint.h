#pragma once
// The itinerary on paper, for the client: a title with the passenger and the
// invoice, then a section for each part of the trip that is filled in
// (flights, cruise, package tour, hotel, car rental) and the comment lines,
// labels in bold and values in regular type, 60 lines a page.
#include "invoicing/itinerary.h"
#include "platform/printer.h"
#include "store/records.h"

namespace vezna {

class DataSet;

// The first page's text begins on line 8, a later page's on line 11; a page
// is full at line 54.
constexpr int ItineraryFirstMargin = 8;
constexpr int ItineraryLaterMargin = 11;
constexpr int ItineraryPageEnd = 54;

// Lays the itinerary out on the printer and ends the document. The title
// takes the passenger's name and the invoice number from `header`.
// Throws PrintError (a cancelled printer dialog, a printer fault).
void LayOutItinerary(Printer& prn, const ItineraryRecord& itinerary, const ItineraryHeader& header);

// LayOutItinerary under the common print-error handling: true when the
// itinerary reached the printer.
bool PrintItinerary(DataSet& ds, Printer& prn, const ItineraryRecord& itinerary, const ItineraryHeader& header);

} // namespace vezna
