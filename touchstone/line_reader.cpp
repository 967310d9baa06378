// Each line is read as it comes, with the state of the lines before it; a line of numbers
// alone has them read already, by the scan.

#include "touchstone/line_reader.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "touchstone/quoting.hpp"

namespace {

using Parameter = TouchstoneParameter;
using Unit = FrequencyUnit;
using Format = PairFormat;

constexpr std::size_t kValuesPerPoint = 3;  // a frequency and one pair: one port

std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    each_word(text, [&words](std::string_view word) {
        words.push_back(word);
        return true;
    });
    return words;
}

}  // namespace

// Changes just the ASCII letters A to Z, whatever the locale; other bytes pass through as they
// are. "GHz" becomes "ghz", the form in which the option tables and the keyword tests are written.
std::string lower_case(std::string_view word) {
    std::string lower(word);
    for (char& character : lower) {
        if (character >= 'A' && character <= 'Z') {
            character = static_cast<char>(character - 'A' + 'a');
        }
    }
    return lower;
}

// The leading digit is required because from_chars would take a minus sign. The whole word must be
// used up and fit a long long: "201" gives 201, while "-5", "12a", an empty word and a number too
// large give nothing.
std::optional<long long> whole_number_of(std::string_view word) {
    long long value = 0;
    const char* const last = word.data() + word.size();
    if (word.empty() || !is_digit(word.front())) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(word.data(), last, value);
    if (error != std::errc{} || end != last) {
        return std::nullopt;
    }
    return value;
}

namespace {

// The option words of each kind, in lower case.
template <typename Value>
struct OptionWord {
    std::string_view word;
    Value value;
};

constexpr OptionWord<Unit> kUnits[] = {
    {"hz", Unit::Hz}, {"khz", Unit::kHz}, {"mhz", Unit::MHz}, {"ghz", Unit::GHz}};
constexpr OptionWord<Parameter> kParameters[] = {
    {"s", Parameter::S}, {"y", Parameter::Y}, {"z", Parameter::Z}};
constexpr OptionWord<Format> kFormats[] = {
    {"ma", Format::MA}, {"db", Format::DB}, {"ri", Format::RI}};

// `lower_word` must be in lower case already, since the comparison is exact.
template <typename Value, std::size_t N>
std::optional<Value> named(const OptionWord<Value> (&words)[N], std::string_view lower_word) {
    for (const OptionWord<Value>& option : words) {
        if (option.word == lower_word) {
            return option.value;
        }
    }
    return std::nullopt;
}

}  // namespace

void LineReader::refuse(long long line, const std::string& what) const {
    throw TouchstoneError(name_ + ":" + std::to_string(line) + ": " + what);
}

// Stretches must come in file order, for line numbers are counted on from `lines_done_`. Points
// that stand alone are moved over as a block; anything else goes line by line through the state
// kept between lines. Returns false once [End] has been read, after which no more should be given.
bool LineReader::take(ScannedStretch& stretch) {
    if (takes_as_points(stretch)) {
        // The block path skips read_line, so it has to note here that lines were seen; otherwise a
        // later [Version] would pass for the first line.
        any_line_ = any_line_ || !stretch.points.empty();
        written_.add_block(lines_done_, std::move(stretch.points));
        lines_done_ += stretch.line_count;
        line_ = lines_done_;
        return true;
    }
    // A stretch of points alone, taken line by line, has its lines made again of its points.
    for (const WrittenPoint& point : stretch.points) {
        // A point counts its line from 1 within the stretch and a scanned line from 0, hence the
        // subtraction; take_scanned adds the 1 back.
        const ScannedLine scanned{point.line - 1,
                                  point.text,
                                  LineKind::Numbers,
                                  3,
                                  {point.frequency, point.first, point.second}};
        if (!take_scanned(scanned)) {
            return false;
        }
    }
    for (const ScannedLine& scanned : stretch.lines) {
        if (!take_scanned(scanned)) {
            return false;
        }
    }
    lines_done_ += stretch.line_count;
    // take_scanned checks just the lines listed in the stretch; this catches a stretch whose full
    // count passes the limit without such a line beyond it.
    if (lines_done_ > limits_.most_lines) {
        refuse(limits_.most_lines + 1,
               "expected at most " + std::to_string(limits_.most_lines) + " lines, found more");
    }
    line_ = lines_done_;
    return true;
}

// A line beyond the most a file may have is told first, as the line it is: the first line too
// many, unless that line is also too long.
bool LineReader::take_scanned(const ScannedLine& scanned) {
    const long long number = lines_done_ + scanned.line + 1;
    if (number > limits_.most_lines &&
        !(number == limits_.most_lines + 1 && scanned.kind == LineKind::TooLong)) {
        refuse(limits_.most_lines + 1,
               "expected at most " + std::to_string(limits_.most_lines) + " lines, found more");
    }
    line_ = number;
    take_line(scanned);
    return !ended_;
}

// Whether the lines of `stretch` are points alone and add to the file's as they stand: no
// other line, taken where data may stand with no point begun, and within the file's limits.
bool LineReader::takes_as_points(const ScannedStretch& stretch) const {
    // False is no refusal: take then goes line by line, so that the fault is told on its own line.
    // With 990 points held, a limit of 1000 and 20 more in the stretch, ten are added and the
    // eleventh is refused. An unfinished point or a pending reference would claim the first
    // numbers, and within an information block they are no data.
    return stretch.lines.empty() && unfinished_values_ == 0 && information_line_ == 0 &&
           !reference_pending_ && (version_ == 1 || network_data_line_ != 0) &&
           written_.size() + stretch.points.size() <= limits_.most_points &&
           lines_done_ + stretch.line_count <= limits_.most_lines;
}

void LineReader::keep_words() {
    written_.keep_words();
    // A point still being gathered is not in `written_` yet, so its text has to be kept
    // separately. With no values begun, `unfinished_` holds nothing that will be used again.
    if (unfinished_values_ != 0) {
        unfinished_.text = written_.kept(frequency_word(unfinished_.text));
    }
}

void LineReader::take_line(const ScannedLine& scanned) {
    // Tested before read_line, so a line that is too long is refused even inside an information
    // block, whose lines are otherwise skipped.
    if (scanned.kind == LineKind::TooLong) {
        refuse(line_, "expected a line of at most " + std::to_string(limits_.longest_line) +
                          " bytes, found a longer one");
    }
    read_line(scanned);
}

// Call once after the last stretch. What was left open is refused first, on the line that opened
// it; then the gathered points are turned into values.
TouchstoneFile LineReader::finish(std::size_t threads) {
    if (information_line_ != 0) {
        refuse(information_line_,
               "expected [End Information] to close [Begin Information], found the end of the "
               "file");
    }
    if (reference_pending_) {
        refuse(reference_line_,
               "expected the reference resistance after [Reference], found the end of the file");
    }
    refuse_unfinished_point();
    if (written_.size() == 0) {
        refuse(std::max(line_, 1LL), "expected data lines (a frequency and a pair), found none");
    }
    TouchstoneFile file;
    std::optional<PointFault> fault;
    // The options are applied here to all the points together, so an option line that stands after
    // some of the data governs that data too. A fault comes back through `fault` and is refused
    // here, where the file's name is known.
    file.points = point_values(written_, options_.value_or(PointOptions{}), threads, fault);
    if (fault) {
        refuse(fault->line, fault->what);
    }
    const PointOptions options = options_.value_or(PointOptions{});
    // For S, the value of [Reference] goes before that of R: with [Reference] 50 and R 75 the
    // result is 50. For Z, R 75 gives 75 in version 1 and 1 in version 2.
    file.parameter = options.parameter;
    // Version 2 gives Z and Y in ohms and siemens; version 1 normalises them to R.
    file.reference_ohm = options.parameter == Parameter::S
                             ? reference_ohm_.value_or(options.reference_ohm)
                         : version_ == 1 ? options.reference_ohm
                                         : 1.0;
    // Version 2 takes no data before [Network Data], which in turn requires [Number of
    // Frequencies], so the expected count is set whenever there are points.
    if (version_ == 2 && static_cast<long long>(file.points.size()) != frequencies_expected_) {
        refuse(frequencies_line_, "expected " + std::to_string(frequencies_expected_) +
                                      " frequencies, as [Number of Frequencies] says, found " +
                                      std::to_string(file.points.size()));
    }
    if (!options_) {
        file.warnings.push_back(name_ + ": no option line; read as GHz, S parameters in MA, R 50");
    }
    // A file read as GHz whose first frequency is a terahertz or more was written in Hz: the
    // unit was left out of its option line, or the line is missing.
    constexpr double kHighestLikelyGhz = 1000;
    // The number is compared as written, before its unit is applied: 1000000000 draws the warning,
    // 0.9 does not. The points are still returned, read as GHz.
    if (options_.value_or(PointOptions{}).unit == Unit::GHz &&
        written_.first_point().frequency >= kHighestLikelyGhz) {
        const double first = written_.first_point().frequency;
        // Fixed form shows 1000000000 in full, where the shortest form would be 1e+09; from 1e15
        // on the general form keeps the message short.
        char digits[400];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, first,
                          first < 1e15 ? std::chars_format::fixed : std::chars_format::general)
                .ptr;
        file.warnings.push_back(name_ + ": read as GHz, but its first frequency, " +
                                std::string(digits, end) +
                                ", looks like Hz; the option line names the unit (# Hz ...)");
    }
    return file;
}

// `text` must not be empty, since its first character chooses the reader. The order of the tests
// matters: an open information block swallows every line up to its end, and a pending [Reference]
// claims the next line, even one that begins with # or [.
void LineReader::read_line(const ScannedLine& scanned) {
    const std::string_view text = scanned.text;
    const bool first_line = !any_line_;
    any_line_ = true;
    if (information_line_ != 0) {
        // Everything up to the block's end is information for people, not data.
        const std::size_t close = text.find(']');
        // Letter case does not matter, and what follows the bracket is ignored. The closing line
        // itself is used up by the return below.
        if (text.front() == '[' && close != std::string_view::npos &&
            lower_case(trimmed(text.substr(1, close - 1))) == "end information") {
            information_line_ = 0;
        }
        return;
    }
    if (reference_pending_) {
        read_reference(text);
    } else if (text.front() == '#') {
        read_option_line(text.substr(1));
    } else if (text.front() == '[') {
        read_keyword(text, first_line);
    } else {
        read_values(scanned);
    }
}

// `text` is what follows the #. The words may come in any order, and a kind that is not named
// keeps its value from PointOptions. Later option lines are skipped unread, so errors in them are
// not told.
void LineReader::read_option_line(std::string_view text) {
    if (options_) {
        return;  // only the first option line counts
    }
    PointOptions options;
    // The word that set each kind, so that a second word of the same kind is named with it.
    std::string_view unit_word, parameter_word, format_word, reference_word;
    // An empty `setting` means that the kind has not been named yet. In "# Hz MHz" the second unit
    // is refused with both words quoted; repeating the same word is refused as well.
    const auto set_once = [this](std::string_view& setting, std::string_view word,
                                 std::string_view kind) {
        if (!setting.empty()) {
            refuse(line_, "expected one " + std::string(kind) + ", found " + in_quotes(word) +
                              " after " + in_quotes(setting));
        }
        setting = word;
    };
    const auto words = words_of(text);
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::string_view word = words[at];
        const std::string lower = lower_case(word);
        if (const auto unit = named(kUnits, lower)) {
            set_once(unit_word, word, "frequency unit");
            options.unit = *unit;
        } else if (const auto parameter = named(kParameters, lower)) {
            set_once(parameter_word, word, "kind of parameter");
            options.parameter = *parameter;
        } else if (lower == "h" || lower == "g") {
            refuse(line_,
                   "expected S, Y or Z parameters (of a one-port load), found " + in_quotes(word));
        } else if (const auto format = named(kFormats, lower)) {
            set_once(format_word, word, "data format");
            options.format = *format;
        } else if (lower == "r") {
            set_once(reference_word, word, "reference resistance");
            // Moving `at` on uses up the number, which the loop would otherwise refuse as an
            // unknown option word. The bounds are tested first because R may be the last word.
            const std::string_view value_word = at + 1 < words.size() ? words[++at] : "";
            const auto value = number_of(value_word);
            if (!value) {
                refuse(line_, "expected a number after R, found " + in_quotes(value_word));
            }
            // Written as a negation so that a NaN, which compares false with everything, is
            // refused too.
            if (!(*value > 0)) {
                refuse(line_, "expected a reference resistance above 0 ohm, found " +
                                  in_quotes(value_word));
            }
            options.reference_ohm = *value;
        } else {
            refuse(line_,
                   "expected an option word (Hz, kHz, MHz, GHz, S, Y, Z, MA, DB, RI or R and a "
                   "number), found " +
                       in_quotes(word));
        }
    }
    options_ = options;
}

// Line numbers start at 1, so 0 can stand for "not seen yet". The same fields serve elsewhere as
// flags and as the line to name in a refusal.
void LineReader::see_once(long long& seen_on_line, std::string_view keyword) {
    if (seen_on_line != 0) {
        refuse(line_, "expected " + std::string(keyword) + " once, found it again (first on line " +
                          std::to_string(seen_on_line) + ")");
    }
    seen_on_line = line_;
}

// The checks go from the general to the particular: the version first, then whether keywords are
// allowed at all, then whether a point is left open, then whether the data has begun. Only then is
// the keyword itself looked at.
void LineReader::read_keyword(std::string_view text, bool first_line) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) {
        refuse(line_, "expected a keyword in brackets, found " + in_quotes(text));
    }
    const std::string keyword = lower_case(trimmed(text.substr(1, close - 1)));
    const std::string_view argument_text = trimmed(text.substr(close + 1));
    const auto arguments = words_of(argument_text);
    const std::string_view written = text.substr(0, close + 1);

    if (keyword == "version" && first_line) {
        if (arguments.size() != 1 || (arguments[0] != "2.0" && arguments[0] != "2.1")) {
            refuse(line_, "expected [Version] 2.0, found " + in_quotes(argument_text));
        }
        version_ = 2;
        version_line_ = line_;
        return;
    }
    if (version_ == 1) {
        refuse(line_, "expected a data line or the option line, found " + in_quotes(written) +
                          " (keywords follow [Version] 2.0 on the first line)");
    }
    // A keyword may not split a point: [End] after a frequency and one value is refused on the
    // line where that point began.
    refuse_unfinished_point();
    if (network_data_line_ != 0 && keyword != "end" && keyword != "begin information") {
        refuse(line_, "expected [End] after the network data, found " + in_quotes(written));
    }
    if (keyword == "number of ports") {
        see_once(ports_line_, "[Number of Ports]");
        if (arguments.size() != 1 || arguments[0] != "1") {
            refuse(line_, "expected [Number of Ports] 1 (a one-port file), found " +
                              in_quotes(argument_text));
        }
    } else if (keyword == "number of frequencies") {
        see_once(frequencies_line_, "[Number of Frequencies]");
        const auto count = arguments.size() == 1 ? whole_number_of(arguments[0]) : std::nullopt;
        if (!count || *count <= 0) {
            refuse(line_, "expected a whole number above 0 after [Number of Frequencies], found " +
                              in_quotes(argument_text));
        }
        // The count is known to be above 0 here, so the cast to unsigned keeps its value.
        if (static_cast<unsigned long long>(*count) > limits_.most_points) {
            refuse(line_, "expected at most " + std::to_string(limits_.most_points) +
                              " frequencies, found " + in_quotes(argument_text));
        }
        frequencies_expected_ = *count;
    } else if (keyword == "reference") {
        see_once(reference_line_, "[Reference]");
        if (arguments.empty()) {
            reference_pending_ = true;  // the value may stand on the next line
        } else {
            read_reference(argument_text);
        }
    } else if (keyword == "matrix format") {
        // One port has a one-by-one matrix: full, lower and upper are the same.
    } else if (keyword == "network data") {
        // A second [Network Data] is refused by the check above, so here the call records the
        // line, which opens the way for data.
        see_once(network_data_line_, "[Network Data]");
        if (ports_line_ == 0) {
            refuse(line_, "expected [Number of Ports] 1 before [Network Data]");
        }
        if (frequencies_line_ == 0) {
            refuse(line_, "expected [Number of Frequencies] before [Network Data]");
        }
    } else if (keyword == "begin information") {
        information_line_ = line_;
    } else if (keyword == "end") {
        // Makes take_scanned return false, so the lines after [End] are not read.
        ended_ = true;
    } else if (keyword == "version") {
        // Keywords get this far in version 2 alone, where `version_line_` is already set, so this
        // refuses the repeated [Version] and names the first.
        see_once(version_line_, "[Version]");
    } else {
        refuse(line_, "expected a keyword of a one-port file, found " + in_quotes(written));
    }
}

// Reached with the rest of the [Reference] line or, when that was empty, with the whole next line.
// One port has one resistance, so "50 75" is refused.
void LineReader::read_reference(std::string_view text) {
    reference_pending_ = false;
    const auto words = words_of(text);
    if (words.size() != 1) {
        refuse(line_, "expected one reference resistance (one port), found " + in_quotes(text));
    }
    const auto value = number_of(words[0]);
    if (!value) {
        refuse(line_, "expected a number for [Reference], found " + in_quotes(words[0]));
    }
    if (!(*value > 0)) {
        refuse(line_, "expected a reference resistance above 0 ohm, found " + in_quotes(words[0]));
    }
    reference_ohm_ = *value;
}

// A line of numbers alone has them read by the scan; any other line of data has a word that is
// no number, or too many words, and is refused.
void LineReader::read_values(const ScannedLine& scanned) {
    // A point may be spread over several lines: "1.0 0.5" followed by "0.2" makes one point, which
    // keeps the number of the line it began on. `unfinished_values_` tells how many of its three
    // values are in.
    const std::string_view text = scanned.text;
    if (version_ == 2 && network_data_line_ == 0) {
        refuse(line_, "expected [Network Data] before the data, found " + in_quotes(text));
    }
    const bool numbers = scanned.kind == LineKind::Numbers;
    const auto words = numbers ? std::vector<std::string_view>{} : words_of(text);
    const std::size_t count = numbers ? scanned.count : words.size();
    if (unfinished_values_ == 0) {
        if (count > kValuesPerPoint) {
            refuse(line_,
                   "expected 3 values (a frequency and a pair), found " + std::to_string(count));
        }
        // Tested when a point begins, so the refusal names the first line of the point too many.
        if (written_.size() == limits_.most_points) {
            refuse(line_, "expected at most " + std::to_string(limits_.most_points) +
                              " points, found more");
        }
        unfinished_ = WrittenPoint{line_, text, 0, 0, 0};
    } else if (const std::size_t missing = kValuesPerPoint - unfinished_values_; count > missing) {
        // A whole point on this line means the line before fell short.
        if (count >= kValuesPerPoint) {
            refuse_unfinished_point();
        }
        // With one value missing, a line of three blames the earlier, short point above; a line of
        // two is itself refused for giving more than the 1 expected.
        refuse(line_, "expected " + std::to_string(missing) + " more value" +
                          (missing == 1 ? "" : "s") + " for the point begun on line " +
                          std::to_string(unfinished_.line) + ", found " + std::to_string(count));
    }
    // For a line of numbers `words` is empty and this does nothing. A line of any other kind has
    // to be refused by here, because the copying below relies on the numbers the scan has read.
    for (const std::string_view word : words) {
        if (!number_of(word)) {
            refuse(line_, "expected a number, found " + in_quotes(word));
        }
    }
    // The index runs on from line to line: after two values, the next goes to `second`. The checks
    // above keep `count` within the values still missing, so it stays below 3.
    double* const slots[] = {&unfinished_.frequency, &unfinished_.first, &unfinished_.second};
    for (std::size_t i = 0; i < count; ++i) {
        *slots[unfinished_values_++] = scanned.numbers[i];
    }
    if (unfinished_values_ == kValuesPerPoint) {
        // What is left in `unfinished_` after the move does not matter, as the next point
        // overwrites it whole.
        written_.add(std::move(unfinished_));
        unfinished_values_ = 0;
    }
}

// Does nothing between points. It names the line the point began on, not the line where the
// shortage was noticed.
void LineReader::refuse_unfinished_point() const {
    if (unfinished_values_ != 0) {
        refuse(unfinished_.line, "expected 3 values (a frequency and a pair), found " +
                                     std::to_string(unfinished_values_));
    }
}
