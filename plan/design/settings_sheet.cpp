// The candidates' runs found over the processors, the points some run serves, and the sheet
// best_cover chooses of them.

#include "plan/design/settings_sheet.hpp"

#include <algorithm>
#include <cstdint>

#include "plan/design/matched_settings.hpp"
#include "plan/design/setting_row.hpp"
#include "plan/design/sheet_cover.hpp"
#include "plan/design/sliced_work.hpp"
#include "plan/design/tuner_circuit.hpp"
#include "plan/design/tuner_search.hpp"

namespace {

bool matched(const PlanRow& row) {
    return row.tuner() != nullptr && !row.status.not_matched;
}

// A setting tried for the sheet, and how far it holds from the point it was tuned at.
struct Candidate {
    PartValues values;
    CoverRun run;
    std::size_t tuned;
};

// A slice of the points for each processor, but none of fewer points than this.
constexpr std::size_t kLeastSlice = 64;

// The candidates of every matched point with their runs, point by point in order (so that the
// order does not depend on how the work is split); a setting over its ratings where it is
// tuned is not used.
std::vector<Candidate> candidate_runs(const PlanSettings& settings, std::span<const PlanRow> rows,
                                      const std::vector<HeldPoint>& points) {
    const HeldPoints point_at = [&points](std::size_t i) { return points[i]; };
    std::vector<std::vector<Candidate>> found(rows.size());
    const std::size_t slices = slice_count(rows.size(), kLeastSlice);
    run_slices(slices, [&](std::size_t slice) {
        for (std::size_t i = slice; i < rows.size(); i += slices) {
            if (!matched(rows[i])) {
                continue;
            }
            for (const PartValues& values : candidate_settings(settings, rows[i])) {
                if (within_ratings(settings, points[i], values)) {
                    const HeldRun run = held_run(settings, points.size(), point_at, i, values);
                    found[i].push_back({values, {run.first, run.last}, i});
                }
            }
        }
    });
    std::vector<Candidate> candidates;
    for (const std::vector<Candidate>& own : found) {
        candidates.insert(candidates.end(), own.begin(), own.end());
    }
    return candidates;
}

// The matched points some candidate's run holds: with ratings, perhaps not all of them.
std::vector<bool> served_points(std::span<const PlanRow> rows, const std::vector<CoverRun>& runs) {
    std::vector<std::int64_t> opened(rows.size() + 1, 0);
    for (const CoverRun& run : runs) {
        ++opened[run.first];
        --opened[run.last + 1];
    }
    std::vector<bool> served(rows.size());
    std::int64_t open = 0;
    for (std::size_t p = 0; p < rows.size(); ++p) {
        open += opened[p];
        served[p] = open > 0 && matched(rows[p]);
    }
    return served;
}

// The figures of `values` over the points from `first` to `last`, each in its run.
std::vector<RunPoint> run_figures(const std::vector<HeldPoint>& points, const PartValues& values,
                                  std::size_t first, std::size_t last) {
    std::vector<RunPoint> figures;
    for (std::size_t p = first; p <= last; ++p) {
        const ExactAnalysis analysis = analyse_setting(points[p], values).value();
        figures.push_back({analysis.efficiency_pct, analysis.swr});
    }
    return figures;
}

ServedPoints served_by(const std::vector<HeldPoint>& points, const PartValues& values,
                       std::size_t first, std::size_t last) {
    ServedPoints served{first, last, points[first].freq_mhz, points[last].freq_mhz, 1, 100};
    for (const RunPoint& point : run_figures(points, values, first, last)) {
        served.worst_swr = std::max(served.worst_swr, point.swr);
        served.lowest_efficiency_pct = std::min(served.lowest_efficiency_pct, point.efficiency_pct);
    }
    return served;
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
    sheet.matched = static_cast<std::size_t>(std::ranges::count_if(rows, matched));
    const std::vector<HeldPoint> points = held_points(rows);
    const std::vector<Candidate> candidates = candidate_runs(settings, rows, points);
    std::vector<CoverRun> runs;
    for (const Candidate& candidate : candidates) {
        runs.push_back(candidate.run);
    }
    const std::vector<bool> served = served_points(rows, runs);
    sheet.over_rating = sheet.matched - static_cast<std::size_t>(std::ranges::count(served, true));
    const RunFigures figures = [&](std::size_t c) {
        return run_figures(points, candidates[c].values, runs[c].first, runs[c].last);
    };
    const HeldPoints point_at = [&points](std::size_t i) { return points[i]; };
    for (const CoverStretch& stretch : best_cover(served, runs, figures)) {
        const Candidate& chosen = candidates[stretch.candidate];
        sheet.settings.push_back(
            {chosen.values, served_by(points, chosen.values, stretch.first, stretch.last),
             held_run(settings, points.size(), point_at, chosen.tuned, chosen.values),
             points[chosen.tuned].freq_mhz});
    }
    return sheet;
}
