#pragma once
// One row of a plan: a point (frequency and load, with the band it belongs to), the feed line's
// transform of its load, the statuses, and what became of it: nothing designed, the design
// method's network, or a tuner's setting; each network with the exact check of it as built.

#include <optional>
#include <variant>

#include "engine/exact_circuit.hpp"
#include "engine/feed_line.hpp"
#include "engine/method_design.hpp"
#include "engine/tee_network.hpp"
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

// A point left without a network: a load that is not passive.
struct NotDesigned {};

// The network of each kind of designed row is checked as built between `ends`: into the load
// as it is, or the line's input if there is one.

// The design method's network for the point, designed for its load after the bounds of a
// results pass.
struct MethodRow {
    TeeEnds ends;
    MethodDesign design;
    ExactCheck check;
};

// What the tuner search found for a point, beside the setting itself.
struct TunerOutcome {
    // Whether the setting matches exactly (the most efficient that does); else it is the
    // setting of lowest true SWR, matched when that is within the plan's limit.
    bool exact = false;
    RangeEnds at_limits{};  // the ends of the part ranges the setting sits at
};

// A setting of a tuner's parts: in tuner mode the one that matches best, or comes closest;
// else the plan's one fixed setting.
struct TunerRow {
    TeeEnds ends;
    TeeNetwork setting;
    ExactCheck check;
    std::optional<TunerOutcome> search{};  // in tuner mode
    // Tuner mode, a matched point of a measured file: how far its setting holds among the
    // neighbouring points of its file and band.
    std::optional<HeldRun> holds{};
};

struct PlanRow {
    PlanPoint point{};
    std::optional<LineTransform> line{};  // present when the plan has a feed line
    RowStatus status{};
    std::variant<NotDesigned, MethodRow, TunerRow> outcome{};
    // With ratings, the most power the built network stands and what limits it; absent where
    // its parts carry nothing that has a value (not designed, no design, no power).
    std::optional<PowerRating> rating{};

    // What every designed row has, whichever way it was designed; null for one not designed.
    const TeeEnds* ends() const;
    const TeeNetwork* network() const;
    const ExactCheck* check() const;
    // The design method's own figures; null in tuner mode.
    const MethodDesign* method() const;
    // What the tuner search found; null but in tuner mode.
    const TunerOutcome* tuner() const;
    // How far a setting of tuner mode holds; null where it was not sought.
    const HeldRun* holds() const;
};

// Tuner mode: matched, within the plan's SWR limit, by a setting that does not match exactly.
inline bool matched_not_exact(const PlanRow& row) {
    return row.tuner() && !row.tuner()->exact && !row.status.not_matched;
}
