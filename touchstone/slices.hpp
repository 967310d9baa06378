#pragma once
// A text of whole lines cut into slices at line starts, the slices scanned side by side on
// threads of their own and their lines taken by one reader in the file's order, each slice as
// soon as it and those before it are scanned. How a text is cut changes nothing that is read:
// the lines, their numbers, the points and the refusals are the same.

#include <cstddef>
#include <string_view>
#include <vector>

#include "touchstone/line_reader.hpp"

// Where to cut `text` for `threads` threads: places in rising order, each the start of a line,
// none at either end.
std::vector<std::size_t> slice_cuts(std::string_view text, std::size_t threads);

// Gives `reader` the lines of `text`, whole lines (the last one may lack its end), cut at
// `cuts` (places in rising order, each moved on to the start of a line) and scanned on up to
// `threads` threads; `opens_file` when `text` is where the file begins. False once the file
// has ended.
bool take_in_slices(LineReader& reader, std::string_view text, std::vector<std::size_t> cuts,
                    bool opens_file, std::size_t longest_line, std::size_t threads);

// Gives `reader` the lines of `text`, whole lines that last until the reader's finish, cut for
// `threads` threads.
bool take_text(LineReader& reader, std::string_view text, bool opens_file, std::size_t longest_line,
               std::size_t threads);

// The same for the whole lines of a window of a stream, which is read over once they are taken:
// what the points need of them is kept.
bool take_window(LineReader& reader, std::string_view lines, bool opens_stream,
                 std::size_t longest_line, std::size_t threads);
