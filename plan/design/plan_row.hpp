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

    bool operator==(const RowStatus&) const = default;
};

// A point left without a network: a measured load that is not passive.
struct NotDesigned {};

// The design method's network for the point. `ends` hold the load as designed (after the
// bounds of a results pass, and at the line's near end if there is one).
struct MethodRow {
    TeeEnds ends;
    MethodDesign design;
    ExactCheck check;
};

// Tuner mode: the setting of the tuner's parts that matches best, or comes closest.
struct TunerRow {
    TeeEnds ends;
    TeeNetwork setting;
    ExactCheck check;
};

struct PlanRow {
    PlanPoint point{};
    std::optional<LineTransform> line{};  // present when the plan has a feed line
    RowStatus status{};
    std::variant<NotDesigned, MethodRow, TunerRow> outcome{};

    // What every designed row has, whichever way it was designed; null for one not designed.
    const TeeEnds* ends() const;
    const TeeNetwork* network() const;
    const ExactCheck* check() const;
    // The design method's own figures; null in tuner mode.
    const MethodDesign* method() const;
};
