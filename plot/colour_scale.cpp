// Viridis by linear interpolation between eleven evenly spaced colours of the scale; greys by
// the logarithm of the SWR.

#include "plot/colour_scale.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Turns efficiencies and SWRs into "#rrggbb" strings on two scales that share one formatter, hex.
// viridis blends the two table colours on either side of a fraction, while swr_grey sends its SWR
// through swr_fraction and blends two grey levels. The functions that return stops sample the same
// scales at even spacing, so a gradient built from them agrees with the single colours.
struct Rgb {
    double red;
    double green;
    double blue;
};

constexpr std::array<Rgb, 11> kViridis{{
    {0x44, 0x01, 0x54},
    {0x48, 0x25, 0x76},
    {0x41, 0x44, 0x87},
    {0x35, 0x60, 0x8d},
    {0x2a, 0x78, 0x8e},
    {0x21, 0x90, 0x8c},
    {0x22, 0xa8, 0x84},
    {0x43, 0xbf, 0x71},
    {0x7a, 0xd1, 0x51},
    {0xbb, 0xdf, 0x27},
    {0xfd, 0xe7, 0x25},
}};

// The greys' ends: light enough that a viridis colour beside it never looks alike, dark
// enough that the chart's grid lines still show on it.
constexpr double kLightestGrey = 0xdd;
constexpr double kDarkestGrey = 0x5a;
constexpr int kGreyStops = 5;

std::string hex(const Rgb& colour) {
    // Seven characters and the terminating null fill this exactly, so each channel must round to
    // 0..255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(colour.red)),
                  static_cast<int>(std::lround(colour.green)),
                  static_cast<int>(std::lround(colour.blue)));
    return text;
}

}  // namespace

std::string viridis(double fraction) {
    // NaN is replaced first because clamp would let it through to the index conversion. A fraction
    // of 0.25 gives position 2.5, halfway between entries 2 and 3.
    const double position = std::clamp(std::isnan(fraction) ? 0 : fraction, 0.0, 1.0) *
                            static_cast<double>(kViridis.size() - 1);
    // Capped at the last but one entry so that below + 1 stays in the table: fraction 1 gives
    // below 9 and weight 1.
    const auto below = std::min(static_cast<std::size_t>(position), kViridis.size() - 2);
    const double weight = position - static_cast<double>(below);
    const Rgb& a = kViridis[below];
    const Rgb& b = kViridis[below + 1];
    return hex({a.red + (b.red - a.red) * weight, a.green + (b.green - a.green) * weight,
                a.blue + (b.blue - a.blue) * weight});
}

std::vector<std::string> viridis_stops() {
    std::vector<std::string> stops;
    for (const Rgb& colour : kViridis) {
        stops.push_back(hex(colour));
    }
    return stops;
}

PlotAxis efficiency_axis(double low, double high) {
    if (low > high) {
        return PlotAxis::linear(0, 100, 5);
    }
    constexpr double kNarrowest = 1;  // points of efficiency
    if (high - low < kNarrowest) {
        const double middle = (low + high) / 2;
        const double widened_high = middle + kNarrowest / 2;
        // For 99.8 to 100 the widened end would be 100.4, so the top becomes 100 and the low end
        // 99. Data already above 100 is not capped, or it would fall off the axis.
        const double top = high <= 100 ? std::min(widened_high, 100.0) : widened_high;
        low = top - kNarrowest;
        high = top;
    }
    return PlotAxis::linear(low, high, 5);
}

double swr_fraction(double swr) {
    if (!(swr < kDarkestSwr)) {
        return 1;  // also for no value
    }
    // An SWR of about 7.07, the square root of 50, gives 0.5; one between 0 and 1 has a negative
    // logarithm and is clamped to 0.
    return std::clamp(std::log10(swr) / std::log10(kDarkestSwr), 0.0, 1.0);
}

std::string swr_grey(double swr) {
    const double level = kLightestGrey + (kDarkestGrey - kLightestGrey) * swr_fraction(swr);
    return hex({level, level, level});
}

std::vector<std::string> swr_grey_stops() {
    std::vector<std::string> stops;
    for (int i = 0; i < kGreyStops; ++i) {
        // Equal steps in the exponent become equal steps in grey, since swr_fraction takes the
        // logarithm again: the SWRs are about 1, 2.7, 7.1, 18.8 and 50.
        stops.push_back(swr_grey(std::pow(kDarkestSwr, static_cast<double>(i) / (kGreyStops - 1))));
    }
    return stops;
}
