#pragma once
// The frame every ledger report and listing shares on paper: a top margin of
// blank lines, a line counter that moves on after every line, and a new page
// (with the margin again) when the counter reaches the page's end. Headings
// are not repeated on later pages. On the display the lines go out as they
// are.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/report_sink.h"
#include "store/format.h"

namespace vezna {

class ReportPage {
public:
    ReportPage(ReportSink& sink, int pageEnd, int topMargin);

    bool paper() const { return paper_; }
    // The top margin of the first page (paper only), when it differs from
    // the later pages' own.
    void start();
    void start(int marginLines);
    void line(std::string_view text);
    void blank() { line(""); }
    void bold(bool on) { sink_.setBold(on); }
    // A page break of the report's own (paper only).
    void newPage();

private:
    void margin(int lines);

    ReportSink& sink_;
    // Asked once: the ledger gives a report line after line.
    bool paper_;
    int pageEnd_;
    int topMargin_;
    int counter_ = 0;
};

// A report line assembled in place: the ledger runs to hundreds of thousands
// of lines, and each is built without a string of its own for every piece.
class ReportLine {
public:
    void clear() { size_ = 0; }
    void put(std::string_view text)
    {
        reserve(text.size());
        std::memcpy(buf_.data() + size_, text.data(), text.size());
        size_ += text.size();
    }
    // A money column, as FormatAmount gives it.
    void amount(double value, int width)
    {
        const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
        reserve(std::max(w, Field) + PutAmountRoom);
        // The columns of the long reports: blanks laid as one block of a
        // fixed size, which costs no call, and the digits written straight
        // into the column from its right, when they surely fit it. The
        // blanks past the column lie in the room reserved; what follows
        // overwrites them.
        if (w <= Field) {
            char* const out = buf_.data() + size_;
            std::memset(out, ' ', Field);
            if (value == 0 || (std::fabs(value) < FitsBelow[w] && detail::WholeCentsText(value, out + w))) {
                size_ += w;
                return;
            }
        }
        if (char* end = PutAmount(value, width, buf_.data() + size_)) {
            size_ = static_cast<size_t>(end - buf_.data());
            return;
        }
        put(FormatAmount(value, width));
    }
    // A single-precision money column, as FormatSingleAmount gives it.
    void single(float value, int width)
    {
        if (value == 0) amount(0, width);
        else put(FormatSingleAmount(value, width));
    }
    // A whole number, as FormatInteger and FormatLong give it: its digits
    // at the right of the width, blanks for 0.
    void integer(long long value, int width)
    {
        char digits[24];
        char* const end = digits + sizeof digits;
        char* p = end;
        if (value != 0) {
            unsigned long long v = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
            for (; v > 0; v /= 10) *--p = char('0' + v % 10);
            if (value < 0) *--p = '-';
        }
        const size_t n = static_cast<size_t>(end - p);
        const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
        const size_t pad = w > n ? w - n : 0;
        reserve(pad + n);
        std::memset(buf_.data() + size_, ' ', pad);
        std::memcpy(buf_.data() + size_ + pad, p, n);
        size_ += pad + n;
    }
    std::string_view view() const { return {buf_.data(), size_}; }

private:
    // The widest column laid as one block.
    static constexpr size_t Field = 24;
    // An amount below FitsBelow[w] takes at most w characters, sign and
    // cents included: its whole cents have at most w - 4 digits before the
    // point. No amount is sure to fit fewer than 4.
    static constexpr auto FitsBelow = [] {
        std::array<double, Field + 1> below{};
        double power = 1;
        for (size_t w = 4; w <= Field; ++w, power *= 10) below[w] = power - 0.005;
        return below;
    }();

    void reserve(size_t more)
    {
        if (size_ + more > buf_.size()) buf_.resize(std::max(2 * buf_.size(), size_ + more));
    }

    std::string buf_ = std::string(256, ' ');
    size_t size_ = 0;
};

// A money column of a figure seldom in whole cents (a single-precision
// field, a rate times a wage), as FormatAmount writes it. FormatAmount reads
// every decimal of such a figure, the slow road; a value that lies clearly
// away from a half cent rounds the same whichever road is taken, so its
// cents are worked out here and written as whole cents. A value close to a
// half cent, one that rounds to nothing, or one too large for its cents to
// be sure still goes the general road.
inline void PutMoney(ReportLine& line, double value, int width)
{
    if (value != 0 && std::fabs(value) < 1e9) {
        const double x = value * 100;
        const double fraction = std::fabs(x - std::trunc(x));
        if (std::fabs(fraction - 0.5) > 1e-6) {
            const long long cents = std::llround(x);
            if (cents != 0) {
                line.amount(static_cast<double>(cents) / 100, width);
                return;
            }
        }
    }
    line.amount(value, width);
}

// A number as printed without a formatter: a blank before it and one after
// (102 takes five characters).
std::string NumberAsPrinted(long number);

// The text placed at a 1-based column of the line, blanks filling the gap;
// a line already past the column gets the text at its end.
void PutAtColumn(std::string& line, int column, const std::string& text);

// The text filled with blanks to the next print zone (zones are 14 columns
// wide), where a listing's next piece starts.
std::string ToNextPrintZone(std::string text);

// The first n characters of a text field (all of it when shorter).
std::string FirstChars(const std::string& text, size_t n);

} // namespace vezna
