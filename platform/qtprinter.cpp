#include "platform/qtprinter.h"

#include <algorithm>
#include <string_view>

#include <QFont>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "platform/fonts.h"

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

// The item's font at `scale` times its size. A family whose glyphs are not
// all of one width would shift the columns, so such a name gives way to a
// family that is.
QFont ItemFont(const PrintItem& it, bool withStyle, double scale = 1)
{
    QFont f(FixedPitchFamily(QString::fromStdString(it.fontName)));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF((it.fontSize > 0 ? it.fontSize : 12) * scale);
    if (withStyle) {
        f.setBold(it.bold);
        f.setUnderline(it.underline);
    }
    return f;
}

// The text as it shows: trailing blanks take no room on paper.
std::string Visible(const std::string& text)
{
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Per font, the text item that reaches furthest right in columns and the
// line that does: with glyphs of one width, these decide how wide the
// document is, and a long report need not be measured line by line.
std::vector<PrintItem> WidestItems(const PrintDocument& doc)
{
    std::map<std::tuple<std::string, double, bool, bool, bool>, PrintItem> widest;
    auto reach = [](const PrintItem& it) {
        return it.kind == PrintItem::Line ? std::max(it.x, it.x2) : it.x + static_cast<double>(Visible(it.text).size());
    };
    for (const PrintPage& page : doc)
        for (const PrintItem& it : page.items) {
            const auto key = std::make_tuple(it.fontName, it.fontSize, it.bold, it.underline, it.kind == PrintItem::Line);
            auto found = widest.find(key);
            if (found == widest.end()) widest.emplace(key, it);
            else if (reach(it) > reach(found->second)) found->second = it;
        }
    std::vector<PrintItem> items;
    for (auto& [key, it] : widest) items.push_back(it);
    return items;
}

// How far right those items reach at `scale`, in device units.
double RightmostEdge(const std::vector<PrintItem>& items, QPrinter& printer, double scale)
{
    double right = 0;
    for (const PrintItem& it : items) {
        const double column = QFontMetricsF(ItemFont(it, false, scale), &printer).horizontalAdvance(QLatin1Char('0'));
        if (it.kind == PrintItem::Line) {
            right = std::max(right, std::max(it.x, it.x2) * column);
            continue;
        }
        const QFontMetricsF styled(ItemFont(it, true, scale), &printer);
        right = std::max(right, it.x * column + styled.horizontalAdvance(FromWindows1252(Visible(it.text))));
    }
    return right;
}

// The scale at which every line of the document lies within the printable
// width: 1 when it fits as it is, else the largest smaller size that fits
// (the same family; lines and pages stay as they are).
double FittingScale(const PrintDocument& doc, QPrinter& printer)
{
    const std::vector<PrintItem> items = WidestItems(doc);
    const double width = printer.width();
    const double right = RightmostEdge(items, printer, 1);
    if (right <= width || right <= 0) return 1;
    // Widths grow about in step with the size, but hinting rounds them: step
    // down from the proportional size until the document really fits.
    double scale = width / right;
    for (int i = 0; i < 200 && RightmostEdge(items, printer, scale) > width; ++i) scale *= 0.99;
    return scale;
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

    const double scale = FittingScale(doc, printer);
    QPainter painter;
    if (!painter.begin(&printer)) throw PrintError(ErrPrinterError);
    bool first = true;
    for (const PrintPage& page : doc) {
        if (!first && !printer.newPage()) Fail(painter, ErrPrinterError);
        first = false;
        const double lineHeight = printer.height() / (page.scaleHeight > 0 ? page.scaleHeight : 60);
        for (const PrintItem& it : page.items) {
            const QFont plain = ItemFont(it, false, scale);
            const double column = QFontMetricsF(plain, &printer).horizontalAdvance(QLatin1Char('0'));
            if (it.kind == PrintItem::Line) {
                painter.setPen(QPen(Qt::black, 0));
                painter.drawLine(QPointF(it.x * column, it.y * lineHeight), QPointF(it.x2 * column, it.y2 * lineHeight));
                continue;
            }
            const QFont font = ItemFont(it, true, scale);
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

void SetUpFontDialog(QFontDialog& dialog, const FontChoice& font)
{
    PrintItem current;
    current.fontName = font.name;
    current.fontSize = font.size;
    const QFont start = ItemFont(current, false);
    // Without a style name the dialog looks for a style called "Normal",
    // which few families have, and falls on the first of the list: often
    // an oblique one.
    auto upright = [](QFont f) {
        const QString regular = RegularStyle(f.family());
        if (!regular.isEmpty()) f.setStyleName(regular);
        return f;
    };
    dialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(upright(start));
    // A family the dialog does not take for fixed pitch is not in its list;
    // the family it shows instead opens on its own regular style too.
    const QString shown = dialog.currentFont().family();
    if (shown != start.family()) {
        QFont instead(shown);
        instead.setPointSizeF(start.pointSizeF());
        dialog.setCurrentFont(upright(instead));
    }
}

bool QtPrinting::chooseFont(FontChoice& font)
{
    QFontDialog dialog(parent_);
    SetUpFontDialog(dialog, font);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QFont chosen = dialog.selectedFont();
    font.name = chosen.family().toStdString();
    font.size = chosen.pointSizeF();
    return true;
}

} // namespace vezna
