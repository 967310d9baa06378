// The sizing's outputs from sizes made up here: the CSV's columns, empty where a size cannot
// serve, and the summary within 100 columns, naming the points a size misses in plan order.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "plan/report/sizing_csv.hpp"
#include "plan/report/sizing_summary.hpp"
#include "tests/csv_fields.hpp"
#include "text/outside_text.hpp"

namespace {

// A size that serves, set by a point of a measured file with a long name, and one that misses
// twelve points.
std::vector<TunerSize> two_sizes() {
    TunerSize served{
        .cmax_pf = 250,
        .lmax_uh = 5.829819,
        .binding =
            PlanPoint{"a_magnetic_loop_measured_on_the_roof_in_january.s1p", 3.5, {150, -20}},
        .ratings = SizeRatings{90.854, 1230.2, 1202.1, 7.45, 32.38}};
    TunerSize missing{.cmax_pf = 100, .unserved = 12};
    for (int i = 0; i < 10; ++i) {
        missing.first_unserved.push_back({"80m", 3.5 + 0.01 * i, {16.7, -1.0 * i}});
    }
    return {missing, served};
}

TEST(SizingReport, TheCsvHasARowPerSizeEmptyWhereTheSizeCannotServe) {
    const auto rows = csv_rows(sizing_csv(SizingRequest{}, two_sizes()));
    ASSERT_EQ(rows.size(), 2u);
    const struct {
        const char* column;
        const char* missing;
        const char* served;
    } cases[] = {
        {"cmax_pf", "100", "250"},
        {"lmax_uh", "", "5.829819"},
        {"cmin_pf", "15", "15"},
        {"lmin_uh", "0.3", "0.3"},
        {"worst_true_efficiency_pct", "", "90.854"},
        {"true_v_c1_pk", "", "1230.2"},
        {"true_v_c2_pk", "", "1202.1"},
        {"true_i_coil_rms", "", "7.45"},
        {"true_loss_coil_w", "", "32.38"},
        {"band", "", "a_magnetic_loop_measured_on_the_roof_in_january.s1p"},
        {"freq_mhz", "", "3.5"},
        {"load_r", "", "150"},
        {"load_x", "", "-20"},
        {"unserved_points", "12", "0"},
    };
    ASSERT_EQ(rows[0].size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(rows[0].at(c.column), c.missing);
        EXPECT_EQ(rows[1].at(c.column), c.served);
    }
}

TEST(SizingReport, TheSummaryKeepsTo100ColumnsAndNamesTheMissedPointsInOrder) {
    PlanSettings settings;
    settings.min_efficiency_pct = 90;
    const std::string text = sizing_summary(settings, SizingRequest{}, 972, two_sizes());
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(display_width(line), 100u) << line;
    }
    EXPECT_NE(text.find("100 pF: 12 points have no exact match at 90 % or better"),
              std::string::npos)
        << text;
    // The ten named, in the order they came, the first and the last of them.
    const std::size_t first = text.find("80m 3.5 MHz 16.7+j0.0,");
    const std::size_t last = text.find("80m 3.59 MHz 16.7-j9.0\n");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(last, std::string::npos) << text;
    EXPECT_LT(first, last);
    EXPECT_NE(text.find("5.83"), std::string::npos);
    EXPECT_NE(text.find("1230"), std::string::npos);
}

// A point's frequency names that point, as in the plan's summary: 5.3515 MHz, not 5.351 or
// 5.352, for the point that sets L max and for a point a size misses.
TEST(SizingReport, APointsFrequencyNamesThatPoint) {
    TunerSize served{.cmax_pf = 250,
                     .lmax_uh = 2.84,
                     .binding = PlanPoint{"60m", 5.3515, {150, 0}},
                     .ratings = SizeRatings{93.8, 421, 400, 3.72, 5.5}};
    TunerSize missing{.cmax_pf = 100, .unserved = 1};
    missing.first_unserved.push_back({"60m", 5.3515, {16.7, 0}});
    const std::string text = sizing_summary(PlanSettings{}, SizingRequest{}, 3, {missing, served});
    EXPECT_NE(text.find("60m   5.3515  150.0+j0.0"), std::string::npos) << text;
    EXPECT_NE(text.find("60m 5.3515 MHz 16.7+j0.0\n"), std::string::npos) << text;
}

}  // namespace
