#pragma once
// The airline and rail ticket settlement: the open ticket items of a period
// (status "B"), the agent's pick of the items of one clearing-house report,
// and its summary as a test run or as the final run, which settles the
// picked items, pays their airlines and posts payables 220 against the trust
// bank 100, with the difference to the amount actually taken on 680.
//
// The summary is worked out first, then shown or printed, and only a final
// run whose summary was delivered changes the data files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "store/records.h"

namespace vezna {

class DataSet;
class Printer;

// A row of either list: its text, and for an item the record number of the
// payable in pyd.dta and its net, kept beside the row. Headings, sums, empty
// lines and the second lines of conjunction tickets carry record number 0.
struct ArcRow {
    std::string text;
    int32_t recordNo = 0;
    double net = 0;
    bool item() const { return recordNo > 0; }
};

// One ticket's figures. A card ticket nets -(commission + its tax): the
// clearing house owes the agency; a cash ticket nets the fare and taxes less
// them: the agency owes the clearing house.
struct ArcFigures {
    double sales = 0, taxes = 0, commission = 0, taxOnCommission = 0, net = 0;
    bool card = false;
};
ArcFigures ArcFiguresOf(const PaymentRecord& p);
// Tickets with neither sales nor commission stay out of every list and sum.
bool InArcLists(const ArcFigures& f);
bool IsTicketClass(const PaymentRecord& p);
// The number of a conjunction ticket's second coupon: the ticket number + 1.
std::string NextTicketNumber(const PaymentRecord& p);
bool IsConjunction(const PaymentRecord& p);

// Period dates: a key moved by calendar days, so a period that ends at a
// month's end runs into the next month, never onto a day 00 or month 13.
int32_t AddCalendarDays(int32_t key, int days);
// The period the window opens on, from the settings' ArcDate (empty when
// none is set).
struct ArcPeriod {
    std::string start, end;
};
ArcPeriod OpeningArcPeriod(const DataSet& ds);
// ArcDate after a final run starting on `start`: one week on.
std::string NextArcDate(const std::string& start);

// The three boxes: the list total ("######.##"), the variance and a total
// lowered by a deleted item ("######.00"); each empty for 0.
std::string ArcTotalText(double v);
std::string ArcCentsText(double v);
// The variance box after leaving a total: the list total less the bank
// total when the bank total is not 0; otherwise the box as it stands.
std::string ArcVarianceText(const std::string& listTotal, const std::string& bankTotal,
                            const std::string& variance);

// ---- the period listed ----
struct ArcListing {
    std::vector<ArcRow> rows;
    double listTotal = 0;
    bool noPayables = false; // pyd.dta is empty
};
ArcListing ListArcTransactions(DataSet& ds, const std::string& start, const std::string& end);

// ---- picking ----
struct ArcSelection {
    std::vector<ArcRow> top;    // List1
    std::vector<ArcRow> picked; // List2
    bool isPicked(int32_t recordNo) const;
};
// A click on top row `row` moves it to the picked list. A ticket already
// picked stays picked once, with a beep. False when nothing moved.
bool PickArcRow(ArcSelection& s, int row, Messages& messages);
// Every item row of the top list not yet picked is picked; the top list is
// emptied. An empty top list beeps.
void PickAllArcRows(ArcSelection& s, Messages& messages);
// Takes picked row `row` away and returns the net of its item (0 for a row
// that is no item); nothing (and a beep) when there is no such row.
std::optional<double> DeleteArcRow(ArcSelection& s, int row, Messages& messages);

// ---- the summary ----
struct ArcPiece {
    std::string text;
    bool bold = false;
};
using ArcLine = std::vector<ArcPiece>;
std::string ArcLineText(const ArcLine& line);

struct ArcSummaryRequest {
    std::string start, end;
    std::string postingDate; // the accounting date
    bool final = false;
    bool paper = false;
    std::vector<int32_t> picked; // record numbers of the picked items, in list order
    double bankTotal = 0;
};

struct ArcSettledItem {
    int32_t recordNo = 0;
    int16_t supplier = 0;
    double openBalance = 0;
};

struct ArcSummary {
    std::vector<ArcLine> lines; // as printed, or as displayed
    double owing = 0;           // the list total
    double variance = 0;
    std::vector<ArcSettledItem> settled;
    // The pay method and check number of the last item read: the posting's
    // bank flag and reference.
    std::string bankFlag;
    int16_t checkNumber = 0;
};

// Works the summary out, reading only. False when a final run meets the
// fiscal year-end (" Purge Year-End Before Clearing" shown) or pyd.dta is
// empty.
bool WorkOutArcSummary(DataSet& ds, const ArcSummaryRequest& request, ArcSummary& summary);
// The printed summary: printer dialog, Courier New 12, 60 lines a page.
// Throws PrintError as the printer does.
void PrintArcSummary(Printer& prn, const ArcSummary& summary);
std::vector<ArcRow> ArcSummaryRows(const ArcSummary& summary);
// The final run's changes, once the summary has been delivered: the items
// settled, their airlines paid, the posting, the journal number and
// ArcDate, as one change. False (the error shown) when a write failed.
bool CommitArcSummary(DataSet& ds, const ArcSummaryRequest& request, const ArcSummary& summary);

} // namespace vezna
