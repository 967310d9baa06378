// A text in memory is scanned in slices side by side; so is a regular file, read into memory
// whole, and anything else is read in windows, each scanned so.

#include "touchstone/touchstone.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "touchstone/file_reads.hpp"
#include "touchstone/file_windows.hpp"
#include "touchstone/line_reader.hpp"
#include "touchstone/quoting.hpp"
#include "touchstone/slices.hpp"

namespace {

// A file named .s2p, .s3p and so on holds that many ports; any other name says nothing.
std::optional<long long> ports_named(std::string_view base_name) {
    const std::size_t dot = base_name.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string extension = lower_case(base_name.substr(dot + 1));
    if (extension.size() < 3 || extension.front() != 's' || extension.back() != 'p') {
        return std::nullopt;
    }
    return whole_number_of(std::string_view(extension).substr(1, extension.size() - 2));
}

// A file read whole, or from its path: its name checked, its lines given to a reader by
// `read_lines`, and named.
template <typename ReadLines>
TouchstoneFile read_named(std::string_view file_name, const TouchstoneLimits& limits,
                          std::size_t threads, ReadLines read_lines) {
    std::string last = std::filesystem::path(file_name).filename().string();
    if (last.empty()) {
        last = file_name;
    }
    if (const auto ports = ports_named(last); ports && *ports > 1) {
        throw TouchstoneError(shown_name(file_name) +
                              ": expected a one-port file (.s1p), found a file named for " +
                              std::to_string(*ports) + " ports");
    }
    LineReader reader(file_name, limits);
    read_lines(reader);
    TouchstoneFile file = reader.finish(threads);
    file.name = file_name;
    return file;
}

}  // namespace

TouchstoneFile parse_touchstone(std::string_view file_name, std::string_view contents,
                                const TouchstoneLimits& limits, std::size_t threads) {
    return read_named(file_name, limits, threads, [&](LineReader& reader) {
        take_text(reader, contents, true, limits.longest_line, threads);
    });
}

TouchstoneFile read_touchstone(const std::string& path, const TouchstoneLimits& limits,
                               std::size_t threads) {
    const auto cannot_be_read = [&path](int error) {
        refuse_unreadable(path, std::generic_category().message(error));
    };
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(path.c_str(), "rb"),
                                                                 std::fclose);
    if (!stream) {
        cannot_be_read(errno);
    }
    struct stat status {};
    if (::fstat(::fileno(stream.get()), &status) != 0) {
        cannot_be_read(errno);
    }
    // The bytes of a regular file, which the points read keep words of until the reader is done.
    std::unique_ptr<char[]> bytes;
    TouchstoneFile file = read_named(path, limits, threads, [&](LineReader& reader) {
        // A regular file of some bytes, up to a gigabyte, is read whole at the size it has now;
        // a larger one is read as a stream, in bounded memory, and so is one whose size says
        // nothing (as those of /proc).
        constexpr off_t kLargestWholeFile = off_t{1} << 30;
        if (S_ISREG(status.st_mode) && status.st_size > 0 && status.st_size <= kLargestWholeFile) {
            const auto size = static_cast<std::size_t>(status.st_size);
            bytes = read_whole_file(::fileno(stream.get()), size, threads, path);
            take_text(reader, std::string_view(bytes.get(), size), true, limits.longest_line,
                      threads);
            return;
        }
        // Sixteen megabytes at a time, slices enough for every thread, and never less than the
        // longest line and a CR LF.
        const std::size_t window = std::max<std::size_t>(1 << 24, limits.longest_line + 2);
        read_in_windows(
            stream.get(), window,
            [&](std::string_view lines, bool opens_stream) {
                return take_window(reader, lines, opens_stream, limits.longest_line, threads);
            },
            cannot_be_read);
    });
    file.identity = FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                                 static_cast<std::uint64_t>(status.st_ino)};
    return file;
}
