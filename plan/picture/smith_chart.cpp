// The chart's grid in reflection-coefficient coordinates: the circle of normalised resistance
// r is centred at G = r / (r + 1) with radius 1 / (r + 1); the arc of normalised reactance x
// is part of the circle centred at G = 1 + j / x with radius 1 / |x|, from the open-circuit
// point G = 1 to the rim at G = (jx - 1) / (jx + 1).

#include "plan/picture/smith_chart.hpp"

#include <array>
#include <cmath>
#include <string>

#include "plan/picture/picture_text.hpp"

namespace {

constexpr std::array<double, 5> kGridValues{0.2, 0.5, 1, 2, 5};
constexpr double kGridFontSize = 10;

// The reflection coefficient of a normalised impedance.
std::complex<double> reflection_of(std::complex<double> normalised) {
    return (normalised - 1.0) / (normalised + 1.0);
}

SvgPoint at_reflection(const SmithChart& chart, std::complex<double> reflection) {
    return {chart.centre.x + chart.radius * reflection.real(),
            chart.centre.y - chart.radius * reflection.imag()};
}

}  // namespace

std::optional<SvgPoint> SmithChart::place(std::complex<double> impedance) const {
    const std::complex<double> reflection = reflection_of(impedance / reference_resistance);
    if (!std::isfinite(reflection.real()) || !std::isfinite(reflection.imag())) {
        return std::nullopt;
    }
    return at_reflection(*this, reflection);
}

void draw_smith_grid(SvgWriter& svg, const SmithChart& chart) {
    const SvgPoint open_circuit = at_reflection(chart, 1);
    const SvgPoint short_circuit = at_reflection(chart, -1);

    SvgPath grid;
    grid.move_to(short_circuit).line_to(open_circuit);
    for (const double r : kGridValues) {
        // A full circle as two half arcs through the open-circuit point and the opposite one.
        const double circle_radius = chart.radius / (r + 1);
        const SvgPoint far_side = at_reflection(chart, reflection_of(r));
        grid.move_to(open_circuit)
            .arc_to(circle_radius, false, true, far_side)
            .arc_to(circle_radius, false, true, open_circuit);
    }
    for (const double x : kGridValues) {
        for (const double sign : {1.0, -1.0}) {
            const std::complex<double> rim = reflection_of({0, sign * x});
            // Inductive arcs rise from the open-circuit point turning clockwise on the screen,
            // capacitive ones fall turning anticlockwise; each is the short arc.
            grid.move_to(open_circuit)
                .arc_to(chart.radius / x, false, sign > 0, at_reflection(chart, rim));
        }
    }
    svg.element(
        "path",
        {{"d", grid.data()}, {"fill", "none"}, {"stroke", "#a8a8a8"}, {"stroke-width", 0.7}});
    svg.element("circle", {{"id", "smith-rim"},
                           {"cx", chart.centre.x},
                           {"cy", chart.centre.y},
                           {"r", chart.radius},
                           {"fill", "none"},
                           {"stroke", "#000"},
                           {"stroke-width", 1.2}});

    svg.open("g", {{"font-size", kGridFontSize}, {"fill", "#555"}});
    for (const double r : kGridValues) {
        // Just above the real axis, left of where the circle crosses it. An SWR circle through
        // the crossing runs upright there: its loads stand on the crossing and a few px to
        // either side of it, so the label keeps more than a dot's width away.
        const SvgPoint crossing = at_reflection(chart, reflection_of(r));
        svg.text("text", {{"x", crossing.x - 6}, {"y", crossing.y - 3}, {"text-anchor", "end"}},
                 short_number(r));
    }
    for (const double x : kGridValues) {
        for (const double sign : {1.0, -1.0}) {
            const std::complex<double> rim = reflection_of({0, sign * x});
            const double angle = std::arg(rim);
            const double reach = chart.radius + 5;
            const double cosine = std::cos(angle);
            const double sine = std::sin(angle);
            const char* anchor = cosine > 0.25 ? "start" : cosine < -0.25 ? "end" : "middle";
            // Below the rim the text hangs from its point, above it stands on it.
            const double baseline = sine > 0 ? -1 : kGridFontSize * 0.85;
            svg.text("text",
                     {{"x", chart.centre.x + reach * cosine},
                      {"y", chart.centre.y - reach * sine + baseline * std::fabs(sine) +
                                kGridFontSize * 0.35 * (1 - std::fabs(sine))},
                      {"text-anchor", anchor}},
                     (sign > 0 ? "+j" : "\u2212j") + short_number(x));
        }
    }
    svg.text("text",
             {{"x", short_circuit.x - 4}, {"y", short_circuit.y + 3.5}, {"text-anchor", "end"}},
             "0");
    svg.text("text", {{"x", open_circuit.x + 4}, {"y", open_circuit.y + 3.5}}, "\u221e");
    svg.close();
}
