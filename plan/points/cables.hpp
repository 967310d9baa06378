#pragma once
// The feed lines a plan can name: the cables and balanced lines hams use, each with the matched
// loss figures of its published table, and the line a name and a length stand for.

#include <span>
#include <string>
#include <string_view>

#include "engine/feed_line.hpp"

struct NamedCable {
    std::string_view name;  // as listed; matched in either case, with or without hyphens
    std::string_view kind;  // what it is, for the list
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

// The table --list-lines prints: each cable's impedance, velocity factor and fitted matched
// loss at frequencies across the HF bands and 6 m.
std::string cable_list();
