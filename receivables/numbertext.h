#pragma once
// A number as the program shows it without a formatter: up to seven
// significant digits and no zero before the point (".4", "1", "-0.5" as
// "-.5").
#include <cstdio>
#include <string>

namespace vezna {

inline std::string NumberText(double value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", value);
    std::string s = buf;
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

} // namespace vezna
