// Each piece is read with pread at its own place, so that the threads share no file position;
// a thread that fails keeps its errno for the caller, which waits for every piece before it
// tells the first failure.

#include "touchstone/file_reads.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <string>
#include <system_error>
#include <vector>

#include "touchstone/quoting.hpp"
#include "touchstone/touchstone_error.hpp"

namespace {

// What became of a piece: read whole, cut short by the end of the file, or failed with errno.
struct PieceRead {
    bool short_of_end = false;
    int error = 0;
};

PieceRead read_piece(int descriptor, char* into, std::size_t size, std::size_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(descriptor, into + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {false, errno};
        }
        if (got == 0) {
            return {true, 0};
        }
        done += static_cast<std::size_t>(got);
    }
    return {};
}

}  // namespace

void refuse_unreadable(std::string_view file_name, std::string_view why) {
    throw TouchstoneError(shown_name(file_name) + ": cannot be read: " + std::string(why));
}

std::unique_ptr<char[]> read_whole_file(int descriptor, std::size_t size, std::size_t threads,
                                        std::string_view file_name) {
    // Pieces of four megabytes at least, so that a small file is read in one.
    constexpr std::size_t kSmallestPiece = 1 << 22;
    const std::size_t ways = std::max<std::size_t>(threads, 1);
    const std::size_t piece = std::max((size + ways - 1) / ways, kSmallestPiece);
    // Not value-initialised: every byte is read into before it is used.
    std::unique_ptr<char[]> bytes(new char[size]);
    std::vector<PieceRead> reads((size + piece - 1) / piece);
    {
        std::vector<std::future<void>> pieces;
        for (std::size_t i = 1; i < reads.size(); ++i) {
            pieces.push_back(std::async(std::launch::async, [&, i] {
                const std::size_t at = i * piece;
                reads[i] = read_piece(descriptor, bytes.get() + at, std::min(piece, size - at), at);
            }));
        }
        if (!reads.empty()) {
            reads[0] = read_piece(descriptor, bytes.get(), std::min(piece, size), 0);
        }
    }
    for (const PieceRead& read : reads) {
        if (read.error != 0) {
            refuse_unreadable(file_name, std::generic_category().message(read.error));
        }
        if (read.short_of_end) {
            refuse_unreadable(file_name, "it became shorter while it was read");
        }
    }
    return bytes;
}
