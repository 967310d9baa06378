// The run of a setting, walked out from its point one neighbour at a time.

#include "plan/design/held_run.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/feed_line.hpp"
#include "engine/impedance.hpp"
#include "plan/design/power_rating.hpp"
#include "plan/design/setting_row.hpp"

// Turns plan points into the ends a fixed setting works between, then tries that setting on
// neighbouring points until one fails. held_run calls steps_held downwards and then upwards from
// one position, and both walks update the same HeldRun figures. The network is rebuilt from the
// same part values at each point's frequency. A point without ends stops a walk, but the starting
// point stays in the run regardless.
HeldPoint held_point(const PlanSettings& settings, const PlanPoint& point) {
    if (!is_passive(point.load)) {
        return {point.freq_mhz, std::nullopt};
    }
    std::optional<LineTransform> line;
    if (settings.line) {
        line = transform_through_line(*settings.line, point.freq_mhz, point.load);
    }
    return {point.freq_mhz, ends_of(setting_parameters(settings, point, line))};
}

namespace {

TeeNetwork network_at(const HeldPoint& point, const PartValues& values) {
    return setting_network(values, 2 * std::numbers::pi * point.freq_mhz);
}

}  // namespace

std::optional<ExactAnalysis> analyse_setting(const HeldPoint& point, const PartValues& values) {
    if (!point.ends) {
        return std::nullopt;
    }
    return analyse_exactly(*point.ends, network_at(point, values));
}

bool within_ratings(const PlanSettings& settings, const HeldPoint& point,
                    const PartValues& values) {
    if (!settings.rating || !point.ends) {
        return true;
    }
    const std::optional<PowerRating> rating =
        rated_power(settings, carried_by_parts(*point.ends, network_at(point, values)));
    // A rating with no value counts as within; only a known limit below the plan's power refuses
    // the point.
    return !(rating && rating->max_power_w < settings.power);
}

namespace {

void take_point(HeldRun& run, const ExactAnalysis& analysis) {
    run.worst_swr = std::max(run.worst_swr, analysis.swr);
    run.lowest_efficiency_pct = std::min(run.lowest_efficiency_pct, analysis.efficiency_pct);
}

// The number of points beyond `start`, going `direction` (+1 up, -1 down), over which `values`
// holds, of at most `room`; each taken into `run`. An SWR that is not a number does not hold.
std::size_t steps_held(const PlanSettings& settings, const HeldPoints& point_at, std::size_t start,
                       int direction, std::size_t room, const PartValues& values, HeldRun& run) {
    std::size_t steps = 0;
    while (steps < room) {
        // From start 5 with two steps held, going down asks for position 2; `room` keeps the
        // unsigned subtraction from wrapping below 0.
        const HeldPoint next = point_at(direction > 0 ? start + steps + 1 : start - steps - 1);
        const auto analysis = analyse_setting(next, values);
        // Written as a negated <= because a NaN would pass a plain > test. The missing analysis is
        // tested first, before it is dereferenced.
        if (!analysis || !(analysis->swr <= settings.max_swr) ||
            !within_ratings(settings, next, values)) {
            break;
        }
        // Taken only after every test, so the point that ends the walk leaves the run's figures
        // untouched.
        take_point(run, *analysis);
        ++steps;
    }
    return steps;
}

}  // namespace

HeldRun held_run(const PlanSettings& settings, std::size_t count, const HeldPoints& point_at,
                 std::size_t start, const PartValues& values) {
    // 1 and 100 are the neutral starts for the maximum SWR and minimum efficiency.
    HeldRun run{.first = start,
                .last = start,
                .from_mhz = 0,
                .to_mhz = 0,
                .cut_below = false,
                .cut_above = false,
                .worst_swr = 1,
                .lowest_efficiency_pct = 100};
    const HeldPoint own = point_at(start);
    if (const auto analysis = analyse_setting(own, values)) {
        take_point(run, *analysis);
    }
    // A run that holds through its last step has more points beyond it that were not sought.
    const std::size_t room_below = std::min(kMostHeldSteps, start);
    const std::size_t below = steps_held(settings, point_at, start, -1, room_below, values, run);
    run.first = start - below;
    // From start 12000 a full walk ends at 2000 and is cut; from 10000 it ends at 0 and is not.
    run.cut_below = below == kMostHeldSteps && run.first > 0;
    // Needs start below count, or the unsigned subtraction wraps.
    const std::size_t room_above = std::min(kMostHeldSteps, count - 1 - start);
    const std::size_t above = steps_held(settings, point_at, start, +1, room_above, values, run);
    run.last = start + above;
    run.cut_above = above == kMostHeldSteps && run.last + 1 < count;
    run.from_mhz = point_at(run.first).freq_mhz;
    run.to_mhz = point_at(run.last).freq_mhz;
    return run;
}

std::string_view cut_text(const HeldRun& run) {
    if (run.cut_below) {
        return run.cut_above ? "both" : "below";
    }
    return run.cut_above ? "above" : "";
}
