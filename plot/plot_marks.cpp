// Marks as circles, squares and paths around their centre.

#include "plot/plot_marks.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace {

// A closed path through the given offsets from the centre.
std::string polygon(SvgPoint at, std::initializer_list<SvgPoint> offsets) {
    SvgPath path;
    for (const SvgPoint& offset : offsets) {
        // The path starts empty, so the first line_to writes M and the later ones L; no separate
        // move_to is needed.
        path.line_to({at.x + offset.x, at.y + offset.y});
    }
    return path.close().data();
}

}  // namespace

void draw_mark(SvgWriter& svg, MarkShape shape, SvgPoint at, double size, SvgAttributes style,
               std::string_view tooltip) {
    const double half = size / 2;
    // Diamond, triangle and reticle keep this default and set only their path data.
    std::string_view tag = "path";
    SvgAttributes attributes;
    switch (shape) {
        case MarkShape::Circle:
            tag = "circle";
            attributes = {{"cx", at.x}, {"cy", at.y}, {"r", half}};
            break;
        case MarkShape::Square: {
            const double side = size * 0.86;  // the same visual weight as the circle
            tag = "rect";
            attributes = {
                {"x", at.x - side / 2}, {"y", at.y - side / 2}, {"width", side}, {"height", side}};
            break;
        }
        case MarkShape::Diamond: {
            const double reach = half * 1.2;
            // Corners run clockwise from the top. Size 10 gives half 5 and reach 6, so the diamond
            // spans 12 px.
            attributes = {{"d", polygon(at, {{0, -reach}, {reach, 0}, {0, reach}, {-reach, 0}})}};
            break;
        }
        case MarkShape::Triangle: {
            // Centred on its centroid, so that it marks the same point as a circle would.
            const double reach = half * 1.25;
            // All three corners lie reach from the centre, since base squared plus (reach / 2)
            // squared is reach squared. Size 8 gives reach 5, base about 4.33 and a lower side 2.5
            // px below the centre.
            const double base = reach * std::sqrt(3.0) / 2;
            attributes = {{"d", polygon(at, {{0, -reach}, {base, reach / 2}, {-base, reach / 2}})}};
            break;
        }
        case MarkShape::Ring:
            tag = "circle";
            attributes = {{"cx", at.x}, {"cy", at.y}, {"r", half}, {"fill", "none"}};
            break;
        case MarkShape::Reticle: {
            // A distance along each axis: the diagonal arm then ends at half from the centre, on
            // the circle a Circle of this size would draw. Size 10 gives about 3.54, with the arms
            // starting at 1.59.
            const double outer = half * std::numbers::sqrt2 / 2;
            const double inner = outer * 0.45;
            SvgPath path;
            for (const SvgPoint direction : {SvgPoint{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) {
                path.move_to({at.x + inner * direction.x, at.y + inner * direction.y})
                    .line_to({at.x + outer * direction.x, at.y + outer * direction.y});
            }
            attributes = {{"d", path.data()}};
            break;
        }
    }
    // The style is this function's own copy, so its strings can be moved out.
    attributes.insert(attributes.end(), std::make_move_iterator(style.begin()),
                      std::make_move_iterator(style.end()));
    if (tooltip.empty()) {
        svg.element(tag, attributes);
    } else {
        // A title names the element that contains it, so the mark must stay open around it.
        svg.open(tag, attributes);
        svg.text("title", {}, tooltip);
        svg.close();
    }
}
