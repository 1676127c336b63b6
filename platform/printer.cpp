#include "platform/printer.h"

#include "platform/text1252.h"

namespace vezna {

Printer::Printer(PrintBackend* backend, PrintDialogs* dialogs) : backend(backend), dialogs(dialogs) {}

PrintPage& Printer::page()
{
    if (doc_.empty()) doc_.emplace_back();
    // A page keeps the scale it was printed in, last setting winning.
    doc_.back().scaleHeight = ScaleHeight;
    return doc_.back();
}

PrintItem Printer::styled(PrintItem::Kind kind) const
{
    PrintItem it;
    it.kind = kind;
    it.x = CurrentX;
    it.y = CurrentY;
    it.fontName = FontName;
    it.fontSize = FontSize;
    it.bold = FontBold;
    it.underline = FontUnderline;
    return it;
}

void Printer::Print(std::string_view text, LineEnd end)
{
    PrintPage& p = page();
    if (!text.empty()) {
        PrintItem it = styled(PrintItem::Text);
        it.text.assign(text);
        ZeroBytesAsBlanks(it.text);
        p.items.push_back(std::move(it));
    }
    if (end == NewLine) {
        CurrentY += 1;
        CurrentX = 0;
    } else {
        CurrentX += static_cast<double>(text.size());
    }
}

void Printer::Tab(int column)
{
    double target = column < 1 ? 0 : column - 1;
    // Tab(10) from column 4 goes to 9 on the same line; from column 12 it goes to 9 on the next.
    if (CurrentX > target) CurrentY += 1;
    CurrentX = target;
}

void Printer::Line(double x1, double y1, double x2, double y2)
{
    PrintItem it = styled(PrintItem::Line);
    it.x = x1;
    it.y = y1;
    it.x2 = x2;
    it.y2 = y2;
    page().items.push_back(std::move(it));
    CurrentX = x2;
    CurrentY = y2;
}

void Printer::NewPage()
{
    // Makes sure there is a page to leave, so NewPage on an empty document gives a blank first
    // page.
    page();
    doc_.emplace_back();
    doc_.back().scaleHeight = ScaleHeight;
    CurrentX = 0;
    CurrentY = 0;
}

bool Printer::hasPending() const
{
    if (doc_.size() > 1) return true;
    return !doc_.empty() && !doc_.front().items.empty();
}

static bool IsPrinterFault(int number) { return number == ErrPrinterError || number == ErrDeviceUnavailable; }

void Printer::EndDoc()
{
    // A page break just before the end starts no page: the document ends on
    // its last page with something on it, never on a blank sheet.
    while (doc_.size() > 1 && doc_.back().items.empty()) doc_.pop_back();
    if (hasPending() && backend) {
        for (;;) {
            try {
                backend->deliver(doc_);
                break;
            } catch (const PrintError& e) {
                const bool fault = IsPrinterFault(e.number()) && !e.answered;
                if (fault && onFault && onFault(e.number())) continue;
                KillDoc();
                if (fault && onFault) throw PrintError(e.number(), true);
                throw;
            } catch (...) {
                KillDoc();
                throw;
            }
        }
    }
    KillDoc();
}

void Printer::KillDoc()
{
    doc_.clear();
    CurrentX = 0;
    CurrentY = 0;
}

void ChoosePrinterFont(Printer& prn, int kind)
{
    if (!prn.dialogs) return;
    if (!prn.dialogs->choosePrinter()) throw PrintError(ErrDialogCancelled);
    if (kind != 1) return;
    // The dialog works on a copy, so cancelling it leaves the printer's font unchanged.
    FontChoice font{prn.FontName, prn.FontSize};
    if (!prn.dialogs->chooseFont(font)) throw PrintError(ErrDialogCancelled);
    prn.FontName = font.name;
    prn.FontSize = font.size;
}

void SetPrinterBold(Printer& prn, int flag) { prn.FontBold = flag == 1; }

void SetPrinterUnderline(Printer& prn, int flag) { prn.FontUnderline = flag == 1; }

} // namespace vezna
