#pragma once
// Reads a one-port Touchstone file (version 1, or version 2 with one port) into the load it
// measured at each frequency, or refuses it with one line that names the file, the line and what
// was expected there.
//
// Version 1: `!` comments anywhere, the option line `# [Hz|kHz|MHz|GHz] [S|Y|Z] [MA|DB|RI]
// [R n]` (words in any order and case, GHz S MA R 50 for those left out, only the first option
// line counts), then lines of a frequency and a pair, which may be split over lines. Z and Y
// data are normalised to R. Version 2: `[Version] 2.0` (or 2.1) first, the option line,
// `[Number of Ports] 1`, `[Number of Frequencies] n` (checked against the data), an optional
// `[Reference]` (the reference resistance of S data, in place of R), `[Network Data]`, the data,
// `[End]`; information blocks are skipped; Z and Y data are in ohms and siemens.

#include <complex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A refusal of a file. The message is one line, "NAME:LINE: expected ..., found ...", or
// "NAME: ..." when no line is to blame (a file that cannot be read, a file named for more
// ports); control characters of the file or its name are shown escaped.
class TouchstoneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TouchstonePoint {
    double freq_mhz;            // the file's frequency in MHz, the double nearest it for a
                                // file in Hz, kHz or MHz (7150000 Hz is 7.15); written above 0
    std::complex<double> load;  // ohm; for S data R (1 + S) / (1 - S), so |S| >= 1 gives a
                                // resistance of 0 or below, or a value that is not finite
};

struct TouchstoneFile {
    std::string name;                     // the file as messages name it: as given, control
                                          // characters escaped
    std::string band;                     // the file name's last component, for the band column
    std::vector<TouchstonePoint> points;  // at least one, frequencies strictly increasing
    std::vector<std::string> warnings;    // one line each, naming the file, for the caller to
                                          // print (the reader prints nothing)
};

// Parses `contents` as the file `file_name` (used in messages and for the band); pure, no I/O.
// Throws TouchstoneError.
TouchstoneFile parse_touchstone(std::string_view file_name, std::string_view contents);

// Reads the file at `path` and parses it with `path` as its name. Throws TouchstoneError, also
// for a file that cannot be read.
TouchstoneFile read_touchstone(const std::string& path);

// Whether a load can be matched at all: a positive, finite resistance and a finite reactance.
bool is_passive(std::complex<double> load);
