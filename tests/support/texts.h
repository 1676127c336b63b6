#pragma once
// Expected texts as a fixed-width field or a printed line holds them.
#include <cstddef>
#include <string>

namespace vezna::test {

inline std::string Blanks(size_t n) { return std::string(n, ' '); }

// `s` filled with blanks to `width`; a longer text stays whole, so a wrong
// expectation shows in the comparison rather than as an exception.
inline std::string Pad(const std::string& s, size_t width) { return s.size() >= width ? s : s + Blanks(width - s.size()); }

} // namespace vezna::test
