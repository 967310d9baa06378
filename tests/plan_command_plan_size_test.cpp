// The sizes a plan is judged by before its work: its CSV reckoned from its own rows, within a
// few percent of the CSV written whole, and sizes shown as people read them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plan/command/plan_size.hpp"
#include "plan/design/design_all.hpp"
#include "plan/points/loads.hpp"
#include "plan/report/csv_writer.hpp"

namespace {

// Plans whose rows differ in length along the plan: loads from a short to a long reach, the
// designs and the points without one; through a line; in tuner mode.
TEST(PlanSize, TheCsvIsReckonedFromItsOwnRows) {
    const std::vector<std::complex<double>> loads =
        load_grid({{1, 3000}, 60, {-3000, 3000}, 40});  // 2400 loads, some with no design
    PlanSettings line{};
    line.line = FeedLine{.z0_ohm = 50,
                         .length_m = 20,
                         .velocity_factor = 0.66,
                         .loss_db_per_100m = 2.2,
                         .loss_at_mhz = 10};
    PlanSettings tuner{};
    tuner.tuner = TunerRanges{{15, 250}, {15, 250}, {0.3, 12}};
    const PlanSettings plans[] = {PlanSettings{}, line, tuner};
    for (const PlanSettings& settings : plans) {
        const PlanPoints points({{"40m", {7.0, 7.1, 7.2}}}, loads);
        const std::string csv = plan_csv(design_all(settings, points), settings);
        const double reckoned = static_cast<double>(csv_size(settings, points));
        // A fixed guess of 200 bytes a row would be a third of it.
        EXPECT_NEAR(reckoned / static_cast<double>(csv.size()), 1, 0.05)
            << reckoned << " for " << csv.size();
    }
}

TEST(PlanSize, SizesAreShownAsPeopleReadThem) {
    const struct {
        std::uintmax_t bytes;
        std::string shown;
    } cases[] = {
        {0, "0 bytes"},          {999, "999 bytes"},
        {1000, "1.0 kB"},        {999'949, "999.9 kB"},
        {999'950, "1.0 MB"},     {6'600'000'000, "6.6 GB"},
        {45'000'000, "45.0 MB"}, {336'400'000'000'000, "336.4 TB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(size_text(c.bytes), c.shown) << c.bytes;
    }
}

}  // namespace
