/*
 * Spells the amount of a check as a line of fixed width, padded with asterisks. AmountInWordsLine
 * rejects what AmountFitsCheck does not accept, takes dollars and cents from the formatted
 * figures, and builds the words from W according to the size of the amount. PrintAmountInWords
 * sends the result to the printer, and the caller's amount may have been rounded up on the way.
 */
#include "store/amountwords.h"

#include <cmath>
#include <cstdint>

#include "store/format.h"
#include "store/recordfile.h"

namespace vezna {

namespace {

constexpr int ErrAmountOverflow = 6;

// W(n) for 1 to 99.
std::string W(int n)
{
    static const char* const units[] = {"",        "ONE",     "TWO",       "THREE",    "FOUR",
                                        "FIVE",    "SIX",     "SEVEN",     "EIGHT",    "NINE",
                                        "TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                        "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
    static const char* const tens[] = {"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
    // Numbers under 20 have a word of their own; above that 45 gives FORTY-FIVE and 40 just FORTY.
    if (n < 20) return units[n];
    std::string w = tens[n / 10];
    if (n % 10 != 0) w += std::string("-") + units[n % 10];
    return w;
}

// A negative count is taken as 0, because the cast to size_t would turn it into a huge length.
std::string Stars(int k) { return std::string(static_cast<size_t>(k > 0 ? k : 0), '*'); }

int Len(const std::string& s) { return static_cast<int>(s.size()); }

} // namespace

bool AmountFitsCheck(double amount)
{
    // 99,999,999.995 is printed as 100,000,000.00.
    return std::isfinite(amount) && amount < AmountInWordsLimit - ZeroAmountBand;
}

std::string AmountInWordsLine(double& amount)
{
    if (!AmountFitsCheck(amount)) throw RunError(ErrAmountOverflow, "the amount does not fit the check");
    const double whole = std::floor(amount);
    // An amount of 0.75, or a negative one, gives an empty line.
    if (!(whole >= 1)) return {};

    // Dollars and cents are read from the amount as FormatAmount writes it,
    // so the line can never disagree with the figures printed beside it.
    const std::string figures = FormatAmount(amount, 0);
    const size_t point = figures.find('.');
    int64_t D = static_cast<int64_t>(whole);
    std::string cents = point == std::string::npos ? "00" : figures.substr(point + 1, 2);
    if (point != std::string::npos && point > 0) {
        const int64_t rounded = std::stoll(figures.substr(0, point));
        // For 19.999 the figures read 20.00, so D becomes 20 and the caller's amount is set to 20
        // as well.
        if (rounded > D) {
            D = rounded;
            amount = static_cast<double>(D);
        }
    }
    // Three blanks take the place of the cents in a whole amount, so the width stays the same.
    const std::string C = amount == static_cast<double>(D) ? "   " : "." + cents;

    const int h = static_cast<int>(D % 1000 / 100);
    const int r = static_cast<int>(D % 100);
    const std::string six(6, ' ');
    std::string line;
    if (D < 100) {
        const std::string w = W(r);
        // Each star count brings the line to 70 characters before the five of the ending. For 45:
        // 6 blanks, 10 letters, 9 for DOLLARS with its blanks, and 45 stars. Changing any wording
        // means changing its count.
        line = six + w + " DOLLARS " + Stars(55 - Len(w));
    } else if (D < 1000) {
        const std::string wh = W(h);
        if (r > 0) {
            const std::string wr = W(r);
            line = six + wh + " HUNDRED " + "AND " + wr + " DOLLARS " + Stars(42 - Len(wh) - Len(wr));
        } else {
            line = six + wh + " HUNDRED " + "DOLLARS " + Stars(47 - Len(wh));
        }
    } else if (D < 100000) {
        const int t = static_cast<int>(D / 1000);
        const std::string wt = W(t);
        const std::string wh = h > 0 ? W(h) : "";
        const std::string wr = r > 0 ? W(r) : "";
        line = six + wt + " THOUSAND ";
        if (h > 0) line += wh + " HUNDRED ";
        if (r > 0) line += "AND " + wr + " DOLLARS ";
        if (h > 0 && r > 0) {
            line += Stars(32 - Len(wt) - Len(wh) - Len(wr));
        } else if (r > 0) {
            line += Stars(41 - Len(wt) - Len(wr));
        } else if (h > 0) {
            line += "DOLLARS " + Stars(37 - Len(wt) - Len(wh));
        } else if (t < 10) {
            line += " DOLLARS " + Stars(45 - Len(wt));
        } else {
            line += "DOLLARS " + Stars(46 - Len(wt));
        }
    } else {
        // From 100,000 up the dollars are printed in digits; the check at the top keeps D within
        // int32_t.
        line = six + "******" + FormatLong(static_cast<int32_t>(D), 8) + " DOLLARS " + Stars(41);
    }
    return line + "  " + C;
}

void PrintAmountInWords(Printer& prn, double& amount)
{
    const std::string line = AmountInWordsLine(amount);
    if (!line.empty()) prn.Print(line);
}

} // namespace vezna
