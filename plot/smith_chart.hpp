#pragma once
// A Smith chart on the picture: where an impedance lies (at its reflection coefficient
// against the chart's reference resistance) and the drawing of the chart's grid and labels.

#include <complex>
#include <optional>
#include <string_view>

#include "plot/picture_text.hpp"
#include "plot/svg_writer.hpp"

struct SmithChart {
    SvgPoint centre;
    double radius;                // px, the circle of |reflection coefficient| 1
    double reference_resistance;  // ohm, the chart's centre

    // The point of `impedance` (ohm): G = (Z - R) / (Z + R) from the centre, radius px per
    // unit, the imaginary part upwards; none for an impedance that gives G no finite value.
    std::optional<SvgPoint> place(std::complex<double> impedance) const;
    // G of `impedance` against the reference resistance; none where G has no finite value.
    std::optional<std::complex<double>> reflection(std::complex<double> impedance) const;
    // The point of a reflection coefficient.
    SvgPoint at_reflection(std::complex<double> reflection) const;
};

// The resistance circles 0.2, 0.5, 1, 2 and 5 and the reactance arcs +-0.2 ... +-5 (all
// normalised) and the real axis, in lines `width` px wide: drawn under what the chart shows.
void draw_smith_grid(SvgWriter& svg, const SmithChart& chart, double width);

// The rim, |G| = 1, over what the chart shows; `id` names it when not empty.
void draw_smith_rim(SvgWriter& svg, const SmithChart& chart, std::string_view id);

// The labels of the grid, on white halos over what the chart shows; their boxes are taken in
// `labels`.
void draw_smith_labels(SvgWriter& svg, const SmithChart& chart, LabelSpace& labels);

// The attributes of a group of labels followed by those that put a white halo around their
// text, so that it reads over marks and lines.
SvgAttributes with_halo(SvgAttributes attributes);

// Where a label's baseline is anchored, at (x, y): the anchor written only where it is not the
// start, which is SVG's own.
SvgAttributes label_place(double x, double y, TextAnchor anchor);
