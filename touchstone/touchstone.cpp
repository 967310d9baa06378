// The file is read in one pass, piece by piece, each line parsed as soon as it is whole; the
// points are kept as written and given their values at the end, so that the first option line
// holds for the whole file wherever it stands.

#include "touchstone/touchstone.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <system_error>

#include "text/outside_text.hpp"

namespace {

enum class Unit { Hz, kHz, MHz, GHz };
using Parameter = TouchstoneParameter;
enum class Format { MA, DB, RI };

struct Options {
    Unit unit = Unit::GHz;
    Parameter parameter = Parameter::S;
    Format format = Format::MA;
    double reference_ohm = 50;
};

// The most bytes of a word that quoted_text may show: every one of its kLongestQuoted
// characters may take four, and one more tells that the word goes on.
constexpr std::size_t kQuotedBytes = 4 * kLongestQuoted + 1;

// A point as written: the frequency in the file's unit and the pair in the file's format, and
// as much of the frequency's word as a message quotes.
struct WrittenPoint {
    long long line;
    std::string frequency_word;
    double frequency;
    double first;
    double second;
};

constexpr std::size_t kValuesPerPoint = 3;  // a frequency and one pair: one port
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool is_blank(char character) {
    return character == ' ' || character == '\t';
}

bool is_digit(char character) {
    return character >= '0' && character <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (is_blank(text[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && !is_blank(text[at])) {
            ++at;
        }
        words.push_back(text.substr(start, at - start));
    }
    return words;
}

std::string lower_case(std::string_view word) {
    std::string lower(word);
    for (char& character : lower) {
        if (character >= 'A' && character <= 'Z') {
            character = static_cast<char>(character - 'A' + 'a');
        }
    }
    return lower;
}

// A file's name as a message shows it: whole, as no path longer than PATH_MAX (4096 bytes)
// names a file that opens, and beyond that cut short.
std::string shown_name(std::string_view file_name) {
    constexpr std::size_t kLongestPath = 4096;
    if (file_name.size() <= kLongestPath) {
        return escaped_text(file_name);
    }
    std::size_t shown_size = kLongestPath;
    while (shown_size > 0 && (static_cast<unsigned char>(file_name[shown_size]) & 0xc0) == 0x80) {
        --shown_size;  // not inside a UTF-8 sequence
    }
    return escaped_text(file_name.substr(0, shown_size)) + "...";
}

// A piece of a line as a message quotes it, escaped and cut short when long (quoted_text).
std::string in_quotes(std::string_view text) {
    if (text.empty()) {
        return "nothing";
    }
    std::string quoted(1, '\'');
    quoted += quoted_text(text);
    quoted += '\'';
    return quoted;
}

// The value of a whole word written as a decimal number: an optional sign, digits with an
// optional point (leading and trailing points included), an optional exponent. Not "inf",
// "nan" or hexadecimal, which from_chars would also take, nor what a double cannot hold.
std::optional<double> number_of(std::string_view word) {
    std::string_view unsigned_part = word;
    if (!unsigned_part.empty() && (unsigned_part.front() == '+' || unsigned_part.front() == '-')) {
        unsigned_part.remove_prefix(1);
    }
    if (unsigned_part.empty() ||
        !(is_digit(unsigned_part.front()) || unsigned_part.front() == '.')) {
        return std::nullopt;
    }
    const char* const first = word.front() == '+' ? word.data() + 1 : word.data();
    const char* const last = word.data() + word.size();
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) {
        return std::nullopt;
    }
    return value;
}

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

template <typename Value, std::size_t N>
std::optional<Value> named(const OptionWord<Value> (&words)[N], std::string_view lower_word) {
    for (const OptionWord<Value>& option : words) {
        if (option.word == lower_word) {
            return option.value;
        }
    }
    return std::nullopt;
}

// Division, not multiplication by a reciprocal, so that a frequency written in Hz or kHz
// becomes the double nearest its value in MHz.
double in_mhz(double frequency, Unit unit) {
    switch (unit) {
        case Unit::Hz:
            return frequency / 1e6;
        case Unit::kHz:
            return frequency / 1e3;
        case Unit::MHz:
            return frequency;
        case Unit::GHz:
            return frequency * 1e3;
    }
    return frequency;
}

std::complex<double> pair_value(Format format, double first, double second) {
    const double radians = second * (std::numbers::pi / 180);
    switch (format) {
        case Format::MA:
            return first * std::complex<double>(std::cos(radians), std::sin(radians));
        case Format::DB:
            return std::pow(10.0, first / 20) *
                   std::complex<double>(std::cos(radians), std::sin(radians));
        case Format::RI:
            return {first, second};
    }
    return {first, second};
}

// Takes the file in pieces of any size and cuts them into lines; each line is parsed when it
// is whole.
class Reader {
  public:
    Reader(std::string_view file_name, const TouchstoneLimits& limits)
        : name_(shown_name(file_name)), limits_(limits) {}

    // The next piece of the file. False once the file has ended ([End]): the rest is not read.
    bool take(std::string_view piece);
    // The file read, after its last piece.
    TouchstoneFile finish();

  private:
    [[noreturn]] void refuse(long long line, const std::string& what) const {
        throw TouchstoneError(name_ + ":" + std::to_string(line) + ": " + what);
    }

    void take_line(std::string_view text);
    void refuse_long_line(std::size_t length) const;
    void read_line(std::string_view text);
    void read_option_line(std::string_view text);
    void read_keyword(std::string_view text, bool first_line);
    void read_reference(std::string_view text);
    void read_values(std::string_view text);
    void refuse_unfinished_point() const;
    // Marks a keyword that may appear once as seen on this line.
    void see_once(long long& seen_on_line, std::string_view keyword);
    std::vector<TouchstonePoint> points() const;

    std::string name_;
    TouchstoneLimits limits_;
    std::string partial_line_;  // a line begun in an earlier piece
    bool after_cr_ = false;     // the last piece ended in CR, which a LF may follow
    long long line_ = 0;
    bool any_line_ = false;  // a line other than a blank or a comment has been read
    int version_ = 1;
    std::optional<Options> options_;  // from the first option line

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

    std::vector<WrittenPoint> written_;
    WrittenPoint unfinished_{};  // a point whose values go on to the next line
    std::size_t unfinished_values_ = 0;
};

// A line ends at LF, CR LF or a lone CR; a CR at the end of a piece waits for the next one.
bool Reader::take(std::string_view piece) {
    while (!piece.empty() && !ended_) {
        if (after_cr_) {
            after_cr_ = false;
            if (piece.front() == '\n') {
                piece.remove_prefix(1);
                continue;
            }
        }
        const std::size_t end = piece.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            refuse_long_line(partial_line_.size() + piece.size());
            partial_line_ += piece;
            break;
        }
        refuse_long_line(partial_line_.size() + end);
        std::string_view text = piece.substr(0, end);
        if (!partial_line_.empty()) {
            partial_line_ += text;
            text = partial_line_;
        }
        if (piece[end] == '\r' && end + 1 == piece.size()) {
            after_cr_ = true;
        }
        const bool crlf = piece[end] == '\r' && end + 1 < piece.size() && piece[end + 1] == '\n';
        piece.remove_prefix(end + (crlf ? 2 : 1));
        take_line(text);
        partial_line_.clear();
    }
    return !ended_;
}

void Reader::refuse_long_line(std::size_t length) const {
    if (length > limits_.longest_line) {
        refuse(line_ + 1, "expected a line of at most " + std::to_string(limits_.longest_line) +
                              " bytes, found a longer one");
    }
}

void Reader::take_line(std::string_view text) {
    if (line_ == limits_.most_lines) {
        refuse(line_ + 1,
               "expected at most " + std::to_string(limits_.most_lines) + " lines, found more");
    }
    ++line_;
    if (line_ == 1 && text.starts_with(kUtf8ByteOrderMark)) {
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    read_line(text);
}

TouchstoneFile Reader::finish() {
    if (!ended_ && !partial_line_.empty()) {
        take_line(partial_line_);  // the last line, without a line end
    }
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
    if (written_.empty()) {
        refuse(std::max(line_, 1LL), "expected data lines (a frequency and a pair), found none");
    }
    TouchstoneFile file;
    file.points = points();
    const Options options = options_.value_or(Options{});
    file.parameter = options.parameter;
    // Version 2 gives Z and Y in ohms and siemens; version 1 normalises them to R.
    file.reference_ohm = options.parameter == Parameter::S
                             ? reference_ohm_.value_or(options.reference_ohm)
                         : version_ == 1 ? options.reference_ohm
                                         : 1.0;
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
    if (options_.value_or(Options{}).unit == Unit::GHz &&
        written_.front().frequency >= kHighestLikelyGhz) {
        const double first = written_.front().frequency;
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

void Reader::read_line(std::string_view text) {
    text = trimmed(text.substr(0, text.find('!')));
    if (text.empty()) {
        return;
    }
    const bool first_line = !any_line_;
    any_line_ = true;
    if (information_line_ != 0) {
        // Everything up to the block's end is information for people, not data.
        const std::size_t close = text.find(']');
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
        read_values(text);
    }
}

void Reader::read_option_line(std::string_view text) {
    if (options_) {
        return;  // only the first option line counts
    }
    Options options;
    // The word that set each kind, so that a second word of the same kind is named with it.
    std::string_view unit_word, parameter_word, format_word, reference_word;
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
            const std::string_view value_word = at + 1 < words.size() ? words[++at] : "";
            const auto value = number_of(value_word);
            if (!value) {
                refuse(line_, "expected a number after R, found " + in_quotes(value_word));
            }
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

void Reader::see_once(long long& seen_on_line, std::string_view keyword) {
    if (seen_on_line != 0) {
        refuse(line_, "expected " + std::string(keyword) + " once, found it again (first on line " +
                          std::to_string(seen_on_line) + ")");
    }
    seen_on_line = line_;
}

void Reader::read_keyword(std::string_view text, bool first_line) {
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
        ended_ = true;
    } else if (keyword == "version") {
        see_once(version_line_, "[Version]");
    } else {
        refuse(line_, "expected a keyword of a one-port file, found " + in_quotes(written));
    }
}

void Reader::read_reference(std::string_view text) {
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

void Reader::read_values(std::string_view text) {
    if (version_ == 2 && network_data_line_ == 0) {
        refuse(line_, "expected [Network Data] before the data, found " + in_quotes(text));
    }
    const auto words = words_of(text);
    const std::size_t count = words.size();
    if (unfinished_values_ == 0) {
        if (count > kValuesPerPoint) {
            refuse(line_, "expected 3 values (a frequency and a pair), found " +
                              std::to_string(words.size()));
        }
        if (written_.size() == limits_.most_points) {
            refuse(line_, "expected at most " + std::to_string(limits_.most_points) +
                              " points, found more");
        }
        // One character past what a message quotes tells it that the word goes on.
        unfinished_ = WrittenPoint{line_, std::string(words[0].substr(0, kQuotedBytes)), 0, 0, 0};
    } else if (const std::size_t missing = kValuesPerPoint - unfinished_values_; count > missing) {
        // A whole point on this line means the line before fell short.
        if (count >= kValuesPerPoint) {
            refuse_unfinished_point();
        }
        refuse(line_, "expected " + std::to_string(missing) + " more value" +
                          (missing == 1 ? "" : "s") + " for the point begun on line " +
                          std::to_string(unfinished_.line) + ", found " +
                          std::to_string(words.size()));
    }
    for (const std::string_view word : words) {
        const auto value = number_of(word);
        if (!value) {
            refuse(line_, "expected a number, found " + in_quotes(word));
        }
        double* const slots[] = {&unfinished_.frequency, &unfinished_.first, &unfinished_.second};
        *slots[unfinished_values_++] = *value;
    }
    if (unfinished_values_ == kValuesPerPoint) {
        written_.push_back(unfinished_);
        unfinished_values_ = 0;
    }
}

void Reader::refuse_unfinished_point() const {
    if (unfinished_values_ != 0) {
        refuse(unfinished_.line, "expected 3 values (a frequency and a pair), found " +
                                     std::to_string(unfinished_values_));
    }
}

std::vector<TouchstonePoint> Reader::points() const {
    const Options options = options_.value_or(Options{});
    std::vector<TouchstonePoint> points;
    points.reserve(written_.size());
    for (const WrittenPoint& written : written_) {
        const double freq_mhz = in_mhz(written.frequency, options.unit);
        // Nothing is measured at 0 Hz or below; checked as written, which the conversion only
        // scales.
        if (!(written.frequency > 0)) {
            refuse(written.line,
                   "expected a frequency above 0, found " + in_quotes(written.frequency_word));
        }
        // Too large for a double, or so small that it is 0 or has lost its digits (1e-320 Hz).
        if (!std::isfinite(freq_mhz) || freq_mhz < std::numeric_limits<double>::min()) {
            refuse(written.line, "expected a frequency that a double holds in MHz, found " +
                                     in_quotes(written.frequency_word));
        }
        // Compared in MHz, so that two frequencies the conversion merges are refused too.
        if (!points.empty() && !(freq_mhz > points.back().freq_mhz)) {
            const WrittenPoint& before = written_[points.size() - 1];
            refuse(written.line, "expected a frequency above " + in_quotes(before.frequency_word) +
                                     " of line " + std::to_string(before.line) +
                                     " (frequencies increase), found " +
                                     in_quotes(written.frequency_word));
        }
        points.push_back({freq_mhz, pair_value(options.format, written.first, written.second)});
    }
    return points;
}

// A file named .s2p, .s3p and so on holds that many ports; any other name says nothing.
std::optional<long long> ports_named(std::string_view base_name) {
    const std::size_t dot = base_name.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string extension = lower_case(base_name.substr(dot + 1));
    if (extension.size() < 3 || extension.front() != 's' || extension.back() != 'p') {
        return std::nullopt;
    }
    return whole_number_of(std::string_view(extension).substr(1, extension.size() - 2));
}

}  // namespace

namespace {

// A file read whole, or from its path: its name checked, its pieces given to a reader by
// `read_pieces`, and named.
template <typename ReadPieces>
TouchstoneFile read_named(std::string_view file_name, const TouchstoneLimits& limits,
                          ReadPieces read_pieces) {
    std::string last = std::filesystem::path(file_name).filename().string();
    if (last.empty()) {
        last = file_name;
    }
    if (const auto ports = ports_named(last); ports && *ports > 1) {
        throw TouchstoneError(shown_name(file_name) +
                              ": expected a one-port file (.s1p), found a file named for " +
                              std::to_string(*ports) + " ports");
    }
    Reader reader(file_name, limits);
    read_pieces(reader);
    TouchstoneFile file = reader.finish();
    file.name = file_name;
    return file;
}

}  // namespace

TouchstoneFile parse_touchstone(std::string_view file_name, std::string_view contents,
                                const TouchstoneLimits& limits) {
    return read_named(file_name, limits, [contents](Reader& reader) { reader.take(contents); });
}

TouchstoneFile read_touchstone(const std::string& path, const TouchstoneLimits& limits) {
    const auto cannot_be_read = [&path](int error) {
        return TouchstoneError(shown_name(path) +
                               ": cannot be read: " + std::generic_category().message(error));
    };
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(path.c_str(), "rb"),
                                                                 std::fclose);
    if (!stream) {
        throw cannot_be_read(errno);
    }
    struct stat status {};
    if (::fstat(::fileno(stream.get()), &status) != 0) {
        throw cannot_be_read(errno);
    }
    TouchstoneFile file = read_named(path, limits, [&](Reader& reader) {
        char piece[1 << 16];
        for (;;) {
            const std::size_t size = std::fread(piece, 1, sizeof piece, stream.get());
            if (size > 0 && !reader.take(std::string_view(piece, size))) {
                return;  // ended by [End]: what follows is not read
            }
            if (size < sizeof piece) {
                if (std::ferror(stream.get())) {
                    throw cannot_be_read(errno);
                }
                if (std::feof(stream.get())) {
                    return;
                }
            }
        }
    });
    file.identity = FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                                 static_cast<std::uint64_t>(status.st_ino)};
    return file;
}
