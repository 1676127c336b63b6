#include "platform/qtprinter.h"

#include <algorithm>
#include <string_view>

#include <QFont>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace vezna {

namespace {

// Page-model texts are Windows-1252; 0x80 to 0x9F differ from Latin-1.
QString FromWindows1252(const std::string& bytes)
{
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char c : bytes) s += (c >= 0x80 && c < 0xA0) ? QChar(high[c - 0x80]) : QChar(c);
    return s;
}

QFont ItemFont(const PrintItem& it, bool withStyle, double fit = 1)
{
    QFont f(QString::fromStdString(it.fontName));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF((it.fontSize > 0 ? it.fontSize : 12) * fit);
    if (withStyle) {
        f.setBold(it.bold);
        f.setUnderline(it.underline);
    }
    return f;
}

// How much smaller a page's type must be for its widest line to stay on the
// paper: 1 when everything fits. Blanks at the end of a text take no ink.
double FitOnPaper(const PrintPage& page, QPrinter& printer)
{
    double right = 0;
    for (const PrintItem& it : page.items) {
        const double column = QFontMetricsF(ItemFont(it, false), &printer).horizontalAdvance(QLatin1Char('0'));
        if (it.kind == PrintItem::Line) {
            right = std::max({right, it.x * column, it.x2 * column});
            continue;
        }
        std::string_view inked(it.text);
        while (!inked.empty() && inked.back() == ' ') inked.remove_suffix(1);
        if (inked.empty()) continue;
        const QString shown = FromWindows1252(std::string(inked));
        const double width = QFontMetricsF(ItemFont(it, true), &printer).horizontalAdvance(shown);
        right = std::max(right, it.x * column + width);
    }
    return right > printer.width() ? printer.width() / right : 1.0;
}

[[noreturn]] void Fail(QPainter& painter, int number)
{
    if (painter.isActive()) painter.end();
    throw PrintError(number);
}

} // namespace

void RenderDocument(const PrintDocument& doc, QPrinter& printer)
{
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    if (toFile ? printer.outputFileName().isEmpty() : !printer.isValid()) throw PrintError(ErrDeviceUnavailable);

    QPainter painter;
    if (!painter.begin(&printer)) throw PrintError(ErrPrinterError);
    bool first = true;
    for (const PrintPage& page : doc) {
        if (!first && !printer.newPage()) Fail(painter, ErrPrinterError);
        first = false;
        const double lineHeight = printer.height() / (page.scaleHeight > 0 ? page.scaleHeight : 60);
        const double fit = FitOnPaper(page, printer);
        for (const PrintItem& it : page.items) {
            const QFont plain = ItemFont(it, false, fit);
            const double column = QFontMetricsF(plain, &printer).horizontalAdvance(QLatin1Char('0'));
            if (it.kind == PrintItem::Line) {
                painter.setPen(QPen(Qt::black, 0));
                painter.drawLine(QPointF(it.x * column, it.y * lineHeight), QPointF(it.x2 * column, it.y2 * lineHeight));
                continue;
            }
            const QFont font = ItemFont(it, true, fit);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const double ascent = QFontMetricsF(font, &printer).ascent();
            painter.drawText(QPointF(it.x * column, it.y * lineHeight + ascent), FromWindows1252(it.text));
        }
    }
    if (!painter.end()) throw PrintError(ErrPrinterError);
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw PrintError(ErrPrinterError);
}

QtPrinting::QtPrinting(QWidget* parent) : parent_(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtPrinting::~QtPrinting() = default;

bool QtPrinting::choosePrinter()
{
    QPrintDialog dialog(printer_.get(), parent_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinting::chooseFont(FontChoice& font)
{
    PrintItem current;
    current.fontName = font.name;
    current.fontSize = font.size;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ItemFont(current, false), parent_, QString(),
                                              QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    if (!ok) return false;
    font.name = chosen.family().toStdString();
    font.size = chosen.pointSizeF();
    return true;
}

} // namespace vezna
