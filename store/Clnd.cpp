/*
 * Works out a month as lines of text and prints them in a window whose buttons step by a month or
 * a year. Step changes year_ and month_ and repaints; the paint passes them to CalendarLines,
 * which gets the column of day 1 from FirstWeekday.
 */
#include "store/Clnd.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <cmath>

#include "store/format.h"

namespace vezna {

namespace {
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::string MonthTitle(int month)
{
    // The name as written in prose: capital first letter.
    std::string name = MonthNameTable[static_cast<size_t>(month - 1)].Name.trimmed();
    // Only the ASCII letters A to Z are lowered; other characters stay as the table has them.
    for (size_t i = 1; i < name.size(); ++i)
        if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] + 32);
    return name;
}
} // namespace

int FirstWeekday(int year, int month)
{
    long total = 0;
    // A year of 365 days moves the weekday by 1, a leap year by 2. For January 2024 the 125 years
    // from 1899 include 30 leap years: 155 % 7 is 1, a Monday.
    for (int y = 1899; y < year; ++y) total += IsLeap(y) ? 2 : 1;
    for (int m = 1; m < month; ++m) total += MonthNameTable[static_cast<size_t>(m - 1)].Days;
    if (IsLeap(year) && month > 2) total += 1;
    return static_cast<int>(total % 7);
}

std::vector<std::string> CalendarLines(int year, int month)
{
    std::vector<std::string> lines;
    const std::string title = MonthTitle(month) + ", " + std::to_string(year);
    // Half the spare width, rounded to the even number on a half.
    const int lead = static_cast<int>(std::nearbyint((36.0 - static_cast<double>(title.size())) / 2.0));
    lines.push_back(std::string(static_cast<size_t>(std::max(0, lead)), ' ') + title);
    lines.push_back("  SUN  MON  TUE  WED  THU  FRI  SAT   ");
    int weekday = FirstWeekday(year, month);
    // Five blanks for each weekday before day 1, matching the header's columns: a month that
    // starts on Friday gets 25.
    std::string week(static_cast<size_t>(5 * weekday), ' ');
    const int days = DaysInMonth(year, month);
    for (int d = 1; d <= days; ++d) {
        week += FormatInteger(static_cast<int16_t>(d), 5);
        if (weekday == 6) {
            lines.push_back(week);
            week.clear();
        }
        weekday = (weekday + 1) % 7;
    }
    // A month that ends on Saturday has already stored its last week, so no blank line follows.
    if (!week.empty()) lines.push_back(week);
    return lines;
}

Clnd::Clnd(DataSet& ds) : Window(ds, "Clnd")
{
    SetCaption("Calendar");
    pxcal.setFrameShape(QFrame::Panel);
    pxcal.setFrameShadow(QFrame::Sunken);
    pxcal.setBackgroundRole(QPalette::Base);
    pxcal.SetFocusable(true);
    // The header line is 38 characters long, and title, header and at most six weeks make 8 lines.
    pxcal.SetTextSize(38, 8);
    cmmo1.SetCaption("&Month+");
    cmmo2.SetCaption("M&onth-");
    Cmyr1.SetCaption("&Year+");
    cmyr2.SetCaption("Y&ear-");
    SetStatusPanel(pan1);
    pan1.SetCaption("   Press {ESC} to Exit");

    auto* buttons = new QGridLayout;
    buttons->addWidget(&cmmo1, 0, 0);
    buttons->addWidget(&cmmo2, 0, 1);
    buttons->addWidget(&Cmyr1, 0, 2);
    buttons->addWidget(&cmyr2, 0, 3);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(10, 10, 10, 6);
    l->addWidget(&pxcal);
    l->addLayout(buttons);
    l->addWidget(&pan1);

    cmmo1.Click = [this] { Step(1, 0); };
    cmmo2.Click = [this] { Step(-1, 0); };
    Cmyr1.Click = [this] { Step(0, 1); };
    cmyr2.Click = [this] { Step(0, -1); };
}

void Clnd::Form_Load()
{
    CenterForm();
    pxcal_Paint();
}

void Clnd::pxcal_Paint()
{
    pxcal.Cls();
    DrawFocusBox(pxcal, 1);
    // Year 0 means no month has been chosen yet, so the first paint takes today from the clock.
    if (year_ == 0) {
        const DateTime today = ds.clock->now();
        year_ = today.year;
        month_ = today.month;
    }
    for (const auto& line : CalendarLines(year_, month_)) pxcal.Print(line);
}

void Clnd::Step(int months, int years)
{
    year_ += years;
    month_ += months;
    // One wrap is enough because the buttons pass at most one month either way.
    if (month_ > 12) {
        month_ = 1;
        ++year_;
    } else if (month_ < 1) {
        month_ = 12;
        --year_;
    }
    pxcal_Paint();
    pxcal.SetFocus();
}

} // namespace vezna
