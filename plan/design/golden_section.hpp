#pragma once
// The maximum of a function of one variable by golden section, which keeps it bracketed: each
// step drops the part of the bracket beyond the lower of two inner points, and the remaining
// inner point is one of the next two.

#include <cmath>

// The argument of the highest value of `score` within [low, high], to `resolution`, for a
// function with one maximum there (at an end, if it rises or falls throughout). A value that
// is not a number counts as the lowest.
template <typename Score>
double golden_section_maximum(double low, double high, double resolution, const Score& score) {
    const double fraction = (3 - std::sqrt(5.0)) / 2;
    double left = low + fraction * (high - low);
    double right = high - fraction * (high - low);
    double at_left = score(left);
    double at_right = score(right);
    while (high - low > resolution) {
        if (at_left >= at_right || std::isnan(at_right)) {
            high = right;
            right = left;
            at_right = at_left;
            left = low + fraction * (high - low);
            at_left = score(left);
        } else {
            low = left;
            left = right;
            at_left = at_right;
            right = high - fraction * (high - low);
            at_right = score(right);
        }
    }
    return 0.5 * (low + high);
}
