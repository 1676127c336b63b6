#pragma once
// Expected report and page texts too long to read well inline, kept in text
// files beside their tests.
#include <string>
#include <vector>

namespace vezna::test {

// The lines of the golden file at `path` (from the tests folder, e.g.
// "ledger/golden/general_journal_paper.txt"). The file holds the lines exactly as
// they are expected: every line, the last too, ends in "\n" and nothing is
// trimmed, so a line's trailing blanks are the blanks before its "\n" and an
// empty line is a bare "\n". A file that cannot be read, or whose last line
// has no "\n", fails the test.
std::vector<std::string> GoldenLines(const std::string& path);

} // namespace vezna::test
