// The feed line: the impedance transforms of half- and quarter-wave lines, the matched loss and
// its growth with frequency, a lossy mismatched line against its voltage-current relations,
// long and lossless lines, and a lossless line against ngspice's ideal line.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <string>

#include "engine/feed_line.hpp"
#include "tests/ngspice_ac.hpp"

namespace {

using Complex = std::complex<double>;

constexpr double kSpeedOfLight = 299792458;

double wavelength_m(double freq_mhz, double velocity_factor) {
    return velocity_factor * kSpeedOfLight / (freq_mhz * 1e6);
}

double relative_difference(Complex actual, Complex expected) {
    return std::abs(actual - expected) / std::abs(expected);
}

const Complex loads[] = {{20, 30}, {100, -200}, {5, 0}, {1000, 500}, {1, -400}, {50, 0}};

TEST(FeedLine, LosslessHalfWaveLineReturnsTheLoad) {
    for (const double velocity_factor : {1.0, 0.66}) {
        for (const double half_waves : {0.0, 1.0, 3.0}) {
            const FeedLine line{50, half_waves * wavelength_m(7.1, velocity_factor) / 2,
                                velocity_factor, 0, 10};
            for (const Complex load : loads) {
                const LineTransform seen = transform_through_line(line, 7.1, load);
                EXPECT_LT(relative_difference(seen.input_impedance, load), 1e-9)
                    << half_waves << " half waves, VF " << velocity_factor << ", load " << load
                    << ": " << seen.input_impedance;
                EXPECT_EQ(seen.loss_db, 0) << load;
            }
        }
    }
}

TEST(FeedLine, LosslessQuarterWaveLineInvertsTheLoadAboutZ0) {
    for (const double quarter_waves : {1.0, 3.0}) {
        const FeedLine line{50, quarter_waves * wavelength_m(14.2, 0.8) / 4, 0.8, 0, 10};
        EXPECT_LT(relative_difference(transform_through_line(line, 14.2, 100).input_impedance,
                                      Complex{25, 0}),
                  1e-9)
            << quarter_waves;
        for (const Complex load : loads) {
            EXPECT_LT(relative_difference(transform_through_line(line, 14.2, load).input_impedance,
                                          2500.0 / load),
                      1e-9)
                << quarter_waves << " quarter waves, load " << load;
        }
    }
}

// A matched line loses its dB figure per 100 m scaled to its length, growing as the square
// root of the frequency from the frequency the figure is given at.
TEST(FeedLine, MatchedLoadLosesTheScaledLineLoss) {
    const struct {
        FeedLine line;
        double freq_mhz;
        double loss_db;
    } cases[] = {
        {{50, 30, 0.66, 2.2, 10}, 10, 0.66},
        {{50, 30, 0.66, 2.2, 10}, 40, 1.32},
        {{50, 30, 0.66, 2.2, 10}, 2.5, 0.33},
        {{450, 200, 0.91, 0.5, 100}, 1.0, 0.1},
        {{75, 12.5, 1.0, 8, 1}, 7.1, 8 * 0.125 * std::sqrt(7.1)},
    };
    for (const auto& c : cases) {
        const LineTransform seen = transform_through_line(c.line, c.freq_mhz, c.line.z0_ohm);
        EXPECT_NEAR(seen.loss_db, c.loss_db, 1e-12 * c.loss_db) << c.freq_mhz;
        EXPECT_LT(relative_difference(seen.input_impedance, c.line.z0_ohm), 1e-12);
    }
}

// The line as its voltage-current relations give it, with 1 A into the load:
// V1 = V2 cosh(gl) + I2 Z0 sinh(gl), I1 = V2 sinh(gl) / Z0 + I2 cosh(gl).
LineTransform through_the_line_equations(const FeedLine& line, double freq_mhz, Complex load) {
    const double alpha = line.loss_db_per_100m / 100 * std::sqrt(freq_mhz / line.loss_at_mhz) *
                         std::numbers::ln10 / 20;
    const double beta =
        2 * std::numbers::pi * freq_mhz * 1e6 / (line.velocity_factor * kSpeedOfLight);
    const Complex gl = Complex{alpha, beta} * line.length_m;
    const Complex near_voltage = load * std::cosh(gl) + line.z0_ohm * std::sinh(gl);
    const Complex near_current = load * std::sinh(gl) / line.z0_ohm + std::cosh(gl);
    const double near_power = (near_voltage * std::conj(near_current)).real();
    return {near_voltage / near_current, 10 * std::log10(near_power / load.real())};
}

TEST(FeedLine, LossyMismatchedLineFollowsItsVoltageCurrentRelations) {
    const struct {
        FeedLine line;
        double freq_mhz;
    } lines[] = {
        {{50, 30, 0.66, 2.2, 10}, 7.1},
        {{50, 61.3, 0.78, 4.5, 100}, 28.5},
        {{450, 40, 0.91, 0.3, 10}, 3.6},
    };
    for (const auto& l : lines) {
        for (const Complex load : loads) {
            const LineTransform seen = transform_through_line(l.line, l.freq_mhz, load);
            const LineTransform expected = through_the_line_equations(l.line, l.freq_mhz, load);
            EXPECT_LT(relative_difference(seen.input_impedance, expected.input_impedance), 1e-9)
                << l.freq_mhz << " MHz, load " << load;
            EXPECT_NEAR(seen.loss_db, expected.loss_db, 1e-9 * expected.loss_db)
                << l.freq_mhz << " MHz, load " << load;
            EXPECT_GE(seen.loss_db,
                      transform_through_line(l.line, l.freq_mhz, l.line.z0_ohm).loss_db)
                << "a mismatch never takes loss away, load " << load;
        }
    }
}

// 200 km of lossy coax: over 1000 nepers, far beyond where cosh and sinh overflow. No wave
// comes back, so the near end shows Z0, and the load takes the part of the arriving wave it
// does not reflect.
TEST(FeedLine, VeryLongLossyLineShowsZ0AndTheLossOfOneWay) {
    const FeedLine line{50, 200000, 0.66, 5, 10};
    for (const Complex load : loads) {
        const LineTransform seen = transform_through_line(line, 30, load);
        EXPECT_LT(relative_difference(seen.input_impedance, 50), 1e-12) << load;
        const double reflection = std::abs((load - 50.0) / (load + 50.0));
        const double matched_loss_db = 5 * 2000 * std::sqrt(3.0);
        EXPECT_NEAR(seen.loss_db, matched_loss_db - 10 * std::log10(1 - reflection * reflection),
                    1e-12 * matched_loss_db)
            << load;
    }
}

TEST(FeedLine, PureReactanceAtTheFarEndTakesNoPower) {
    const LineTransform seen = transform_through_line({50, 30, 0.66, 2.2, 10}, 7.1, {0, 75});
    EXPECT_EQ(seen.loss_db, std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isfinite(seen.input_impedance.real()));
    EXPECT_GT(seen.input_impedance.real(), 0);  // the line's own loss
}

// ngspice's ideal line of impedance Z0 and delay l / (VF c), into R + L or R + C.
TEST(FeedLine, LosslessLineAgreesWithNgspice) {
    REQUIRE_NGSPICE();
    const double freq_mhz = 7.1;
    const double omega = 2 * std::numbers::pi * freq_mhz * 1e6;
    const struct {
        FeedLine line;
        Complex load;
    } cases[] = {
        {{50, 13.7, 0.66, 0, 10}, {20, 30}},
        {{75, 41.9, 0.82, 0, 10}, {300, -150}},
        {{450, 27.3, 0.91, 0, 10}, {12, 900}},
    };
    for (const auto& c : cases) {
        const std::string reactive =
            c.load.imag() > 0 ? "Lload load 0 " + spice_number(c.load.imag() / omega)
                              : "Cload load 0 " + spice_number(-1 / (omega * c.load.imag()));
        const NgspiceResult spice = ngspice_ac(
            {"Ifeed 0 in AC 1",
             "Tline in 0 out 0 Z0=" + spice_number(c.line.z0_ohm) +
                 " TD=" + spice_number(c.line.length_m / (c.line.velocity_factor * kSpeedOfLight)),
             "Rload out load " + spice_number(c.load.real()), reactive},
            freq_mhz * 1e6, {"in"});
        const Complex seen = transform_through_line(c.line, freq_mhz, c.load).input_impedance;
        EXPECT_LT(relative_difference(seen, spice.voltages.at("in")), 1e-6)
            << c.load << ": " << seen << " against " << spice.voltages.at("in");
    }
}

}  // namespace
