#pragma once
// Values spread evenly over a range, both ends included; a single value is the range's centre.

#include <vector>

#include "plan/points/plan_settings.hpp"

// `count` values from range.min to range.max (count at least 1). The ends are exact, and the
// inner values are weighted means of the ends, so that a centre such as (7.0 + 7.3) / 2 comes
// out as the number one would type.
inline std::vector<double> evenly_spaced(const Range& range, int count) {
    if (count == 1) {
        return {(range.min + range.max) / 2};
    }
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    const int steps = count - 1;
    values.push_back(range.min);
    for (int i = 1; i < steps; ++i) {
        values.push_back((range.min * (steps - i) + range.max * i) / steps);
    }
    values.push_back(range.max);
    return values;
}
