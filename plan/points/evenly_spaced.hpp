#pragma once
// Values spread evenly over a range, both ends included; a single value is the range's centre.

#include <algorithm>
#include <cmath>
#include <vector>

#include "plan/points/plan_settings.hpp"

// `count` values from range.min to range.max (count at least 1). The ends are exact, and the
// inner values are weighted means of the ends, so that a centre such as (7.0 + 7.3) / 2 comes
// out as the number one would type. Ends so large that a weighted sum overflows (1:1e308) are
// weighted by fractions instead, and every value stays within the range.
inline std::vector<double> evenly_spaced(const Range& range, int count) {
    const auto between = [&range](int weight_min, int weight_max) {
        const double sum = weight_min + weight_max;
        double value = (range.min * weight_min + range.max * weight_max) / sum;
        if (!std::isfinite(value)) {
            value = range.min * (weight_min / sum) + range.max * (weight_max / sum);
        }
        return std::clamp(value, range.min, range.max);
    };
    if (count == 1) {
        return {between(1, 1)};
    }
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    const int steps = count - 1;
    values.push_back(range.min);
    for (int i = 1; i < steps; ++i) {
        values.push_back(between(steps - i, i));
    }
    values.push_back(range.max);
    return values;
}
