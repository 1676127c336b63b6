#pragma once
// The amount-in-words line of a check: 75 characters, upper case, filled out
// with asterisks, the cents at its end.
#include <string>

#include "platform/printer.h"

namespace vezna {

// Amounts from 100,000,000 up (after rounding to the cent) have no words on
// the line; nor does a NaN or an infinity.
constexpr double AmountInWordsLimit = 100000000.0;
// True when `amount` is a finite number below the limit: a check for any
// other amount must be refused before anything is printed or written.
bool AmountFitsCheck(double amount);

// The line for `amount` without its new line, or an empty text when the
// whole dollars are 0 (nothing is printed then). An amount whose cents round
// up to the next dollar is set to that dollar, so the words, the cents and
// the figures the caller prints from `amount` always agree. An amount that
// does not fit the check throws RunError 6 (overflow).
std::string AmountInWordsLine(double& amount);

// Prints that line at the printer's current position, then a new line.
void PrintAmountInWords(Printer& prn, double& amount);

} // namespace vezna
