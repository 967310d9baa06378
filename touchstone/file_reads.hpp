#pragma once
// A regular file read whole into memory: its bytes read in pieces side by side, each piece on a
// thread of its own, so that the reading keeps pace with the scanning that follows.

#include <cstddef>
#include <memory>
#include <string_view>

// Throws the refusal of the file `file_name` that cannot be read, for `why`.
[[noreturn]] void refuse_unreadable(std::string_view file_name, std::string_view why);

// The first `size` bytes of the regular file open as `descriptor`, read on up to `threads`
// threads: the size the file had when it was taken, however it grows since. A file that has
// become shorter than `size`, or a read that fails, refuses the file `file_name` (nothing of it
// is given).
std::unique_ptr<char[]> read_whole_file(int descriptor, std::size_t size, std::size_t threads,
                                        std::string_view file_name);
