// Marks in groups by kind (ids "designed-loads", "inductor-loads", "inexact-loads",
// "mismatched-loads", "unmatched-loads", "undesigned-loads", each with the chart's suffix),
// the coloured ones with the lowest efficiency on top, the traces over those and under the
// marks of what went wrong.

#include "plan/picture/chart_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "plan/picture/filled_cells.hpp"
#include "plot/colour_scale.hpp"

namespace {

// px, a square of crowded loads at least: two places or more a side, so that a grid of loads a
// little coarser than the places leaves no empty rows of squares between its loads.
constexpr double kSmallestSquare = 2.5;
constexpr int kColourSteps = 48;

// The group of one kind of mark, and the traces' place among them.
constexpr struct {
    LoadMark kind;
    const char* id;
} kMarkGroups[] = {
    {LoadMark::Designed, "designed-loads"},     {LoadMark::NeedsInductor, "inductor-loads"},
    {LoadMark::NotExact, "inexact-loads"},      {LoadMark::OverRating, "overrated-loads"},
    {LoadMark::Mismatched, "mismatched-loads"}, {LoadMark::NotMatched, "unmatched-loads"},
    {LoadMark::NoDesign, "undesigned-loads"}};

std::string clip_url(const std::string& id) {
    return "url(#" + id + ")";
}

void define_clip(SvgWriter& svg, const std::string& id, SvgPoint centre, double radius) {
    svg.open("clipPath", {{"id", id}});
    svg.element("circle", {{"cx", centre.x}, {"cy", centre.y}, {"r", radius}});
    svg.close();
}

// How the cells and crowded squares of a kind are hatched: rising where an arm needs an
// inductor, falling where the tuner matches not exactly, both ways over a rating.
bool hatched_rising(LoadMark kind) {
    return kind == LoadMark::NeedsInductor || kind == LoadMark::OverRating;
}

bool hatched_falling(LoadMark kind) {
    return kind == LoadMark::NotExact || kind == LoadMark::OverRating;
}

std::string fill_of(LoadMark kind, const PlotAxis& efficiency, double efficiency_pct, double swr) {
    switch (kind) {
        case LoadMark::Designed:
        case LoadMark::NeedsInductor:
        case LoadMark::NotExact:
        case LoadMark::OverRating:
            return stepped_efficiency_colour(efficiency, efficiency_pct);
        case LoadMark::Mismatched:
        case LoadMark::NotMatched:
            return stepped_swr_grey(swr);
        case LoadMark::NoDesign:
            break;
    }
    return "#1a1a1a";
}

// The cells of a grid of loads, filled out to the grid's circle and clipped to it, hatched
// where a design needs an inductor, hatched the other way where the tuner matches only by
// the setting closest to a match, cross-hatched where the parts stand less than the plan's
// power.
void draw_reach_cells(SvgWriter& svg, const ChartView& view, const ReachCells& cells,
                      const PlotAxis& efficiency, DrawnOnChart& drawn) {
    const double g = cells.max_reflection();
    const CellGrid grid{view.chart.at_reflection({-g, -g}), view.chart.radius * cells.side()};
    std::vector<FilledCell> filled;
    std::vector<std::pair<int, int>> rising;
    std::vector<std::pair<int, int>> falling;
    std::vector<ReachCells::Cell> all = cells.cells();
    const std::vector<ReachCells::Cell> rim = cells.rim_cells();
    all.insert(all.end(), rim.begin(), rim.end());
    for (const ReachCells::Cell& cell : all) {
        filled.push_back(
            {cell.column, cell.row, fill_of(cell.mark, efficiency, cell.colour_pct, cell.swr)});
        if (hatched_rising(cell.mark)) {
            rising.emplace_back(cell.column, cell.row);
        }
        if (hatched_falling(cell.mark)) {
            falling.emplace_back(cell.column, cell.row);
        }
        drawn.cells[static_cast<std::size_t>(cell.mark)] = true;
    }
    const std::string clip = "reach-clip" + view.suffix;
    define_clip(svg, clip, view.chart.centre, view.chart.radius * std::min(g, 1.0));
    draw_filled_cells(svg, grid, filled,
                      {{"id", "chart-cells" + view.suffix}, {"clip-path", clip_url(clip)}});
    draw_cell_hatching(svg, grid, rising, {{"clip-path", clip_url(clip)}});
    draw_cell_hatching(svg, grid, falling, {{"clip-path", clip_url(clip)}}, Hatch::Falling);
}

// Loads too many to mark one by one: squares of at least kSmallestSquare px, each with the
// colour of the worst of its loads of each kind, the worse kinds on top.
void draw_crowded_loads(SvgWriter& svg, const ChartView& view, const DistinctMarks& marks,
                        const PlotAxis& efficiency) {
    const double place = 2 * view.chart.radius / DistinctMarks::kPlacesAcross;
    const int merge = std::max(1, static_cast<int>(std::ceil(kSmallestSquare / place)));
    std::map<std::tuple<LoadMark, int, int>, const DistinctMarks::Place*> squares;
    for (const DistinctMarks::Place* here : marks.in_drawing_order()) {
        // In drawing order the worst of a kind comes last, and takes the square.
        squares[{here->load.mark, here->column / merge, here->row / merge}] = here;
    }
    std::vector<FilledCell> filled;
    std::vector<std::pair<int, int>> rising;
    std::vector<std::pair<int, int>> falling;
    for (const auto& [key, here] : squares) {
        const auto& [kind, column, row] = key;
        const std::string fill =
            kind == LoadMark::Mismatched
                ? std::string(kMismatchedColour)
                : fill_of(kind, efficiency, here->load.colour_pct, here->load.swr);
        filled.push_back({column, row, fill});
        if (hatched_rising(kind)) {
            rising.emplace_back(column, row);
        }
        if (hatched_falling(kind)) {
            falling.emplace_back(column, row);
        }
    }
    const CellGrid grid{view.chart.at_reflection({-1, -1}), place * merge};
    const std::string clip = "chart-clip" + view.suffix;
    define_clip(svg, clip, view.chart.centre, view.chart.radius);
    draw_filled_cells(svg, grid, filled,
                      {{"id", "crowded-loads" + view.suffix}, {"clip-path", clip_url(clip)}});
    draw_cell_hatching(svg, grid, rising, {{"clip-path", clip_url(clip)}});
    draw_cell_hatching(svg, grid, falling, {{"clip-path", clip_url(clip)}}, Hatch::Falling);
}

void draw_marks(SvgWriter& svg, const ChartView& view, const ChartContents& contents,
                const PlotAxis& efficiency) {
    const std::vector<const DistinctMarks::Place*> order = contents.marks.in_drawing_order();
    const double size = mark_size(view.chart);
    for (const auto& group : kMarkGroups) {
        // The traces over the coloured marks, which a dense sweep would hide them under, and
        // under the marks of what went wrong.
        if (group.kind == LoadMark::Mismatched) {
            draw_trace_lines(svg, view.chart, contents.traces, "measured-traces" + view.suffix);
        }
        // Over cells of the same colours, the marks need a bolder outline.
        svg.open("g", {{"id", group.id + view.suffix},
                       {"stroke", contents.cells ? "#000" : "#222"},
                       {"stroke-width", contents.cells ? 1.1 : 0.5}});
        for (const DistinctMarks::Place* here : order) {
            if (here->load.mark == group.kind) {
                const std::string fill = group.kind == LoadMark::NotMatched
                                             ? swr_grey(here->load.swr)
                                             : viridis(efficiency.fraction(here->load.colour_pct));
                draw_load_mark(svg, group.kind, view.chart.at_reflection(here->reflection), size,
                               fill, load_tooltip(view.band, here->load));
            }
        }
        svg.close();
    }
}

}  // namespace

std::string stepped_efficiency_colour(const PlotAxis& efficiency, double efficiency_pct) {
    const double fraction = std::clamp(efficiency.fraction(efficiency_pct), 0.0, 1.0);
    return viridis(std::round(fraction * kColourSteps) / kColourSteps);
}

std::string stepped_swr_grey(double swr) {
    // The grey's own fraction, stepped, and back to an SWR on the same scale.
    const double fraction = std::round(swr_fraction(swr) * kColourSteps / 2) / (kColourSteps / 2);
    return swr_grey(std::pow(kDarkestSwr, fraction));
}

double mark_size(const SmithChart& chart) {
    return std::clamp(kLargeMarkSize * std::sqrt(chart.radius / kLargeChartRadius), 3.6,
                      kLargeMarkSize);
}

void draw_chart_view(SvgWriter& svg, const ChartView& view, const ChartContents& contents,
                     const PlotAxis& efficiency, LabelSpace& labels, DrawnOnChart& drawn) {
    svg.open("g", {{"id", "smith-chart" + view.suffix}});
    // Areas of cells under the grid, which must show where they end; marks over it.
    if (contents.cells != nullptr) {
        draw_reach_cells(svg, view, *contents.cells, efficiency, drawn);
    }
    const bool crowded = contents.marks.size() > contents.mark_budget;
    if (crowded) {
        drawn.crowded = true;
        draw_crowded_loads(svg, view, contents.marks, efficiency);
    }
    draw_smith_grid(svg, view.chart, view.labelled ? 0.7 : 0.5);
    if (crowded) {
        draw_trace_lines(svg, view.chart, contents.traces, "measured-traces" + view.suffix);
    } else {
        draw_marks(svg, view, contents, efficiency);
    }
    draw_smith_rim(svg, view.chart, "smith-rim" + view.suffix);
    if (view.labelled) {
        draw_smith_labels(svg, view.chart, labels);
    }
    draw_trace_frequencies(svg, view.chart, contents.traces, labels);
    svg.close();
}
