// A file cut into slices, or read in windows, reads as it does in one piece: the same points bit
// for bit, or the same refusal naming the same line, wherever the cuts fall (between the CR and
// the LF of a line end too, which a cut must not part) and however many threads scan the
// slices.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "touchstone/file_windows.hpp"
#include "touchstone/line_reader.hpp"
#include "touchstone/slices.hpp"
#include "touchstone/touchstone.hpp"

namespace {

constexpr const char* kName = "cut.s1p";

struct Fixture {
    const char* what;
    std::string text;
    TouchstoneLimits limits{.longest_line = 30};
};

// Files of every kind of line, each with something that reaches across lines: a point split
// over lines, a frequency compared with one lines before it, an option line after the data,
// an information block, a keyword's value on the next line, the limits.
const Fixture kFixtures[] = {
    {"version 1, line ends of every kind, an option line last",
     "! measured\r\n7 0.1 0.2\r\n\r\n8 0.3\n 0.4 ! split\n9\r0.5\r0.6\n"
     "# MHz RI R 75\n10 0.1 0 ! end\n"},
    {"a byte-order mark, no end to the last line",
     "\xEF\xBB\xBF# kHz MA\n7000 0.5 45\n7100 0.5 -45\n7200 0.25 90"},
    {"version 2 with an information block and [End] before what is no data",
     "[Version] 2.0\n# MHz S RI\n[Number of Ports] 1\n[Begin Information]\n7 0 0\nnot data\n"
     "[End Information]\n[Number of Frequencies] 3\n[Reference]\n\n75\n[Network Data]\n"
     "7 0.1 0\n8 0.2\n0\n9 0 0\n[End]\ngarbage\n" +
         std::string(100, 'x') + "\n"},
    {"a frequency not above one some lines before, CR LF line ends",
     "# MHz RI\r\n7 0 0\r\n! c\r\n\r\n14 0 0\r\n\r\n! c\r\n\r\n14 0 0\r\n15 0 0\r\n"},
    {"one frequency written twice, in two ways", "# Hz RI\n7000000 0 0\n7e6 0 0\n"},
    {"a frequency not above one split over lines",
     "# MHz RI\n7 0 0\n8 0 0\n9 0 0\n14\n0 0\n! a comment\n! and another\n14 0 0\n"},
    {"a word that is no number", "# MHz RI\n7 0 0\n8 0 0\n9 x 0\n10 0 0\n"},
    {"a point cut short by the next", "# MHz RI\n7 0 0\n8 0\n9 0 0\n[Version] 2.0\n"},
    {"a point cut short by the end", "# MHz RI\n7 0 0\n8 0\n\n"},
    {"data before [Network Data]",
     "[Version] 2.0\n# MHz RI\n[Number of Ports] 1\n[Number of Frequencies] 1\n7 0 0\n"},
    {"a line too long", "# MHz RI\n7 0 0\n8 0 0 ! a comment that is a bit too long\n9 0 0\n"},
    {"more lines than allowed",
     "# MHz RI\n7 0 0\n\n\n8 0 0\n\n\n",
     {.longest_line = 30, .most_lines = 5}},
    {"more lines than allowed, the first too many also too long",
     "7 0 0\n\n\n" + std::string(50, ' ') + "\n8 0 0\n",
     {.longest_line = 30, .most_lines = 3}},
    {"more lines than allowed, blank ones",
     "7 0 0\n\n\n\n" + std::string(50, ' ') + "\n",
     {.longest_line = 30, .most_lines = 3}},
    {"more points than allowed",
     "# MHz RI\n7 0 0\n8 0 0\n\n9 0 0\n",
     {.longest_line = 30, .most_points = 2}},
};

// What a file reads as, its points bit for bit, or its refusal.
std::string outcome_of(const TouchstoneFile& file) {
    std::string bits = std::to_string(static_cast<int>(file.parameter));
    char number[64];
    const auto add = [&](double value) {
        std::snprintf(number, sizeof number, " %a", value);
        bits += number;
    };
    add(file.reference_ohm);
    for (const TouchstonePoint& point : file.points) {
        add(point.freq_mhz);
        add(point.value.real());
        add(point.value.imag());
    }
    for (const std::string& warning : file.warnings) {
        bits += "\n" + warning;
    }
    return bits;
}

template <typename Read>
std::string outcome(Read read) {
    try {
        return outcome_of(read());
    } catch (const TouchstoneError& error) {
        return std::string("refused ") + error.what();
    }
}

std::string in_one_piece(const Fixture& fixture) {
    return outcome([&] { return parse_touchstone(kName, fixture.text, fixture.limits); });
}

std::string cut_at(const Fixture& fixture, const std::vector<std::size_t>& cuts,
                   std::size_t threads) {
    return outcome([&] {
        LineReader reader(kName, fixture.limits);
        take_in_slices(reader, fixture.text, cuts, true, fixture.limits.longest_line, threads);
        return reader.finish(threads);
    });
}

TEST(TouchstoneSlices, EveryFixtureIsReadOrRefusedAsMeant) {
    // The fixtures show what they are meant to: the first three are read, the others refused.
    std::size_t refused = 0;
    for (const Fixture& fixture : kFixtures) {
        refused += in_one_piece(fixture).starts_with("refused ");
    }
    EXPECT_EQ(refused, std::size(kFixtures) - 3);
    EXPECT_EQ(in_one_piece(kFixtures[3]),
              "refused cut.s1p:9: expected a frequency above '14' of line 5 (frequencies "
              "increase), found '14'");
}

TEST(TouchstoneSlices, ACutAnywhereReadsAsOnePiece) {
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.what);
        const std::string whole = in_one_piece(fixture);
        for (std::size_t cut = 0; cut <= fixture.text.size(); ++cut) {
            EXPECT_EQ(cut_at(fixture, {cut}, 1), whole) << "cut at " << cut;
            EXPECT_EQ(cut_at(fixture, {cut}, 2), whole) << "cut at " << cut << ", two threads";
        }
    }
}

TEST(TouchstoneSlices, TwoCutsAnywhereReadAsOnePiece) {
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.what);
        const std::string whole = in_one_piece(fixture);
        for (std::size_t first = 0; first <= fixture.text.size(); ++first) {
            for (std::size_t second = first; second <= fixture.text.size(); ++second) {
                ASSERT_EQ(cut_at(fixture, {first, second}, 1), whole)
                    << "cut at " << first << " and " << second;
            }
        }
    }
}

// A slice at every line start, scanned on more threads than there are slices and on fewer.
TEST(TouchstoneSlices, ALineASliceReadsAsOnePiece) {
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.what);
        std::vector<std::size_t> every_byte(fixture.text.size());
        for (std::size_t at = 0; at < every_byte.size(); ++at) {
            every_byte[at] = at;
        }
        for (const std::size_t threads : {1U, 3U, 64U}) {
            EXPECT_EQ(cut_at(fixture, every_byte, threads), in_one_piece(fixture)) << threads;
        }
    }
}

// What `text` reads as from a stream read in windows of `window` bytes, each scanned on up to
// `threads` threads.
std::string in_windows(std::string text, const TouchstoneLimits& limits, std::size_t window,
                       std::size_t threads) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(
        ::fmemopen(text.data(), text.size(), "rb"), std::fclose);
    if (!stream) {
        return "no stream";
    }
    return outcome([&] {
        LineReader reader(kName, limits);
        read_in_windows(
            stream.get(), window,
            [&](std::string_view lines, bool opens_stream) {
                return take_window(reader, lines, opens_stream, limits.longest_line, threads);
            },
            [](int) { FAIL() << "a stream in memory failed"; });
        return reader.finish(threads);
    });
}

// A large file on many threads: slices of their natural size, some hundreds of them, in one
// piece or in windows, the words of the points of each window kept when it goes.
TEST(TouchstoneSlices, ALargeFileReadsAsOnePieceOnManyThreads) {
    std::string text = "# Hz MA R 75\n";
    for (int i = 1; i <= 200000; ++i) {
        text += std::to_string(1000000 + 7 * i) + (i % 3 == 0 ? "\r\n" : " ") + "0." +
                std::to_string(i % 997) + " " + std::to_string(i % 360) + "\n";
        if (i % 1000 == 0) {
            text += "! a comment\n\n";
        }
    }
    const std::string whole = outcome([&] { return parse_touchstone(kName, text); });
    ASSERT_FALSE(whole.starts_with("refused ")) << whole;
    EXPECT_EQ(outcome([&] { return parse_touchstone(kName, text, {}, 8); }), whole);
    EXPECT_EQ(in_windows(text, {}, 300000, 4), whole);
    const std::size_t falling = text.rfind("\n1");  // the last point falls below the first
    text.replace(falling + 1, 1, "0");
    const std::string refused = outcome([&] { return parse_touchstone(kName, text); });
    ASSERT_TRUE(refused.starts_with("refused cut.s1p:")) << refused;
    EXPECT_EQ(outcome([&] { return parse_touchstone(kName, text, {}, 8); }), refused);
    EXPECT_EQ(in_windows(text, {}, 300000, 4), refused);
}

// A stream read in windows, of every size from the least a window may be up to the whole.
TEST(TouchstoneSlices, AStreamReadInWindowsReadsAsOnePiece) {
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.what);
        const std::string whole = in_one_piece(fixture);
        const std::size_t least = fixture.limits.longest_line + 2;
        for (std::size_t window = least; window <= fixture.text.size() + 1; ++window) {
            EXPECT_EQ(in_windows(fixture.text, fixture.limits, window, 1), whole)
                << "window of " << window;
        }
    }
}

}  // namespace
