// POSIX file handling for the plan's outputs.

#include "plan/report/output_file.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "plan/points/outside_text.hpp"
#include "plan/report/signal_cleanup.hpp"

namespace {

[[noreturn]] void fail(const std::string& path, int error) {
    throw OutputError(fmt::format("cannot write {}: {}",
                                  path == "-" ? "standard output" : quoted_text(path),
                                  std::strerror(error)));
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

bool same_inode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<struct stat> stat_of(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) {
        return std::nullopt;
    }
    return file;
}

// The file standard output writes to; none when it is closed, or held by a file it cannot
// write to in its place.
std::optional<struct stat> standard_output_file() {
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    struct stat file {};
    if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY || ::fstat(STDOUT_FILENO, &file) != 0) {
        return std::nullopt;
    }
    return file;
}

// Where `path` leads by its symbolic links, followed one at a time as the kernel would, so
// that a link whose target does not exist yet leads to the name the file is to be created
// under. A path that cannot be looked up is left for opening to refuse.
std::string follow_links(const std::string& path) {
    // As many links as the kernel follows in one lookup before it says ELOOP.
    constexpr int kMostLinks = 40;
    std::string resolved = path;
    for (int links = 0;; ++links) {
        struct stat file {};
        if (::lstat(resolved.c_str(), &file) != 0 || !S_ISLNK(file.st_mode)) {
            return resolved;
        }
        if (links == kMostLinks) {
            fail(path, ELOOP);
        }
        std::string target(static_cast<std::size_t>(file.st_size) + 1, '\0');
        const ssize_t length = ::readlink(resolved.c_str(), target.data(), target.size());
        if (length < 0) {
            fail(path, errno);
        }
        target.resize(static_cast<std::size_t>(length));
        const std::size_t slash = resolved.rfind('/');
        if (target.starts_with('/') || slash == std::string::npos) {
            resolved = target;
        } else {
            resolved = resolved.substr(0, slash + 1) + target;
        }
    }
}

// The folder part of a path, "." for a bare name, and the name within it.
std::pair<std::string, std::string> split_path(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// ".vp" and six letters or digits: short enough beside any name a file system takes, hidden
// in a listing, and left to O_EXCL to keep unique.
std::string temporary_name() {
    static std::mt19937_64 generator{std::random_device{}()};
    constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    std::string name = ".vp";
    for (int i = 0; i < 6; ++i) {
        name += kLetters[letter(generator)];
    }
    return name;
}

// A new file gets what a shell's redirection gives it: 0666 less the umask.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputTarget::OutputTarget(std::string path) : path_(std::move(path)) {
    if (path_ == "-") {
        kind_ = Kind::StandardOutput;
        existing_ = standard_output_file();
        return;
    }
    existing_ = stat_of(path_);
    const std::optional<struct stat> standard_output = standard_output_file();
    if (existing_ && standard_output && same_inode(*existing_, *standard_output)) {
        kind_ = Kind::StandardOutput;  // /dev/stdout, /proc/self/fd/1, or the file itself
    } else if (existing_ && !S_ISREG(existing_->st_mode) && !S_ISDIR(existing_->st_mode)) {
        kind_ = Kind::InPlace;
    } else {
        kind_ = Kind::Replaced;
        resolved_ = follow_links(path_);
        if (!existing_) {
            directory_ = stat_of(split_path(resolved_).first);
        }
    }
}

bool OutputTarget::same_file(const OutputTarget& other) const {
    if (existing_ || other.existing_) {
        return existing_ && other.existing_ && same_inode(*existing_, *other.existing_);
    }
    if (is_standard_output() || other.is_standard_output()) {
        return is_standard_output() && other.is_standard_output();
    }
    const auto [folder, name] = split_path(resolved_);
    const auto [other_folder, other_name] = split_path(other.resolved_);
    if (directory_ && other.directory_) {
        return name == other_name && same_inode(*directory_, *other.directory_);
    }
    return resolved_ == other.resolved_;
}

bool OutputTarget::is_file(const struct stat& file) const {
    return existing_ && same_inode(*existing_, file);
}

OutputFile::OutputFile(const OutputTarget& target) : path_(target.path()) {
    try {
        open(target);
    } catch (...) {
        release();
        throw;
    }
}

OutputFile::~OutputFile() {
    release();
}

void OutputFile::open(const OutputTarget& target) {
    if (target.kind_ == OutputTarget::Kind::StandardOutput) {
        fd_ = STDOUT_FILENO;
        return;
    }
    if (target.kind_ == OutputTarget::Kind::InPlace) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) {
            fail(path_, errno);
        }
        owns_fd_ = true;
        return;
    }
    const std::optional<struct stat>& existing = target.existing_;
    if (existing && S_ISDIR(existing->st_mode)) {
        fail(path_, EISDIR);
    }
    // A file the user could not open for writing is not replaced either; as the shell does,
    // this asks with the effective user, so root may replace a file of mode 0444.
    if (existing && ::faccessat(AT_FDCWD, target.resolved_.c_str(), W_OK, AT_EACCESS) != 0) {
        fail(path_, errno);
    }
    auto [folder, name] = split_path(target.resolved_);
    if (name.empty()) {
        fail(path_, EISDIR);  // "folder/": a name for a directory
    }
    name_ = std::move(name);
    directory_fd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (directory_fd_ < 0) {
        fail(path_, errno);
    }
    {
        // Made and registered at once, so that no signal in between leaves it behind.
        const SignalsHeldBack held;
        for (int attempt = 0; fd_ < 0; ++attempt) {
            temporary_name_ = temporary_name();
            fd_ = ::openat(directory_fd_, temporary_name_.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
                const int error = errno;
                temporary_name_.clear();
                fail(path_, error);
            }
        }
        owns_fd_ = true;
        signal_slot_ = remove_on_signal(directory_fd_, temporary_name_);
    }
    if (existing) {
        // The owner first, for changing it may clear the set-user-ID bit the mode then gives
        // back. Only root may give a file away: another user's copy becomes their own.
        static_cast<void>(::fchown(fd_, existing->st_uid, existing->st_gid) == 0);
    }
    if (::fchmod(fd_, existing ? existing->st_mode & 07777 : new_file_mode()) != 0) {
        fail(path_, errno);
    }
}

void OutputFile::release() noexcept {
    if (owns_fd_) {
        ::close(fd_);
        owns_fd_ = false;
    }
    if (!temporary_name_.empty()) {
        ::unlinkat(directory_fd_, temporary_name_.c_str(), 0);
        forget_on_signal(signal_slot_);
        temporary_name_.clear();
    }
    if (directory_fd_ >= 0) {
        ::close(directory_fd_);
        directory_fd_ = -1;
    }
}

void OutputFile::write(std::string_view text) {
    // Small pieces are gathered, so that a small output goes out in one piece as it did when
    // it was made whole (a reader such as `head -1` then has all of it before it leaves).
    constexpr std::size_t kGathered = 64 << 10;
    if (gathered_.size() + text.size() <= kGathered) {
        gathered_ += text;
        return;
    }
    write_out(gathered_);
    gathered_.clear();
    write_out(text);
}

void OutputFile::write_out(std::string_view text) {
    if (!write_all(fd_, text)) {
        fail(path_, errno);
    }
    if (temporary_name_.empty()) {
        return;
    }
    // The disk is set to writing what was written a step before, so that the fsync before the
    // rename finds little left to write, and no page just written is waited on.
    constexpr std::uintmax_t kWritebackStep = 8 << 20;
    written_ += text.size();
    while (written_ >= written_back_ + 2 * kWritebackStep) {
        ::sync_file_range(fd_, static_cast<off_t>(written_back_), kWritebackStep,
                          SYNC_FILE_RANGE_WRITE);
        written_back_ += kWritebackStep;
    }
}

std::optional<std::uintmax_t> OutputFile::free_space() const {
    struct statvfs file_system {};
    if (temporary_name_.empty() || ::fstatvfs(fd_, &file_system) != 0) {
        return std::nullopt;
    }
    return std::uintmax_t{file_system.f_bavail} * file_system.f_frsize;
}

void OutputFile::finish() {
    write_out(gathered_);
    gathered_.clear();
    if (!owns_fd_) {
        return;
    }
    // Through to the disk before the rename, so that a crash leaves the old file or the new
    // one, never an empty one under the target's name.
    if (!temporary_name_.empty() && ::fsync(fd_) != 0) {
        fail(path_, errno);
    }
    owns_fd_ = false;
    if (::close(fd_) != 0) {
        fail(path_, errno);
    }
}

void OutputFile::rename_over_target() {
    if (temporary_name_.empty()) {
        return;
    }
    if (::renameat(directory_fd_, temporary_name_.c_str(), directory_fd_, name_.c_str()) != 0) {
        fail(path_, errno);
    }
    temporary_name_.clear();
    forget_on_signal(signal_slot_);
    // The rename itself made durable; a directory that cannot be opened to read keeps it
    // as the file system will.
    const int directory = ::openat(directory_fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
}

void commit_outputs(std::span<OutputFile* const> outputs) {
    for (OutputFile* output : outputs) {
        output->finish();
    }
    const SignalsHeldBack held;
    for (OutputFile* output : outputs) {
        output->rename_over_target();
    }
}

void write_standard_output(std::string_view text) {
    if (!write_all(STDOUT_FILENO, text)) {
        fail("-", errno);
    }
}
