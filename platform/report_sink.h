#pragma once
// Where a report writes its lines: the printer's page model or the display
// window. A report procedure formats each line once and hands it to a sink;
// only the paper sink does anything with page breaks and emphasis.
#include <string>
#include <string_view>

namespace vezna {

class ReportSink {
public:
    virtual ~ReportSink() = default;
    // True for paper: the report then keeps its line counter, prints its
    // headings again after a page break, and so on.
    virtual bool isPaper() const = 0;
    // One report line (Windows-1252 bytes), in a fixed-pitch font.
    virtual void addLine(std::string_view text) = 0;
    // The display window's caption; paper has none.
    virtual void setTitle(std::string_view) {}
    // Paper only; a display sink ignores these.
    virtual void newPage() {}
    virtual void setBold(bool) {}
    virtual void setUnderline(bool) {}
};

} // namespace vezna
