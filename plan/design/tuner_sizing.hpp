#pragma once
// The sizing of a tuner: for each capacitor maximum of a series, the least coil maximum with
// which a tuner matches every point of a plan exactly at an efficiency floor, and what its
// parts must then be rated for. Two passes over the plan's stream for each size: first every
// point's exact match of least coil at the floor (along its curve of matches), whose largest
// coil is the size's coil maximum; then tuner mode with those ranges, whose settings are what
// the parts carry.

#include <cstddef>
#include <optional>
#include <vector>

#include "plan/design/progress.hpp"
#include "plan/points/plan_point.hpp"
#include "plan/points/plan_settings.hpp"
#include "plan/points/points.hpp"

// The sizes to try and the least settings a real tuner has.
struct SizingRequest {
    std::vector<double> series_pf{100, 150, 200, 250, 300, 400, 500, 750, 1000};
    double cmin_pf = 15;  // both capacitors'
    double lmin_uh = 0.3;
};

// The coils a sizing seeks among: up to 1000 uH, beyond any tuner's coil.
inline constexpr double kSizingCoilCeilingUh = 1000;

// The most points a sizing takes: each is sought some twenty times over.
inline constexpr std::size_t kMostSizingPoints = 1'000'000;

// The worst over the settings tuner mode chooses with a size's ranges, at the plan's power.
struct SizeRatings {
    double worst_efficiency_pct;  // true, of the tuner alone
    double v_c1_pk;               // V peak across C1
    double v_c2_pk;               // V peak across C2
    double i_coil_rms;            // A rms through the coil
    double loss_coil_w;           // W lost in the coil
};

// The most unserved points a size names.
inline constexpr std::size_t kNamedUnserved = 10;

// One size: both capacitors from the request's minimum to `cmax_pf`, the coil from its
// minimum to `lmax_uh`.
struct TunerSize {
    double cmax_pf = 0;
    // Present when every point has an exact match at the floor with a coil up to the ceiling
    // (and there is a point to match).
    std::optional<double> lmax_uh{};
    std::optional<PlanPoint> binding{};  // the first point in plan order whose coil is lmax_uh
    std::optional<SizeRatings> ratings{};
    // The points with no exact match at the floor: how many, and the first in plan order.
    std::size_t unserved = 0;
    std::vector<PlanPoint> first_unserved{};
};

// The sizes of the request's series above its capacitor minimum, in the series' order, for
// the points of `settings` and `points` at the floor settings.min_efficiency_pct; settings.tuner
// must be empty. A measured point that is not passive is left out, as a plan leaves it
// undesigned. `progress`, when given, counts two passes of the points for each size.
std::vector<TunerSize> size_tuners(const PlanSettings& settings, const PlanPoints& points,
                                   const SizingRequest& request, ProgressMeter* progress = nullptr);

// The sizes of the series `size_tuners` tries: those above the minimum.
std::vector<double> sizes_tried(const SizingRequest& request);
