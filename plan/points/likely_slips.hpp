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
// 100,000 pF (likelier a unit below pF); or a least setting below any real part's, as
// capacitance_slip and inductance_slip tell.
inline constexpr double kLargestCoilUh = 1000;
inline constexpr double kLargestCapacitorPf = 100000;
std::optional<std::string> tuner_ranges_slip(const TunerRanges& ranges);

// A capacitance below 1 pF or an inductance below 0.001 uH, less than any real part has:
// likelier given in a larger unit: a capacitance in the nearest of nF, uF and F that makes it
// a real one ("5e-10 pF ...; was it given in F (500 pF)?"), an inductance in H.
inline constexpr double kLeastCapacitorPf = 1;
inline constexpr double kLeastCoilUh = 0.001;
std::optional<std::string> capacitance_slip(double pf);
std::optional<std::string> inductance_slip(double uh);
// The first slip of a setting's C1, C2 and L.
std::optional<std::string> part_values_slip(const PartValues& values);

// A picture's file name that does not end in .svg (in either case); none for "-".
std::optional<std::string> picture_name_slip(std::string_view path);

// Of `known` names, the one nearest `word` by the fewest letters added, removed, changed or
// swapped with a neighbour, when it is near enough to be a slip (at most a third of its
// letters, and at least one); none otherwise.
std::optional<std::string> nearest_name(std::string_view word,
                                        const std::vector<std::string>& known);
