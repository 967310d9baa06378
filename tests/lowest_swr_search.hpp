#pragma once
// The lowest SWR a tuner reaches, found by brute force rather than by the planner's search: a
// grid over the three parts in proportion, then steps along each part from the best of it,
// halved when none lowers the SWR.

#include <algorithm>
#include <array>
#include <cmath>

#include "plan/points/plan_settings.hpp"

// `swr(c1_pf, c2_pf, l_uh)` is the SWR of the tuner of ranges `r` set so.
template <typename Swr>
double brute_force_lowest_swr(const TunerRanges& r, Swr swr) {
    constexpr int kSteps = 40;
    const std::array<Range, 3> logs{{{std::log(r.c1.min), std::log(r.c1.max)},
                                     {std::log(r.c2.min), std::log(r.c2.max)},
                                     {std::log(r.l.min), std::log(r.l.max)}}};
    const auto swr_at = [&](const std::array<double, 3>& at) {
        return swr(std::exp(at[0]), std::exp(at[1]), std::exp(at[2]));
    };
    std::array<double, 3> best_at{};
    double best = INFINITY;
    for (int a = 0; a <= kSteps; ++a) {
        for (int b = 0; b <= kSteps; ++b) {
            for (int c = 0; c <= kSteps; ++c) {
                const std::array<double, 3> at{
                    logs[0].min + (logs[0].max - logs[0].min) * a / kSteps,
                    logs[1].min + (logs[1].max - logs[1].min) * b / kSteps,
                    logs[2].min + (logs[2].max - logs[2].min) * c / kSteps};
                if (const double value = swr_at(at); value < best) {
                    best = value;
                    best_at = at;
                }
            }
        }
    }
    for (double step = 0.05; step > 1e-10;) {
        bool moved = false;
        for (std::size_t part = 0; part < 3; ++part) {
            for (const double sign : {-1.0, 1.0}) {
                std::array<double, 3> at = best_at;
                at[part] = std::clamp(at[part] + sign * step, logs[part].min, logs[part].max);
                if (const double value = swr_at(at); value < best) {
                    best = value;
                    best_at = at;
                    moved = true;
                }
            }
        }
        if (!moved) {
            step /= 2;
        }
    }
    return best;
}
