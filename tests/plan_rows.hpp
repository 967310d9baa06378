#pragma once
// Rows of a plan for the planner's tests, built as the planner builds them: one results pass
// per point with its exact check, the statuses read from the design; and the loads and
// frequencies of the usual sweeps.

#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/design_state.hpp"
#include "engine/exact_circuit.hpp"
#include "plan/plan_row.hpp"
#include "plan/plan_settings.hpp"

// One results pass for `point` with the settings' parameters and "A" (or `a`), checked exactly.
inline PlanRow designed_row(const PlanPoint& point, const PlanSettings& settings,
                            std::optional<LineEffect> line = std::nullopt,
                            std::optional<double> a = std::nullopt,
                            std::optional<double> cmax = std::nullopt) {
    const std::complex<double> load = line ? line->input_impedance : point.load;
    DesignState design{.F = point.freq_mhz,
                       .RG = settings.rg,
                       .RIN = load.real(),
                       .XIN = load.imag(),
                       .AA = a.value_or(settings.a),
                       .QL = settings.ql,
                       .QC = settings.qc,
                       .CMAX = cmax.value_or(settings.cmax),
                       .WATTS = settings.power};
    design.apply_bounds();
    design.calculate();
    PlanRow row{point, line, {}, design, check_exactly(design)};
    row.status.negative_c = design.C1 < 0 || design.C2 < 0;
    row.status.low_efficiency = design.FLAG == 'A';
    for (const double value : {design.C1, design.C2, design.L, design.EFF, design.V1, design.V2,
                               design.ICOIL, row.check->design.efficiency_pct}) {
        row.status.no_design = row.status.no_design || !std::isfinite(value);
    }
    return row;
}

// A measured point without positive resistance: carried, not designed.
inline PlanRow not_passive_row(const PlanPoint& point) {
    PlanRow row{point, std::nullopt, {}, std::nullopt, std::nullopt};
    row.status.not_passive = true;
    return row;
}

// `count` loads on the circle of `swr` around `rg`, the first at R = swr x rg.
inline std::vector<std::complex<double>> swr_circle(double swr, int count, double rg) {
    std::vector<std::complex<double>> loads;
    const double magnitude = (swr - 1) / (swr + 1);
    for (int k = 0; k < count; ++k) {
        const std::complex<double> reflection =
            std::polar(magnitude, 2 * std::numbers::pi * k / count);
        loads.push_back(rg * (1.0 + reflection) / (1.0 - reflection));
    }
    return loads;
}

// `points` evenly spaced frequencies from `low` to `high` MHz, both included.
inline std::vector<double> band_frequencies(double low, double high, int points) {
    std::vector<double> frequencies;
    for (int i = 0; i < points; ++i) {
        frequencies.push_back(points == 1 ? (low + high) / 2
                                          : low + (high - low) * i / (points - 1));
    }
    return frequencies;
}

struct NamedBand {
    const char* name;
    double low_mhz;
    double high_mhz;
};

inline constexpr NamedBand kHfBands[] = {
    {"160m", 1.8, 2.0},    {"80m", 3.5, 4.0},    {"60m", 5.3515, 5.3665}, {"40m", 7.0, 7.3},
    {"30m", 10.1, 10.15},  {"20m", 14.0, 14.35}, {"17m", 18.068, 18.168}, {"15m", 21.0, 21.45},
    {"12m", 24.89, 24.99}, {"10m", 28.0, 29.7},
};

// Every load of `loads` at `points` frequencies of each band.
inline std::vector<PlanRow> band_survey(std::span<const NamedBand> bands, int points,
                                        const std::vector<std::complex<double>>& loads,
                                        const PlanSettings& settings) {
    std::vector<PlanRow> rows;
    for (const NamedBand& band : bands) {
        for (const double frequency : band_frequencies(band.low_mhz, band.high_mhz, points)) {
            for (const std::complex<double> load : loads) {
                rows.push_back(designed_row({band.name, frequency, load}, settings));
            }
        }
    }
    return rows;
}
