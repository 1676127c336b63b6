#pragma once
// The frame every ledger report and listing shares on paper: a top margin of
// blank lines, a line counter that moves on after every line, and a new page
// (with the margin again) when the counter reaches the page's end. Headings
// are not repeated on later pages. On the display the lines go out as they
// are.
#include <string>

#include "platform/report_sink.h"

namespace vezna {

class ReportPage {
public:
    ReportPage(ReportSink& sink, int pageEnd, int topMargin);

    bool paper() const { return sink_.isPaper(); }
    // The top margin of the first page (paper only), when it differs from
    // the later pages' own.
    void start();
    void start(int marginLines);
    void line(const std::string& text);
    void blank() { line(""); }
    void bold(bool on) { sink_.setBold(on); }
    // A page break of the report's own (paper only).
    void newPage();

private:
    void margin(int lines);

    ReportSink& sink_;
    int pageEnd_;
    int topMargin_;
    int counter_ = 0;
};

// A number as printed without a formatter: a blank before it and one after
// (102 takes five characters).
std::string NumberAsPrinted(long number);

// The text placed at a 1-based column of the line, blanks filling the gap;
// a line already past the column gets the text at its end.
void PutAtColumn(std::string& line, int column, const std::string& text);

// The first n characters of a text field (all of it when shorter).
std::string FirstChars(const std::string& text, size_t n);

} // namespace vezna
