#pragma once
// Helpers for the engine tests: the real fields of the design state by name, values compared
// with the digits they were printed to, and the working "A" of a given scan pass.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/design_state.hpp"

using RealField = double DesignState::*;

struct NamedField {
    std::string_view name;
    RealField field;
};

// The nine parameters, by the names the design state gives them.
inline const NamedField parameter_fields[] = {
    {"F", &DesignState::F},     {"RG", &DesignState::RG},     {"RIN", &DesignState::RIN},
    {"XIN", &DesignState::XIN}, {"AA", &DesignState::AA},     {"QL", &DesignState::QL},
    {"QC", &DesignState::QC},   {"CMAX", &DesignState::CMAX}, {"WATTS", &DesignState::WATTS},
};

// Every real field that the calculation writes.
inline const NamedField result_fields[] = {
    {"OMEGA", &DesignState::OMEGA}, {"A", &DesignState::A},         {"XL", &DesignState::XL},
    {"QQ", &DesignState::QQ},       {"X1", &DesignState::X1},       {"X2", &DesignState::X2},
    {"C1", &DesignState::C1},       {"C2", &DesignState::C2},       {"L", &DesignState::L},
    {"RQ", &DesignState::RQ},       {"RP", &DesignState::RP},       {"XP", &DesignState::XP},
    {"RS3", &DesignState::RS3},     {"XS3", &DesignState::XS3},     {"RS4", &DesignState::RS4},
    {"XS4", &DesignState::XS4},     {"ZC", &DesignState::ZC},       {"AC", &DesignState::AC},
    {"IIN", &DesignState::IIN},     {"ICOIL", &DesignState::ICOIL}, {"IOUT", &DesignState::IOUT},
    {"VIN", &DesignState::VIN},     {"VCOIL", &DesignState::VCOIL}, {"VOUT", &DesignState::VOUT},
    {"WC1", &DesignState::WC1},     {"WC2", &DesignState::WC2},     {"WL", &DesignState::WL},
    {"EFF", &DesignState::EFF},     {"V1", &DesignState::V1},       {"V2", &DesignState::V2},
    {"AN", &DesignState::AN},
};

inline double field_value(const DesignState& d, std::string_view name) {
    for (std::span<const NamedField> fields : {std::span<const NamedField>(parameter_fields),
                                               std::span<const NamedField>(result_fields)}) {
        for (const NamedField& f : fields) {
            if (f.name == name) {
                return d.*f.field;
            }
        }
    }
    ADD_FAILURE() << "the design state has no real field " << name;
    return NAN;
}

// Whether `actual` lies within half a unit of the last printed digit of `printed`.
inline testing::AssertionResult rounds_to(double actual, std::string_view printed) {
    const auto point = printed.find('.');
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(printed.size() - point - 1);
    const double tolerance = 0.5 * std::pow(10.0, -decimals);
    if (std::fabs(actual - std::stod(std::string(printed))) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << std::setprecision(17) << actual << " does not print as " << printed;
}

// A field and the value printed for it, such as {"C1", "173.691"}.
struct Printed {
    std::string_view field;
    std::string_view digits;
};

inline void expect_printed(const DesignState& d, const std::vector<Printed>& expected) {
    for (const Printed& p : expected) {
        EXPECT_TRUE(rounds_to(field_value(d, p.field), p.digits)) << p.field;
    }
}

// The working "A" of a capacitor scan from AA on the given pass (the first pass uses AA),
// reached by the same multiplications, so that the pass count can be checked exactly.
inline double working_a_on_pass(double AA, int pass) {
    double a = AA / 1.001;
    for (int i = 0; i < pass; ++i) {
        a = a * 1.001;
    }
    return a;
}
