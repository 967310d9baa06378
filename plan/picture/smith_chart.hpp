#pragma once
// A Smith chart on the picture: where an impedance lies (at its reflection coefficient
// against the chart's reference resistance) and the drawing of the chart's grid and labels.

#include <complex>
#include <optional>

#include "plan/picture/svg_writer.hpp"

struct SmithChart {
    SvgPoint centre;
    double radius;                // px, the circle of |reflection coefficient| 1
    double reference_resistance;  // ohm, the chart's centre

    // The point of `impedance` (ohm): G = (Z - R) / (Z + R) from the centre, radius px per
    // unit, the imaginary part upwards; none for an impedance that gives G no finite value.
    std::optional<SvgPoint> place(std::complex<double> impedance) const;
};

// The resistance circles 0.2, 0.5, 1, 2 and 5 and the reactance arcs +-0.2 ... +-5 (all
// normalised), the real axis and the rim, each labelled.
void draw_smith_grid(SvgWriter& svg, const SmithChart& chart);
