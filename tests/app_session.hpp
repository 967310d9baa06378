#pragma once
// A whole run of the program against the in-memory console: keys in, screen and design state
// out, for the app tests.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "app/volkra.hpp"
#include "console/program_exit.hpp"
#include "tests/scripted_keyboard.hpp"

// The keys of the design used throughout the app tests: 7 MHz, 50 ohms into 20 + j30 ohms,
// "A" 1.5, coil Q 200, capacitor Q 1500, at most 1000 pF, 100 W.
inline constexpr std::string_view kFullExampleEntry = "7\r50\r20\r30\r1.5\r200\r1500\r1000\r100\r";

inline std::string padded_row(std::string_view text) {
    std::string row(text);
    row.resize(kScreenColumns, ' ');
    return row;
}

class AppSession : public ::testing::Test {
  protected:
    // Starts the program on the title page and types `keys`; returns when the program waits
    // for a key that was not typed (nothing) or when it ends (its exit status). The console and
    // the design state carry over from an earlier run, as they would on one terminal.
    std::optional<int> run(std::string_view keys) {
        keyboard = ScriptedKeyboard{keys};
        try {
            volkra.run();
        } catch (const ScriptExhausted&) {
            return std::nullopt;
        } catch (const ProgramExit& exit) {
            return exit.status;
        }
    }

    // Chooses I on the title page, types the nine values of `entry` and then `keys` on the
    // results screen.
    std::optional<int> run_design(std::string_view entry, std::string_view keys = {}) {
        std::string script = "I";
        script += entry;
        script += keys;
        return run(script);
    }

    std::optional<int> run_full_example(std::string_view keys) {
        return run_design(kFullExampleEntry, keys);
    }

    // Screen rows first to last, one per line, for a failure message.
    std::string rows(int first, int last) const {
        std::string text;
        for (int row = first; row <= last; ++row) {
            text += console.row_text(row) + "|\n";
        }
        return text;
    }

    void expect_rows(int first, std::initializer_list<std::string_view> expected) const {
        int row = first;
        for (const std::string_view line : expected) {
            EXPECT_EQ(console.row_text(row), padded_row(line))
                << "row " << row << "; rows shown:\n"
                << rows(first, first + static_cast<int>(expected.size()) - 1);
            ++row;
        }
    }

    ScriptedKeyboard keyboard;
    CountingDisplay display;
    TextConsole console{keyboard, display};
    DesignState state;
    Volkra volkra{console, state};
};
