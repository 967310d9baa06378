#pragma once
// The amateur bands a plan can name: each band of the table, and "hf" for the ten bands 160m to
// 10m; and the frequencies a plan designs at within a band.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/points/plan_settings.hpp"

struct NamedBand {
    std::string_view name;
    Range mhz;
};

inline constexpr std::array<NamedBand, 11> kNamedBands{{
    {"160m", {1.8, 2.0}},
    {"80m", {3.5, 4.0}},
    {"60m", {5.3515, 5.3665}},
    {"40m", {7.0, 7.3}},
    {"30m", {10.1, 10.15}},
    {"20m", {14.0, 14.35}},
    {"17m", {18.068, 18.168}},
    {"15m", {21.0, 21.45}},
    {"12m", {24.89, 24.99}},
    {"10m", {28.0, 29.7}},
    {"6m", {50, 54}},
}};

// The name that stands for the bands 160m to 10m, the first ten of the table.
inline constexpr std::string_view kAllHfBands = "hf";
inline constexpr std::size_t kHfBandCount = 10;

// A band to sample: its label in the plan (the band's name, or the range as typed, escaped as
// outside text is) and its frequencies.
struct BandSpan {
    std::string label;
    Range mhz;
};

// The bands `word` names, in either case: a band of the table, or all of "hf"; none for a
// word that names no band.
std::optional<std::vector<BandSpan>> named_bands(std::string_view word);

// "160m 80m ... 6m hf".
std::string known_band_names();

// `points` evenly spaced frequencies over the band, both edges included; one point is the
// centre. A band of zero width is its one frequency.
std::vector<double> sample_band(const BandSpan& band, int points);
