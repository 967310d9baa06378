// A signal that ends the program clears the line rewritten in place before the program ends
// with that signal's status, in a child process that the signal ends for real.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "plan/report/signal_cleanup.hpp"

namespace {

// What the child wrote into the pipe before `signal_number` ended it, and how it ended.
struct Ending {
    std::string written;
    int status;
};

Ending end_child_by(int signal_number, bool line_registered) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        clear_line_on_signal(line_registered ? ends[1] : -1);
        ::raise(signal_number);
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string written;
    char buffer[64];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        written.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {written, status};
}

TEST(SignalCleanup, ASignalClearsTheLineAndEndsTheProgramAsItWould) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        const Ending ending = end_child_by(signal_number, true);
        EXPECT_EQ(ending.written, "\r\x1b[K") << signal_number;
        EXPECT_TRUE(WIFSIGNALED(ending.status)) << signal_number;
        EXPECT_EQ(WTERMSIG(ending.status), signal_number);
    }
    const Ending none = end_child_by(SIGTERM, false);
    EXPECT_EQ(none.written, "");
    EXPECT_TRUE(WIFSIGNALED(none.status));
}

}  // namespace
