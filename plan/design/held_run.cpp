// The run of a setting, walked out from its point one neighbour at a time.

#include "plan/design/held_run.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/feed_line.hpp"
#include "engine/impedance.hpp"
#include "plan/design/setting_row.hpp"

namespace {

// The feed line's transform of the point's load, when the plan has a line.
std::optional<LineTransform> line_at(const PlanSettings& settings, const PlanPoint& point) {
    if (!settings.line) {
        return std::nullopt;
    }
    return transform_through_line(*settings.line, point.freq_mhz, point.load);
}

}  // namespace

std::optional<ExactAnalysis> analyse_setting(const PlanSettings& settings, const PlanPoint& point,
                                             const PartValues& values) {
    if (!is_passive(point.load)) {
        return std::nullopt;
    }
    const std::optional<LineTransform> line = line_at(settings, point);
    const DesignState parameters = setting_parameters(settings, point, line);
    return analyse_exactly(ends_of(parameters),
                           setting_network(values, 2 * std::numbers::pi * parameters.F));
}

bool within_ratings(const PlanSettings& settings, const PlanPoint& point,
                    const PartValues& values) {
    if (!settings.rating || !is_passive(point.load)) {
        return true;
    }
    const std::optional<LineTransform> line = line_at(settings, point);
    const PlanRow row =
        setting_row(settings, point, line, setting_parameters(settings, point, line), values);
    return !row.status.over_rating;
}

namespace {

// Whether the analysis is within the limit: an SWR that is not a number is not.
bool holds(const std::optional<ExactAnalysis>& analysis, double max_swr) {
    return analysis && analysis->swr <= max_swr;
}

void take_point(HeldRun& run, const ExactAnalysis& analysis) {
    run.worst_swr = std::max(run.worst_swr, analysis.swr);
    run.lowest_efficiency_pct = std::min(run.lowest_efficiency_pct, analysis.efficiency_pct);
}

// The number of points beyond `start`, going `direction` (+1 up, -1 down), over which `values`
// holds, of at most `room`; each taken into `run`.
std::size_t steps_held(const PlanSettings& settings, std::span<const PlanPoint> points,
                       std::size_t start, int direction, std::size_t room, const PartValues& values,
                       HeldRun& run) {
    std::size_t steps = 0;
    while (steps < room) {
        const std::size_t next = direction > 0 ? start + steps + 1 : start - steps - 1;
        const auto analysis = analyse_setting(settings, points[next], values);
        if (!holds(analysis, settings.max_swr) || !within_ratings(settings, points[next], values)) {
            break;
        }
        take_point(run, *analysis);
        ++steps;
    }
    return steps;
}

}  // namespace

HeldRun held_run(const PlanSettings& settings, std::span<const PlanPoint> points, std::size_t start,
                 const PartValues& values) {
    HeldRun run{.first = start,
                .last = start,
                .from_mhz = 0,
                .to_mhz = 0,
                .cut_below = false,
                .cut_above = false,
                .worst_swr = 1,
                .lowest_efficiency_pct = 100};
    if (const auto own = analyse_setting(settings, points[start], values)) {
        take_point(run, *own);
    }
    // A run that holds through its last step has more points beyond it that were not sought.
    const std::size_t room_below = std::min(kMostHeldSteps, start);
    const std::size_t below = steps_held(settings, points, start, -1, room_below, values, run);
    run.first = start - below;
    run.cut_below = below == kMostHeldSteps && run.first > 0;
    const std::size_t room_above = std::min(kMostHeldSteps, points.size() - 1 - start);
    const std::size_t above = steps_held(settings, points, start, +1, room_above, values, run);
    run.last = start + above;
    run.cut_above = above == kMostHeldSteps && run.last + 1 < points.size();
    run.from_mhz = points[run.first].freq_mhz;
    run.to_mhz = points[run.last].freq_mhz;
    return run;
}

std::string_view cut_text(const HeldRun& run) {
    if (run.cut_below) {
        return run.cut_above ? "both" : "below";
    }
    return run.cut_above ? "above" : "";
}
