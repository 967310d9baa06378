// The chart's grid in reflection-coefficient coordinates: the circle of normalised resistance
// r is centred at G = r / (r + 1) with radius 1 / (r + 1); the arc of normalised reactance x
// is part of the circle centred at G = 1 + j / x with radius 1 / |x|, from the open-circuit
// point G = 1 to the rim at G = (jx - 1) / (jx + 1).

#include "plot/smith_chart.hpp"

#include <array>
#include <cmath>
#include <string>

#include "plot/picture_text.hpp"

namespace {

constexpr std::array<double, 5> kGridValues{0.2, 0.5, 1, 2, 5};
constexpr double kGridFontSize = 10;

// The reflection coefficient of a normalised impedance.
std::complex<double> reflection_of(std::complex<double> normalised) {
    return (normalised - 1.0) / (normalised + 1.0);
}

}  // namespace

SvgPoint SmithChart::at_reflection(std::complex<double> reflection) const {
    return {centre.x + radius * reflection.real(), centre.y - radius * reflection.imag()};
}

SvgAttributes with_halo(SvgAttributes attributes) {
    attributes.insert(attributes.end(), {{"stroke", "#fff"},
                                         {"stroke-width", 3},
                                         {"stroke-linejoin", "round"},
                                         {"paint-order", "stroke"}});
    return attributes;
}

SvgAttributes label_place(double x, double y, TextAnchor anchor) {
    SvgAttributes place{{"x", x}, {"y", y}};
    if (anchor != TextAnchor::Start) {
        place.emplace_back("text-anchor", anchor_name(anchor));
    }
    return place;
}

std::optional<std::complex<double>> SmithChart::reflection(std::complex<double> impedance) const {
    const std::complex<double> g = reflection_of(impedance / reference_resistance);
    if (!std::isfinite(g.real()) || !std::isfinite(g.imag())) {
        return std::nullopt;
    }
    return g;
}

std::optional<SvgPoint> SmithChart::place(std::complex<double> impedance) const {
    const std::optional<std::complex<double>> g = reflection(impedance);
    if (!g) {
        return std::nullopt;
    }
    return at_reflection(*g);
}

void draw_smith_grid(SvgWriter& svg, const SmithChart& chart, double width) {
    const SvgPoint open_circuit = chart.at_reflection(1);
    const SvgPoint short_circuit = chart.at_reflection(-1);

    SvgPath grid;
    grid.move_to(short_circuit).line_to(open_circuit);
    for (const double r : kGridValues) {
        // A full circle as two half arcs through the open-circuit point and the opposite one.
        const double circle_radius = chart.radius / (r + 1);
        const SvgPoint far_side = chart.at_reflection(reflection_of(r));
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
                .arc_to(chart.radius / x, false, sign > 0, chart.at_reflection(rim));
        }
    }
    svg.element(
        "path",
        {{"d", grid.data()}, {"fill", "none"}, {"stroke", "#a8a8a8"}, {"stroke-width", width}});
}

void draw_smith_rim(SvgWriter& svg, const SmithChart& chart, std::string_view id) {
    SvgAttributes rim;
    if (!id.empty()) {
        rim.emplace_back("id", id);
    }
    rim.insert(rim.end(), {{"cx", chart.centre.x},
                           {"cy", chart.centre.y},
                           {"r", chart.radius},
                           {"fill", "none"},
                           {"stroke", "#000"},
                           {"stroke-width", 1.2}});
    svg.element("circle", rim);
}

void draw_smith_labels(SvgWriter& svg, const SmithChart& chart, LabelSpace& labels) {
    const SvgPoint open_circuit = chart.at_reflection(1);
    const SvgPoint short_circuit = chart.at_reflection(-1);
    svg.open("g", with_halo({{"font-size", kGridFontSize}, {"fill", "#555"}}));
    const auto label = [&](std::string_view text, double x, double y, TextAnchor anchor) {
        svg.text("text", label_place(x, y, anchor), text);
        labels.take(text_box(text, kGridFontSize, x, y, anchor));
    };
    for (const double r : kGridValues) {
        // Just above the real axis, left of where the circle crosses it. An SWR circle through
        // the crossing runs upright there: its loads stand on the crossing and a few px to
        // either side of it, so the label keeps more than a dot's width away.
        const SvgPoint crossing = chart.at_reflection(reflection_of(r));
        label(short_number(r), crossing.x - 6, crossing.y - 3, TextAnchor::End);
    }
    for (const double x : kGridValues) {
        for (const double sign : {1.0, -1.0}) {
            const std::complex<double> rim = reflection_of({0, sign * x});
            const double angle = std::arg(rim);
            const double reach = chart.radius + 5;
            const double cosine = std::cos(angle);
            const double sine = std::sin(angle);
            const TextAnchor anchor = cosine > 0.25    ? TextAnchor::Start
                                      : cosine < -0.25 ? TextAnchor::End
                                                       : TextAnchor::Middle;
            // Below the rim the text hangs from its point, above it stands on it.
            const double baseline = sine > 0 ? -1 : kGridFontSize * 0.85;
            label((sign > 0 ? "+j" : "\u2212j") + short_number(x), chart.centre.x + reach * cosine,
                  chart.centre.y - reach * sine + baseline * std::fabs(sine) +
                      kGridFontSize * 0.35 * (1 - std::fabs(sine)),
                  anchor);
        }
    }
    label("0", short_circuit.x - 4, short_circuit.y + 3.5, TextAnchor::End);
    label("\u221e", open_circuit.x + 4, open_circuit.y + 3.5, TextAnchor::Start);
    svg.close();
}
