#pragma once
// One row of a plan: a point (frequency and load, with the band it belongs to) and what became
// of it: the design of one results pass, or of the tuner-mode search, and its exact check.

#include <optional>

#include "engine/design_state.hpp"
#include "engine/exact_circuit.hpp"
#include "engine/feed_line.hpp"
#include "plan/design/held_run.hpp"
#include "plan/design/power_rating.hpp"
#include "plan/design/range_ends.hpp"
#include "plan/points/plan_point.hpp"

// The statuses a row can carry besides "ok"; several may apply at once. Those that judge how
// well a design works do so by the exact check of the network built from its parts.
struct RowStatus {
    bool negative_c = false;      // an arm needs an inductor for its capacitor
    bool mismatched = false;      // true SWR above the plan's limit (not in tuner mode)
    bool low_efficiency = false;  // true efficiency below the plan's least
    // Tuner mode: no setting within the ranges matches exactly or comes within the SWR limit.
    bool not_matched = false;
    bool no_design = false;    // some result has no value
    bool not_passive = false;  // a load without positive resistance: not designed
    bool over_rating = false;  // with ratings: its parts stand less than the plan's power

    bool operator==(const RowStatus&) const = default;
};

// What the tuner search found for a point, beside the setting itself.
struct TunerOutcome {
    // Whether the setting matches exactly (the most efficient that does); else it is the
    // setting of lowest true SWR, matched when that is within the plan's limit.
    bool exact = false;
    RangeEnds at_limits{};  // the ends of the part ranges the setting sits at
};

struct PlanRow {
    PlanPoint point{};
    std::optional<LineTransform> line{};  // present when the plan has a feed line
    RowStatus status{};
    // Absent for a point that is not designed (not_passive); otherwise the results pass, with
    // the load as the method designed it in RIN + jXIN (at least 1 ohm) and the working "A" in
    // A, or in tuner mode the setting (see search_tuner).
    std::optional<DesignState> design{};
    // The network built from the design's parts into the load as it is, or the line's input.
    std::optional<ExactCheck> check{};
    std::optional<TunerOutcome> tuner{};  // in tuner mode, for a point that is designed
    // Tuner mode, a matched point of a measured file: how far its setting holds among the
    // neighbouring points of its file and band.
    std::optional<HeldRun> holds{};
    // With ratings, the most power the built network stands and what limits it; absent where
    // its parts carry nothing that has a value (not designed, no design, no power).
    std::optional<PowerRating> rating{};
};

// Tuner mode: matched, within the plan's SWR limit, by a setting that does not match exactly.
inline bool matched_not_exact(const PlanRow& row) {
    return row.tuner && !row.tuner->exact && !row.status.not_matched;
}
