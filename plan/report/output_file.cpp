// POSIX file handling for the plan's outputs.

#include "plan/report/output_file.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <utility>

#include "plan/report/signal_cleanup.hpp"
#include "text/outside_text.hpp"

namespace {

std::string shown_path(const std::string& path) {
    return path == "-" ? "standard output" : quoted_text(path);
}

[[noreturn]] void fail(const std::string& path, int error) {
    const std::string message =
        fmt::format("cannot write {}: {}", shown_path(path), std::strerror(error));
    if (error == EPIPE) {
        throw BrokenPipe(message);
    }
    throw OutputError(message);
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

// The folder part of a path, "." for a bare name, and the name within it.
std::pair<std::string, std::string> split_path(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// ".NAME.volkra-" and six letters or digits, left to O_EXCL to keep unique: hidden in a
// listing, and telling whose it is and what for. A name too long for that is cut (at a whole
// character) to fit the 255 bytes a file system takes.
std::string temporary_name(std::string_view target) {
    static std::mt19937_64 generator{std::random_device{}()};
    constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr std::string_view kTail = ".volkra-";
    constexpr std::size_t kLongest = NAME_MAX - 1 - kTail.size() - 6;
    if (target.size() > kLongest) {
        target = target.substr(0, kLongest);
        while (!target.empty() && (static_cast<unsigned char>(target.back()) & 0xc0) == 0x80) {
            target.remove_suffix(1);
        }
        if (!target.empty() && static_cast<unsigned char>(target.back()) >= 0xc0) {
            target.remove_suffix(1);
        }
    }
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    std::string name(1, '.');
    name.append(target).append(kTail);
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

// Whether the process may rename over files it does not own in a folder of the sticky bit
// (CAP_FOWNER, which root has).
bool may_pass_the_sticky_bit() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capget, &header, data) == 0 &&
           (data[0].effective & (1U << CAP_FOWNER)) != 0;
}

// In a folder with the sticky bit (/tmp, a shared folder) a file may be renamed over only by
// its owner, the folder's owner, or a user who may pass the bit.
bool may_rename_over(const struct stat& folder, const struct stat& file) {
    const uid_t user = ::geteuid();
    return (folder.st_mode & S_ISVTX) == 0 || file.st_uid == user || folder.st_uid == user ||
           may_pass_the_sticky_bit();
}

// Whether the file `name` in the folder open as `folder_fd` is marked immutable or append-only
// (chattr +i, +a), which no one may rename over, nor remove a name from such a folder. A file
// that cannot be opened to read, or a file system without these marks, is taken as unmarked.
bool is_kept_as_it_is(int folder_fd, const char* name) {
    const int file = ::openat(folder_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    int flags = 0;
    const bool marked = ::ioctl(file, FS_IOC_GETFLAGS, &flags) == 0 &&
                        (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
    ::close(file);
    return marked;
}

// The folder `folder` names, as seen from the folder open as `from`, for a message.
std::string joined_folder(const std::string& from, const std::string& folder) {
    if (folder.starts_with('/') || from == ".") {
        return folder;
    }
    return from + "/" + folder;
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
        find_place();
    }
}

OutputTarget::Folder::Folder(Folder&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

OutputTarget::Folder& OutputTarget::Folder::operator=(Folder&& other) noexcept {
    std::swap(fd, other.fd);
    return *this;
}

OutputTarget::Folder::~Folder() {
    if (fd >= 0) {
        ::close(fd);
    }
}

// The folder and the name in it where the path leads. The folder is opened by the kernel, and
// every link on the way it follows first, so that a link it refuses (one that
// fs.protected_symlinks guards, a loop) is refused here; only then is the link read, for a link
// to a name not made yet leads to where the file is to be created.
void OutputTarget::find_place() {
    constexpr int kMostLinks = 40;  // as many as the kernel follows before it says ELOOP
    existing_.reset();
    if (path_.ends_with('/')) {
        // "name/": a folder, or the name of one; a file there is not one.
        const int folder = ::open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        error_ = folder >= 0 || errno == ENOENT ? EISDIR : errno;
        if (folder >= 0) {
            ::close(folder);
        }
        return;
    }
    std::tie(folder_, name_) = split_path(path_);
    folder_fd_.fd = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (int links = 0; folder_fd_.fd >= 0; ++links) {
        struct stat file {};
        if (::fstatat(folder_fd_.fd, name_.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) {
            error_ = errno == ENOENT ? 0 : errno;
            break;
        }
        if (!S_ISLNK(file.st_mode)) {
            existing_ = file;
            break;
        }
        const int through = ::openat(folder_fd_.fd, name_.c_str(), O_PATH | O_CLOEXEC);
        if ((through < 0 && errno != ENOENT) || links == kMostLinks) {
            error_ = through < 0 ? errno : ELOOP;
            break;
        }
        if (through >= 0) {
            ::close(through);
        }
        std::string target(static_cast<std::size_t>(file.st_size) + 1, '\0');
        const ssize_t length =
            ::readlinkat(folder_fd_.fd, name_.c_str(), target.data(), target.size());
        if (length < 0) {
            error_ = errno;
            break;
        }
        target.resize(static_cast<std::size_t>(length));
        if (target.ends_with('/')) {
            error_ = EISDIR;
            break;
        }
        if (target.find('/') == std::string::npos) {
            name_ = target;
            continue;
        }
        auto [folder, name] = split_path(target);
        const int next = ::openat(folder_fd_.fd, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int error = errno;
        ::close(folder_fd_.fd);
        folder_fd_.fd = next;
        folder_ = joined_folder(folder_, folder);
        name_ = std::move(name);
        errno = error;
    }
    struct stat folder {};
    if (folder_fd_.fd < 0) {
        error_ = errno;
    } else if (::fstat(folder_fd_.fd, &folder) == 0) {
        directory_ = folder;
    }
}

bool OutputTarget::same_file(const OutputTarget& other) const {
    if (existing_ || other.existing_) {
        return existing_ && other.existing_ && same_inode(*existing_, *other.existing_);
    }
    if (is_standard_output() || other.is_standard_output()) {
        return is_standard_output() && other.is_standard_output();
    }
    if (directory_ && other.directory_) {
        return name_ == other.name_ && same_inode(*directory_, *other.directory_);
    }
    return path_ == other.path_;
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
    if (target.error_ != 0 || !target.directory_) {
        fail(path_, target.error_ != 0 ? target.error_ : EACCES);
    }
    if (existing && S_ISDIR(existing->st_mode)) {
        fail(path_, EISDIR);
    }
    // A file the user could not open for writing is not replaced either; as the shell does,
    // this asks with the effective user, so root may replace a file of mode 0444.
    if (existing &&
        ::faccessat(target.folder_fd_.fd, target.name_.c_str(), W_OK, AT_EACCESS) != 0) {
        fail(path_, errno);
    }
    // Nor one the rename would be refused, found now and not after all the work.
    // A folder of the mark keeps every name it holds: the temporary file could be neither
    // renamed nor removed.
    if ((existing && (!may_rename_over(*target.directory_, *existing) ||
                      is_kept_as_it_is(target.folder_fd_.fd, target.name_.c_str()))) ||
        is_kept_as_it_is(target.folder_fd_.fd, ".")) {
        fail(path_, EPERM);
    }
    make_temporary(target);
    if (existing) {
        // The owner first, for changing it may clear the set-user-ID bit the mode then gives
        // back. Only root may give a file away: another user's copy becomes their own.
        static_cast<void>(::fchown(fd_, existing->st_uid, existing->st_gid) == 0);
    }
    if (::fchmod(fd_, existing ? existing->st_mode & 07777 : new_file_mode()) != 0) {
        fail(path_, errno);
    }
}

// The temporary file beside the target. A folder it cannot be made in is named as the one
// that refused.
void OutputFile::make_temporary(const OutputTarget& target) {
    name_ = target.name_;
    directory_fd_ = ::fcntl(target.folder_fd_.fd, F_DUPFD_CLOEXEC, 0);
    if (directory_fd_ < 0) {
        fail(path_, errno);
    }
    // Made and registered at once, so that no signal in between leaves it behind.
    const SignalsHeldBack held;
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_name_ = temporary_name(name_);
        fd_ = ::openat(directory_fd_, temporary_name_.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            temporary_name_.clear();
            throw OutputError(
                fmt::format("cannot write {}: cannot make a file in the folder {}: {}",
                            shown_path(path_), quoted_text(target.folder_), std::strerror(error)));
        }
    }
    owns_fd_ = true;
    signal_slot_ = remove_on_signal(directory_fd_, temporary_name_);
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
}

// The rename made durable; a folder that cannot be opened to read keeps it as the file system
// will.
void OutputFile::sync_folder() const {
    if (directory_fd_ < 0) {
        return;
    }
    const int directory = ::openat(directory_fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
}

void commit_outputs(std::span<OutputFile* const> outputs,
                    const std::function<void()>& before_renaming) {
    for (OutputFile* output : outputs) {
        output->finish();
    }
    if (before_renaming) {
        before_renaming();
    }
    {
        const SignalsHeldBack held;
        for (OutputFile* output : outputs) {
            output->rename_over_target();
        }
    }
    for (OutputFile* output : outputs) {
        output->sync_folder();
    }
}

void write_standard_output(std::string_view text) {
    if (!write_all(STDOUT_FILENO, text)) {
        fail("-", errno);
    }
}
