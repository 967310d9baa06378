#pragma once
// Reads a one-port Touchstone file (version 1, or version 2 with one port) into the network
// parameter it measured at each frequency, with the parameter's kind and reference, or refuses it
// with one line that names the file, the line and what was expected there. Lines are counted in 64
// bits, and a file is parsed as it is read, slices of its lines side by side on threads.
//
// Version 1: `!` comments anywhere, the option line `# [Hz|kHz|MHz|GHz] [S|Y|Z] [MA|DB|RI]
// [R n]` (words in any order and case, GHz S MA R 50 for those left out, only the first option
// line counts), then lines of a frequency and a pair, which may be split over lines. Z and Y
// data are normalised to R. Version 2: `[Version] 2.0` (or 2.1) first, the option line,
// `[Number of Ports] 1`, `[Number of Frequencies] n` (checked against the data), an optional
// `[Reference]` (the reference resistance of S data, in place of R), `[Network Data]`, the data,
// `[End]`; information blocks are skipped; Z and Y data are in ohms and siemens.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "touchstone/touchstone_error.hpp"

// The network parameter a file gives: the reflection coefficient, the impedance or the
// admittance.
enum class TouchstoneParameter { S, Y, Z };

struct TouchstonePoint {
    double freq_mhz;             // the file's frequency in MHz, the double nearest it for a
                                 // file in Hz, kHz or MHz (7150000 Hz is 7.15); written above 0
    std::complex<double> value;  // the parameter, its pair (MA, DB or RI) as written
};

// Which file was read, whatever path named it: two paths to one file (a link, "./a.s1p" beside
// "a.s1p") have the same identity.
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t inode;

    bool operator==(const FileIdentity&) const = default;
};

struct TouchstoneFile {
    std::string name;  // the file's name as given, byte for byte
    TouchstoneParameter parameter = TouchstoneParameter::S;
    // For S, the resistance the reflections are against ([Reference], else R); for Z and Y, the
    // resistance they are given in units of: R in version 1, which normalises them, and 1 in
    // version 2, which gives ohms and siemens.
    double reference_ohm = 50;
    std::vector<TouchstonePoint> points;     // at least one, frequencies strictly increasing
    std::vector<std::string> warnings;       // one line each, naming the file, for the caller to
                                             // print (the reader prints nothing)
    std::optional<FileIdentity> identity{};  // of the file read from its path
};

// What a file may hold at most, so that any file, even one without an end (/dev/zero, or a
// pipe that gives blank lines forever), is read or refused in bounded time and memory: a line's
// bytes (without its end), the lines of any kind, and the points.
struct TouchstoneLimits {
    std::size_t longest_line = 65536;
    long long most_lines = 100'000'000;
    std::size_t most_points = 10'000'000;
};

// Parses `contents` as the file `file_name` (used in messages), its lines on up to `threads`
// threads; pure, no I/O. The file read, and a refusal, are the same for any number of threads.
// Throws TouchstoneError.
TouchstoneFile parse_touchstone(std::string_view file_name, std::string_view contents,
                                const TouchstoneLimits& limits = {}, std::size_t threads = 1);

// Reads the file at `path`, with `path` as its name, as parse_touchstone does: a regular file of
// up to a gigabyte whole, at the size it had when opened, anything else (a pipe, a larger file)
// sixteen megabytes at a time, and stops at [End]. Throws TouchstoneError, also for a file that
// cannot be read or that becomes shorter while it is read whole.
TouchstoneFile read_touchstone(const std::string& path, const TouchstoneLimits& limits = {},
                               std::size_t threads = 1);
