#pragma once
// Finding a record by its number, and the pick lists.
#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"

namespace vezna {

class DataSet;

// Each Find searches the file's number index by halving and, when the number
// is there, reads the record into the given buffer and returns true; the
// record's number in its file goes to *recordNo when asked for. Not found
// leaves the buffer as it was.
bool FindAccount(DataSet& ds, int16_t number, int32_t* recordNo = nullptr);
bool FindClient(DataSet& ds, int16_t number, ClientRecord& record, int32_t* recordNo = nullptr);
bool FindSupplier(DataSet& ds, int16_t number, SupplierRecord& record, int32_t* recordNo = nullptr);
bool FindInvoice(DataSet& ds, int32_t number, InvoiceRecord& record, int32_t* recordNo = nullptr);
bool FindItinerary(DataSet& ds, int32_t number, ItineraryRecord& record, int32_t* recordNo = nullptr);

// Where FindInvoice finds the invoice, over the invoices counted now
// (ds.InvoiceCount), without reading it: its record number, 0 when it is not
// in the number index. A report that needs many invoices reads them together.
int32_t InvoiceRecordNo(const DataSet& ds, int32_t number);

// The lowest number from `from` up that FindInvoice finds no invoice for,
// read from the invoice-number index alone: its cost does not grow with the
// file. Takes InvoiceCount from the file's length, as FindInvoice does.
int32_t FirstFreeInvoiceNumber(DataSet& ds, int32_t from);

// A new account, client or supplier (file AccFile, RcvFile or PybFile) in
// its file's number and name indexes: the indexes may hold entries past the
// count (a failed load), so the new entries go right after the counted ones;
// the count becomes the record's number and both indexes are sorted again.
void IndexNewRecord(DataSet& ds, int fileNumber, int32_t recordNo, int16_t number, const std::string& nameKey);

// The pick lists fill the list the caller passes. The window reads a record's
// number back from the start of the chosen line, so the line formats matter.
using PickList = std::vector<std::string>;
void ListAccountsByKey(DataSet& ds, const std::string& key, PickList& list);
void ListClientsByKey(DataSet& ds, const std::string& key, PickList& list);
void ListAgentsByKey(DataSet& ds, const std::string& key, PickList& list);
void ListSuppliersByKey(DataSet& ds, const std::string& key, PickList& list);
void ListInvoicesByKey(DataSet& ds, const std::string& key, PickList& list);
void ListClientInvoices(DataSet& ds, int16_t clientNumber, PickList& list);

} // namespace vezna
