#pragma once
// The run-time error every layer throws and reports: its number is the one
// the old error handlers knew it by, and the text shown for it inside a
// procedure is "Error Number  N".
#include <stdexcept>
#include <string>

namespace vezna {

class RunError : public std::runtime_error {
public:
    RunError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

inline std::string ErrorNumberText(int number) { return "Error Number  " + std::to_string(number); }

} // namespace vezna
