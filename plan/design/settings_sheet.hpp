#pragma once
// A settings sheet for one stretch of a measured antenna (a file, or its points within one
// band): the fewest settings of the tuner such that every point the tuner matches is served by
// one of them, each serving a stretch of neighbouring points within its run, the points over
// which that setting, its parts left alone, keeps the true SWR within the plan's limit; of
// such sheets, one whose lowest efficiency over the points each setting serves is highest,
// and of those one whose worst SWR over them is lowest.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plan/design/held_run.hpp"
#include "plan/design/plan_row.hpp"
#include "plan/points/plan_settings.hpp"

// The settings tried for each matched point: exact matches this many along each stretch of its
// curve of matches within the part ranges, beside its own tuner-mode setting.
inline constexpr int kSpreadMatches = 32;

// The points a setting serves on its sheet, and its figures over them.
struct ServedPoints {
    std::size_t first;  // positions among the stretch's points
    std::size_t last;
    double from_mhz;
    double to_mhz;
    double worst_swr;
    double lowest_efficiency_pct;
};

struct SheetSetting {
    PartValues values;
    ServedPoints served;
    HeldRun run;  // how far it holds each way from where it is tuned; it holds what it serves
    double tuned_at_mhz;
};

struct SettingsSheet {
    std::string file;            // the label of the file's rows
    std::optional<Range> edges;  // the band's; none for a whole file
    std::size_t points = 0;      // of the stretch
    std::size_t matched = 0;     // of them, those the tuner matches
    // Of those, the ones no setting within the plan's ratings serves, which no run covers.
    std::size_t over_rating = 0;
    std::vector<SheetSetting> settings;  // in rising frequency
};

// The points a setting is held over from the rows of a stretch: each row's own ends, as its
// search built its setting between them.
std::vector<HeldPoint> held_points(std::span<const PlanRow> rows);

// The settings tried for a matched row of tuner mode: its own, and the spread of exact matches
// along its curve.
std::vector<PartValues> candidate_settings(const PlanSettings& settings, const PlanRow& row);

// The sheet of a stretch from the tuner-mode rows of its points, in order (settings.tuner set),
// chosen among the candidates' runs as best_cover chooses. With ratings, a candidate over them
// at its own point is not used, and a run ends where its setting is over them.
SettingsSheet settings_sheet(const PlanSettings& settings, std::span<const PlanRow> rows);
