// The feed line: the impedance transforms of half- and quarter-wave lines, the line of
// conductor and dielectric loss against its voltage-current relations and against published
// figures, the distortionless line, long and lossless lines, the fit of a loss law to a table,
// and ngspice's ideal line and ladder of lumped sections.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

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

// The line's constants straight from their definitions: L and C from Z0 and the velocity
// factor; R and G from the conductor and dielectric shares of the matched-loss figure, each
// share grown by its law and read as R / (2 Z0) and G Z0 / 2 nepers per metre.
struct Constants {
    double r, l, g, c;
    Complex zc, gamma;
};

Constants defined_constants(const FeedLine& line, double freq_mhz) {
    const double omega = 2 * std::numbers::pi * freq_mhz * 1e6;
    const double speed = line.velocity_factor * kSpeedOfLight;
    const double nepers = line.loss_db_per_100m / 100 * std::numbers::ln10 / 20;
    const double ratio = freq_mhz / line.loss_at_mhz;
    const double conductors = nepers * (1 - line.dielectric_share) * std::sqrt(ratio);
    const double dielectric = nepers * line.dielectric_share * ratio;
    Constants k{2 * line.z0_ohm * conductors,
                line.z0_ohm / speed,
                2 * dielectric / line.z0_ohm,
                1 / (line.z0_ohm * speed),
                {},
                {}};
    const Complex series{k.r, omega * k.l};
    const Complex shunt{k.g, omega * k.c};
    k.zc = std::sqrt(series / shunt);
    k.gamma = std::sqrt(series * shunt);
    return k;
}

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
                EXPECT_FALSE(std::signbit(seen.loss_db)) << "written as -0, load " << load;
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

// The figures of a line of conductor loss as computed apart from this program: 30 m of 50 ohm
// coax, VF 0.66, 2.2 dB per 100 m at 10 MHz, at 1.9 MHz; and 40 m of 450 ohm ladder line,
// VF 0.91, 0.3 dB per 100 m at 10 MHz, at 1.85 MHz. A line of real Z0 with the same matched
// loss would give 2.118 + j21.36 ohm and 11.23 dB, 50 ohm for 50, and 1.92 dB.
TEST(FeedLine, ConductorLossGivesTheReferenceFigures) {
    const FeedLine coax{50, 30, 0.66, 2.2, 10};
    const FeedLine ladder{450, 40, 0.91, 0.3, 10};
    const struct {
        const FeedLine& line;
        double freq_mhz;
        Complex load;
        Complex input;   // 0 where the reference gives none
        double loss_db;  // 0 where the reference gives none
    } cases[] = {
        {coax, 1.9, {5, -300}, {2.685, 21.34}, 12.26},
        {coax, 1.9, {50, 0}, {49.61, -1.67}, 0},
        {ladder, 1.85, {20, 800}, 0, 1.16},
    };
    for (const auto& c : cases) {
        const LineTransform seen = transform_through_line(c.line, c.freq_mhz, c.load);
        if (c.input != 0.0) {
            EXPECT_NEAR(seen.input_impedance.real(), c.input.real(), 0.005 * c.input.real())
                << c.load;
            EXPECT_NEAR(seen.input_impedance.imag(), c.input.imag(),
                        0.005 * std::fabs(c.input.imag()))
                << c.load;
        }
        if (c.loss_db != 0) {
            EXPECT_NEAR(seen.loss_db, c.loss_db, 0.005 * c.loss_db) << c.load;
        }
    }
}

// The line as its voltage-current relations give it, with 1 A into the load:
// V1 = V2 cosh(gl) + I2 Zc sinh(gl), I1 = V2 sinh(gl) / Zc + I2 cosh(gl).
LineTransform through_the_line_equations(const FeedLine& line, double freq_mhz, Complex load) {
    const Constants k = defined_constants(line, freq_mhz);
    const Complex gl = k.gamma * line.length_m;
    const Complex near_voltage = load * std::cosh(gl) + k.zc * std::sinh(gl);
    const Complex near_current = load * std::sinh(gl) / k.zc + std::cosh(gl);
    const double near_power = (near_voltage * std::conj(near_current)).real();
    return {near_voltage / near_current, 10 * std::log10(near_power / load.real())};
}

TEST(FeedLine, LossyMismatchedLineFollowsItsVoltageCurrentRelations) {
    const struct {
        FeedLine line;
        double freq_mhz;
    } lines[] = {
        {{50, 30, 0.66, 2.2, 10}, 7.1},          {{50, 30, 0.66, 2.2, 10}, 1.83},
        {{50, 61.3, 0.78, 4.5, 100, 0.4}, 28.5}, {{450, 40, 0.91, 0.3, 10}, 3.6},
        {{75, 12.5, 1.0, 8, 1, 0.9}, 0.3},  // G near wC
        {{75, 12.5, 1.0, 8, 1}, 0.01},      // R nine times wL
    };
    for (const auto& l : lines) {
        for (const Complex load : loads) {
            const LineTransform seen = transform_through_line(l.line, l.freq_mhz, load);
            const LineTransform expected = through_the_line_equations(l.line, l.freq_mhz, load);
            EXPECT_LT(relative_difference(seen.input_impedance, expected.input_impedance), 1e-9)
                << l.freq_mhz << " MHz, load " << load;
            EXPECT_NEAR(seen.loss_db, expected.loss_db, 1e-9 * expected.loss_db)
                << l.freq_mhz << " MHz, load " << load;
        }
    }
}

// A line ending in its own Zc shows Zc and loses its matched loss. That is the figure less a
// fraction of (r - g)^2 / 8 to second order in r = R / wL and g = G / wC; and at the frequency
// where the two shares are equal (r = g) the line is distortionless: Zc is Z0 and the matched
// loss the figure, exactly, and any load transforms as through a line of real Z0.
TEST(FeedLine, MatchedLineLosesItsFigure) {
    const struct {
        FeedLine line;
        double freq_mhz;
        double figure_db;  // the figure scaled to the length and the frequency
    } cases[] = {
        {{50, 30, 0.66, 2.2, 10}, 10, 0.66},
        {{50, 30, 0.66, 2.2, 10}, 40, 1.32},
        {{50, 30, 0.66, 2.2, 10}, 2.5, 0.33},
        {{450, 200, 0.91, 0.5, 100}, 1.0, 0.1},
        {{50, 100, 0.66, 10, 100, 0.5}, 25, 10 * (0.5 * 0.5 + 0.5 * 0.25)},
        {{50, 100, 0.85, 1, 30, 1}, 3, 0.1},
        {{75, 10, 0.7, 2, 1, 0.05}, 0.5, 0.1 * 2 * (0.95 * std::sqrt(0.5) + 0.05 * 0.5)},
    };
    for (const auto& c : cases) {
        const Constants k = defined_constants(c.line, c.freq_mhz);
        const LineTransform seen = transform_through_line(c.line, c.freq_mhz, k.zc);
        EXPECT_LT(relative_difference(seen.input_impedance, k.zc), 1e-12) << c.freq_mhz;
        const double omega = 2 * std::numbers::pi * c.freq_mhz * 1e6;
        const double r = k.r / (omega * k.l);
        const double g = k.g / (omega * k.c);
        EXPECT_NEAR(seen.loss_db, c.figure_db * (1 - (r - g) * (r - g) / 8),
                    c.figure_db * std::pow(r + g, 4))
            << c.freq_mhz << " MHz, r " << r << ", g " << g;
        EXPECT_NEAR(matched_loss_db_per_100m(c.line, c.freq_mhz) * c.line.length_m / 100,
                    c.figure_db, 1e-12 * c.figure_db)
            << c.freq_mhz;
    }

    const FeedLine balanced{50, 30, 0.66, 2.2, 10, 0.5};
    const double alpha_l = 0.66 * std::numbers::ln10 / 20;
    const double beta_l = 2 * std::numbers::pi * 30 / wavelength_m(10, 0.66);
    for (const Complex load : loads) {
        const LineTransform seen = transform_through_line(balanced, 10, load);
        const Complex t = std::tanh(Complex{alpha_l, beta_l});
        const Complex real_z0_input = 50.0 * (load + 50.0 * t) / (50.0 + load * t);
        EXPECT_LT(relative_difference(seen.input_impedance, real_z0_input), 1e-12) << load;
        // With Z0 real the two waves carry power independently.
        const double reflected = std::norm((load - 50.0) / (load + 50.0));
        const double expected_db =
            10 * std::log10(std::exp(2 * alpha_l) * (1 - reflected * std::exp(-4 * alpha_l)) /
                            (1 - reflected));
        EXPECT_NEAR(seen.loss_db, expected_db, 1e-12 * expected_db) << load;
    }
}

// 200 km of lossy line: over 1000 nepers, far beyond where cosh and sinh overflow. No wave
// comes back, so the near end shows Zc, and the load takes of the arriving wave, whose power
// is Re(1 / Zc) |V+|^2, the 4 RL / |ZL + Zc|^2 |V+|^2 a source of impedance Zc gives it.
TEST(FeedLine, VeryLongLossyLineShowsZcAndTheLossOfOneWay) {
    const FeedLine line{50, 200000, 0.66, 5, 10, 0.2};
    const Constants k = defined_constants(line, 30);
    for (const Complex load : loads) {
        const LineTransform seen = transform_through_line(line, 30, load);
        EXPECT_LT(relative_difference(seen.input_impedance, k.zc), 1e-12) << load;
        const double one_way_db = 20 * k.gamma.real() * line.length_m / std::numbers::ln10;
        const double taken = 4 * load.real() / std::norm(load + k.zc) / (1.0 / k.zc).real();
        EXPECT_NEAR(seen.loss_db, one_way_db - 10 * std::log10(taken), 1e-12 * one_way_db) << load;
    }
}

TEST(FeedLine, PureReactanceAtTheFarEndTakesNoPower) {
    for (const FeedLine& line : {FeedLine{50, 30, 0.66, 2.2, 10}, FeedLine{50, 30, 0.66, 0, 10}}) {
        const LineTransform seen = transform_through_line(line, 7.1, {0, 75});
        EXPECT_EQ(seen.loss_db, std::numeric_limits<double>::infinity());
        EXPECT_TRUE(std::isfinite(seen.input_impedance.real()));
        EXPECT_GE(seen.input_impedance.real(), 0);  // the line's own loss, if it has any
    }
}

// Figures drawn from a known law a sqrt(f) + b f come back as that law, however many; two
// figures are passed through exactly; one is all the conductors'; and figures that grow
// slower than sqrt(f) or faster than f give a dielectric share outside 0 to 1.
TEST(FeedLine, LossLawFittedToFigures) {
    const auto law = [](double a, double b) {
        return [a, b](double mhz) { return LossFigure{a * std::sqrt(mhz) + b * mhz, mhz}; };
    };
    const auto rg58_like = law(1.3, 0.03);
    const std::vector<LossFigure> table = {rg58_like(1), rg58_like(10), rg58_like(50),
                                           rg58_like(100), rg58_like(400)};
    const FittedLoss fitted = fit_matched_loss(table, 10);
    EXPECT_NEAR(fitted.db_per_100m, 1.3 * std::sqrt(10.0) + 0.3, 1e-12);
    EXPECT_NEAR(fitted.dielectric_share, 0.3 / (1.3 * std::sqrt(10.0) + 0.3), 1e-12);

    // 2.2 at 10 MHz and 8 at 100 MHz: a sqrt(10) + 10 b = 2.2 and 10 a + 100 b = 8.
    const std::vector<LossFigure> two = {{2.2, 10}, {8, 100}};
    const double a = (22 - 8) / (10 * std::sqrt(10.0) - 10);
    const double b = (2.2 - a * std::sqrt(10.0)) / 10;
    const FittedLoss through = fit_matched_loss(two, 28);
    EXPECT_NEAR(through.db_per_100m, a * std::sqrt(28.0) + b * 28, 1e-12);
    EXPECT_NEAR(through.dielectric_share, b * 28 / (a * std::sqrt(28.0) + b * 28), 1e-12);

    const std::vector<LossFigure> one = {{2.2, 10}};
    const FittedLoss conductors = fit_matched_loss(one, 2.5);
    EXPECT_NEAR(conductors.db_per_100m, 1.1, 1e-15);
    EXPECT_EQ(conductors.dielectric_share, 0);

    const std::vector<LossFigure> too_slow = {{2, 10}, {6, 100}};   // below sqrt(10) = 3.16
    const std::vector<LossFigure> too_fast = {{2, 10}, {25, 100}};  // above 10
    EXPECT_LT(fit_matched_loss(too_slow, 10).dielectric_share, 0);
    EXPECT_GT(fit_matched_loss(too_fast, 10).dielectric_share, 1);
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

// A netlist line: its words joined by blanks.
std::string element(std::initializer_list<std::string> words) {
    std::string line;
    for (const std::string& word : words) {
        line.append(line.empty() ? "" : " ").append(word);
    }
    return line;
}

// The lossy line as ngspice's chain of `sections` symmetric T sections of its constants: half
// the series R dz and L dz at each end of a section, the shunt G dz and C dz between. 1 A goes
// in; the load is its reactance, then its resistance to ground, whose voltage is the load
// current times RL.
std::vector<std::string> ladder_netlist(const FeedLine& line, double freq_mhz, Complex load,
                                        int sections) {
    const Constants k = defined_constants(line, freq_mhz);
    const double dz = line.length_m / sections;
    const double omega = 2 * std::numbers::pi * freq_mhz * 1e6;
    std::vector<std::string> netlist{"Ifeed 0 in AC 1"};
    const auto series = [&](const std::string& from, const std::string& to, double share) {
        const std::string middle = std::string("s").append(to);
        netlist.push_back(element({"R" + middle, from, middle, spice_number(share * k.r * dz)}));
        netlist.push_back(element({"L" + middle, middle, to, spice_number(share * k.l * dz)}));
    };
    std::string previous = "in";
    for (int i = 0; i < sections; ++i) {
        const std::string node = std::string("m").append(std::to_string(i));
        series(previous, node, i == 0 ? 0.5 : 1.0);
        netlist.push_back(element({"C" + node, node, "0", spice_number(k.c * dz)}));
        if (k.g > 0) {
            netlist.push_back(element({"Rg" + node, node, "0", spice_number(1 / (k.g * dz))}));
        }
        previous = node;
    }
    series(previous, "out", 0.5);
    netlist.push_back(
        load.imag() > 0
            ? element({"Lload", "out", "load", spice_number(load.imag() / omega)})
            : element({"Cload", "out", "load", spice_number(-1 / (omega * load.imag()))}));
    netlist.push_back(element({"Rload", "load", "0", spice_number(load.real())}));
    return netlist;
}

// A high SWR on 160 m, where the line's Zc is most complex, and a long line on 10 m with a
// dielectric share. The ladder's error is about beta l (beta dz)^2 / 24 in phase: below 1e-7
// and 1e-4 radians here, within the tolerance.
TEST(FeedLine, LossyLineAgreesWithNgspiceLadderOfSections) {
    REQUIRE_NGSPICE();
    const struct {
        FeedLine line;
        double freq_mhz;
        Complex load;
        int sections;
    } cases[] = {
        {{50, 30, 0.66, 2.2, 10}, 1.9, {5, -300}, 2000},
        {{50, 30, 0.66, 2.2, 10}, 1.85, {2000, 900}, 2000},
        {{50, 100, 0.66, 4.6, 10, 0.2}, 28.5, {200, -100}, 16000},
    };
    for (const auto& c : cases) {
        const NgspiceResult spice =
            ngspice_ac(ladder_netlist(c.line, c.freq_mhz, c.load, c.sections), c.freq_mhz * 1e6,
                       {"in", "load"});
        const Complex input = spice.voltages.at("in");
        const double load_power = std::norm(spice.voltages.at("load")) / c.load.real();
        const double loss_db = 10 * std::log10(input.real() / load_power);
        const LineTransform seen = transform_through_line(c.line, c.freq_mhz, c.load);
        EXPECT_LT(relative_difference(seen.input_impedance, input), 1e-4)
            << c.freq_mhz << " MHz, load " << c.load << ": " << seen.input_impedance << " against "
            << input;
        EXPECT_NEAR(seen.loss_db, loss_db, 1e-4 * loss_db) << c.freq_mhz << " MHz, load " << c.load;
    }
}

}  // namespace
