#pragma once
// The tuner's curve of exact matches found in the tests by brute force, independently of the
// planner's solver: for each coil of a fine grid, every C2 at which C1 (the capacitance that
// cancels the input reactance) leaves exactly RG at the input, by a scan for sign changes and
// bisection; the T of a setting built from lossy parts into the point's load.

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "plan/points/plan_point.hpp"
#include "plan/points/plan_settings.hpp"

// A setting in the parts' own units, pF, pF and uH.
struct Setting {
    double c1;
    double c2;
    double l;
};

// The T of a setting with 1 A into its input: the input impedance, the share of the input
// power that reaches the load and the SWR against RG.
struct Built {
    std::complex<double> input;
    double efficiency_pct;
    double swr;
};

inline Built build(const PlanPoint& point, const PlanSettings& s, const Setting& setting) {
    using Complex = std::complex<double>;
    const double omega = 2 * std::numbers::pi * point.freq_mhz * 1e6;
    const auto capacitor = [&](double pf) {
        const double reactance = 1 / (omega * pf * 1e-12);
        return Complex{reactance / s.qc, -reactance};
    };
    const double coil_reactance = omega * setting.l * 1e-6;
    const Complex coil{coil_reactance / s.ql, coil_reactance};
    const Complex output = capacitor(setting.c2) + point.load;
    const Complex junction = 1.0 / (1.0 / coil + 1.0 / output);
    const Complex input = capacitor(setting.c1) + junction;
    const double load_power = std::norm(junction / output) * point.load.real();
    const double reflection = std::abs((input - s.rg) / (input + s.rg));
    return {input, 100 * load_power / input.real(), (1 + reflection) / (1 - reflection)};
}

inline double geometric(const Range& range, int step, int steps) {
    return range.min * std::pow(range.max / range.min, double(step) / steps);
}

inline bool within(const Setting& setting, const TunerRanges& r) {
    return r.c1.contains(setting.c1) && r.c2.contains(setting.c2) && r.l.contains(setting.l);
}

struct Match {
    Setting setting;
    double efficiency_pct;
    bool larger_c2;  // the larger of the coil's two C2 roots
};

// Every match with each part in range for the coils of a grid of `coils` steps, each C2 root
// found by a scan of `capacitors` steps over ten times C2's range either way.
inline std::vector<Match> brute_force_matches(const PlanPoint& point, const PlanSettings& settings,
                                              const TunerRanges& r, int coils = 1000,
                                              int capacitors = 2000) {
    const double omega = 2 * std::numbers::pi * point.freq_mhz * 1e6;
    const Range scanned{r.c2.min / 10, r.c2.max * 10};
    std::vector<Match> matches;
    coils = r.l.min == r.l.max ? 0 : coils;
    for (int i = 0; i <= coils; ++i) {
        const double l = geometric(r.l, i, std::max(coils, 1));
        // C1 of infinite capacitance is a plain connection, which leaves the junction's
        // reactance at the input for C1 to cancel.
        const auto c1_for = [&](double c2) {
            return 1e12 / (omega * build(point, settings, {INFINITY, c2, l}).input.imag());
        };
        const auto excess = [&](double c2) {
            return build(point, settings, {c1_for(c2), c2, l}).input.real() - settings.rg;
        };
        std::vector<double> roots;
        double previous = excess(scanned.min);
        for (int j = 1; j <= capacitors; ++j) {
            double low = geometric(scanned, j - 1, capacitors);
            double high = geometric(scanned, j, capacitors);
            const double at_high = excess(high);
            const bool rising = previous < 0;
            const bool crossed = rising != (at_high < 0);
            previous = at_high;
            if (!crossed) {
                continue;
            }
            for (int k = 0; k < 100; ++k) {
                const double middle = 0.5 * (low + high);
                ((excess(middle) < 0) == rising ? low : high) = middle;
            }
            roots.push_back(0.5 * (low + high));
        }
        for (std::size_t k = 0; k < roots.size(); ++k) {
            const Setting setting{c1_for(roots[k]), roots[k], l};
            const Built built = build(point, settings, setting);
            if (within(setting, r) && built.swr < 1.0001) {
                matches.push_back({setting, built.efficiency_pct, roots.size() == 2 && k == 1});
            }
        }
    }
    return matches;
}
