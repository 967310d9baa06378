// The search over "A" for a tuner's part ranges.

#include "plan/design/tuner_search.hpp"

#include <cmath>

#include "engine/exact_circuit.hpp"
#include "engine/parameters.hpp"
#include "plan/design/design_point.hpp"

const std::vector<double>& tuner_a_values() {
    static const std::vector<double> values = [] {
        std::vector<double> a;
        const Limits& limits = parameter_spec(Parameter::AA).prompt;
        for (int k = 0;; ++k) {
            const double value = limits.lower * std::pow(1.001, k);
            if (value > limits.upper) {
                return a;
            }
            a.push_back(value);
        }
    }();
    return values;
}

bool fits_tuner(const DesignState& design, const TunerRanges& ranges) {
    return design.C1 > 0 && design.C2 > 0 && ranges.c1.contains(design.C1) &&
           ranges.c2.contains(design.C2) && ranges.l.contains(design.L);
}

PlanRow search_tuner(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line) {
    const std::complex<double> load = designed_load(point, line);
    std::optional<DesignState> best;
    double best_efficiency = 0;
    for (const double a : tuner_a_values()) {
        const DesignState design = results_pass(settings, point.freq_mhz, load, a, kNoLimit);
        if (!fits_tuner(design, *settings.tuner)) {
            continue;
        }
        // Strictly higher only, so that of equal efficiencies the lower "A" stays; an
        // efficiency that is not a number is never chosen.
        const double efficiency =
            analyse_exactly(design, {design.X1, design.XL, design.X2}).efficiency_pct;
        if (std::isnan(efficiency) || (best && efficiency <= best_efficiency)) {
            continue;
        }
        best = design;
        best_efficiency = efficiency;
    }
    if (!best) {
        PlanRow row = design_point(settings, point, line);
        row.status.not_matched = true;
        return row;
    }
    const ExactCheck check = check_exactly(*best);
    return {point, line, design_status(*best, check, settings), *best, check};
}
