#pragma once
// How far a setting of a tuner holds: the run of neighbouring measured points around one over
// which the setting, its parts left as they are and their reactances those at each point's
// frequency, keeps the true SWR within the plan's limit.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/exact_circuit.hpp"
#include "plan/points/plan_point.hpp"
#include "plan/points/plan_settings.hpp"

// A run is sought at most this many points each way from where it starts.
inline constexpr std::size_t kMostHeldSteps = 10000;

// A point a setting is held over: its frequency, and the ends the setting is built between
// there (the load as it is or the line's input); none for a load that is not passive, which no
// setting matches.
struct HeldPoint {
    double freq_mhz;
    std::optional<TeeEnds> ends;
};

// The point a run is sought over for `point` of a plan of `settings`.
HeldPoint held_point(const PlanSettings& settings, const PlanPoint& point);

// The points a run is sought over, by position: made as the run reaches them.
using HeldPoints = std::function<HeldPoint(std::size_t)>;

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

// The exact analysis of the network `values` build at `point`; none where it has no ends.
std::optional<ExactAnalysis> analyse_setting(const HeldPoint& point, const PartValues& values);

// Whether the parts of `values` stand settings.power at `point` within the plan's ratings:
// always without ratings, and where the point has no ends (it carries nothing).
bool within_ratings(const PlanSettings& settings, const HeldPoint& point, const PartValues& values);

// The run around position `start` of the `count` points of `point_at` over which `values`
// holds: point by point from it each way, while the true SWR is at most settings.max_swr and,
// with ratings, the parts stand the power. The point it starts from is in the run whatever
// its SWR: it is the point the setting was tuned at.
HeldRun held_run(const PlanSettings& settings, std::size_t count, const HeldPoints& point_at,
                 std::size_t start, const PartValues& values);

// Which ends of a run were cut where its search stopped: "below", "above", "both" or "".
std::string_view cut_text(const HeldRun& run);
