#pragma once
// Measured antennas for the tests of how far a tuner's setting holds: a small transmitting
// loop of high Q (a parallel resonance seen through its coupling loop's inductance), narrow
// in band, and a broad dipole that a setting serves over a wide stretch.

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "engine/exact_circuit.hpp"
#include "engine/tee_network.hpp"
#include "plan/points/plan_point.hpp"
#include "plan/points/plan_settings.hpp"
#include "tests/built_network.hpp"

// A loop resonant at `f0_mhz` of quality `q`, `r_ohm` at resonance, behind a coupling
// inductance of `coupling_uh`.
inline std::complex<double> loop_load(double f_mhz, double f0_mhz = 18.118, double q = 500,
                                      double r_ohm = 60, double coupling_uh = 0.07) {
    const double detune = q * (f_mhz / f0_mhz - f0_mhz / f_mhz);
    const double coupling_ohm = 2 * std::numbers::pi * f_mhz * coupling_uh;
    return r_ohm / std::complex<double>(1, detune) + std::complex<double>(0, coupling_ohm);
}

// A dipole's feed point near its resonance at `f0_mhz`: some 70 ohm, its reactance rising
// steeply through zero.
inline std::complex<double> dipole_load(double f_mhz, double f0_mhz = 14.2) {
    const double detune = f_mhz / f0_mhz - f0_mhz / f_mhz;
    return {70 + 200 * detune * detune, 900 * detune};
}

// `count` points of `load(f)` labelled `band`, evenly spaced from `low_mhz` to `high_mhz`.
template <typename Load>
std::vector<PlanPoint> measured_sweep(std::string_view band, double low_mhz, double high_mhz,
                                      int count, Load load) {
    std::vector<PlanPoint> points;
    for (int i = 0; i < count; ++i) {
        const double f = low_mhz + (high_mhz - low_mhz) * i / (count - 1);
        points.push_back({band, f, load(f), true});
    }
    return points;
}

// The T of C1 and C2 (pF) and L (uH) built from lossy parts into the load of `point` at the
// plan's power, solved as a ladder with the reactances worked out here in SI units.
inline BuiltNetwork ladder_network(const PlanSettings& s, const PlanPoint& point,
                                   const PartValues& values) {
    const double omega = 2 * std::numbers::pi * point.freq_mhz * 1e6;
    return solve_built_network(TeeEnds{s.rg, point.load, s.ql, s.qc, s.power},
                               TeeNetwork{.x1_ohm = -1 / (omega * values.c1_pf * 1e-12),
                                          .xl_ohm = omega * values.l_uh * 1e-6,
                                          .x2_ohm = -1 / (omega * values.c2_pf * 1e-12)});
}

// The true SWR of that ladder.
inline double ladder_swr(const PlanSettings& s, const PlanPoint& point, const PartValues& values) {
    const BuiltNetwork built = ladder_network(s, point, values);
    const double reflection = std::abs((built.input - s.rg) / (built.input + s.rg));
    // A load that gives power back reflects more than it takes: no SWR.
    return reflection < 1 ? (1 + reflection) / (1 - reflection) : INFINITY;
}
