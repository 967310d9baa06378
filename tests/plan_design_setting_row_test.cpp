// One fixed setting analysed at every point of a plan, against the ladder of that setting
// solved in the test: the true SWR, the efficiency and what the parts carry, with the setting's
// parts the same at every point and only their reactances following the frequency.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plan/design/design_all.hpp"
#include "tests/magnetic_loop.hpp"

namespace {

TEST(FixedSetting, EveryPointIsAnalysedWithTheOneSettingAsItsLadderGives) {
    const PartValues values{180, 95, 1.4};
    const PlanSettings settings{.power = 400, .setting = values};
    const std::vector<PlanPoint> points{{"40m", 7.0, {50, 0}},
                                        {"40m", 7.2, {35, 25}},
                                        {"20m", 14.2, {120, -80}},
                                        {"loop.s1p", 18.1, loop_load(18.1), true}};
    const std::vector<PlanRow> rows = design_all(settings, points);
    ASSERT_EQ(rows.size(), points.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PlanRow& row = rows[i];
        ASSERT_TRUE(row.network()) << i;
        EXPECT_EQ(row.network()->c1_pf, values.c1_pf);
        EXPECT_EQ(row.network()->c2_pf, values.c2_pf);
        EXPECT_EQ(row.network()->l_uh, values.l_uh);
        EXPECT_FALSE(row.method()) << "the method designed nothing";

        const BuiltNetwork built = ladder_network(settings, points[i], values);
        const double swr = ladder_swr(settings, points[i], values);
        EXPECT_NEAR(row.check()->design.swr, swr, 1e-9 * swr) << i;
        EXPECT_NEAR(row.check()->design.efficiency_pct, built.efficiency_pct, 1e-9) << i;
        EXPECT_NEAR(row.check()->stresses.v_c1_pk_v, built.v_c1_pk, 1e-9 * built.v_c1_pk) << i;
        EXPECT_NEAR(row.check()->stresses.i_coil_rms_a, built.i_coil, 1e-9 * built.i_coil) << i;
        EXPECT_EQ(row.status.mismatched, swr > settings.max_swr) << i;
        EXPECT_FALSE(row.status.not_matched);
        EXPECT_FALSE(row.holds()) << "runs are of tuner mode's own settings";
    }
}

}  // namespace
