#pragma once
// Values that a plan can be made of but that are likelier a slip of the unit than what was
// meant: each judged alone, and told as one line that names the value and what it may have
// been meant as. None is refused: the plan goes on with the value as given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/points/plan_settings.hpp"

// The frequencies an antenna tuner works at, in MHz: outside them a value is likelier kHz or
// GHz typed as MHz ("14200 MHz is 14.2 GHz; did you mean 14.2?").
inline constexpr Range kTunerFrequencies{0.1, 1000};
std::optional<std::string> frequency_slip(double mhz);

// A percentage above 0 and below 1, likelier a fraction ("0.9 % ...; did you mean 90?").
std::optional<std::string> percentage_slip(double pct);

// Part ranges beyond any tuner's: a coil above 1,000 uH (likelier nH), a capacitor above
// 100,000 pF (likelier a unit below pF).
inline constexpr double kLargestCoilUh = 1000;
inline constexpr double kLargestCapacitorPf = 100000;
std::optional<std::string> tuner_ranges_slip(const TunerRanges& ranges);

// A picture's file name that does not end in .svg (in either case); none for "-".
std::optional<std::string> picture_name_slip(std::string_view path);

// Of `known` names, the one nearest `word` by the fewest letters added, removed, changed or
// swapped with a neighbour, when it is near enough to be a slip (at most a third of its
// letters, and at least one); none otherwise.
std::optional<std::string> nearest_name(std::string_view word,
                                        const std::vector<std::string>& known);
