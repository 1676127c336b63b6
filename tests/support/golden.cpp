/*
 * Reads the whole file into memory and cuts it at newlines; failures are recorded without stopping
 * the test, so callers still get a vector back.
 */
#include "tests/support/golden.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace vezna::test {

std::vector<std::string> GoldenLines(const std::string& path)
{
    const std::string full = std::string(VEZNA_TESTS_DIR) + "/" + path;
    // Binary mode keeps a carriage return from being lost in newline translation.
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read the golden file " << full;
        return {};
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Only "\n" splits: a carriage return or a trailing blank belongs to its line.
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\n\nb\n" gives "a", "", "b", with start going 0, 2, 3, 5.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // An empty file passes here, 0 against 0, and yields no lines.
    if (start != text.size()) {
        ADD_FAILURE() << "the golden file " << full << " does not end its last line in \"\\n\"";
        lines.push_back(text.substr(start));
    }
    return lines;
}

} // namespace vezna::test
