// The progress line: shown once a run has taken its delay, rewritten in place and cleared at
// the end; nothing for a run that ends sooner.

#include <gtest/gtest.h>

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

TEST(Progress, ALongRunShowsItsLineAndClearsIt) {
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    {
        // The count is in before the delay ends, so the first line shows it however the
        // threads are scheduled.
        ProgressMeter meter(400, terminal, std::chrono::milliseconds(100));
        meter.made(300);
        meter.designed(200);
        meter.written(100);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    const std::string shown = contents(terminal);
    EXPECT_EQ(shown.rfind("\rvolkra-plan: 400 points: 300 made, 200 designed, 100 written (25 %)"
                          "\x1b[K",
                          0),
              0U)
        << shown;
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

}  // namespace
