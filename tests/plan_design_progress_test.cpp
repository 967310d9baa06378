// The progress line: shown once a run has taken its delay, rewritten in place and cleared at
// the end; nothing for a run that ends sooner.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "plan/design/progress.hpp"

namespace {

std::string contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(c);
    }
    return text;
}

// What has reached the file so far, read without moving the position the meter writes at.
std::string written_so_far(std::FILE* file) {
    std::string text(4096, '\0');
    const ssize_t count = ::pread(::fileno(file), text.data(), text.size(), 0);
    text.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return text;
}

TEST(Progress, ALongRunShowsItsLineAndClearsIt) {
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    const std::string line = "\rvolkra-plan: 100 of 400 points written (25 %), ";
    {
        ProgressMeter meter(400, terminal, std::chrono::milliseconds(1));
        meter.made(300);
        meter.designed(200);
        meter.written(100);
        // Until the line with these counts has been drawn, however late the reporting thread
        // runs on a busy machine: the wait is on what was written, never on a clock.
        while (written_so_far(terminal).find(line) == std::string::npos) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const std::string shown = contents(terminal);
    EXPECT_EQ(shown.rfind("\rvolkra-plan: ", 0), 0U) << shown;
    // A file is no terminal: 80 columns.
    const std::size_t at = shown.find(line);
    ASSERT_NE(at, std::string::npos) << shown;
    EXPECT_LT(shown.find("\x1b[K", at) - at, 81U) << shown;
    EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;
    std::fclose(terminal);
}

TEST(Progress, ARunEndingBeforeTheDelayShowsNothing) {
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    {
        ProgressMeter meter(400, terminal, std::chrono::hours(1));
        meter.written(400);
    }
    EXPECT_EQ(contents(terminal), "");
    std::fclose(terminal);
}

// 1000 of 5000 points in 2 s: 500 a second, 8 s for the 4000 left.
TEST(Progress, TheLineGivesTheRateAndTheTimeLeft) {
    const ProgressCounts counts{3000, 2000, 1000};
    EXPECT_EQ(progress_line(counts, 5000, 2, 200),
              "volkra-plan: 1000 of 5000 points written (20 %), 500 /s, 8 s left; 3000 made, "
              "2000 designed");
    EXPECT_EQ(progress_line({0, 0, 0}, 5000, 2, 200),
              "volkra-plan: 0 of 5000 points written (0 %); 0 made, 0 designed");
    // Ten million in 4 s, 2.5 million a second: 1.6 G left are 640 s.
    EXPECT_EQ(progress_line({0, 0, 10'000'000}, 1'610'000'000, 4, 64),
              "10000000 of 1610000000 points (0 %), 2.5 M/s, 10 min 40 s left");
    EXPECT_EQ(progress_line({0, 0, 1}, 1'000'000'000, 1, 80),
              "volkra-plan: 1 of 1000000000 points written (0 %), 1 /s, 11574 days left");
}

// Whatever the terminal's width, the line leaves its last column free, dropping first what
// matters least.
TEST(Progress, TheLineFitsTheWidthItIsGiven) {
    const ProgressCounts counts{9'000'000, 8'500'000, 8'000'000};
    std::string wider;
    for (std::size_t width = 120; width >= 1; --width) {
        const std::string line = progress_line(counts, 10'000'000, 3.2, width);
        EXPECT_LT(line.size(), width) << line;
        EXPECT_LE(line.size(), wider.empty() ? line.size() : wider.size()) << line;
        if (width >= 10) {
            EXPECT_NE(line.find("80 %"), std::string::npos) << width << ": " << line;
        }
        wider = line;
    }
    EXPECT_EQ(progress_line(counts, 10'000'000, 3.2, 24), "80 % written, 1 s left");
}

}  // namespace
