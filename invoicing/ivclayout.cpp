// The invoice screen's layout and the texts it shows: its controls placed,
// named and sized, their hints, each control's events wired to its handler,
// and the entries, amounts and captions worked out without widgets.
#include "invoicing/ivc.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <cstdio>

#include "store/loading.h"

namespace vezna {

// ---- What the screen shows

namespace {

// Fixed decimals with the trailing zeros (and a bare point) dropped.
std::string Decimals(double value, int places)
{
    // The precision comes from the caller through "%.*f", so one helper serves both the two-place
    // amounts and the three-place agent rate. snprintf rounds as it prints: 0.1256 at three places
    // becomes "0.126".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, value);
    std::string s = WithoutTrailingZeros(buf);
    // A small negative value rounds to zero but keeps its sign: -0.001 at two places prints
    // "-0.00", which strips down to "-0". Without this line the box would show a minus sign in
    // front of nothing.
    if (s == "-0") s = "0";
    // This must come last, because the "-0" test above needs the zero still in place. It turns
    // "0.125" into ".125".
    return WithoutZeroBeforePoint(s);
}
std::string Trimmed(const std::string& s) { return std::string(TrimBlanks(s)); }

} // namespace

std::string CurrencyEntry(bool fod, float exchangeRate)
{
    // The rate is used for the FOD entry alone; the USD entry ends in a fixed 0 whatever is passed
    // in. The std::string wrapper is needed because two string literals cannot be joined with +.
    return fod ? " FOD " + NumberWithSign(exchangeRate) : std::string(" USD ") + " 0";
}

// The test is on the unrounded value, so exactly 0 gives an empty box, while 0.004 still goes
// through Decimals and is rounded there.
std::string DetailAmountText(double value) { return value == 0 ? std::string() : Decimals(value, 2); }

std::string AgentRateText(double value) { return value == 0 ? std::string() : Decimals(value, 3); }

std::string CommissionText(double value)
{
    if (value == 0) return {};
    if (value == 1) return "1";
    // Trimmed takes off the blanks around the formatted rate, so the box holds the figure alone.
    if (value > 0 && value < 1) return Trimmed(FormatRate(value, 5));
    return Decimals(value, 2);
}

std::string ClientItem(const ClientRecord& c)
{
    // The copy into a plain int16_t gives std::to_string an ordinary integer, whatever type the
    // record field has.
    const int16_t number = c.ClientNumber;
    return std::to_string(number) + " " + c.ClientName.trimmed();
}

std::string InvoiceItem(const InvoiceRecord& r)
{
    const int32_t number = r.InvoiceNumber;
    const double total = r.InvoiceTotal, balance = r.Balance;
    // The line is built to be read in columns: number in five places, date, name, then total and
    // balance in eleven places each. The name is cut to 19 characters but not padded here, so the
    // amounts line up only when str() returns at least that many. Starting at 0, substr accepts a
    // shorter or empty name without throwing.
    return FormatLong(number, 5) + "  " + r.InvoiceDate.str() + " " + r.PassengerName.str().substr(0, 19) + " " +
           FormatAmount(total, 11) + FormatAmount(balance, 11) + " " + r.PaidMark.str();
}

std::string SupplierItem(const SupplierRecord& s)
{
    const int16_t number = s.SupplierNumber;
    // The flag is compared with exactly "Y"; a blank or other value falls to " US ". The number is
    // not padded, so the names start further right for suppliers with longer numbers.
    return std::to_string(number) + (s.FodSupplier == "Y" ? " FD " : " US ") + s.SupplierName.str().substr(0, 25);
}

std::string InvoiceCaption(int32_t number) { return "Inv#" + FormatLong(number, 6); }

// For one line with tax 50, tax 2 of 10, base cost 400, card amount 100 and 2 passengers, the sum
// is (50 + 10 + 400 - 100) x 2 = 720. With cash of 200 the result is 520. The result is not
// rounded here, and it goes negative when the payments exceed the charges.
double RunningTotalOf(const std::array<PaymentRecord, WorkFileLines>& lines, double cash)
{
    double total = 0;
    for (const PaymentRecord& l : lines) {
        const double tax = l.UnitTax, tax2 = l.UnitTax2, cost = l.UnitBaseCost, card = l.UnitCardAmount;
        const int16_t passengers = l.Passengers;
        // The card amount is a unit figure like the costs, so it is multiplied by the passengers
        // too. A line with 0 passengers adds nothing, whatever amounts it holds.
        total += (tax + tax2 + cost - card) * passengers;
    }
    // Cash is paid for the invoice as a whole, so it stays outside the loop; inside, it would be
    // taken off once per detail line.
    return total - cash;
}

// ---- The layout
namespace {

// Header hints by number; the window surface shows none.
HintTable MainHints()
{
    // The numbers are the keys that WireEvents passes to Hint, so a renumbered entry must be
    // changed in both places. Some texts serve several controls: 9 is used for four date boxes, 10
    // for the extra passenger boxes and 35 for both accessory buttons.
    return {
        {1, " Enter client number or up to five letters of name"},
        {2, " Click to select client. "},
        {3, " Displays current invoice as [N]ew or [E]dit, and [I]tinerary availability"},
        {4, " Shows agent number or may be entered to assign or re-direct commission to an agent"},
        {5, " Select client telephone number (prints on invoice)"},
        {6, " Shows invoice origin date or date last edited "},
        {7, " Accounting transactions date. Defaults to current "},
        {8, " Departure point and destination"},
        {9, " Due date required for invoice aging. Reports may be sorted by invoice or departure date"},
        {10, " Names of extra passengers"},
        {11, " Enter invoice number or up to five letters of passenger name"},
        {12, " Click to select invoice"},
        {13, " Enter supplier number or up to 5 letters of name"},
        {14, " Click to select supplier"},
        {15, " Unit total of current detail"},
        {16, " Overall total of invoice"},
        {17, " Generates a conjunction entry with the current ticket # incremented by 1"},
        {18, " Invoice currency. DO NOT MIX CURRENCIES ON INVOICE UNLESS AMOUNTS ARE CONVERTED"},
        {19, " Method of payment. Necessary for proper allocation between cash/credit on ARC"},
        {20, " Current invoice detail. Maximum of four"},
        {21, " Click back or forward arrow to navigate among invoice details."},
        {22, " # of passengers"},
        {23, " Unit base cost. Basis for commissions calculation"},
        {24, " Taxes to be added to base cost"},
        {25, " Payment by credit card (unit amount displayed above)"},
        {26, " Agent commission based on supplier commission above - decimal percentage only"},
        {27, " Client credit card number. Prints on invoice"},
        {28, " Percentage of commission from supplier. Displays as dollar value on an edit"},
        {29, " Normally equals supplier base fare (displayed). Taxes automatically added"},
        {30, " Difference between standard and base shown as discount on income statement and invoice!"},
        {31, " Determines if Tax will be calculated. Defaults to setting on supplier record."},
        {32, " Cash/Check payment for TOTAL invoice"},
        {33, " Check number"},
        {34, " Airline ticket (automatically incremented if airline supplier) or enter supplier reference"},
        {35, " Handy calculator and calendar"},
        {36, " Shows all receipts and payments on displayed invoice"},
        {37, " Displays or prints ARC within given date parameters"},
        {38, " Prepare and print itinerary for currently displayed invoice"},
        {39, " Allows entry of added comments and printing of displayed invoice"},
        {40, " Accounts payable/commissions for payment by check. Commissions show as negatives"},
        {41, " Clears display of current invoice. "},
        {42, " Allows entry of a new invoice. Click before selecting client"},
        {43, " Allows editing the displayed invoice"},
        {44, " Saves all entries"},
    };
}

} // namespace

// Captions, limits and widths are set first, then the controls go into group boxes, and the boxes
// into the window's own layout. The controls are members of the window, yet the layouts make them
// Qt children of the group boxes. This works because members are destroyed before the base class
// deletes the group boxes, and each one leaves its parent as it goes. Deleting a group box earlier
// would make Qt delete members it did not allocate.
void ivc::BuildLayout()
{
    // The buddy is the field that gets the focus when the letter marked with & is pressed together
    // with Alt. Label33 passes none, because it describes a label that takes no entry.
    auto label = [](ui::Label& l, const char* caption, QWidget* buddy = nullptr) {
        l.SetCaption(caption);
        if (buddy) l.setBuddy(buddy);
    };
    // Short fields keep the width of what they hold, so the form reads in columns.
    auto width = [](QWidget& w, int characters) {
        // The width is that of the given number of zeros in the widget's current font, plus 18
        // pixels. It is measured once, so a font change has to come before this call, as it does
        // for Label21.
        w.setFixedWidth(w.fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 18);
    };
    // These captions never change, so no member keeps them. The window is their first parent and
    // Qt deletes them with it.
    auto plain = [this](const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        return l;
    };

    // Header
    label(Label25, "Client", &Text1);
    label(Label1, "A&gent #", &Text2);
    label(Label22, "P&hone", &Combo6);
    label(Label4, "&Invoice Date", &Text3);
    label(Label5, "Due Date", &Text4);
    label(Label6, "Depart Date", &Text5);
    label(Label7, "Return Date", &Text6);
    label(Label3, "Passen&gers", &Text7);
    label(Label18, "&From /", &Text11);
    label(Label20, "&Accounting  Date", &Text26);
    label(Label30, "Invoice", &Text27);
    label(Label17, "TOTAL CASH", &Text23);
    label(Label27, "Check#", &Text28);
    label(Label32, "Agent Comm [.##]", &Text29);
    label(Label33, "Origin/Edit Date");

    Text1.setMaxLength(5);
    Text2.setMaxLength(6);
    for (ui::TextBox* d : {&Text3, &Text4, &Text5, &Text6, &Text26}) {
        d->setMaxLength(8);
        width(*d, 8);
    }
    // The array starts out full of null pointers, so it must point at Text7 to Text10 before this
    // method runs. WireEvents relies on the same thing when it sets the hints.
    for (ui::TextBox* p : ExtraPassengerBoxes) p->setMaxLength(20);
    Text11.setMaxLength(20);
    Text12.setMaxLength(20);
    Text23.setMaxLength(10);
    Text27.setMaxLength(10);
    Text28.setMaxLength(10);
    Text29.setMaxLength(10);
    width(Text1, 5);
    width(Text2, 5);
    width(Text27, 6);
    width(Combo6, 15);
    // These labels are made to look like boxes that cannot be typed in. Without
    // setAutoFillBackground the Base colour would not be painted, as a child widget normally lets
    // its parent's background show through.
    for (ui::Label* l : {&Label26, &Label28, &Label34}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::Base);
    }
    // The flag labels get a fixed width, so the header does not shift when a letter appears,
    // changes or is cleared.
    const int flagWidth = Label26.fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 8;
    Label26.setFixedWidth(flagWidth);
    Label28.setFixedWidth(flagWidth);
    width(Label34, 8);
    // The caption from InvoiceCaption is "Inv#" and six places, ten characters in all, which fits
    // within the 11 given here.
    Picture3.SetTextSize(11, 1);
    Picture3.setFrameShape(QFrame::Panel);
    Picture3.setFrameShadow(QFrame::Sunken);

    auto* header = new QGroupBox(QStringLiteral("Invoice"), this);
    // The grid has six columns, 0 to 5. The pick lists span columns 2 and 3, and rows that do not
    // fit the label and field pattern are built as their own horizontal layouts and span several
    // columns.
    auto* hg = new QGridLayout(header);
    hg->setHorizontalSpacing(8);
    // Left: who and when; right: the invoice's number, agent and telephone.
    hg->addWidget(&Label25, 0, 0);
    hg->addWidget(&Text1, 0, 1);
    hg->addWidget(&Combo1, 0, 2, 1, 2);
    hg->addWidget(&Label30, 1, 0);
    hg->addWidget(&Text27, 1, 1);
    hg->addWidget(&Combo5, 1, 2, 1, 2);
    auto* number = new QHBoxLayout;
    number->addWidget(&Picture3);
    number->addWidget(&Label26);
    number->addWidget(&Label28);
    number->addStretch();
    hg->addLayout(number, 0, 5);
    hg->addWidget(&Label1, 1, 4);
    hg->addWidget(&Text2, 1, 5);
    hg->addWidget(&Label4, 2, 0);
    hg->addWidget(&Text3, 2, 1);
    hg->addWidget(&Label5, 2, 2, Qt::AlignRight);
    hg->addWidget(&Text4, 2, 3);
    hg->addWidget(&Label22, 2, 4);
    hg->addWidget(&Combo6, 2, 5);
    hg->addWidget(&Label6, 3, 0);
    hg->addWidget(&Text5, 3, 1);
    hg->addWidget(&Label7, 3, 2, Qt::AlignRight);
    hg->addWidget(&Text6, 3, 3);
    hg->addWidget(&Label20, 3, 4);
    hg->addWidget(&Text26, 3, 5);
    hg->addWidget(&Label3, 4, 0);
    auto* passengers = new QHBoxLayout;
    for (ui::TextBox* p : ExtraPassengerBoxes) passengers->addWidget(p);
    hg->addLayout(passengers, 4, 1, 1, 5);
    hg->addWidget(&Label18, 5, 0);
    auto* route = new QHBoxLayout;
    route->addWidget(&Text11);
    route->addWidget(plain("/"));
    route->addWidget(&Text12);
    hg->addLayout(route, 5, 1, 1, 3);
    hg->addWidget(&Label33, 5, 4);
    hg->addWidget(&Label34, 5, 5);
    // The payment of the whole invoice.
    auto* pay = new QHBoxLayout;
    pay->addWidget(plain("Currency"));
    pay->addWidget(&Combo3);
    pay->addSpacing(6);
    pay->addWidget(plain("Payment"));
    pay->addWidget(&Combo4);
    pay->addSpacing(6);
    pay->addWidget(&Label17);
    pay->addWidget(&Text23);
    pay->addSpacing(6);
    pay->addWidget(&Label27);
    pay->addWidget(&Text28);
    pay->addSpacing(6);
    pay->addWidget(&Label32);
    pay->addWidget(&Text29);
    pay->addStretch();
    // The payment row spans all six columns as one layout, so its fields need not line up with the
    // dates and names above.
    hg->addLayout(pay, 6, 0, 1, 6);
    // Spare width goes to column 3, which keeps the invoice's number, agent and telephone together
    // at the right.
    hg->setColumnStretch(3, 1);
    hg->setColumnMinimumWidth(4, 20);
    width(Text23, 9);
    width(Text28, 8);
    width(Text29, 6);
    width(Combo3, 12);
    width(Combo4, 10);

    // Detail line
    label(Label31, "Supplier", &Text13);
    label(Label2, "Passen&gers", &Text14);
    label(Label10, "Unit Base Cost", &Text15);
    label(Label11, "Unit Tax", &Text16);
    label(Label12, "Unit Tax2", &Text17);
    label(Label15, "Unit CrCard", &Text18);
    label(Label13, "Unit C&omm", &Text19);
    label(Label14, "Unit Base Fare", &Text20);
    label(Label16, "Unit Std Fare", &Text21);
    label(Label19, "Sales Tax [Y/N]", &text22);
    label(Label24, "Ca&rd#", &Text24);
    label(Label23, "Tic&ket#", &Text25);
    Check1.SetCaption(" Con&junction");
    // Pick lists are columns of figures: a fixed-pitch font, and a list as
    // wide as its lines.
    for (ui::ComboBox* list : {&Combo1, &Combo2, &Combo5}) {
        QFont f = Picture1.font();
        list->setFont(f);
        // The opened list is made 72 characters wide, while the closed box needs only 26. An
        // invoice line takes 51 characters before its date and paid mark are counted, so it would
        // be cut off at the width of the box.
        list->view()->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QString(72, QLatin1Char('0'))));
        list->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QString(26, QLatin1Char('0'))));
    }
    Text13.setMaxLength(5);
    Text14.setMaxLength(5);
    for (ui::TextBox* a : {&Text15, &Text16, &Text17, &Text18, &Text19, &Text20, &Text21}) {
        a->setMaxLength(10);
        a->setAlignment(Qt::AlignRight);
        width(*a, 9);
    }
    text22.setMaxLength(1);
    width(text22, 2);
    Text24.setMaxLength(20);
    Text25.setMaxLength(10);
    width(Text13, 5);
    width(Text14, 4);
    width(Text25, 10);
    width(Text24, 19);
    // font() returns a copy, so the bold setting takes effect only through setFont. That has to
    // happen before the width call below, since bold digits may be wider.
    QFont bold = Label21.font();
    bold.setBold(true);
    Label21.setFont(bold);
    Label21.setAlignment(Qt::AlignCenter);
    width(Label21, 10);
    // The pictures come from the current Qt style, so no image files are needed. The right arrow
    // is Image1, wired to NextDetail, and the left arrow is Image2, wired to PreviousDetail.
    Image1.setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(20, 20));
    Image2.setPixmap(style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(20, 20));
    // The arrows are labels and not buttons, so the hand cursor is what shows that they can be
    // clicked.
    for (ui::Label* arrow : {&Image1, &Image2}) arrow->setCursor(Qt::PointingHandCursor);
    Image1.setToolTip(QStringLiteral("Next detail"));
    Image2.setToolTip(QStringLiteral("Previous detail"));

    auto* detail = new QGroupBox(QStringLiteral("Detail Line"), this);
    // Eight columns hold four pairs of label and field in each row; the navigation row spans them
    // all, and the supplier list takes columns 2 to 5.
    auto* dg = new QGridLayout(detail);
    dg->setHorizontalSpacing(8);
    auto* nav = new QHBoxLayout;
    nav->addWidget(&Image2);
    nav->addWidget(&Label21);
    nav->addWidget(&Image1);
    nav->addStretch();
    dg->addLayout(nav, 0, 0, 1, 8);
    dg->addWidget(&Label31, 1, 0);
    dg->addWidget(&Text13, 1, 1);
    dg->addWidget(&Combo2, 1, 2, 1, 4);
    dg->addWidget(&Label2, 1, 6);
    dg->addWidget(&Text14, 1, 7);
    // Costs on the left, prices on the right.
    dg->addWidget(&Label10, 2, 0);
    dg->addWidget(&Text15, 2, 1);
    dg->addWidget(&Label11, 2, 2);
    dg->addWidget(&Text16, 2, 3);
    dg->addWidget(&Label12, 2, 4);
    dg->addWidget(&Text17, 2, 5);
    dg->addWidget(&Label15, 2, 6);
    dg->addWidget(&Text18, 2, 7);
    dg->addWidget(&Label13, 3, 0);
    dg->addWidget(&Text19, 3, 1);
    dg->addWidget(&Label14, 3, 2);
    dg->addWidget(&Text20, 3, 3);
    dg->addWidget(&Label16, 3, 4);
    dg->addWidget(&Text21, 3, 5);
    dg->addWidget(&Label19, 3, 6);
    dg->addWidget(&text22, 3, 7, Qt::AlignLeft);
    dg->addWidget(&Label24, 4, 0);
    dg->addWidget(&Text24, 4, 1, 1, 2);
    dg->addWidget(&Label23, 4, 3, Qt::AlignRight);
    dg->addWidget(&Text25, 4, 4, 1, 2);
    dg->addWidget(&Check1, 4, 6, 1, 2);
    dg->setColumnStretch(2, 1);
    dg->setColumnStretch(4, 1);

    // Totals
    for (ui::PictureBox* p : {&Picture1, &Picture2}) {
        p->SetTextSize(12, 1);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
    }
    QFont big = Picture2.font();
    big.setBold(true);
    Picture2.setFont(big);
    // The size is set again because the call in the loop above ran before Picture2 had its bold
    // font.
    Picture2.SetTextSize(12, 1);
    auto* totals = new QGroupBox(QStringLiteral("Totals"), this);
    auto* tg = new QHBoxLayout(totals);
    tg->addWidget(plain("Unit Total"));
    tg->addWidget(&Picture1);
    tg->addSpacing(24);
    tg->addWidget(plain("Invoice Total"));
    tg->addWidget(&Picture2);
    tg->addStretch();

    // Buttons
    Command1.SetCaption("&New Inv");
    Command2.SetCaption("&Edit Inv");
    Command3.SetCaption(" &Save ");
    Command9.SetCaption("Cle&ar");
    Command5.SetCaption("Itinerar&y");
    Command7.SetCaption("&Print Inv");
    Command8.SetCaption("&Detail");
    Command4.SetCaption("Chec&ks");
    Command6.SetCaption("A&RC");
    // Index 0 is the calculator and index 1 the calendar; WireEvents passes the same indexes to
    // ShowAccessory.
    SSCommand1[0].SetCaption("Calculator");
    SSCommand1[1].SetCaption("Calendar");
    SSCommand1[0].setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    SSCommand1[1].setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    auto* invoiceButtons = new QGroupBox(QStringLiteral("Entry"), this);
    auto* ib = new QVBoxLayout(invoiceButtons);
    for (ui::CommandButton* b : {&Command1, &Command2, &Command3, &Command9}) ib->addWidget(b);
    auto* documents = new QGroupBox(QStringLiteral("Documents"), this);
    auto* db = new QVBoxLayout(documents);
    for (ui::CommandButton* b : {&Command5, &Command7, &Command8}) db->addWidget(b);
    auto* other = new QGroupBox(QStringLiteral("Payables"), this);
    auto* ob = new QVBoxLayout(other);
    for (ui::CommandButton* b : {&Command4, &Command6}) ob->addWidget(b);
    auto* tools = new QGroupBox(QStringLiteral("Tools"), this);
    auto* tb = new QVBoxLayout(tools);
    for (auto& b : SSCommand1) tb->addWidget(&b);
    auto* side = new QVBoxLayout;
    side->addWidget(invoiceButtons);
    side->addWidget(documents);
    side->addWidget(other);
    side->addWidget(tools);
    side->addStretch();

    auto* body = new QVBoxLayout;
    body->addWidget(header);
    body->addWidget(detail);
    body->addWidget(totals);
    body->addStretch();
    auto* columns = new QHBoxLayout;
    // The stretch of 1 gives added window width to the form, while the button column keeps its
    // natural width.
    columns->addLayout(body, 1);
    columns->addLayout(side);

    pan1.SetSunken(true);
    // The minimum height of one text line plus 8 pixels keeps the panel from collapsing while it
    // has no text.
    pan1.setMinimumHeight(pan1.fontMetrics().height() + 8);
    SetStatusPanel(pan1);
    SetHints(MainHints());

    // Giving the layout the window as parent installs it as the window's own layout, and the group
    // boxes added through it are then arranged with the window.
    auto* l = new QVBoxLayout(this);
    l->addLayout(columns, 1);
    l->addWidget(&pan1);

    // Names for the controls, as other windows and tests know them.
    const std::pair<QObject*, const char*> names[] = {
        {&Text1, "Text1"},   {&Text2, "Text2"},     {&Text3, "Text3"},     {&Text4, "Text4"},
        {&Text5, "Text5"},   {&Text6, "Text6"},     {&Text7, "Text7"},     {&Text8, "Text8"},
        {&Text9, "Text9"},   {&Text10, "Text10"},   {&Text11, "Text11"},   {&Text12, "Text12"},
        {&Text13, "Text13"}, {&Text14, "Text14"},   {&Text15, "Text15"},   {&Text16, "Text16"},
        {&Text17, "Text17"}, {&Text18, "Text18"},   {&Text19, "Text19"},   {&Text20, "Text20"},
        {&Text21, "Text21"}, {&text22, "text22"},   {&Text23, "Text23"},   {&Text24, "Text24"},
        {&Text25, "Text25"}, {&Text26, "Text26"},   {&Text27, "Text27"},   {&Text28, "Text28"},
        {&Text29, "Text29"}, {&Combo1, "Combo1"},   {&Combo2, "Combo2"},   {&Combo3, "Combo3"},
        {&Combo4, "Combo4"}, {&Combo5, "Combo5"},   {&Combo6, "Combo6"},   {&Check1, "Check1"},
        {&Command1, "Command1"}, {&Command2, "Command2"}, {&Command3, "Command3"}, {&Command4, "Command4"},
        {&Command5, "Command5"}, {&Command6, "Command6"}, {&Command7, "Command7"}, {&Command8, "Command8"},
        {&Command9, "Command9"}, {&Picture1, "Picture1"}, {&Picture2, "Picture2"}, {&Picture3, "Picture3"},
        {&Label21, "Label21"}, {&Label26, "Label26"}, {&Label28, "Label28"}, {&Label34, "Label34"},
        {&Image1, "Image1"}, {&Image2, "Image2"}, {&pan1, "pan1"},
    };
    // Qt look-ups such as findChild go by these names, so renaming one breaks whoever searches for
    // it. Controls not in the table, such as most labels and the two accessory buttons, cannot be
    // found this way.
    for (const auto& [object, name] : names) object->setObjectName(QString::fromLatin1(name));
}

// Wiring comes first and guarding second, because a guard wraps whatever handler is in the slot at
// that moment. A handler assigned to a slot afterwards replaces the guarded one and runs without
// the catch.
void ivc::WireHandlers()
{
    WireEvents();
    // A file error inside a handler is reported; it must never end the program.
    for (std::function<void()>* h : HandlersToGuard()) {
        // An empty slot is left empty. Wrapped, it would look as if it had a handler, and calling
        // it would throw std::bad_function_call.
        if (!*h) continue;
        *h = [this, inner = std::move(*h)] {
            // The original handler has been moved into this wrapper, which then takes its place in
            // the slot. When a RunError is thrown the handler stops there, and what it did before
            // that point stays done. Other exception types are not caught here.
            try {
                inner();
            } catch (const RunError& e) {
                ReportFileError(e);
            }
        };
    }
}

// The result points into the control members themselves, so WireHandlers can replace each handler
// in place. A control that gets a Click, LostFocus or Change handler in WireEvents must also be
// listed here, or its file errors go uncaught. KeyPress is left out because it takes the key as an
// argument and so has another type.
std::vector<std::function<void()>*> ivc::HandlersToGuard()
{
    std::vector<std::function<void()>*> v;
    for (ui::Events* c : std::initializer_list<ui::Events*>{
             &Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text13, &Text14, &Text15, &Text16, &Text17, &Text18,
             &Text19, &Text20, &Text21, &Text23, &Text26, &Text27, &Text28, &Text29, &Combo1, &Combo2, &Combo3,
             &Combo4, &Combo5, &Command1, &Command2, &Command3, &Command4, &Command5, &Command6, &Command7,
             &Command8, &Command9, &SSCommand1[0], &SSCommand1[1], &Image1, &Image2}) {
        // All three slots are collected whether or not they are in use; WireHandlers skips the
        // empty ones.
        v.push_back(&c->Click);
        v.push_back(&c->LostFocus);
        v.push_back(&c->Change);
    }
    return v;
}

void ivc::WireEvents()
{
    // The mode is captured by value, so each box keeps its own. Mode 0 goes to names, dates,
    // references and the look-up boxes, 1 to the passenger count and the check number, and 2 to
    // amounts, rates and the agent number. The key is passed by reference, so the filter is able
    // to change it.
    auto filter = [this](ui::TextBox& box, int mode) { box.KeyPress = [this, mode](int& key) { FilterKey(key, mode); }; };

    Text1.KeyPress = [this](int& key) { Text1_KeyPress(key); };
    Text1.LostFocus = [this] { LookupClientField(); };
    Combo1.Click = [this] { SelectClientFromList(); };
    filter(Text2, 2);
    Text2.LostFocus = [this] {
        // The box accepts six characters, but its length does not limit the value, so the range is
        // checked on leaving. The true asks RefuseRange to keep the focus here.
        if (!FitsInteger(Text2.Text())) RefuseRange(Text2, true);
    };
    for (ui::TextBox* d : {&Text3, &Text4, &Text5, &Text6, &Text26}) {
        filter(*d, 0);
        // The pointer d is captured by value. Captured by reference, it would refer to a loop
        // variable that is gone by the time the box loses focus.
        d->LostFocus = [this, d] { DateField_LostFocus(*d); };
    }
    for (ui::TextBox* t : {&Text7, &Text8, &Text9, &Text10, &Text11, &Text12, &Text24, &Text25}) filter(*t, 0);
    filter(Text27, 0);
    Text27.LostFocus = [this] { LookupInvoiceField(); };
    Combo5.Click = [this] { SelectInvoiceFromList(); };
    filter(Text29, 2);
    Text29.LostFocus = [this] { Text29_LostFocus(); };
    // The currency is checked when the list is left, so passing over entries on the way does not
    // set off the check. The payment method in Combo4 is acted on as soon as it is chosen.
    Combo3.LostFocus = [this] { CheckCurrencyChange(); };
    Combo4.Click = [this] { Combo4_Click(); };
    filter(Text23, 2);
    // Cash is part of the overall total, so the total follows each change of the box, while the
    // entry itself is dealt with once, on leaving.
    Text23.Change = [this] { UpdateRunningTotal(); };
    Text23.LostFocus = [this] { Text23_LostFocus(); };
    filter(Text28, 1);
    Text28.LostFocus = [this] {
        // Ten characters can hold a number such as 9999999999, so the length limit alone does not
        // settle the range and FitsLong decides.
        if (!FitsLong(Text28.Text())) RefuseRange(Text28, true);
    };

    Command1.Click = [this] { NewInvoice(); };
    Command2.Click = [this] { EditInvoice(); };
    Command3.Click = [this] { SaveInvoice(); };
    Command9.Click = [this] { ClearInvoiceScreen(); };
    Command5.Click = [this] { ShowItinerary(); };
    Command7.Click = [this] { PrintInvoiceButton(); };
    Command8.Click = [this] { ShowInvoicePayments(); };
    // The check and ARC buttons only name a window to open, so they call Open directly instead of
    // having a handler method each.
    Command4.Click = [this] { Open("chq"); };
    Command6.Click = [this] { Open("dbs"); };
    SSCommand1[0].Click = [this] { ShowAccessory(0); };
    SSCommand1[1].Click = [this] { ShowAccessory(1); };

    filter(Text13, 0);
    Text13.LostFocus = [this] { LookupSupplierField(); };
    Combo2.Click = [this] { SelectSupplierFromList(); };
    filter(Text14, 1);
    Text14.LostFocus = [this] { CheckPassengers(); };
    for (ui::TextBox* a : {&Text15, &Text16, &Text17, &Text18, &Text19, &Text20, &Text21}) filter(*a, 2);
    Text15.LostFocus = [this] { Text15_LostFocus(); };
    // These four boxes share one handler and are told apart by the captured pointer. Text15,
    // Text18 and Text19 have their own LostFocus handlers, so adding them to this loop would set a
    // handler that is replaced or replaces theirs.
    for (ui::TextBox* a : {&Text16, &Text17, &Text20, &Text21}) a->LostFocus = [this, a] { NegativeCheck_LostFocus(*a); };
    // Base cost, the two taxes and the card amount are the same four figures that RunningTotalOf
    // combines for a line, so a change in one of them refreshes the unit total.
    for (ui::TextBox* a : {&Text15, &Text16, &Text17, &Text18}) a->Change = [this] { ShowUnitTotal(); };
    Text18.LostFocus = [this] { Text18_LostFocus(); };
    Text19.LostFocus = [this] { Text19_LostFocus(); };
    text22.KeyPress = [this](int& key) { text22_KeyPress(key); };
    Image1.Click = [this] { NextDetail(); };
    Image2.Click = [this] { PreviousDetail(); };

    // Field hints.
    Hint(Text1, 1);
    Hint(Combo1, 2);
    Hint(Label26, 3);
    Hint(Label28, 3);
    Hint(Text2, 4);
    Hint(Combo6, 5);
    Hint(Label34, 6);
    Hint(Text26, 7);
    Hint(Text11, 8);
    Hint(Text12, 8);
    for (ui::TextBox* d : {&Text3, &Text4, &Text5, &Text6}) Hint(*d, 9);
    for (ui::TextBox* p : ExtraPassengerBoxes) Hint(*p, 10);
    Hint(Text27, 11);
    Hint(Combo5, 12);
    Hint(Text13, 13);
    Hint(Combo2, 14);
    Hint(Picture1, 15);
    Hint(Picture2, 16);
    Hint(Check1, 17);
    Hint(Combo3, 18);
    Hint(Combo4, 19);
    Hint(Label21, 20);
    Hint(Image1, 21);
    Hint(Image2, 21);
    Hint(Text14, 22);
    Hint(Text15, 23);
    Hint(Text16, 24);
    Hint(Text17, 24);
    Hint(Text18, 25);
    Hint(Text29, 26);
    Hint(Text24, 27);
    Hint(Text19, 28);
    Hint(Text20, 29);
    Hint(Text21, 30);
    Hint(text22, 31);
    Hint(Text23, 32);
    Hint(Text28, 33);
    Hint(Text25, 34);
    Hint(SSCommand1[0], 35);
    Hint(SSCommand1[1], 35);
    Hint(Command8, 36);
    Hint(Command6, 37);
    Hint(Command5, 38);
    Hint(Command7, 39);
    Hint(Command4, 40);
    Hint(Command9, 41);
    Hint(Command1, 42);
    Hint(Command2, 43);
    Hint(Command3, 44);
}

// ---- Start-up and shut-down

} // namespace vezna
