// Loads seen through a feed line in a plan: lossless half- and quarter-wave lines transform
// them as they must, a matched line loses its scaled dB figure, and the tuner is designed and
// checked for the line's input, whatever kind of load is at the far end.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "plan/command/measured_files.hpp"
#include "plan/command/plan_options.hpp"
#include "plan/design/design_all.hpp"
#include "plan/points/measured_points.hpp"
#include "plan/report/csv_writer.hpp"
#include "tests/csv_fields.hpp"

namespace {

using Rows = std::vector<std::map<std::string, std::string>>;

constexpr double kSpeedOfLight = 299792458;  // m/s

// The command line planned into its CSV rows, `files` standing for its --s1p files.
Rows planned(const std::vector<std::string>& words, const std::vector<TouchstoneFile>& files = {}) {
    std::vector<const char*> argv{"volkra-plan"};
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    const PlanRequest request =
        std::get<PlanRequest>(parse_plan_options(static_cast<int>(argv.size()), argv.data()));
    const auto rows = design_all(request.settings,
                                 measured_plan_points(request.frequencies, request.loads, files));
    return csv_rows(plan_csv(rows, request.settings));
}

std::complex<double> field_pair(const std::map<std::string, std::string>& row, const std::string& r,
                                const std::string& x) {
    return {read_back(row.at(r)), read_back(row.at(x))};
}

// "--line Z0,L,VF,0@F" for a lossless line `waves` wavelengths long at `mhz`.
std::string lossless_line(double waves, double mhz, double velocity_factor) {
    const double length_m = waves * velocity_factor * kSpeedOfLight / (mhz * 1e6);
    return fmt::format("50,{},{},0@{}", length_m, velocity_factor, mhz);
}

// Given loads, an SWR circle, a grid and a measured file: each comes back unchanged, the line
// losing nothing, and the design is the one without the line.
TEST(PlanFeedLine, LosslessHalfWaveLineReturnsEveryLoadUnchanged) {
    const TouchstoneFile file = parse_touchstone("ant.s1p", "# MHz Z RI R 50\n7.1 0.4 0.6\n");
    for (const double velocity_factor : {1.0, 0.66}) {
        SCOPED_TRACE(velocity_factor);
        const std::vector<std::string> loads = {"--freq", "7.1",    "--load", "20,30",
                                                "--swr",  "3:4",    "--grid", "5:500:2,-300:300:2",
                                                "--s1p",  "ant.s1p"};
        std::vector<std::string> through = loads;
        through.insert(through.end(), {"--line", lossless_line(0.5, 7.1, velocity_factor)});
        const Rows with_line = planned(through, {file});
        const Rows without = planned(loads, {file});
        ASSERT_EQ(with_line.size(), 10U);
        ASSERT_EQ(without.size(), with_line.size());
        for (std::size_t i = 0; i < with_line.size(); ++i) {
            const auto load = field_pair(with_line[i], "load_r", "load_x");
            const auto seen = field_pair(with_line[i], "line_in_r", "line_in_x");
            EXPECT_LT(std::abs(seen - load), 1e-9 * std::abs(load)) << i << " " << load;
            EXPECT_EQ(load, field_pair(without[i], "load_r", "load_x")) << i;
            EXPECT_NEAR(read_back(with_line[i].at("line_loss_db")), 0, 1e-12) << i;
            EXPECT_NEAR(read_back(with_line[i].at("c1_pf")), read_back(without[i].at("c1_pf")),
                        1e-9 * read_back(without[i].at("c1_pf")))
                << i;
        }
    }
}

// 50^2 / 100: the tuner is then designed and checked for 25 ohm, exactly as for a load of 25.
TEST(PlanFeedLine, QuarterWaveLineTurns100OhmInto25AndTheTunerIsDesignedForIt) {
    for (const bool tuner_mode : {false, true}) {
        SCOPED_TRACE(tuner_mode ? "tuner mode" : "one design");
        std::vector<std::string> words = {"--freq", "14.2", "--a", "2"};
        if (tuner_mode) {
            words.insert(words.end(), {"--tuner", "10:1000,10:1000,0.1:10"});
        }
        std::vector<std::string> through = words;
        through.insert(through.end(),
                       {"--load", "100,0", "--line", lossless_line(0.25, 14.2, 0.8)});
        words.insert(words.end(), {"--load", "25,0"});
        const auto row = planned(through).at(0);
        const auto direct = planned(words).at(0);
        EXPECT_EQ(row.at("load_r"), "100");
        EXPECT_EQ(row.at("load_x"), "0");
        const auto seen = field_pair(row, "line_in_r", "line_in_x");
        EXPECT_NEAR(seen.real(), 25, 1e-9);
        EXPECT_NEAR(seen.imag(), 0, 1e-9);
        for (const char* column :
             {"a", "c1_pf", "c2_pf", "l_uh", "efficiency_pct", "true_swr", "true_efficiency_pct"}) {
            // Tuner mode leaves the method's own columns empty.
            if (direct.at(column).empty()) {
                EXPECT_EQ(row.at(column), "") << column;
                continue;
            }
            const double expected = read_back(direct.at(column));
            EXPECT_NEAR(read_back(row.at(column)), expected, 1e-9 * std::fabs(expected)) << column;
        }
    }
}

// A quarter wave turns 5000 ohm into 50^2 / 5000 = 0.5 ohm, which is designed as 1 ohm: the
// row lists the load, the line's input and the resistance designed for.
TEST(PlanFeedLine, TheLinesInputIsListedBesideTheResistanceDesigned) {
    const auto row =
        planned({"--freq", "7", "--load", "5000,0", "--line", lossless_line(0.25, 7, 1)}).at(0);
    EXPECT_EQ(row.at("load_r"), "5000");
    EXPECT_NEAR(read_back(row.at("line_in_r")), 0.5, 1e-9);
    EXPECT_NEAR(read_back(row.at("line_in_x")), 0, 1e-9);
    EXPECT_EQ(row.at("design_r"), "1");
}

// 2.2 dB per 100 m at 10 MHz over 30 m: 0.66 dB at 10 MHz, twice that at four times the
// frequency, whatever the length is in wavelengths. To 0.02 %: the line's Zc is not quite
// 50 ohm, and its true matched loss falls short of the figure by about (R / wL)^2 / 8.
TEST(PlanFeedLine, AMatchedLoadLosesTheDecibelFigureScaledToTheLength) {
    const Rows rows = planned({"--load", "50,0", "--freq", "10", "--freq", "40", "--freq", "3.3",
                               "--line", "50,30,0.66,2.2@10"});
    const double expected[] = {0.66, 1.32, 0.66 * std::sqrt(0.33)};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(read_back(rows[i].at("line_loss_db")), expected[i], 2e-4 * expected[i]) << i;
        const auto seen = field_pair(rows[i], "line_in_r", "line_in_x");
        EXPECT_NEAR(std::abs(seen - 50.0), 0, 0.01 * 50) << i;
    }
}

// With a second figure the loss law passes through both: 2.2 dB per 100 m at 10 MHz and 8 at
// 100 MHz give 0.66 and 2.4 dB over 30 m, and between them what a sqrt(f) + b f gives.
TEST(PlanFeedLine, TwoFiguresSplitTheLossBetweenConductorsAndDielectric) {
    const Rows rows = planned({"--load", "50,0", "--freq", "10", "--freq", "100", "--freq", "30",
                               "--line", "50,30,0.66,2.2@10,8@100"});
    const double a = (22 - 8) / (10 * std::sqrt(10.0) - 10);  // a sqrt(10) + 10 b = 2.2
    const double b = (2.2 - a * std::sqrt(10.0)) / 10;        // 10 a + 100 b = 8
    const double expected[] = {0.66, 2.4, 0.3 * (a * std::sqrt(30.0) + b * 30)};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(read_back(rows[i].at("line_loss_db")), expected[i], 2e-4 * expected[i]) << i;
    }
}

// The first reference case of a line whose loss is in its conductors: 30 m of 50 ohm coax at
// 1.9 MHz into 5 - j300 ohm shows 2.685 + j21.34 ohm and loses 12.26 dB; the tuner is designed
// for what the line shows, and of the power into it the load gets what tuner and line leave.
TEST(PlanFeedLine, AHighSwrOn160mThroughCoax) {
    const auto row = planned({"--freq", "1.9", "--load", "5,-300", "--power", "400", "--line",
                              "50,30,0.66,2.2@10"})
                         .at(0);
    const auto seen = field_pair(row, "line_in_r", "line_in_x");
    EXPECT_NEAR(seen.real(), 2.685, 0.005 * 2.685);
    EXPECT_NEAR(seen.imag(), 21.34, 0.005 * 21.34);
    const double line_db = read_back(row.at("line_loss_db"));
    EXPECT_NEAR(line_db, 12.26, 0.005 * 12.26);
    const double tuner = read_back(row.at("true_efficiency_pct")) / 100;
    EXPECT_NEAR(read_back(row.at("load_power_w")), 400 * tuner * std::pow(10, -line_db / 10), 1e-9);
    EXPECT_NEAR(read_back(row.at("total_loss_db")), line_db - 10 * std::log10(tuner), 1e-9);
}

// A line by its name is the same as by any spelling of it, and differs from others.
TEST(PlanFeedLine, ANamedLineIsItsCableInAnySpelling) {
    const std::vector<std::string> loads = {"--band", "80m", "--swr", "3:6"};
    const auto through = [&](const std::string& line) {
        std::vector<std::string> words = loads;
        words.insert(words.end(), {"--line", line});
        return planned(words);
    };
    const Rows rg213 = through("rg213,30");
    EXPECT_EQ(through("RG-213,30"), rg213);
    EXPECT_EQ(through("Rg213,30"), rg213);
    EXPECT_NE(through("rg58,30"), rg213);
    EXPECT_NE(through("rg213,31"), rg213);
}

}  // namespace
