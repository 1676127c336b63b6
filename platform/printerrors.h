#pragma once
// The error handling every print routine shares. A print routine is written
// once as a function that prints; RunPrintJob runs it so that:
//  - a printer fault (482, 68) asks " Check Printer! " (OK and Cancel): OK
//    tries the failed operation again, Cancel gives up;
//  - a cancelled printer or font dialog (32755) ends it without a word;
//  - any other error shows " Error Number " and the number (" Error No." for
//    the ledger reports);
// and whatever ends it early, the main window's mode code is emptied and the
// pending pages are discarded, so nothing of the job is printed later or
// joins the next one. The pointer shows the hourglass while it runs.
#include <functional>
#include <string>

#include "platform/messages.h"
#include "platform/printer.h"

namespace vezna {

enum class ErrorTitle { Number, No };

// " Error Number  53" or " Error No. 53": the number with one leading blank.
std::string PrintErrorTitle(int number, ErrorTitle style);

// True when the routine ran to its end (its pages delivered); false when it
// was cancelled, given up or failed.
bool RunPrintJob(Printer& prn, Messages& messages, const std::function<void()>& routine,
                 ErrorTitle style = ErrorTitle::Number);

} // namespace vezna
