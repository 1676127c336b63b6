/*
 * Builds the calculator window and evaluates what is keyed strictly left to right, without
 * operator precedence: 2 + 3 * 4 = gives 20. Digits and the separator edit the readout's text; an
 * operator press parses that text, applies the operator pressed before it and then becomes the
 * pending one. Typed keys are turned into button clicks, so mouse and keyboard run the same
 * handlers. lastInput_ links those handlers: it tells whether a digit extends the readout or
 * starts a new number, and whether an operator has a fresh operand.
 */
#include "store/Calc.h"

#include <QGridLayout>
#include <QLocale>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>

namespace vezna {

Calc::Calc(DataSet& ds) : Window(ds, "Calc")
{
    SetCaption(" Calculator");
    lblReadout.setFrameShape(QFrame::Panel);
    lblReadout.setFrameShadow(QFrame::Sunken);
    lblReadout.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblReadout.setAutoFillBackground(true);
    lblReadout.setBackgroundRole(QPalette::Base);
    QFont f = lblReadout.font();
    f.setPointSize(f.pointSize() + 4);
    lblReadout.setFont(f);
    lblReadout.setMinimumHeight(QFontMetrics(f).height() + 10);
    lblReadout.SetCaption("0");
    pctKeyTrap.SetFocusable(true);
    pctKeyTrap.setFrameShape(QFrame::NoFrame);
    pctKeyTrap.setFixedSize(1, 1);
    SetStatusPanel(pan1);
    pan1.SetCaption("   Press {ESC} to Exit");

    auto* keys = new QGridLayout;
    // Laid out as a desk calculator: 7 8 9 / 4 5 6 / 1 2 3 / 0 .
    const int rows[10] = {3, 2, 2, 2, 1, 1, 1, 0, 0, 0};
    // Digit i sits at rows[i], cols[i]: 5 goes to row 1, column 1. 0 takes row 3, column 0, which
    // leaves columns 1 and 2 of that row for the separator and =.
    const int cols[10] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    for (int i = 0; i < 10; ++i) {
        cmdNumber[i].SetCaption(std::to_string(i));
        cmdNumber[i].Click = [this, i] { Number_Click(i); };
        keys->addWidget(&cmdNumber[i], rows[i], cols[i]);
    }
    keys->addWidget(&cmdDecimal, 3, 1);
    // The order matters twice: pctKeyTrap_KeyPress presses these buttons by index, and
    // Operator_Click stores the caption and compares it to choose the arithmetic. A changed
    // caption would match no branch.
    const char* ops[5] = {"+", "-", "*", "/", "="};
    for (int i = 0; i < 5; ++i) {
        cmdOperator[i].SetCaption(ops[i]);
        cmdOperator[i].Click = [this, i] { Operator_Click(i); };
    }
    keys->addWidget(&cmdOperator[4], 3, 2);
    keys->addWidget(&cmdOperator[3], 0, 3);
    keys->addWidget(&cmdOperator[2], 1, 3);
    keys->addWidget(&cmdOperator[1], 2, 3);
    keys->addWidget(&cmdOperator[0], 3, 3);
    cmdCancel.SetCaption("C");
    cmdCancelEntry.SetCaption("CE");
    cmdPercent.SetCaption("%");
    keys->addWidget(&cmdCancel, 0, 4);
    keys->addWidget(&cmdCancelEntry, 1, 4);
    keys->addWidget(&cmdPercent, 2, 4);
    cmdDecimal.Click = [this] { Decimal_Click(); };
    cmdCancel.Click = [this] { Cancel_Click(); };
    cmdCancelEntry.Click = [this] { CancelEntry_Click(); };
    cmdPercent.Click = [this] { Percent_Click(); };

    // The buttons never keep the focus: it stays with the key trap.
    for (auto& b : cmdNumber) b.setFocusPolicy(Qt::NoFocus);
    for (auto& b : cmdOperator) b.setFocusPolicy(Qt::NoFocus);
    for (auto* b : {&cmdDecimal, &cmdCancel, &cmdCancelEntry, &cmdPercent}) b->setFocusPolicy(Qt::NoFocus);

    auto* l = new QVBoxLayout(this);
    l->addWidget(&lblReadout);
    l->addLayout(keys);
    l->addWidget(&pctKeyTrap);
    l->addWidget(&pan1);

    pctKeyTrap.KeyPress = [this](int& key) { pctKeyTrap_KeyPress(key); };
}

void Calc::Form_Load()
{
    op1_ = 0;
    op2_ = 0;
    numOps_ = 0;
    decimalFlag_ = false;
    lastInput_ = "NONE";
    opFlag_.clear();
    // 1.5 has no digit groups, so a comma in its formatted text can only be the decimal separator.
    // Any locale that shows no comma here gets the point.
    separator_ = QLocale().toString(1.5).contains(QLatin1Char(',')) ? ',' : '.';
    cmdDecimal.SetCaption(std::string(1, separator_));
    CenterForm();
    pctKeyTrap.SetFocus();
}

double Calc::ValueOf(std::string text) const
{
    // from_chars reads a point whatever the locale is, so a comma from the readout is turned back
    // first.
    if (separator_ == ',')
        for (char& c : text)
            if (c == ',') c = '.';
    // The number at the start of the text, as the old Val read it.
    double v = 0;
    const char* b = text.data();
    while (*b == ' ') ++b;
    // On text that starts with no number, v keeps its 0.
    std::from_chars(b, text.data() + text.size(), v);
    return v;
}

std::string Calc::TextOf(double value) const
{
    char buf[64];
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3, not
    // 0.30000000000000004. A large result such as 1E+20 can still be read back by ValueOf.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    for (char& c : s) {
        if (c == 'e') c = 'E';
        if (c == '.' && separator_ == ',') c = ',';
    }
    return s;
}

void Calc::Number_Click(int index)
{
    // Only a number still being typed is extended. After an operator, C or CE the digit replaces
    // the readout, and the new number may take a separator again.
    std::string shown = lastInput_ == "NUMS" ? Readout() : std::string();
    if (lastInput_ != "NUMS") decimalFlag_ = false;
    lblReadout.SetCaption(shown + std::to_string(index));
    lastInput_ = "NUMS";
    pctKeyTrap.SetFocus();
}

void Calc::Decimal_Click()
{
    // A separator pressed first starts the number as "0." and a second one within the same number
    // is ignored through decimalFlag_.
    if (lastInput_ != "NUMS")
        lblReadout.SetCaption(std::string("0") + separator_);
    else if (!decimalFlag_)
        lblReadout.SetCaption(Readout() + separator_);
    decimalFlag_ = true;
    lastInput_ = "NUMS";
    pctKeyTrap.SetFocus();
}

void Calc::Operator_Click(int index)
{
    // Only a typed number counts as a new operand. In 2 + 3 =, the + finds one operand and keeps 2
    // in op1_; the = finds two, adds 3 and shows 5. Pressing + and then * without a digit between
    // leaves the count at 1, so * just replaces the pending operator.
    if (lastInput_ == "NUMS") ++numOps_;
    const double shown = ValueOf(Readout());
    if (numOps_ == 1) {
        op1_ = shown;
    } else if (numOps_ == 2) {
        op2_ = shown;
        if (opFlag_ == "+") {
            op1_ += op2_;
        } else if (opFlag_ == "-") {
            op1_ -= op2_;
        } else if (opFlag_ == "*") {
            op1_ *= op2_;
        } else if (opFlag_ == "/") {
            // op1_ stays as it was, so 8 / 0 = shows 8 again after the message.
            if (op2_ == 0)
                MsgBox("Can't divide by zero", Buttons::OK, Icon::None, "Calculator");
            else
                op1_ /= op2_;
        } else if (opFlag_ == "=") {
            // A number typed after = starts a new calculation: it replaces the old result instead
            // of combining with it.
            op1_ = op2_;
        }
        lblReadout.SetCaption(TextOf(op1_));
        // The result stands as the first operand of whatever comes next.
        numOps_ = 1;
    }
    lastInput_ = "OPS";
    opFlag_ = cmdOperator[index].Caption();
    pctKeyTrap.SetFocus();
}

void Calc::Percent_Click()
{
    // The percentage is taken of op1_, and lastInput_ is left alone so that the next operator
    // still counts the typed operand: 200 + 10 % shows 20, and = then gives 220.
    lblReadout.SetCaption(TextOf(op1_ * ValueOf(Readout()) / 100));
    pctKeyTrap.SetFocus();
}

void Calc::Cancel_Click()
{
    lblReadout.SetCaption("0");
    decimalFlag_ = false;
    numOps_ = 0;
    lastInput_ = "NONE";
    opFlag_.clear();
    pctKeyTrap.SetFocus();
}

void Calc::CancelEntry_Click()
{
    lblReadout.SetCaption("0");
    decimalFlag_ = false;
    // op1_, numOps_ and opFlag_ survive, unlike in Cancel_Click, so 5 + 3 CE 4 = gives 9.
    lastInput_ = "CE";
    pctKeyTrap.SetFocus();
}

void Calc::pctKeyTrap_KeyPress(int& key)
{
    // The code is copied because key is zeroed before it is examined. Each recognised key returns
    // from its own branch, so the beep is reached only by the rest.
    const int k = key;
    key = 0;
    if (k >= '0' && k <= '9') return cmdNumber[k - '0'].click();
    switch (k) {
    case 8: return cmdCancelEntry.click();
    case 13:
    case '=': return cmdOperator[4].click();
    case '+': return cmdOperator[0].click();
    case '-': return cmdOperator[1].click();
    case '*': return cmdOperator[2].click();
    case '/': return cmdOperator[3].click();
    case '%': return cmdPercent.click();
    case '.':
    case ',': return cmdDecimal.click();
    case 27: return Unload();
    }
    Beep();
}

} // namespace vezna
