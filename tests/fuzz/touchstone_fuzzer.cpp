// Any bytes as a one-port Touchstone file: the reader either refuses them with one printable
// line "NAME:LINE: expected ...", or gives at least one point, frequencies finite, not below 0
// and strictly increasing; it throws nothing else, CR LF line ends read exactly as LF ones, and
// the bytes cut into slices, scanned on threads of their own, read as they do in one piece.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "touchstone/line_reader.hpp"
#include "touchstone/slices.hpp"
#include "touchstone/touchstone.hpp"

namespace {

constexpr std::string_view kName = "fuzz.s1p";

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool is_printable_line(std::string_view text) {
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool names_file_and_line(std::string_view message) {
    if (!message.starts_with(kName) || !message.substr(kName.size()).starts_with(':')) {
        return false;
    }
    std::size_t at = kName.size() + 1;
    const std::size_t digits_from = at;
    while (at < message.size() && message[at] >= '0' && message[at] <= '9') {
        ++at;
    }
    return at > digits_from && message.substr(at).starts_with(": expected ");
}

// What a file reads as: its parameter, reference and points bit for bit, or its refusal; read
// in one piece, or cut at `cuts` and scanned on three threads.
std::string outcome(std::string_view contents, const std::vector<std::size_t>& cuts = {}) {
    try {
        const auto read = [&] {
            if (cuts.empty()) {
                return parse_touchstone(kName, contents);
            }
            LineReader reader(kName, {});
            take_in_slices(reader, contents, cuts, true, TouchstoneLimits{}.longest_line, 3);
            TouchstoneFile file = reader.finish(3);
            file.name = kName;
            return file;
        };
        const TouchstoneFile file = read();
        require(!file.points.empty());
        require(file.name == kName);
        std::string bits(1, static_cast<char>(file.parameter));
        bits.append(reinterpret_cast<const char*>(&file.reference_ohm), sizeof file.reference_ohm);
        double previous_mhz = -INFINITY;
        for (const TouchstonePoint& point : file.points) {
            require(std::isfinite(point.freq_mhz) && point.freq_mhz >= 0 &&
                    point.freq_mhz > previous_mhz);
            previous_mhz = point.freq_mhz;
            const double values[] = {point.freq_mhz, point.value.real(), point.value.imag()};
            bits.append(reinterpret_cast<const char*>(values), sizeof values);
        }
        for (const std::string& warning : file.warnings) {
            require(warning.starts_with(std::string(kName) + ": ") && is_printable_line(warning));
            bits += warning;
        }
        return bits;
    } catch (const TouchstoneError& error) {
        const std::string_view message = error.what();
        require(names_file_and_line(message) && is_printable_line(message));
        return "refused " + std::string(message);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    const std::string read = outcome(contents);
    require(outcome(contents, {size / 4, size / 2, size - size / 4}) == read);
    if (contents.find('\r') == std::string_view::npos) {
        std::string crlf;
        for (const char character : contents) {
            crlf += character == '\n' ? "\r\n" : std::string(1, character);
        }
        require(outcome(crlf) == read);
    }
    return 0;
}
