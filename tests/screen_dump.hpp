#pragma once
// Screen dumps for tests: console rows as text or as a map of their colours, and fixture files
// of the rows that matter to compare them with. A fixture line is "NN|dump": the screen row, a
// bar, and the row's dump without its trailing blanks; lines starting with '#' are comments.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_console.hpp"

// A screen row as text: ASCII as itself, the half block as U+258C, any other code as '?'.
inline std::string dump_row(const TextConsole& console, int row) {
    std::string text;
    for (int column = 1; column <= kScreenColumns; ++column) {
        const unsigned char code = console.cell(column, row).character;
        if (code == 221) {
            text += "\u258c";
        } else if (code >= 0x20 && code < 0x7F) {
            text += static_cast<char>(code);
        } else {
            text += '?';
        }
    }
    return text.erase(text.find_last_not_of(' ') + 1);
}

// A screen row as a map of its foreground colours: a letter for the colour of each character,
// a blank for each blank. Letters: k b g c r m n w for colours 0 to 7 (black to light gray),
// K B G C R M Y W for 8 to 15 (dark gray to white).
inline std::string foreground_row(const TextConsole& console, int row) {
    static constexpr std::string_view kLetters = "kbgcrmnwKBGCRMYW";
    std::string map;
    for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell& cell = console.cell(column, row);
        map += cell.character == ' ' ? ' ' : kLetters[cell.attribute.foreground];
    }
    return map.erase(map.find_last_not_of(' ') + 1);
}

using RowDump = std::string (*)(const TextConsole&, int row);

struct FixtureRow {
    int row;
    std::string text;
};

inline std::vector<FixtureRow> read_fixture(std::string_view name) {
    const std::string path =
        std::string(VOLKRA_SOURCE_DIR) + "/tests/fixtures/" + std::string(name);
    std::ifstream file(path);
    std::vector<FixtureRow> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        rows.push_back({std::stoi(line.substr(0, 2)), line.substr(3)});
    }
    return rows;
}

// Compares the fixture's rows with the console's; on a difference it shows every fixture row
// as it actually is, the differing ones marked, so that the fault is seen at once.
inline testing::AssertionResult screen_matches(const TextConsole& console, std::string_view fixture,
                                               RowDump dump = dump_row) {
    const std::vector<FixtureRow> expected = read_fixture(fixture);
    if (expected.empty()) {
        return testing::AssertionFailure() << "no rows in fixture " << fixture;
    }
    bool same = true;
    std::ostringstream actual;
    for (const FixtureRow& row : expected) {
        const std::string shown = dump(console, row.row);
        const bool differs = shown != row.text;
        same = same && !differs;
        actual << (differs ? "> " : "  ") << (row.row < 10 ? "0" : "") << row.row << '|' << shown
               << '\n';
        if (differs) {
            actual << "want|" << row.text << '\n';
        }
    }
    if (same) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "screen differs from " << fixture << " (differing rows marked >):\n"
           << actual.str();
}
