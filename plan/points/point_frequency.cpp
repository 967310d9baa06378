// Decimals are judged on the figures as written: a frequency "needs" a decimal when leaving it
// out would change the figure.

#include "plan/points/point_frequency.hpp"

#include <algorithm>
#include <cmath>

#include "engine/number_format.hpp"

namespace {

constexpr int kMostDecimals = 4;
// Twelve decimals of a frequency in MHz are a micro-hertz: finer than any plan's step.
constexpr int kMostPointDecimals = 12;

// The fewest decimals, at most `most`, that write `mhz` as it is: the figure read back is the
// frequency to within the rounding of its arithmetic.
int fewest_decimals(double mhz, int most) {
    for (int decimals = 0; decimals < most; ++decimals) {
        if (std::fabs(shown_value(mhz, decimals) - mhz) <= 1e-12 * std::max(1.0, std::fabs(mhz))) {
            return decimals;
        }
    }
    return most;
}

// The decimals that show half of `step_mhz`, at most `most`.
int half_step_decimals(double step_mhz, int most) {
    if (!(step_mhz > 0) || !std::isfinite(step_mhz)) {
        return most;
    }
    const double decimals = std::ceil(-std::log10(step_mhz / 2) - 1e-9);
    return static_cast<int>(std::clamp(decimals, 0.0, static_cast<double>(most)));
}

}  // namespace

int exact_decimals(double mhz) {
    return fewest_decimals(mhz, kMostDecimals);
}

int point_decimals(double mhz, double step_mhz) {
    // Without neighbours (no finite step) four decimals, a tenth of a kilohertz, name it.
    const int apart =
        std::isfinite(step_mhz)
            ? std::max(kMostDecimals, half_step_decimals(step_mhz, kMostPointDecimals))
            : kMostDecimals;
    return fewest_decimals(mhz, apart);
}

std::string point_text(double mhz, double step_mhz) {
    return format_number(mhz, 0, point_decimals(mhz, step_mhz));
}
