#pragma once
// The points of a plan: every load at every frequency, each carrying the band it belongs to.

#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "plan/points/plan_point.hpp"
#include "plan/points/plan_settings.hpp"

// The frequencies of one band as sampled, with the band's edges, or a single frequency given
// alone (band empty, no edges).
struct FrequencySet {
    std::string band;
    std::vector<double> mhz;
    std::optional<Range> edges{};
};

// Frequency sets in order, each frequency in order, and for each frequency every load in
// order.
std::vector<PlanPoint> make_points(const std::vector<FrequencySet>& frequencies,
                                   const std::vector<std::complex<double>>& loads);
