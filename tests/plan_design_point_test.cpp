// A point designed as the results screen designs it, and the statuses its warnings and faults
// give the row.

#include <gtest/gtest.h>

#include "plan/design/design_point.hpp"
#include "tests/engine_test_support.hpp"
#include "tests/example_designs.hpp"

namespace {

PlanSettings settings_of(const DesignState& d) {
    return {.rg = d.RG, .a = d.AA, .ql = d.QL, .qc = d.QC, .cmax = d.CMAX, .power = d.WATTS};
}

TEST(DesignPoint, IsOneResultsPassOfTheScreen) {
    for (const DesignState& example : {full_example, capacitor_limited, negative_c2}) {
        DesignState screen = example;
        screen.apply_bounds();
        screen.calculate();
        const PlanRow row =
            design_point(settings_of(example), {"", example.F, {example.RIN, example.XIN}});
        ASSERT_TRUE(row.design);
        for (const NamedField& field : result_fields) {
            EXPECT_EQ((*row.design).*field.field, screen.*field.field) << field.name;
        }
    }
}

TEST(DesignPoint, StatusesFollowTheScreensWarningsAndFaults) {
    const struct {
        const char* name;
        DesignState design;
        RowStatus expected;
    } cases[] = {
        {"full example", full_example, {}},
        {"negative C2", negative_c2, {.negative_c = true}},
        {"low efficiency", low_efficiency, {.low_efficiency = true}},
        {"negative input resistance",
         negative_input_resistance,
         {.negative_c = true, .low_efficiency = true, .no_design = true}},
        {"no power", with_parameter(full_example, &DesignState::WATTS, 0), {.no_design = true}},
    };
    for (const auto& c : cases) {
        const DesignState& d = c.design;
        const RowStatus status = design_point(settings_of(d), {"", d.F, {d.RIN, d.XIN}}).status;
        EXPECT_EQ(status.negative_c, c.expected.negative_c) << c.name;
        EXPECT_EQ(status.low_efficiency, c.expected.low_efficiency) << c.name;
        EXPECT_EQ(status.no_design, c.expected.no_design) << c.name;
        EXPECT_FALSE(status.not_matched) << c.name;
    }
}

}  // namespace
