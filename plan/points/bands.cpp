// Band names to frequency ranges, and the frequencies a plan designs at within a band.

#include "plan/points/bands.hpp"

#include <algorithm>
#include <cctype>
#include <span>

#include "plan/points/evenly_spaced.hpp"

namespace {

bool same_name(std::string_view a, std::string_view b) {
    // Lengths must match too, so "10" does not name "10m". The casts matter because tolower is
    // undefined for a negative char.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

BandSpan span_of(const NamedBand& band) {
    return {std::string(band.name), band.mhz};
}

}  // namespace

std::optional<std::vector<BandSpan>> named_bands(std::string_view word) {
    if (same_name(word, kAllHfBands)) {
        std::vector<BandSpan> bands;
        for (const NamedBand& band : std::span(kNamedBands).first(kHfBandCount)) {
            bands.push_back(span_of(band));
        }
        return bands;
    }
    for (const NamedBand& band : kNamedBands) {
        if (same_name(word, band.name)) {
            return std::vector<BandSpan>{span_of(band)};
        }
    }
    return std::nullopt;
}

std::string known_band_names() {
    std::string names;
    for (const NamedBand& band : kNamedBands) {
        names += band.name;
        names += ' ';
    }
    // Each band name left a space behind it, so the list ends in "6m hf".
    return names + std::string(kAllHfBands);
}

// Expects at least one point. For 20m, three points give 14, 14.175 and 14.35 MHz.
std::vector<double> sample_band(const BandSpan& band, int points) {
    // A band whose edges coincide holds one frequency, not `points` copies of it.
    return evenly_spaced(band.mhz, band.mhz.min == band.mhz.max ? 1 : points);
}
