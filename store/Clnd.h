#pragma once
// The month calendar, printed in a fixed-pitch picture.
#include <string>
#include <vector>

#include "store/window.h"

namespace vezna {

// 0 = Sunday, counted from 1 January 1899; years before 1899 take no yearly shift.
int FirstWeekday(int year, int month);
// The lines printed for a month: title, weekday header, then the weeks.
std::vector<std::string> CalendarLines(int year, int month);

class Clnd : public Window {
public:
    explicit Clnd(DataSet& ds);

    ui::PictureBox pxcal;
    ui::CommandButton cmmo1, cmmo2, Cmyr1, cmyr2;
    ui::Panel pan1;

    int Year() const { return year_; }
    int Month() const { return month_; }

protected:
    void Form_Load() override;

private:
    void pxcal_Paint();
    void Step(int months, int years);
    int year_ = 0;
    int month_ = 0;
};

} // namespace vezna
