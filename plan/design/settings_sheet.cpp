// The candidates' runs, the best run from each point, and the cover taken from those.

#include "plan/design/settings_sheet.hpp"

#include "plan/design/matched_settings.hpp"
#include "plan/design/setting_row.hpp"
#include "plan/design/tuner_circuit.hpp"
#include "plan/design/tuner_search.hpp"

namespace {

bool matched(const PlanRow& row) {
    return row.tuner() != nullptr && !row.status.not_matched;
}

// Whether `candidate` covers more than `best`: it reaches higher, or as high with a lower worst
// SWR.
bool reaches_further(const SheetSetting& candidate, const std::optional<SheetSetting>& best) {
    return !best || candidate.run.last > best->run.last ||
           (candidate.run.last == best->run.last && candidate.run.worst_swr < best->run.worst_swr);
}

// For each position, of the runs that begin there, the one that reaches highest.
std::vector<std::optional<SheetSetting>> best_runs(const PlanSettings& settings,
                                                   std::span<const PlanRow> rows,
                                                   std::span<const PlanPoint> points) {
    std::vector<std::optional<SheetSetting>> best(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!matched(rows[i])) {
            continue;
        }
        for (const PartValues& values : candidate_settings(settings, rows[i])) {
            // A setting over its ratings where it is tuned is not used.
            if (!within_ratings(settings, points[i], values)) {
                continue;
            }
            const SheetSetting candidate{values, held_run(settings, points, i, values),
                                         points[i].freq_mhz};
            std::optional<SheetSetting>& slot = best[candidate.run.first];
            if (reaches_further(candidate, slot)) {
                slot = candidate;
            }
        }
    }
    return best;
}

}  // namespace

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
    std::vector<PlanPoint> points;
    for (const PlanRow& row : rows) {
        points.push_back(row.point);
        sheet.matched += matched(row);
    }
    const std::vector<std::optional<SheetSetting>> best = best_runs(settings, rows, points);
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
