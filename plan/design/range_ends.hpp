#pragma once
// The ends of a tuner's part ranges that a setting sits at: where a part has no more to give,
// the part that stops the tuner from coming closer or matching more efficiently.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "plan/points/plan_settings.hpp"

// In the order the CSV and the summary name them.
enum class RangeEnd { c1_min, c1_max, c2_min, c2_max, l_min, l_max };
inline constexpr std::size_t kRangeEndCount = 6;
inline constexpr std::array<std::string_view, kRangeEndCount> kRangeEndNames{
    "c1_min", "c1_max", "c2_min", "c2_max", "l_min", "l_max"};

// Which ends a setting sits at, indexed by RangeEnd.
using RangeEnds = std::array<bool, kRangeEndCount>;

// The ends that C1 and C2 (pF) and the coil (uH) sit at: a part sits at an end when
// |value - end| <= 1e-6 x end, both ends of a range of one value.
RangeEnds range_ends(const TunerRanges& ranges, double c1_pf, double c2_pf, double l_uh);

// The names of `ends` joined by ';' in the order above; empty where there are none.
std::string range_ends_text(const RangeEnds& ends);
