// The candidates' runs, the best run from each point, and the cover taken from those.

#include "plan/design/settings_sheet.hpp"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

#include "plan/design/cpu_count.hpp"
#include "plan/design/matched_settings.hpp"
#include "plan/design/setting_row.hpp"
#include "plan/design/tuner_circuit.hpp"
#include "plan/design/tuner_search.hpp"

namespace {

bool matched(const PlanRow& row) {
    return row.tuner() != nullptr && !row.status.not_matched;
}

// Whether `candidate` covers more than `best`: it reaches higher, or as high with a lower worst
// SWR, or alike but tuned lower (so that the choice does not depend on how the work is split).
bool reaches_further(const SheetSetting& candidate, const std::optional<SheetSetting>& best) {
    if (!best || candidate.run.last != best->run.last) {
        return !best || candidate.run.last > best->run.last;
    }
    if (candidate.run.worst_swr != best->run.worst_swr) {
        return candidate.run.worst_swr < best->run.worst_swr;
    }
    return candidate.tuned_at_mhz < best->tuned_at_mhz;
}

using BestRuns = std::vector<std::optional<SheetSetting>>;

// Into `best`, for each position, of the runs that begin there, the one that reaches highest:
// the runs of the candidates of the matched points `slice`, `slice` + `slices`, ...
void find_best_runs(const PlanSettings& settings, std::span<const PlanRow> rows,
                    const std::vector<HeldPoint>& points, std::size_t slice, std::size_t slices,
                    BestRuns& best) {
    const HeldPoints point_at = [&points](std::size_t i) { return points[i]; };
    for (std::size_t i = slice; i < rows.size(); i += slices) {
        if (!matched(rows[i])) {
            continue;
        }
        for (const PartValues& values : candidate_settings(settings, rows[i])) {
            // A setting over its ratings where it is tuned is not used.
            if (!within_ratings(settings, points[i], values)) {
                continue;
            }
            const SheetSetting candidate{
                values, held_run(settings, points.size(), point_at, i, values), points[i].freq_mhz};
            std::optional<SheetSetting>& slot = best[candidate.run.first];
            if (reaches_further(candidate, slot)) {
                slot = candidate;
            }
        }
    }
}

// A slice of the points for each processor, but none of fewer points than this.
constexpr std::size_t kLeastSlice = 64;

// The best runs from each position, the points' candidates tried on every processor; a thread
// that cannot be started leaves its slice to this one.
BestRuns best_runs(const PlanSettings& settings, std::span<const PlanRow> rows,
                   const std::vector<HeldPoint>& points) {
    const std::size_t slices =
        std::clamp<std::size_t>(rows.size() / kLeastSlice, 1, usable_cpu_count());
    std::vector<BestRuns> found(slices, BestRuns(rows.size()));
    std::vector<std::exception_ptr> failures(slices);
    const auto work = [&](std::size_t slice) noexcept {
        try {
            find_best_runs(settings, rows, points, slice, slices, found[slice]);
        } catch (...) {
            failures[slice] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t slice = 1; slice < slices; ++slice) {
        try {
            threads.emplace_back(work, slice);
        } catch (const std::system_error&) {
            work(slice);
        }
    }
    work(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    BestRuns best(rows.size());
    for (const BestRuns& slice : found) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (slice[i] && reaches_further(*slice[i], best[i])) {
                best[i] = slice[i];
            }
        }
    }
    return best;
}

}  // namespace

std::vector<HeldPoint> held_points(std::span<const PlanRow> rows) {
    std::vector<HeldPoint> points;
    for (const PlanRow& row : rows) {
        const TeeEnds* ends = row.ends();
        points.push_back({row.point.freq_mhz, ends ? std::optional(*ends) : std::nullopt});
    }
    return points;
}

std::vector<PartValues> candidate_settings(const PlanSettings& settings, const PlanRow& row) {
    const TeeNetwork& parts = *row.network();
    std::vector<PartValues> candidates{{parts.c1_pf, parts.c2_pf, parts.l_uh}};
    const TunerCircuit circuit =
        tuner_circuit(setting_parameters(settings, row.point, row.line), *settings.tuner);
    for (const TunerSetting& match : spread_matches(circuit, kSpreadMatches)) {
        candidates.push_back(part_values(*settings.tuner, match, circuit.omega_mrad_s));
    }
    return candidates;
}

SettingsSheet settings_sheet(const PlanSettings& settings, std::span<const PlanRow> rows) {
    SettingsSheet sheet;
    if (rows.empty()) {
        return sheet;
    }
    sheet.file = rows.front().point.band;
    sheet.edges = rows.front().point.edges;
    sheet.points = rows.size();
    const std::vector<HeldPoint> points = held_points(rows);
    for (const PlanRow& row : rows) {
        sheet.matched += matched(row);
    }
    const BestRuns best = best_runs(settings, rows, points);
    // A matched point lies in its own setting's run, so the best run begun at or below the
    // lowest point not yet covered reaches it; with ratings, unless every setting that would is
    // over them there.
    std::optional<SheetSetting> reach;
    std::size_t begun = 0;
    for (std::size_t p = 0; p < rows.size(); ++p) {
        if (!matched(rows[p]) || (!sheet.settings.empty() && p <= sheet.settings.back().run.last)) {
            continue;
        }
        for (; begun <= p; ++begun) {
            if (best[begun] && reaches_further(*best[begun], reach)) {
                reach = best[begun];
            }
        }
        if (reach && reach->run.last >= p) {
            sheet.settings.push_back(*reach);
        } else {
            ++sheet.over_rating;
        }
    }
    return sheet;
}
