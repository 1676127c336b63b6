#include "store/dsp.h"

#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/printer.h"
#include "store/dataset.h"

namespace vezna {

namespace {

// Every row is one line of the same fixed-pitch font, so the list lays out
// rows of one size, as wide as the widest line counted in characters as the
// lines arrive. Measuring every row instead takes seconds for a ledger of a
// few hundred thousand lines.
class ReportLineDelegate final : public QStyledItemDelegate {
public:
    ReportLineDelegate(QObject* parent, const size_t& widest) : QStyledItemDelegate(parent), widest_(widest) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const qsizetype shown = index.data().toString().size();
        const qsizetype widest = static_cast<qsizetype>(widest_);
        if (widest > shown) size.rwidth() += int(widest - shown) * option.fontMetrics.horizontalAdvance(QLatin1Char(' '));
        return size;
    }

private:
    const size_t& widest_;
};

} // namespace

dsp::dsp(DataSet& ds, std::string modeCode) : Window(ds, "dsp"), modeCode_(std::move(modeCode))
{
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    SetCaption("Detail By Account");
    hlist1.SetFixedPitch();
    hlist1.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    hlist1.setItemDelegate(new ReportLineDelegate(&hlist1, widest_));
    SetStatusPanel(pan1);
    pan1.SetCaption(" Press {ESC} to exit display");

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(&hlist1, 1);
    l->addWidget(&pan1);
    const QFontMetrics m(hlist1.font());
    resize(m.horizontalAdvance(QString(84, QLatin1Char(' '))), m.lineSpacing() * 30);

    hlist1.GotFocus = [this] { hlist1_GotFocus(); };
}

std::string dsp::CaptionFor(const std::string& modeCode)
{
    if (modeCode == "P") return "Income Statement";
    if (modeCode == "B") return "Balance Sheet";
    if (modeCode == "J") return "General Journal";
    if (modeCode == "L") return "Ledger Detail";
    if (modeCode == "INV") return "Outstanding Invoice Balances";
    return "Detail By Account";
}

void dsp::Form_Load()
{
    CenterForm();
    hlist1.Clear();
    extent_ = 0;
    widest_ = 0;
    SetCaption(CaptionFor(modeCode_));
}

void dsp::AddDisplayLine(std::string_view text)
{
    widest_ = std::max(widest_, text.size());
    hlist1.AddItem(text);
}

void dsp::ShowDisplay()
{
    if (ds.minimiseMain) ds.minimiseMain(true);
    Show();
    hlist1.SetFocus();
}

void dsp::hlist1_GotFocus()
{
    // The blank line keeps the list at least a full report line wide; the
    // list's own scroll range then follows its widest line, so every column
    // can be scrolled into view.
    AddDisplayLine(std::string(134, ' '));
    const int width = QFontMetrics(hlist1.font()).horizontalAdvance(QString(135, QLatin1Char(' ')));
    if (width > extent_) extent_ = width;
}

void dsp::Form_Unload(bool&)
{
    if (ds.minimiseMain) ds.minimiseMain(false);
    if (ui::Form* settlement = ui::Forms::Find("dbs")) settlement->Unload();
}

bool ReportToDisplayOrPaper(DataSet& ds, Printer& prn, const ReportOutput& out,
                            const std::function<bool(ReportSink&)>& report)
{
    if (dsp* earlier = ui::Forms::Find<dsp>()) earlier->Unload();
    if (!out.display) {
        return RunPrintJob(
            prn, *ds.messages,
            [&] {
                ChoosePrinterFont(prn, 1);
                prn.ScaleHeight = 60;
                if (!report(prn)) throw PrintError(ErrDialogCancelled);
                prn.EndDoc();
            },
            out.errorTitle);
    }
    auto& d = ui::Forms::Load<dsp>(ds, out.modeCode);
    if (out.shownAtOnce) d.ShowDisplay();
    bool done = false;
    try {
        done = report(d);
    } catch (const RunError& e) {
        d.Unload();
        ds.messages->show("", Buttons::OK, Icon::Exclamation, PrintErrorTitle(e.number(), out.errorTitle));
        return false;
    }
    if (!done) {
        d.Unload();
        return false;
    }
    if (!out.shownAtOnce) d.ShowDisplay();
    return true;
}

} // namespace vezna
