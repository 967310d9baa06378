#pragma once
// A stream read in windows of many lines: each window's whole lines handed on at once, the
// line begun at its end kept for the next, so that a file of any size is read in the memory
// of one window.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string_view>

// Reads `stream` to its end in windows of `window` bytes (at least the longest line a reader
// takes and its line end, CR LF), giving `take` the whole lines of each (the last one of the
// stream may lack its end) and whether they open the stream, until `take` returns false.
// Lines longer than the window are handed on as they are, cut short, for `take` to refuse. A
// stream that fails is told by `cannot_be_read` with its errno, which it throws.
void read_in_windows(std::FILE* stream, std::size_t window,
                     const std::function<bool(std::string_view lines, bool opens_stream)>& take,
                     const std::function<void(int error)>& cannot_be_read);
