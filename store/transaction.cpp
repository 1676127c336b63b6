#include "store/transaction.h"

#include "store/dataset.h"

namespace vezna {

// Writes go straight to the files until the journal of after-images lands.
Transaction::Transaction(DataSet& ds) : ds_(ds) {}

Transaction::~Transaction() = default;

void Transaction::commit() { committed_ = true; }

} // namespace vezna
