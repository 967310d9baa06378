// The reflection at the input minimised over the settings in range, searched where its least
// value must lie.
//
// For a coil and C2 the junction impedance Zj is fixed and C1 moves the input impedance along
// the line Zj + v d (v C1's reactance, d the capacitor arm per ohm). There the squared
// reflection |Zj - RG + v d|^2 / |Zj + RG + v d|^2 is a ratio of two quadratics in v with the
// same leading term, so its turning points are the roots of a quadratic: its least value over
// C1's range is at one of them or at an end. That leaves the coil and C2.
//
// Where no setting matches, the least reflection lies on the edge of the ranges or where the
// settings fold over. With the coil or C2 at an end of its range, one line of the other part
// is left. With C1 at an end, coil and C2 move the junction impedance by e B^2 / (ZL + B)^2 and
// d ZL^2 / (ZL + B)^2 (ZL the coil, B = load + X2 d the output branch, e the coil per ohm),
// which point the same way only where B^2 / (d e) is real: at one or two phases of B, each a
// single value of C2 whatever the coil. So the least reflection is the least along the four
// edges and along those fold lines.

#include "plan/design/closest_setting.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "plan/design/golden_section.hpp"
#include "plan/design/real_roots.hpp"

namespace {

using Complex = std::complex<double>;

// The steps of each even spacing of a line's first look, and how many of its lowest local
// minima are narrowed.
constexpr int kLineSteps = 32;
constexpr std::size_t kNarrowed = 3;

struct Trial {
    TunerSetting setting{};
    double reflection = INFINITY;  // |G|^2 at the input
};

// The setting with coil XL and C2's reactance X2, C1 at its best.
Trial best_input_arm(const TunerCircuit& circuit, double XL, double X2) {
    const Complex junction = junction_impedance(circuit, XL, X2);
    const Complex d = circuit.capacitor_arm;
    const Complex above = junction - circuit.rg;
    const Complex below = junction + circuit.rg;
    const double n2 = std::norm(d);
    const double n1 = 2 * (above * std::conj(d)).real();
    const double n0 = std::norm(above);
    const double m1 = 2 * (below * std::conj(d)).real();
    const double m0 = std::norm(below);
    const auto reflection = [&](double v) {
        return (n0 + v * (n1 + v * n2)) / (m0 + v * (m1 + v * n2));
    };
    Trial best{{circuit.x1.high, XL, X2}};
    const auto consider = [&](double v) {
        const double value = reflection(v);
        if (value < best.reflection) {
            best = {{v, XL, X2}, value};
        }
    };
    consider(circuit.x1.low);
    consider(circuit.x1.high);
    const Polynomial turning{n1 * m0 - n0 * m1, 2 * n2 * (m0 - n0), n2 * (m1 - n1), 0, 0};
    for (const double v : real_roots(turning, circuit.x1.low, circuit.x1.high)) {
        consider(v);
    }
    return best;
}

// A line of impedances or admittances `fixed` + X `per_ohm` over a value X, whose real part
// stays above 0 (the loss of a part and the load's resistance see to it): its phase lies within
// +-90 degrees and turns one way only as X rises, fastest where the line passes nearest to zero.
// Even steps of that phase put points densest at the resonance there.
double phase_on_line(Complex fixed, Complex per_ohm, double X) {
    return std::arg(fixed + X * per_ohm);
}

// The X at which that line has the given phase, from tan(phase) = Im / Re.
double reactance_at_phase(Complex fixed, Complex per_ohm, double phase) {
    const double slope = std::tan(phase);
    return (slope * fixed.real() - fixed.imag()) / (per_ohm.imag() - slope * per_ohm.real());
}

// Adds the values of `count` + 1 even steps of phase along the line between `low` and `high`.
void add_phase_steps(std::vector<double>& values, Complex fixed, Complex per_ohm, double low,
                     double high, int count) {
    const double first = phase_on_line(fixed, per_ohm, low);
    const double last = phase_on_line(fixed, per_ohm, high);
    for (int i = 0; i <= count; ++i) {
        const double X = reactance_at_phase(fixed, per_ohm, first + (last - first) * i / count);
        values.push_back(std::clamp(X, std::min(low, high), std::max(low, high)));
    }
}

// The least reflection along a line of settings, `setting_at` giving the setting of each value
// of the one part that moves: the lowest of `values`, each of the lowest local minima among them
// narrowed by golden section between its neighbours.
template <typename SettingAt>
Trial line_minimum(std::vector<double> values, const SettingAt& setting_at) {
    // Both spacings include the ends, one of them to a rounding: each value once, so that
    // every bracket has width.
    std::ranges::sort(values);
    const auto same = [](double a, double b) {
        return std::fabs(a - b) <= 1e-9 * (std::fabs(a) + std::fabs(b));
    };
    values.erase(std::unique(values.begin(), values.end(), same), values.end());
    std::vector<Trial> trials;
    for (const double value : values) {
        trials.push_back(setting_at(value));
    }
    const std::size_t n = trials.size();
    std::vector<std::size_t> minima;
    for (std::size_t i = 0; i < n; ++i) {
        const double here = trials[i].reflection;
        if (!std::isnan(here) && (i == 0 || !(trials[i - 1].reflection < here)) &&
            (i + 1 == n || !(trials[i + 1].reflection < here))) {
            minima.push_back(i);
        }
    }
    std::ranges::sort(minima, {}, [&](std::size_t i) { return trials[i].reflection; });
    Trial best = trials.back();
    const auto keep = [&best](const Trial& trial) {
        if (trial.reflection < best.reflection) {
            best = trial;
        }
    };
    for (std::size_t k = 0; k < std::min(kNarrowed, minima.size()); ++k) {
        const std::size_t i = minima[k];
        keep(trials[i]);
        const double low = values[i == 0 ? 0 : i - 1];
        const double high = values[std::min(i + 1, n - 1)];
        keep(setting_at(
            golden_section_maximum(low, high, 1e-10 * (std::fabs(low) + std::fabs(high)),
                                   [&](double value) { return -setting_at(value).reflection; })));
    }
    return best;
}

// The values of `kLineSteps` + 1 even steps of a range's proportion, ends included: the same
// for every line along that part.
std::vector<double> proportion_steps(const ReactanceRange& range) {
    std::vector<double> values;
    for (int i = 0; i <= kLineSteps; ++i) {
        values.push_back(range.low * std::pow(range.high / range.low, double(i) / kLineSteps));
    }
    return values;
}

// Along C2 with the coil fixed, in even steps of its proportion (`x2_steps`) and of the phase
// of ZL + B, which passes nearest to zero at the coil's parallel resonance with a capacitive
// output branch: there the junction impedance ZL B / (ZL + B) changes fastest.
Trial along_output_arm(const TunerCircuit& circuit, double XL,
                       const std::vector<double>& x2_steps) {
    const ReactanceRange& x2 = circuit.x2;
    std::vector<double> values;
    add_phase_steps(values, circuit.load + XL * circuit.coil_arm, circuit.capacitor_arm, x2.low,
                    x2.high, kLineSteps);
    values.insert(values.end(), x2_steps.begin(), x2_steps.end());
    return line_minimum(std::move(values),
                        [&](double X2) { return best_input_arm(circuit, XL, x2.clamped(X2)); });
}

// Along the coil with C2 fixed, in even steps of its proportion (`xl_steps`) and of the phase
// of the junction admittance Y = 1 / B + s / e over s = 1 / XL, which passes nearest to zero
// at the coil's parallel resonance with a capacitive output branch.
Trial along_coil(const TunerCircuit& circuit, double X2, const std::vector<double>& xl_steps) {
    const ReactanceRange& xl = circuit.xl;
    std::vector<double> susceptances;  // s, 1 / ohm
    add_phase_steps(susceptances, 1.0 / (circuit.load + X2 * circuit.capacitor_arm),
                    1.0 / circuit.coil_arm, 1 / xl.high, 1 / xl.low, kLineSteps);
    std::vector<double> values;
    for (const double s : susceptances) {
        values.push_back(1 / s);
    }
    values.insert(values.end(), xl_steps.begin(), xl_steps.end());
    return line_minimum(std::move(values),
                        [&](double XL) { return best_input_arm(circuit, xl.clamped(XL), X2); });
}

}  // namespace

TunerSetting closest_setting(const TunerCircuit& circuit) {
    const std::vector<double> x2_steps = proportion_steps(circuit.x2);
    const std::vector<double> xl_steps = proportion_steps(circuit.xl);
    Trial best = along_output_arm(circuit, circuit.xl.low, x2_steps);
    const auto keep = [&best](const Trial& trial) {
        if (trial.reflection < best.reflection) {
            best = trial;
        }
    };
    keep(along_output_arm(circuit, circuit.xl.high, x2_steps));
    keep(along_coil(circuit, circuit.x2.low, xl_steps));
    keep(along_coil(circuit, circuit.x2.high, xl_steps));
    // The fold lines: B at half the phase of d e, modulo 90 degrees.
    const double fold = std::arg(circuit.capacitor_arm * circuit.coil_arm) / 2;
    for (int quarter = -2; quarter <= 2; ++quarter) {
        const double phase = fold + quarter * std::numbers::pi / 2;
        if (std::fabs(phase) < std::numbers::pi / 2) {
            const double X2 = reactance_at_phase(circuit.load, circuit.capacitor_arm, phase);
            if (X2 >= circuit.x2.low && X2 <= circuit.x2.high) {
                keep(along_coil(circuit, X2, xl_steps));
            }
        }
    }
    return best.setting;
}
