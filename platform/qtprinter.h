#pragma once
// The printer object's Qt side: the page model painted through QPrinter, to
// the system printer or to the PDF file chosen in the print dialog, and the
// common printer and font dialogs.
#include <memory>

#include "platform/printer.h"

class QFontDialog;
class QPrinter;
class QWidget;

namespace vezna {

// Paints the document, one sheet per page. A page's height is split into its
// ScaleHeight lines (line k's top at k × height / ScaleHeight, whatever the
// font's height); a column is one character of the item's font at its regular
// weight, so bold and plain texts keep their columns. A document whose
// widest line would run off the paper is printed at the largest size of its
// family that fits, every page alike. Throws PrintError 68
// when there is no printer or output file, 482 when painting fails.
void RenderDocument(const PrintDocument& doc, QPrinter& printer);

// The font dialog as chooseFont opens it: fixed-pitch fonts only, on the
// font `name` (or the fixed-pitch family standing in for it) at `size`, in
// its upright regular style.
void SetUpFontDialog(QFontDialog& dialog, const FontChoice& font);

class QtPrinting final : public PrintBackend, public PrintDialogs {
public:
    // Dialogs open over `parent`.
    explicit QtPrinting(QWidget* parent = nullptr);
    ~QtPrinting() override;

    // The printer the print dialog sets up and deliver() paints on.
    QPrinter& qprinter() { return *printer_; }

    void deliver(const PrintDocument& doc) override { RenderDocument(doc, *printer_); }
    // The print-setup dialog: no page ranges; printing to a PDF file offered.
    bool choosePrinter() override;
    // The font dialog offering fixed-pitch fonts only.
    bool chooseFont(FontChoice& font) override;

private:
    QWidget* parent_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace vezna
