// A band word read as the bands of the table or as the edges it gives.

#include "plan/command/band_words.hpp"

#include <fmt/format.h>

#include <utility>

#include "plan/command/option_values.hpp"
#include "text/outside_text.hpp"

std::vector<BandSpan> parse_band(std::string_view word) {
    if (std::optional<std::vector<BandSpan>> named = named_bands(word)) {
        return *std::move(named);
    }
    if (word.find(':') == std::string_view::npos) {
        throw UsageError(fmt::format("unknown band '{}'; the known bands are {}, or F1:F2 in MHz",
                                     quoted_text(word), known_band_names()));
    }
    const Range mhz = read_range(word, "F1:F2");
    check_frequency(mhz.min);
    return {{escaped_text(word), mhz}};
}
