// SWR circles and load grids: every circle load has the circle's SWR at its reflection angle,
// and a grid spans its corners.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "engine/exact_circuit.hpp"
#include "plan/points/loads.hpp"

namespace {

TEST(SwrCircle, EveryLoadHasTheSwrAtItsReflectionAngle) {
    const struct {
        double swr;
        int count;
        double rg;
    } cases[] = {{3, 72, 50}, {2, 36, 50}, {1.5, 7, 75}, {10, 5, 30}, {1.001, 4, 50}};
    for (const auto& c : cases) {
        const auto loads = swr_circle(c.swr, c.count, c.rg);
        ASSERT_EQ(loads.size(), static_cast<std::size_t>(c.count));
        for (int k = 0; k < c.count; ++k) {
            const std::complex<double> z = loads[static_cast<std::size_t>(k)];
            EXPECT_NEAR(swr_against(z, c.rg), c.swr, 1e-12 * c.swr) << c.swr << " load " << k;
            const std::complex<double> reflection = (z - c.rg) / (z + c.rg);
            const double degrees = std::arg(reflection) * 180 / std::numbers::pi;
            const double expected = 360.0 * k / c.count;
            EXPECT_NEAR(std::remainder(degrees - expected, 360), 0, 1e-9) << c.swr << " load " << k;
        }
    }
}

TEST(SwrCircle, StartsAtSwrTimesRgAndMeetsTheAxesExactly) {
    const auto loads = swr_circle(3, 4, 50);
    EXPECT_EQ(loads[0], std::complex<double>(150, 0));
    EXPECT_EQ(loads[1].real(), 30);  // 90 degrees: 50 (1 - g^2) / (1 + g^2), g = 1/2
    EXPECT_GT(loads[1].imag(), 0);   // counter-clockwise: inductive first
    EXPECT_EQ(loads[2].imag(), 0);
    EXPECT_NEAR(loads[2].real(), 50.0 / 3, 1e-12);
    EXPECT_EQ(loads[3], std::conj(loads[1]));
}

TEST(SwrCircle, LoadsComeInConjugatePairs) {
    for (const int count : {72, 36, 7}) {
        const auto loads = swr_circle(2.5, count, 50);
        for (int k = 1; k < count; ++k) {
            EXPECT_EQ(loads[static_cast<std::size_t>(k)],
                      std::conj(loads[static_cast<std::size_t>(count - k)]))
                << count << " load " << k;
        }
    }
}

TEST(SwrCircle, OfSwrOneIsTheMatchedLoad) {
    for (const std::complex<double>& z : swr_circle(1, 6, 50)) {
        EXPECT_NEAR(std::abs(z - 50.0), 0, 1e-12);
    }
}

// An SWR whose square no double holds: long double, whose range reaches 1e4932, works the
// circle's formula as it stands.
TEST(SwrCircle, OfAnSwrBeyondTheSquareOfADoubleIsFinite) {
    for (const double swr : {1e155, 1e200, 1e300}) {
        const int count = 8;
        const auto loads = swr_circle(swr, count, 50);
        for (int k = 0; k < count; ++k) {
            const long double theta = 2 * std::numbers::pi_v<long double> * k / count;
            const long double s = swr;
            const long double denominator = 2 + (s * s - 1) * (1 - std::cos(theta));
            const long double r = 50 * 2 * s / denominator;
            const long double x = 50 * (s * s - 1) * std::sin(theta) / denominator;
            const std::complex<double> z = loads[static_cast<std::size_t>(k)];
            EXPECT_NEAR(z.real(), static_cast<double>(r), 1e-9 * static_cast<double>(std::fabs(r)))
                << swr << " load " << k;
            EXPECT_NEAR(z.imag(), static_cast<double>(x),
                        1e-9 * static_cast<double>(std::fabs(x)) + 1e-12)
                << swr << " load " << k;
        }
    }
}

TEST(LoadGrid, SpansItsCornersResistanceByResistance) {
    const auto loads = load_grid({{10, 100}, 4, {-50, 50}, 3});
    ASSERT_EQ(loads.size(), 12U);
    EXPECT_EQ(loads.front(), std::complex<double>(10, -50));
    EXPECT_EQ(loads[2], std::complex<double>(10, 50));
    EXPECT_EQ(loads[3], std::complex<double>(40, -50));
    EXPECT_EQ(loads[9], std::complex<double>(100, -50));
    EXPECT_EQ(loads.back(), std::complex<double>(100, 50));
    EXPECT_EQ(loads[1], std::complex<double>(10, 0));
}

// Ends so far apart that a weighted sum of them overflows: every load finite, evenly spaced.
TEST(LoadGrid, OfEndsNearTheRangeOfADoubleIsFiniteAndEven) {
    const auto loads = load_grid({{1, 1e308}, 5, {-1e308, 1e308}, 3});
    ASSERT_EQ(loads.size(), 15U);
    for (std::size_t i = 0; i < loads.size(); ++i) {
        // In long double, which holds the sums.
        const auto r = static_cast<double>(1 + (1e308L - 1) * static_cast<long double>(i / 3) / 4);
        const auto x = static_cast<double>(-1e308L + 1e308L * static_cast<long double>(i % 3));
        EXPECT_NEAR(loads[i].real(), r, 1e-15 * 1e308) << i;
        EXPECT_NEAR(loads[i].imag(), x, 1e-15 * 1e308) << i;
    }
}

TEST(LoadGrid, OfOneByOneIsTheCentre) {
    const auto loads = load_grid({{10, 30}, 1, {-40, 0}, 1});
    ASSERT_EQ(loads.size(), 1U);
    EXPECT_EQ(loads[0], std::complex<double>(20, -20));
}

// Every load of a reflection grid sits at the centre of one of its cells, inside its circle
// and the rim, one per such cell: counted against the cells whose centres a brute force over
// the square finds inside.
TEST(ReflectionGrid, OneLoadAtTheCentreOfEachCellInside) {
    const struct {
        int count;
        double max_reflection;
        double rg;
    } cases[] = {{41, 1, 50}, {10, 1, 75}, {7, 0.5, 50}, {1, 1, 50}, {2, 1, 50}};
    for (const auto& c : cases) {
        const auto loads = reflection_grid_loads({c.count, c.max_reflection}, c.rg);
        const double side = 2 * c.max_reflection / c.count;
        std::size_t inside = 0;
        for (int i = 0; i < c.count; ++i) {
            for (int j = 0; j < c.count; ++j) {
                const double x = -c.max_reflection + (i + 0.5) * side;
                const double y = -c.max_reflection + (j + 0.5) * side;
                const double r = std::hypot(x, y);
                inside += r <= c.max_reflection + 1e-12 && r < 1 - 1e-12;
            }
        }
        EXPECT_EQ(loads.size(), inside) << c.count;
        for (const std::complex<double>& z : loads) {
            const std::complex<double> g = (z - c.rg) / (z + c.rg);
            const double column = (g.real() + c.max_reflection) / side - 0.5;
            const double row = (g.imag() + c.max_reflection) / side - 0.5;
            EXPECT_NEAR(column, std::round(column), 1e-9) << c.count << " " << z;
            EXPECT_NEAR(row, std::round(row), 1e-9) << c.count << " " << z;
            EXPECT_LE(std::abs(g), c.max_reflection + 1e-12);
            EXPECT_GT(z.real(), 0);
        }
    }
    // Ten a side: of the centres at odd tenths, 5 + 5 + 4 + 4 + 2 a quadrant lie inside.
    EXPECT_EQ(reflection_grid_loads({10, 1}, 50).size(), 80U);
}

// The count without the loads is the number of loads made, cell by cell.
TEST(ReflectionGridLoads, AreCountedWithoutBeingMade) {
    for (int count = 1; count <= 70; ++count) {
        for (const double max_reflection : {1.0, 0.5, 1.0 / 3, 0.999, 1e-3}) {
            const ReflectionGrid grid{count, max_reflection};
            EXPECT_EQ(reflection_grid_count(grid), reflection_grid_loads(grid, 50).size())
                << count << " " << max_reflection;
        }
    }
    EXPECT_EQ(reflection_grid_count({2000, 1}), reflection_grid_loads({2000, 1}, 50).size());
}

}  // namespace
