// The program's folders stand in layers: platform/ on nothing of the program,
// store/ on platform/, each subsystem on itself, store/ and platform/, and the
// shell in app/ on everything. A quoted include across those lines is how a
// subsystem starts to lean on another one, so every include is read here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/tempfolder.h"

namespace vezna::test {
namespace {

namespace fs = std::filesystem;

const std::set<std::string> Subsystems = {"invoicing", "receivables", "payables", "ledger", "payroll"};
const std::set<std::string> ProgramFolders = {"platform", "store", "app", "invoicing", "receivables", "payables",
                                              "ledger", "payroll"};

bool MayInclude(const std::string& from, const std::string& to)
{
    if (from == "app" || from == to) return true;
    if (from == "platform") return false;
    if (from == "store") return to == "platform";
    return to == "store" || to == "platform";
}

// "file:line: from/ includes to/" for every quoted include that crosses the layers.
std::vector<std::string> IncludesAcrossLayers(const fs::path& root)
{
    static const std::regex include(R"(^\s*#\s*include\s*"([a-z]+)/)");
    std::vector<std::string> found;
    for (const std::string& folder : ProgramFolders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string name = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string to = m[1];
                if (ProgramFolders.count(to) && !MayInclude(folder, to))
                    found.push_back(name + ":" + std::to_string(n) + ": " + folder + "/ includes " + to + "/");
            }
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST(Layers, NoProgramFileIncludesAcrossTheLayers)
{
    const auto found = IncludesAcrossLayers(VEZNA_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << Joined(found);
}

TEST(Layers, EveryCrossingIsNamedWithItsFileAndLine)
{
    TempFolder tree;
    auto write = [&](const std::string& name, const std::string& text) {
        fs::create_directories((fs::path(tree.path()) / name).parent_path());
        std::ofstream(fs::path(tree.path()) / name) << text;
    };
    write("platform/form.cpp", "#include \"platform/form.h\"\n#include \"store/loading.h\"\n");
    write("store/posting.cpp", "#include \"platform/messages.h\"\n  #  include \"ledger/journal.h\"\n");
    write("receivables/dat.h", "#pragma once\n#include \"store/dataset.h\"\n\n#include \"payables/supplierreports.h\"\n");
    write("ledger/reports.cpp", "#include \"ledger/reports.h\"\n#include <QString>\n#include \"tests/support/agency.h\"\n");
    write("app/openers.cpp", "#include \"payroll/prl.h\"\n#include \"ledger/acc.h\"\n");
    write("payroll/notes.txt", "#include \"ledger/acc.h\"\n");

    auto found = IncludesAcrossLayers(tree.path());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(Joined(found), "platform/form.cpp:2: platform/ includes store/\n"
                             "receivables/dat.h:4: receivables/ includes payables/\n"
                             "store/posting.cpp:2: store/ includes ledger/\n");
}

// A list file included OPTIONAL drops its targets and their tests without a
// word when it is renamed or lost; every list is included plainly.
TEST(Layers, EveryBuildListIsIncludedPlainly)
{
    static const std::regex optional(R"(include\s*\([^)]*\bOPTIONAL\b)");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(VEZNA_SOURCE_DIR)) {
        const std::string rel = fs::relative(entry.path(), VEZNA_SOURCE_DIR).generic_string();
        if (rel.rfind("build", 0) == 0 || rel.rfind(".", 0) == 0) continue;
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || (name != "CMakeLists.txt" && entry.path().extension() != ".cmake")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, optional)) found.push_back(rel + ":" + std::to_string(n));
    }
    EXPECT_TRUE(found.empty()) << Joined(found);
}

} // namespace
} // namespace vezna::test
