#pragma once
// Output written whole or not at all: a file is written beside its target under a temporary
// name and renamed over it once complete, so that a failed run never leaves a truncated file.

#include <stdexcept>
#include <string>
#include <string_view>

// Output that could not be written; the message names the file and the reason.
struct OutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes `content` to `path`, "-" being standard output. A path that exists and is not a
// regular file (a pipe, a terminal, /dev/null) is written to directly, for no file may take
// its place. Throws OutputError, after removing the temporary file.
void write_output_file(const std::string& path, std::string_view content);
