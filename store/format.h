#pragma once
// Column formatters for reports, checks and listings: the number is written
// with a fixed pattern and right-justified in a field of the given width, so
// columns line up in a fixed-pitch font. Exactly zero gives a field of blanks.
// A text that does not fit the width is given whole, unpadded.
#include <cstdint>
#include <string>

namespace vezna {

// "########.00": integer digits without leading zeros, two decimals (.50).
void FormatAmount(double value, int width, std::string& out);
// "#######.00" for single-precision amounts, read as the value typed.
void FormatSingleAmount(float value, int width, std::string& out);
// ".####": up to four decimals, trailing zeros dropped (.07, .0725, 1.).
void FormatRate(double value, int width, std::string& out);
// "#####" and "######": the digits of the number.
void FormatInteger(int16_t value, int width, std::string& out);
void FormatLong(int32_t value, int width, std::string& out);

std::string FormatAmount(double value, int width);
std::string FormatSingleAmount(float value, int width);
std::string FormatRate(double value, int width);
std::string FormatInteger(int16_t value, int width);
std::string FormatLong(int32_t value, int width);

} // namespace vezna
