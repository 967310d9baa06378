// POSIX file handling for the plan's outputs.

#include "plan/report/output_file.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

[[noreturn]] void fail(const std::string& path, int error) {
    throw OutputError(fmt::format("cannot write {}: {}", path, std::strerror(error)));
}

// Writes all of `content`, going on after short writes and interruptions; false with errno
// set on failure.
bool write_all(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file is created as a shell redirection would create it: 0666 less the umask; a file
// that is replaced keeps its permissions.
mode_t mode_for(const struct stat* existing) {
    if (existing != nullptr) {
        return existing->st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void replace_file(const std::string& path, const struct stat* existing, std::string_view content) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = directory + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        fail(path, errno);
    }
    const bool written = ::fchmod(fd, mode_for(existing)) == 0 && write_all(fd, content);
    const int write_error = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = !written ? write_error : errno;
        ::unlink(temporary.c_str());
        fail(path, error);
    }
}

}  // namespace

void write_output_file(const std::string& path, std::string_view content) {
    if (path == "-") {
        if (!write_all(STDOUT_FILENO, content)) {
            fail("standard output", errno);
        }
        return;
    }
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        fail(path, EISDIR);
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            fail(path, errno);
        }
        const bool written = write_all(fd, content);
        const int error = errno;
        ::close(fd);
        if (!written) {
            fail(path, error);
        }
        return;
    }
    replace_file(path, exists ? &existing : nullptr, content);
}
