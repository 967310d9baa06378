// A plot's frame: light grid lines under the data, the border, ticks outside it, labels placed
// by rank so that crowded ones give way, the y title beside the widest label.

#include "plot/plot_frame.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "plot/picture_text.hpp"

namespace {

// Maps values on two axes into a rectangle of the sheet and writes the plot's frame as SVG. x_at
// and y_at turn an axis fraction into px, and draw uses them for grid, ticks and labels alike, so
// these line up with data placed through the same functions. Output goes in painting order: grid,
// border, tick marks, labels, titles. For each axis draw builds one extent per tick and
// placed_labels picks which labels are written; the widest y label picked then sets how far left
// the y title stands.
constexpr double kLabelGap = 4;  // between neighbouring labels, px

// An interval along an axis that a label occupies.
struct Extent {
    double from;
    double to;
};

// The indices of the ticks whose labels get placed: rank by rank, each only where it keeps
// clear of the labels placed before it.
std::vector<std::size_t> placed_labels(const std::vector<AxisTick>& ticks,
                                       const std::vector<Extent>& extents) {
    // Indices into both `ticks` and `extents`, which must therefore run in parallel.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (!ticks[i].label.empty()) {
            order.push_back(i);
        }
    }
    // Stable, so that within a rank the labels are tried in axis order and the earlier of two that
    // clash wins.
    std::stable_sort(order.begin(), order.end(), [&ticks](std::size_t a, std::size_t b) {
        return ticks[a].rank < ticks[b].rank;
    });
    std::vector<std::size_t> placed;
    for (const std::size_t candidate : order) {
        const Extent& mine = extents[candidate];
        // Take labels over -15..15, 17..47 and 49..79 px with ranks 0, 1 and 0. The outer two are
        // placed first; the middle one starts 2 px after its neighbour, less than the gap, and is
        // dropped.
        const bool clear = std::none_of(placed.begin(), placed.end(), [&](std::size_t other) {
            return mine.from < extents[other].to + kLabelGap &&
                   extents[other].from < mine.to + kLabelGap;
        });
        if (clear) {
            placed.push_back(candidate);
        }
    }
    return placed;
}

}  // namespace

PlotFrame::PlotFrame(PlotArea area, PlotAxis x_axis, PlotAxis y_axis)
    : area_(area), x_axis_(std::move(x_axis)), y_axis_(std::move(y_axis)) {}

double PlotFrame::x_at(double x) const {
    // The fraction is not clamped, so a value beyond the axis lands outside the area.
    return area_.left + area_.width * x_axis_.fraction(x);
}

double PlotFrame::y_at(double y) const {
    // SVG's y grows downwards, hence the 1 minus: with top 20 and height 200, a fraction of 0.25
    // lies at 170.
    return area_.top + area_.height * (1 - y_axis_.fraction(y));
}

void PlotFrame::draw(SvgWriter& svg, std::string_view x_title, std::string_view y_title,
                     double x_title_drop) const {
    const double left = area_.left;
    const double right = area_.left + area_.width;
    const double top = area_.top;
    const double bottom = area_.top + area_.height;

    SvgPath major_grid;
    SvgPath minor_grid;
    SvgPath tick_marks;
    // A tick's grid line is major if it has label text, even when that label is later left out for
    // want of room.
    for (const AxisTick& tick : x_axis_.ticks()) {
        const double x = x_at(tick.value);
        (tick.label.empty() ? minor_grid : major_grid).move_to({x, top}).line_to({x, bottom});
        tick_marks.move_to({x, bottom}).line_to({x, bottom + kTickLength});
    }
    for (const AxisTick& tick : y_axis_.ticks()) {
        const double y = y_at(tick.value);
        (tick.label.empty() ? minor_grid : major_grid).move_to({left, y}).line_to({right, y});
        tick_marks.move_to({left - kTickLength, y}).line_to({left, y});
    }
    // Minor lines go first so that major ones paint over them where they cross. The path is empty
    // when each tick of both axes has a label, as on two linear axes.
    if (!minor_grid.empty()) {
        svg.element("path", {{"d", minor_grid.data()}, {"stroke", "#ececec"}, {"fill", "none"}});
    }
    if (!major_grid.empty()) {
        svg.element("path", {{"d", major_grid.data()}, {"stroke", "#d0d0d0"}, {"fill", "none"}});
    }
    // Drawn after the grid so that the border covers grid lines along the area's edges; without a
    // fill it hides nothing inside.
    svg.element("rect", {{"x", left},
                         {"y", top},
                         {"width", area_.width},
                         {"height", area_.height},
                         {"fill", "none"},
                         {"stroke", "#000"}});
    svg.element("path", {{"d", tick_marks.data()}, {"stroke", "#000"}});

    svg.open("g", {{"font-size", kTickFontSize}, {"fill", "#000"}});
    const std::vector<AxisTick>& x_ticks = x_axis_.ticks();
    std::vector<Extent> x_extents;
    for (const AxisTick& tick : x_ticks) {
        // Ticks without a label get an extent of no width too, which keeps the indices in step
        // with x_ticks.
        const double half = text_width(tick.label, kTickFontSize) / 2;
        x_extents.push_back({x_at(tick.value) - half, x_at(tick.value) + half});
    }
    // With the bottom at 300 this is 300 + 4 + 11 + 1 = 316, and the x title's baseline is
    // reckoned from it.
    const double x_label_baseline = bottom + kTickLength + kTickFontSize + 1;
    for (const std::size_t i : placed_labels(x_ticks, x_extents)) {
        svg.text(
            "text",
            {{"x", x_at(x_ticks[i].value)}, {"y", x_label_baseline}, {"text-anchor", "middle"}},
            x_ticks[i].label);
    }
    const std::vector<AxisTick>& y_ticks = y_axis_.ticks();
    std::vector<Extent> y_extents;
    for (const AxisTick& tick : y_ticks) {
        const double y = y_at(tick.value);
        // One font size high, so with the gap two y labels need ticks at least 15 px apart.
        y_extents.push_back({y - kTickFontSize / 2, y + kTickFontSize / 2});
    }
    // Counts only labels that are written; with none it stays 0 and the title moves close to the
    // ticks.
    double widest_label = 0;
    for (const std::size_t i : placed_labels(y_ticks, y_extents)) {
        // The baseline a third of the font below the tick centres the digits on it.
        svg.text("text",
                 {{"x", left - kTickLength - 2},
                  {"y", y_at(y_ticks[i].value) + kTickFontSize * 0.35},
                  {"text-anchor", "end"}},
                 y_ticks[i].label);
        widest_label = std::max(widest_label, text_width(y_ticks[i].label, kTickFontSize));
    }
    svg.close();

    svg.open("g", {{"font-size", kAxisTitleFontSize}, {"text-anchor", "middle"}});
    svg.text("text",
             {{"x", left + area_.width / 2},
              {"y", x_label_baseline + kAxisTitleFontSize + 5 + x_title_drop}},
             x_title);
    // With left at 80 and a widest label of 20 px, the title's baseline stands at 80 - 4 - 2 - 20
    // - 6 = 48.
    const double y_title_x = left - kTickLength - 2 - widest_label - 6;
    const double y_title_y = top + area_.height / 2;
    // Turned about its own anchor point, the title reads upwards and stays centred on the area's
    // height; a turn about the origin would carry it away.
    svg.text("text",
             {{"x", y_title_x},
              {"y", y_title_y},
              {"transform",
               "rotate(-90 " + compact_number(y_title_x) + " " + compact_number(y_title_y) + ")"}},
             y_title);
    svg.close();
}
