#pragma once
// The invoice aging: the client invoices open on a chosen date, each open
// balance under one of four age columns counted in calendar days from its
// due date. The balance on that date is today's balance with the receipts
// recorded after it added back. Written once into a sink, as the other
// client reports are.
#include <array>
#include <cstdint>

#include "receivables/clientreports.h"

namespace vezna {

// The spreads Combo2 offers, by its index: the days that start the three
// OVER columns.
std::array<int, 3> AgingSpread(int choice);

// Whole days from one date key to another (later minus earlier), counted on
// the calendar.
int32_t CalendarDaysBetween(int32_t fromKey, int32_t toKey);

// Currency (fod), spread (choice) and the as-of date (endDate; blank for
// today) come from the parameters.
bool PrintInvoiceAging(DataSet& ds, const ClientReportParams& p, ReportSink& sink);

} // namespace vezna
