#pragma once
// Reading little-endian fields out of raw record bytes, for tests that check
// what a data file holds at the offsets of its layout.
#include <cstdint>
#include <cstring>
#include <string>

namespace vezna::test {

template <class T>
T ValueAt(const std::string& bytes, size_t offset)
{
    T v{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&v, bytes.data() + offset, sizeof(T));
    return v;
}

inline double DoubleAt(const std::string& b, size_t off) { return ValueAt<double>(b, off); }
inline float SingleAt(const std::string& b, size_t off) { return ValueAt<float>(b, off); }
inline int16_t IntegerAt(const std::string& b, size_t off) { return ValueAt<int16_t>(b, off); }
inline int32_t LongAt(const std::string& b, size_t off) { return ValueAt<int32_t>(b, off); }
inline std::string TextAt(const std::string& b, size_t off, size_t width) { return b.substr(off, width); }

// Record n (from 1) of a file's bytes.
inline std::string RecordAt(const std::string& file, size_t length, size_t n)
{
    return file.size() >= n * length ? file.substr((n - 1) * length, length) : std::string();
}

} // namespace vezna::test
