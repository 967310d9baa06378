// Decimals are judged on the figures as written: a frequency "needs" a decimal when leaving it
// out would change the figure.

#include "plan/report/shown_figures.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/number_format.hpp"

namespace {

constexpr int kMostDecimals = 4;

}  // namespace

std::string table_number(double value, int decimals) {
    std::string text = format_number(value, 0, decimals);
    if (text.size() > kWidestNumber) {
        text = fmt::format("{:.2e}", value);
    }
    return text;
}

int exact_decimals(double mhz) {
    for (int decimals = 0; decimals < kMostDecimals; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        if (std::fabs(std::round(mhz * scale) / scale - mhz) <= 1e-9 * std::max(1.0, mhz)) {
            return decimals;
        }
    }
    return kMostDecimals;
}

int step_decimals(double step_mhz) {
    if (!(step_mhz > 0) || !std::isfinite(step_mhz)) {
        return kMostDecimals;
    }
    const double decimals = std::ceil(-std::log10(step_mhz / 2) - 1e-9);
    return static_cast<int>(std::clamp(decimals, 0.0, double{kMostDecimals}));
}

std::string edges_text(const Range& edges) {
    const int decimals = std::max({3, exact_decimals(edges.min), exact_decimals(edges.max)});
    return span_text(edges.min, edges.max, decimals);
}

std::string span_text(double low, double high, int decimals) {
    const std::string first = table_number(low, decimals);
    const std::string second = table_number(high, decimals);
    return first == second ? first : first + "-" + second;
}
