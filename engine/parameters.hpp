#pragma once
// The nine parameters of a design, once: which field of the design state each one is, its unit,
// the limits a prompt moves a typed value into, and the bounds every results pass applies.

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "engine/design_state.hpp"

// The parameters in the order of a data-entry pass.
enum class Parameter { F, RG, RIN, XIN, AA, QL, QC, CMAX, WATTS };

// A closed interval; an end at infinity is no limit.
struct Limits {
    double lower;
    double upper;

    double clamped(double value) const { return std::clamp(value, lower, upper); }
};

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();
inline constexpr Limits kUnlimited{-kNoLimit, kNoLimit};

struct ParameterSpec {
    Parameter id;
    double DesignState::*field;
    std::string_view unit;  // "" for the dimensionless "A" and Q values
    Limits prompt;          // a typed value is moved into these
    Limits bound;           // every results pass moves the stored value into these
};

// Indexed by Parameter. "A" stops short of 1, where the network's Q, sqrt(A*A - 1), would be
// zero; the load resistance is at least 1 ohm, so that a network can be found at all.
inline constexpr std::array<ParameterSpec, 9> kParameters{{
    {Parameter::F, &DesignState::F, "MHz", kUnlimited, kUnlimited},
    {Parameter::RG, &DesignState::RG, "ohm", {30, kNoLimit}, kUnlimited},
    {Parameter::RIN, &DesignState::RIN, "ohm", {1, 100000}, {1, kNoLimit}},
    {Parameter::XIN, &DesignState::XIN, "ohm", kUnlimited, kUnlimited},
    {Parameter::AA, &DesignState::AA, "", {1.000001, 20}, {1.000001, 20}},
    {Parameter::QL, &DesignState::QL, "", {50, 99999999}, {50, kNoLimit}},
    {Parameter::QC, &DesignState::QC, "", {100, 99999999}, {100, kNoLimit}},
    {Parameter::CMAX, &DesignState::CMAX, "pF", {20, 100000}, {20, kNoLimit}},
    {Parameter::WATTS, &DesignState::WATTS, "W", kUnlimited, kUnlimited},
}};

constexpr const ParameterSpec& parameter_spec(Parameter parameter) {
    return kParameters[static_cast<std::size_t>(parameter)];
}
