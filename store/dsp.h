#pragma once
// The report display window: a report that goes to the screen adds its lines
// here, in a fixed-pitch list that scrolls sideways to its widest line.
//
//   auto& d = ui::Forms::Load<dsp>(ds, modeCode);  // caption from the mode code
//   d.SetCaption("My Report");                     // or the report's own title
//   d.ShowDisplay();                                // main window minimised
//   MyReport(ds, d);                                // d is a ReportSink
#include <functional>
#include <string>

#include "platform/printerrors.h"
#include "platform/report_sink.h"
#include "store/window.h"

namespace vezna {

class Printer;

class dsp : public Window, public ReportSink {
public:
    // `modeCode` is the main window's mode code at the time of loading.
    dsp(DataSet& ds, std::string modeCode);

    ui::ReportList hlist1;
    ui::Panel pan1;

    void AddDisplayLine(std::string_view text);
    // Shows the window without waiting, the main window minimised meanwhile
    // (through the data set's `minimiseMain`).
    void ShowDisplay();

    // The horizontal extent set so far, in pixels (0 when loaded).
    int ScrollExtent() const { return extent_; }

    bool isPaper() const override { return false; }
    void addLine(std::string_view text) override { AddDisplayLine(text); }
    void setTitle(std::string_view text) override { SetCaption(text); }

    // The caption a mode code gives the window.
    static std::string CaptionFor(const std::string& modeCode);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void hlist1_GotFocus();
    std::string modeCode_;
    int extent_ = 0;
    // The longest line so far, in characters: the rows' common width.
    size_t widest_ = 0;
};

// Where a report window sends its report, and how.
struct ReportOutput {
    bool display = true;     // the display window; false for paper
    std::string modeCode;    // the display's caption comes from it
    bool shownAtOnce = true; // on the screen from the first line, not once complete
    ErrorTitle errorTitle = ErrorTitle::Number;
};

// A report to the display or to paper, the one way every report window
// sends one. A display still open from an earlier report goes first, so the
// report always starts a window of its own under its own caption. On paper
// it runs in the common print-error handling, in the font chosen with the
// printer and 60 lines a page. The report returns false when it refused:
// then no window stays and no page is printed. On the display an error that
// stops the report leaves no part of it on the screen and is told as on
// paper. True when the report was shown or delivered.
bool ReportToDisplayOrPaper(DataSet& ds, Printer& prn, const ReportOutput& out,
                            const std::function<bool(ReportSink&)>& report);

} // namespace vezna
