#pragma once
// The printer object: the old printer's properties and methods, recording
// what is printed into a page model. Nothing reaches paper until EndDoc
// hands the finished document to a backend (the Qt backend, or a tray in
// tests); KillDoc throws the pending pages away.
//
// Units: the vertical position is in lines of the page's scale (ScaleHeight
// lines make a page: 60 for documents, 42 for checks); the horizontal
// position is in character columns of the fixed-pitch font, counted from 0 at
// the left margin. Tab(n) takes a 1-based column, as the old Tab(n) did.
//
// No Qt here: procedures print through this, windows and tests pick the
// backend and the dialogs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report_sink.h"
#include "platform/errors.h"

namespace vezna {

// The error numbers printing raises, as the old handlers knew them.
enum PrintErrorNumber : int {
    ErrDeviceUnavailable = 68,
    ErrPrinterError = 482,
    ErrDialogCancelled = 32755,
};

// A printer fault or a cancelled dialog. `answered` is set when the user has
// already been asked about a fault and gave up, so no one asks again.
class PrintError : public RunError {
public:
    explicit PrintError(int number, bool answered = false)
        : RunError(number, "print error " + std::to_string(number)), answered(answered)
    {
    }
    bool answered;
};

// One thing on a page: a text at a position with its font, or a drawn line
// from (x, y) to (x2, y2).
struct PrintItem {
    enum Kind { Text, Line };
    Kind kind = Text;
    double x = 0;  // columns
    double y = 0;  // lines
    double x2 = 0;
    double y2 = 0;
    std::string text;  // Windows-1252 bytes
    std::string fontName;
    double fontSize = 0;
    bool bold = false;
    bool underline = false;
};

struct PrintPage {
    double scaleHeight = 60;  // lines in the page's height
    std::vector<PrintItem> items;
};

using PrintDocument = std::vector<PrintPage>;

// Where finished documents go. deliver() throws PrintError (482, 68) when the
// printer fails; it may be called again with the same document to retry.
class PrintBackend {
public:
    virtual ~PrintBackend() = default;
    virtual void deliver(const PrintDocument& doc) = 0;
};

struct FontChoice {
    std::string name;
    double size = 0;
};

// The common printer and font dialogs. Each returns false when cancelled.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The printer chosen becomes the printer of the following output.
    virtual bool choosePrinter() = 0;
    // Fixed-pitch fonts only; `font` comes in as the current font.
    virtual bool chooseFont(FontChoice& font) = 0;
};

// What ending a print routine does to the main window: its mode code emptied,
// the mouse pointer set to the hourglass or back to normal. The main window
// fills these in; left empty they do nothing.
struct PrintEffects {
    std::function<void()> clearModeCode;
    std::function<void(bool wait)> setWaitPointer;
};

enum LineEnd { NewLine, StayOnLine };

class Printer final : public ReportSink {
public:
    explicit Printer(PrintBackend* backend = nullptr, PrintDialogs* dialogs = nullptr);

    std::string FontName = "Courier New";
    double FontSize = 12;
    bool FontBold = false;
    bool FontUnderline = false;
    double CurrentX = 0;  // columns
    double CurrentY = 0;  // lines
    double ScaleHeight = 60;

    // Prints the text at the current position in the current font. NewLine
    // then moves to column 0 of the next line, as the old Print did;
    // StayOnLine (the old trailing ";") moves CurrentX past the text.
    void Print(std::string_view text, LineEnd end = NewLine);
    // Moves to the 1-based column n; past it already, to column n of the next
    // line.
    void Tab(int column);
    // A drawn line, in the same units as the positions.
    void Line(double x1, double y1, double x2, double y2);
    void NewPage();
    // Ends the document and hands it to the backend; pages left empty at its
    // end (a last NewPage) are not part of it. A printer fault is put
    // to the fault handler: while it answers true the delivery is tried again;
    // otherwise the document is discarded and the fault thrown (answered).
    void EndDoc();
    // Discards everything printed since the last EndDoc.
    void KillDoc();

    // The pages not yet delivered, the last one still open.
    const PrintDocument& pending() const { return doc_; }
    bool hasPending() const;

    PrintBackend* backend;
    PrintDialogs* dialogs;
    PrintEffects effects;
    // Asked on a printer fault (482 or 68) whether to retry; set by the
    // common print-error handling for the length of a print routine.
    std::function<bool(int number)> onFault;

    // ReportSink: one report line at the current position.
    bool isPaper() const override { return true; }
    void addLine(std::string_view text) override { Print(text); }
    void newPage() override { NewPage(); }
    void setBold(bool on) override { FontBold = on; }
    void setUnderline(bool on) override { FontUnderline = on; }

private:
    PrintItem styled(PrintItem::Kind kind) const;
    PrintPage& page();

    PrintDocument doc_;
};

// kind 1: the printer dialog, then the font dialog, and the chosen font name
// and size go to the printer; kind 2: the printer dialog only. A cancelled
// dialog throws PrintError 32755. A printer with no dialogs keeps its printer
// and font.
void ChoosePrinterFont(Printer& prn, int kind);
// On when the flag is 1, off otherwise.
void SetPrinterBold(Printer& prn, int flag);
void SetPrinterUnderline(Printer& prn, int flag);

} // namespace vezna
