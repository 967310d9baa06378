#pragma once
// The feed lines a plan can name: the cables and balanced lines hams use, each with the matched
// loss figures of its published table, and the line a name and a length stand for.

#include <span>
#include <string>
#include <string_view>

#include "engine/feed_line.hpp"

struct NamedCable {
    std::string_view name;  // as listed; matched in either case, with or without hyphens
    double z0_ohm;
    double velocity_factor;
    std::span<const LossFigure> figures;  // matched loss, dB per 100 m at MHz
};

std::span<const NamedCable> named_cables();

// The cable `word` names, or none.
const NamedCable* find_cable(std::string_view word);

// "RG-58 RG-8X ... openwire-600".
std::string known_cable_names();

// `length_m` of the cable, its loss law fitted to its figures and described at 10 MHz.
FeedLine cable_line(const NamedCable& cable, double length_m);

// The line in a few words: "RG-213, 30 m: 50 ohm, VF 0.66, 2.07 dB/100 m at 10 MHz, 4.1 % of
// it in the dielectric" for a named line (its loss as fitted), "50 ohm, 30 m, VF 0.66, 2.2
// dB/100 m at 10 MHz" for one given by its figures (as typed), and the dielectric's share when
// it has one.
std::string describe_feed_line(const FeedLine& line);

// Each cable's impedance, velocity factor and fitted matched loss at frequencies across the HF
// bands and 6 m, in 80 columns, and a note on the figures that ends without a line end.
std::string cable_table();
