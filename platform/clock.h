#pragma once
// The one clock of the program. Every read of today's date or the time of day
// goes through a Clock, so that tests can fix "today".
#include <ctime>

namespace vezna {

struct DateTime {
    int year = 0;   // four digits
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// The machine's local time.
class SystemClock final : public Clock {
public:
    DateTime now() const override
    {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    }
};

// A clock that shows whatever it was last set to.
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime t = {2024, 3, 15, 9, 0, 0}) : t_(t) {}
    void set(DateTime t) { t_ = t; }
    void setDate(int year, int month, int day) { t_.year = year; t_.month = month; t_.day = day; }
    DateTime now() const override { return t_; }

private:
    DateTime t_;
};

} // namespace vezna
