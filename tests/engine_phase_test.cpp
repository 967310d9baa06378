// The phase lead of the output voltage over the input voltage of the final design.

#include <gtest/gtest.h>

#include <vector>

#include "engine/design_state.hpp"
#include "tests/engine_test_support.hpp"
#include "tests/example_designs.hpp"

namespace {

struct PhaseCase {
    const char* name;
    DesignState design;
    std::vector<Printed> expected;
};

TEST(PhaseShift, LeadOfTheOutputOverTheInputVoltage) {
    const PhaseCase cases[] = {
        // Beyond 180 degrees and reported as a lead, not turned into -165.0.
        {"reactive load",
         full_example,
         {{"X2", "-101.473"}, {"AC", "1.123885"}, {"AN", "195.0205"}}},
        {"resistive load",
         resistive_load,
         {{"X2", "-133.9418"}, {"AC", "1.208856"}, {"AN", "138.7584"}}},
        {"very high Q",
         very_high_q(full_example),
         {{"X2", "-99.79492"}, {"AC", "1.120145"}, {"AN", "194.4996"}}},
        // The load branch resistance is negative: the arctangent of the quotient is kept.
        {"negative load-branch resistance",
         negative_input_resistance,
         {{"X2", "393.1742"}, {"AC", "1.530569"}, {"AN", "-90.62"}}},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState d = c.design;
        d.calculate();
        expect_printed(d, c.expected);
    }
}

}  // namespace
