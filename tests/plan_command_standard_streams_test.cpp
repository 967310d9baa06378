// Closed standard streams are held: a file opened afterwards never takes their numbers, and
// they fail as closed ones do. Each case runs in a child process, whose streams it may close.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "plan/command/standard_streams.hpp"

namespace {

// What `descriptor` closed, held, and then a file opened gives: 0 when the file got a number of
// its own and the held stream fails as a closed one does (EBADF), else which check failed.
int held_in_child(int descriptor) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(descriptor);
        hold_closed_standard_streams();
        const int file = ::open("/dev/null", O_RDWR);
        if (file <= STDERR_FILENO) {
            ::_exit(1);
        }
        char byte = 'x';
        const ssize_t result = descriptor == STDIN_FILENO ? ::read(descriptor, &byte, 1)
                                                          : ::write(descriptor, &byte, 1);
        ::_exit(result == -1 && errno == EBADF ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(StandardStreams, AClosedOneIsHeldAndFailsAsClosed) {
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        EXPECT_EQ(held_in_child(descriptor), 0) << descriptor;
    }
}

// Open ones are left as they are.
TEST(StandardStreams, AnOpenOneIsLeftAlone) {
    const int before = ::fcntl(STDERR_FILENO, F_GETFL);
    hold_closed_standard_streams();
    EXPECT_EQ(::fcntl(STDERR_FILENO, F_GETFL), before);
    const int file = ::open("/dev/null", O_RDONLY);
    EXPECT_GT(file, STDERR_FILENO);
    ::close(file);
}

}  // namespace
