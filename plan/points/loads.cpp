// SWR circles, load grids and grids of reflection coefficients.

#include "plan/points/loads.hpp"

#include <cmath>
#include <numbers>

#include "plan/points/evenly_spaced.hpp"

namespace {

// cos and sin of the angle k x 360 / count degrees, exact on the axes, so that the loads at
// 0, 90, 180 and 270 degrees are purely resistive or at the circle's top and bottom exactly,
// and the lower half the mirror image of the upper, so that the loads come in exact conjugate
// pairs.
std::complex<double> unit_phasor(int k, int count) {
    if (2 * static_cast<long long>(k) > count) {
        return std::conj(unit_phasor(count - k, count));
    }
    if ((4 * static_cast<long long>(k)) % count == 0) {
        constexpr std::complex<double> kQuadrants[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        return kQuadrants[(4 * static_cast<long long>(k)) / count];
    }
    const double radians = 2 * std::numbers::pi * k / count;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

// With G = g e^(j theta) and g = (S - 1) / (S + 1), Z = rg (1 + G) / (1 - G). Multiplied out
// over (S + 1)^2 this is rg (2S + j (S^2 - 1) sin theta) / (2 + (S^2 - 1) (1 - cos theta)),
// which is free of the cancellation in 1 - G and gives exactly S x rg at theta = 0. An SWR
// whose square a double cannot hold (above some 1e154) is worked over S^2 instead, where the
// terms in 1 / S and 1 / S^2 vanish beside the others but at theta = 0.
std::vector<std::complex<double>> swr_circle(double swr, int count, double rg) {
    std::vector<std::complex<double>> loads;
    loads.reserve(static_cast<std::size_t>(count));
    const double square = swr * swr;
    for (int k = 0; k < count; ++k) {
        const std::complex<double> phasor = unit_phasor(k, count);
        if (k == 0) {
            loads.emplace_back(swr * rg, 0);
        } else if (std::isfinite(square)) {
            const double denominator = 2 + (square - 1) * (1 - phasor.real());
            loads.emplace_back(rg * 2 * swr / denominator,
                               rg * (square - 1) * phasor.imag() / denominator);
        } else {
            const double denominator = 1 - phasor.real();
            loads.emplace_back(rg * (2 / swr) / denominator, rg * phasor.imag() / denominator);
        }
    }
    return loads;
}

std::vector<std::complex<double>> load_grid(const LoadGrid& grid) {
    std::vector<std::complex<double>> loads;
    const std::vector<double> reactances = evenly_spaced(grid.x, grid.x_count);
    for (const double r : evenly_spaced(grid.r, grid.r_count)) {
        for (const double x : reactances) {
            loads.emplace_back(r, x);
        }
    }
    return loads;
}

std::complex<double> grid_reflection(const ReflectionGrid& grid, int i, int j) {
    // Cell k of n spans the k-th n-th of [-g, g]; its centre is g (2k + 1 - n) / n.
    const auto centre = [&grid](int k) {
        return grid.max_reflection * (2 * k + 1 - grid.count) / grid.count;
    };
    return {centre(i), centre(j)};
}

namespace {

// Whether cell (i, j) of `grid` holds a load: its centre within the circle, inside the rim.
bool holds_load(const ReflectionGrid& grid, int i, int j) {
    const double magnitude = std::abs(grid_reflection(grid, i, j));
    return magnitude <= grid.max_reflection && magnitude < 1;
}

}  // namespace

std::vector<std::complex<double>> reflection_grid_loads(const ReflectionGrid& grid, double rg) {
    std::vector<std::complex<double>> loads;
    for (int i = 0; i < grid.count; ++i) {
        for (int j = 0; j < grid.count; ++j) {
            if (holds_load(grid, i, j)) {
                const std::complex<double> reflection = grid_reflection(grid, i, j);
                loads.push_back(rg * (1.0 + reflection) / (1.0 - reflection));
            }
        }
    }
    return loads;
}

std::size_t reflection_grid_count(const ReflectionGrid& grid) {
    // The centres of cells j and n - 1 - j are each other's negatives, and over the cells
    // before the middle their distance from the centre falls: so a row's loads are those from
    // the first cell that holds one to its mirror, found by halving.
    const int half = grid.count / 2;
    std::size_t count = 0;
    for (int i = 0; i < grid.count; ++i) {
        int low = 0;
        int high = half;  // the first cell before the middle that holds a load is in [low, high]
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (holds_load(grid, i, middle)) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        count += 2 * static_cast<std::size_t>(half - low);
        if (grid.count % 2 == 1 && holds_load(grid, i, half)) {
            ++count;
        }
    }
    return count;
}
