#pragma once
// The amount-in-words line of a check: 75 characters, upper case, filled out
// with asterisks, the cents at its end.
#include <string>

#include "platform/printer.h"

namespace vezna {

// The line for `amount` without its new line, or an empty text when the
// whole dollars are 0 (nothing is printed then). An amount whose cents round
// up to the next dollar is set to that dollar, so the words, the cents and
// the figures the caller prints from `amount` always agree.
std::string AmountInWordsLine(double& amount);

// Prints that line at the printer's current position, then a new line.
void PrintAmountInWords(Printer& prn, double& amount);

} // namespace vezna
