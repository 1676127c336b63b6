#pragma once
// Fixed-width text field of a record: N single-byte (Windows-1252) characters,
// padded with blanks when assigned and cut at N. A value-initialised field holds
// zero bytes, exactly as a record written from a fresh buffer does.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vezna {

inline std::string_view TrimBlanks(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

// A stored text as a box or a page shows it: a fresh record's zero bytes are
// no text (the field ends at the first of them), and the blanks that pad it
// to its width are not shown.
inline std::string RightTrimmedField(std::string_view stored)
{
    stored = stored.substr(0, std::min(stored.size(), stored.find('\0')));
    while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
    return std::string(stored);
}

// The same without leading blanks either.
inline std::string FieldText(std::string_view stored)
{
    stored = stored.substr(0, std::min(stored.size(), stored.find('\0')));
    return std::string(TrimBlanks(stored));
}

// True for a text of digits only (and at least one).
inline bool AllDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <std::size_t N>
struct Text {
    char c[N];

    Text& operator=(std::string_view s)
    {
        assign(s);
        return *this;
    }
    void assign(std::string_view s)
    {
        const std::size_t n = std::min(N, s.size());
        std::memcpy(c, s.data(), n);
        std::memset(c + n, ' ', N - n);
    }
    void blank() { std::memset(c, ' ', N); }
    void zero() { std::memset(c, 0, N); }

    // The field as stored, all N bytes (zero bytes included).
    std::string str() const { return std::string(c, N); }
    std::string_view view() const { return std::string_view(c, N); }
    // The field without its leading and trailing blanks.
    std::string trimmed() const { return std::string(TrimBlanks(view())); }

    bool operator==(std::string_view s) const { return view() == s; }
    static constexpr std::size_t size() { return N; }
};

} // namespace vezna
