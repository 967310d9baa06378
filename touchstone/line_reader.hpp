#pragma once
// What the lines of a one-port Touchstone file mean, taken in the file's order from the
// stretches they were scanned in: the option line, the keywords of version 2, the data; each
// line counted, each refusal naming the line to blame. The points are kept as written and
// given their values at the end, so that the first option line holds for the whole file
// wherever it stands.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "touchstone/line_scan.hpp"
#include "touchstone/point_values.hpp"
#include "touchstone/quoting.hpp"
#include "touchstone/touchstone.hpp"

// The value of a whole word written as a whole number of digits alone.
std::optional<long long> whole_number_of(std::string_view word);

// `word` with its capital letters A to Z in lower case.
std::string lower_case(std::string_view word);

class LineReader {
  public:
    LineReader(std::string_view file_name, const TouchstoneLimits& limits)
        : name_(shown_name(file_name)), limits_(limits) {}

    // The lines of the next stretch of the file. False once the file has ended ([End]): the
    // rest is not read.
    // Its points may be taken from it.
    bool take(ScannedStretch& stretch);
    // Keeps what the points taken need of the text their lines stand in: unless it is called
    // after each stretch, the text must last until finish.
    void keep_words();
    // The file read, after its last stretch; its points given their values on up to
    // `threads` threads.
    TouchstoneFile finish(std::size_t threads);

  private:
    [[noreturn]] void refuse(long long line, const std::string& what) const;

    bool takes_as_points(const ScannedStretch& stretch) const;
    // False once the file has ended.
    bool take_scanned(const ScannedLine& scanned);
    void take_line(const ScannedLine& scanned);
    void read_line(const ScannedLine& scanned);
    void read_option_line(std::string_view text);
    void read_keyword(std::string_view text, bool first_line);
    void read_reference(std::string_view text);
    void read_values(const ScannedLine& scanned);
    void refuse_unfinished_point() const;
    // Marks a keyword that may appear once as seen on this line.
    void see_once(long long& seen_on_line, std::string_view keyword);

    std::string name_;
    TouchstoneLimits limits_;
    long long line_ = 0;        // the line being read, or the last one read
    long long lines_done_ = 0;  // the lines of the stretches taken
    bool any_line_ = false;     // a line other than a blank or a comment has been read
    int version_ = 1;
    std::optional<PointOptions> options_;  // from the first option line

    // Version 2 keywords: the line each stands on, 0 while not seen.
    long long version_line_ = 0;
    long long ports_line_ = 0;
    long long frequencies_line_ = 0;
    long long reference_line_ = 0;
    long long network_data_line_ = 0;
    long long information_line_ = 0;  // an information block begun and not yet ended
    long long frequencies_expected_ = 0;
    std::optional<double> reference_ohm_;
    bool reference_pending_ = false;  // [Reference] with its value on the next line
    bool ended_ = false;

    WrittenPoints written_;
    WrittenPoint unfinished_{};  // a point whose values go on to the next line
    std::size_t unfinished_values_ = 0;
};
