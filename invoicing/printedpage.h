#pragma once
// The line counter of a printed invoice or itinerary: every line moves it
// on, and a page that is full is closed before the next line goes on a fresh
// page under the later pages' margin, so the last page never trails an empty
// sheet.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/printer.h"
#include "platform/text1252.h"

namespace vezna {

// A stored text as it goes on paper: the zero bytes of a field never written
// print as blanks, so the columns after it keep their places.
inline std::string OnPaper(std::string_view stored)
{
    std::string s(stored);
    ZeroBytesAsBlanks(s);
    return s;
}

class PrintedPage {
public:
    PrintedPage(Printer& prn, int firstMargin, int laterMargin, int pageEnd)
        : prn_(prn), laterMargin_(laterMargin), pageEnd_(pageEnd)
    {
        margin(firstMargin);
    }

    // A text at a 1-based column of the current line.
    PrintedPage& at(int column, std::string_view text, bool bold = false, bool underline = false)
    {
        startLine();
        prn_.Tab(column);
        return put(text, bold, underline);
    }
    // A text right after what the line holds, in the given style.
    PrintedPage& put(std::string_view text, bool bold = false, bool underline = false)
    {
        startLine();
        SetPrinterBold(prn_, bold ? 1 : 0);
        SetPrinterUnderline(prn_, underline ? 1 : 0);
        prn_.Print(text, StayOnLine);
        SetPrinterBold(prn_, bold_ ? 1 : 0);
        SetPrinterUnderline(prn_, 0);
        return *this;
    }
    // Ends the current line (an empty line when nothing was put on it).
    void end()
    {
        startLine();
        prn_.Print("");
        ++counter_;
        prn_.CurrentY = counter_;
        if (counter_ >= pageEnd_) full_ = true;
    }
    void line(std::string_view text, bool bold = false)
    {
        put(text, bold);
        end();
    }
    void empty() { end(); }
    // Everything printed from now on is bold (the invoice's comments).
    void boldAll(bool on)
    {
        bold_ = on;
        SetPrinterBold(prn_, on ? 1 : 0);
    }

private:
    void margin(int lines)
    {
        counter_ = lines;
        prn_.CurrentX = 0;
        prn_.CurrentY = counter_;
    }
    void startLine()
    {
        if (!full_) return;
        full_ = false;
        prn_.NewPage();
        margin(laterMargin_);
    }

    Printer& prn_;
    int laterMargin_;
    int pageEnd_;
    int counter_ = 0;
    bool full_ = false;
    bool bold_ = false;
};

} // namespace vezna
