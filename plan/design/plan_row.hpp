#pragma once
// One row of a plan: a point (frequency and load, with the band it belongs to) and what became
// of it: the design of one results pass, or of the tuner-mode search, and its exact check.

#include <optional>

#include "engine/design_state.hpp"
#include "engine/exact_circuit.hpp"
#include "engine/feed_line.hpp"
#include "plan/design/power_rating.hpp"
#include "plan/points/plan_point.hpp"

// The statuses a row can carry besides "ok"; several may apply at once. Those that judge how
// well a design works do so by the exact check of the network built from its parts.
struct RowStatus {
    bool negative_c = false;      // an arm needs an inductor for its capacitor
    bool mismatched = false;      // true SWR above the plan's limit
    bool low_efficiency = false;  // true efficiency below the plan's least
    bool not_matched = false;     // tuner mode: no setting within the ranges matches
    bool no_design = false;       // some result has no value
    bool not_passive = false;     // a measured load without positive resistance: not designed
    bool over_rating = false;     // with ratings: its parts stand less than the plan's power

    bool operator==(const RowStatus&) const = default;
};

struct PlanRow {
    PlanPoint point{};
    std::optional<LineTransform> line{};  // present when the plan has a feed line
    RowStatus status{};
    // Absent for a point that is not designed (not_passive); otherwise the results pass, with
    // the load as designed in RIN + jXIN and the working "A" in A, or in tuner mode the
    // setting (see search_tuner).
    std::optional<DesignState> design{};
    std::optional<ExactCheck> check{};
    // With ratings, the most power the built network stands and what limits it; absent where
    // its parts carry nothing that has a value (not designed, no design, no power).
    std::optional<PowerRating> rating{};
};
