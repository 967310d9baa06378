#pragma once
// How far a setting of a tuner holds: the run of neighbouring measured points around one over
// which the setting, its parts left as they are and their reactances those at each point's
// frequency, keeps the true SWR within the plan's limit.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "engine/exact_circuit.hpp"
#include "plan/points/plan_point.hpp"
#include "plan/points/plan_settings.hpp"

// A run is sought at most this many points each way from where it starts.
inline constexpr std::size_t kMostHeldSteps = 10000;

struct HeldRun {
    std::size_t first;  // the position of its lowest point among the points it was sought in
                        // (for a row, among the points of its stretch)
    std::size_t last;   // of its highest
    double from_mhz;
    double to_mhz;
    bool cut_below;  // it holds at its lowest point, and the points below were not sought
    bool cut_above;  // the same above its highest
    double worst_swr;
    double lowest_efficiency_pct;
};

// The exact analysis of the network `values` build into the load of `point` at its frequency
// (the near end of the feed line when the plan has one); none for a measured load that is not
// passive, which no setting matches.
std::optional<ExactAnalysis> analyse_setting(const PlanSettings& settings, const PlanPoint& point,
                                             const PartValues& values);

// Whether the parts of `values` stand settings.power into the load of `point` within the plan's
// ratings: always without ratings (and for a load that is not passive, which carries nothing).
bool within_ratings(const PlanSettings& settings, const PlanPoint& point, const PartValues& values);

// The run around `points[start]` over which `values` holds: point by point from it each way,
// while the true SWR is at most settings.max_swr and, with ratings, the parts stand the power. The
// point it starts from is in the run whatever its SWR: it is the point the setting was tuned at.
HeldRun held_run(const PlanSettings& settings, std::span<const PlanPoint> points, std::size_t start,
                 const PartValues& values);

// Which ends of a run were cut where its search stopped: "below", "above", "both" or "".
std::string_view cut_text(const HeldRun& run);
