// The phase lead of the output voltage over the input voltage of the final design.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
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

// Left out, the angles are not worked out, yet the faults come out as the full calculation's:
// they judge the arguments of the arctangents, which are not numbers exactly where the angles
// are not. Every other result is the same to the bit.
TEST(PhaseShift, LeftOutTheFaultsAreThoseOfTheFullCalculation) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        DesignState design;
    } cases[] = {
        {"sound design", full_example},
        {"negative load-branch resistance", negative_input_resistance},
        {"zero frequency", with_parameter(full_example, &DesignState::F, 0)},
        {"frequency not a number", with_parameter(full_example, &DesignState::F, kNan)},
        {"infinite frequency", with_parameter(full_example, &DesignState::F, kInf)},
        {"frequency beyond the range of numbers",
         with_parameter(full_example, &DesignState::F, 1e308)},
        {"load reactance not a number", with_parameter(full_example, &DesignState::XIN, kNan)},
        {"infinite inductive load", with_parameter(full_example, &DesignState::XIN, kInf)},
        {"infinite capacitive load", with_parameter(full_example, &DesignState::XIN, -kInf)},
        {"huge load reactance", with_parameter(full_example, &DesignState::XIN, 1e300)},
        {"load resistance not a number", with_parameter(full_example, &DesignState::RIN, kNan)},
        {"infinite input resistance", with_parameter(full_example, &DesignState::RG, kInf)},
        {"input resistance not a number", with_parameter(full_example, &DesignState::RG, kNan)},
        {"power not a number", with_parameter(full_example, &DesignState::WATTS, kNan)},
        {"capacitor Q not a number", with_parameter(full_example, &DesignState::QC, kNan)},
    };
    const auto same = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    int phases_without_value = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState full = c.design;
        full.apply_bounds();
        DesignState lean = full;
        lean.phase_figures = PhaseFigures::LeftOut;
        full.calculate();
        lean.calculate();

        const bool angles_finite = std::isfinite(full.AC) && std::isfinite(full.AN);
        phases_without_value += angles_finite ? 0 : 1;
        EXPECT_EQ(phase_has_value(full), angles_finite);
        EXPECT_EQ(lean.faults, full.faults);
        for (const NamedField& f : result_fields) {
            const bool angle = f.name == "AC" || f.name == "AN";
            EXPECT_TRUE(angle ? lean.*f.field == 0 : same(lean.*f.field, full.*f.field)) << f.name;
        }
    }
    // The table reaches the faults it is for.
    EXPECT_GE(phases_without_value, 3);
}

}  // namespace
