// One buffer: the rest of a window, a line begun, moves to its front before the next read.

#include "touchstone/file_windows.hpp"

#include <cerrno>
#include <cstring>
#include <memory>

#include "touchstone/line_scan.hpp"

void read_in_windows(std::FILE* stream, std::size_t window,
                     const std::function<bool(std::string_view lines, bool opens_stream)>& take,
                     const std::function<void(int error)>& cannot_be_read) {
    // Not value-initialised: a window of a file is written before it is read.
    const std::unique_ptr<char[]> buffer(new char[window]);
    std::size_t held = 0;
    bool opens_stream = true;
    for (;;) {
        errno = 0;
        held += std::fread(buffer.get() + held, 1, window - held, stream);
        if (held < window && std::ferror(stream)) {
            cannot_be_read(errno);
        }
        const bool at_end = held < window;
        const std::string_view read(buffer.get(), held);
        const std::size_t whole = at_end ? held : whole_lines_size(read);
        // A window without a line end holds a line too long for the reader.
        const std::size_t taken = whole > 0 ? whole : held;
        if (!take(read.substr(0, taken), opens_stream) || at_end) {
            return;
        }
        opens_stream = false;
        held -= taken;
        std::memmove(buffer.get(), buffer.get() + taken, held);
    }
}
