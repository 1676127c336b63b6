#pragma once
// Reading the printer's page model back in tests, a paper tray that keeps
// (or refuses) the documents handed to it, and print dialogs that answer
// from a script.
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/printer.h"

namespace vezna::test {

// A page as lines of text: every text item written into its line at its
// column over blanks; a line with nothing on it is empty; drawn lines are
// left out. Trailing blanks a text carries are kept.
inline std::vector<std::string> PageLines(const PrintPage& page)
{
    std::vector<std::string> lines;
    for (const PrintItem& it : page.items) {
        if (it.kind != PrintItem::Text) continue;
        const long y = std::lround(std::floor(it.y + 1e-9));
        const long x = std::lround(it.x);
        const size_t row = static_cast<size_t>(y < 0 ? 0 : y);
        const size_t col = static_cast<size_t>(x < 0 ? 0 : x);
        if (lines.size() <= row) lines.resize(row + 1);
        std::string& line = lines[row];
        if (line.size() < col + it.text.size()) line.resize(col + it.text.size(), ' ');
        line.replace(col, it.text.size(), it.text);
    }
    return lines;
}

inline std::vector<std::vector<std::string>> DocumentLines(const PrintDocument& doc)
{
    std::vector<std::vector<std::string>> pages;
    for (const PrintPage& p : doc) pages.push_back(PageLines(p));
    return pages;
}

// Keeps every document delivered to it. Told to, it fails the next
// `failures` deliveries with `failWith` (a printer that is off).
class PaperTray final : public PrintBackend {
public:
    void deliver(const PrintDocument& doc) override
    {
        ++attempts;
        if (failures > 0) {
            --failures;
            throw PrintError(failWith);
        }
        printed.push_back(doc);
    }

    std::vector<PrintDocument> printed;
    int failures = 0;
    int failWith = ErrPrinterError;
    int attempts = 0;
};

// Delivers the first document to the tray and fails every later one: a
// reprint that meets a printer that is off.
struct FailsAfterFirst final : PrintBackend {
    PaperTray& tray;
    explicit FailsAfterFirst(PaperTray& t) : tray(t) {}
    void deliver(const PrintDocument& doc) override
    {
        if (!tray.printed.empty()) throw PrintError(ErrPrinterError);
        tray.deliver(doc);
    }
};

// Each dialog takes the next scripted answer; a dialog the test did not
// script fails the test (and is cancelled).
class ScriptedPrintDialogs final : public PrintDialogs {
public:
    ~ScriptedPrintDialogs() override
    {
        if (!printerAnswers.empty()) ADD_FAILURE() << "scripted printer dialog not shown";
        if (!fontAnswers.empty()) ADD_FAILURE() << "scripted font dialog not shown";
    }

    ScriptedPrintDialogs& printer(bool choose)
    {
        printerAnswers.push_back(choose);
        return *this;
    }
    // A font chosen, or std::nullopt for Cancel.
    ScriptedPrintDialogs& font(std::optional<FontChoice> choice)
    {
        fontAnswers.push_back(std::move(choice));
        return *this;
    }

    bool choosePrinter() override
    {
        ++printerShown;
        if (printerAnswers.empty()) {
            ADD_FAILURE() << "unexpected printer dialog";
            return false;
        }
        bool a = printerAnswers.front();
        printerAnswers.pop_front();
        return a;
    }

    bool chooseFont(FontChoice& font) override
    {
        ++fontShown;
        fontOffered = font;
        if (fontAnswers.empty()) {
            ADD_FAILURE() << "unexpected font dialog";
            return false;
        }
        std::optional<FontChoice> a = fontAnswers.front();
        fontAnswers.pop_front();
        if (!a) return false;
        font = *a;
        return true;
    }

    int printerShown = 0;
    int fontShown = 0;
    FontChoice fontOffered;

private:
    std::deque<bool> printerAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;
};

} // namespace vezna::test
