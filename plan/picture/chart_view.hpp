#pragma once
// One Smith chart of the sheet and what it shows, bottom to top: the grid, the cells of a grid
// of loads (--chart), the loads as marks (or, where they crowd beyond the chart's budget, as
// small squares each showing the worst of its loads), the measured traces, the rim and the
// labels.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "plan/picture/chart_loads.hpp"
#include "plan/picture/distinct_marks.hpp"
#include "plan/picture/measured_trace.hpp"
#include "plan/picture/reach_cells.hpp"
#include "plot/picture_text.hpp"
#include "plot/plot_axis.hpp"
#include "plot/smith_chart.hpp"
#include "plot/svg_writer.hpp"

struct ChartView {
    SmithChart chart;
    bool labelled;       // the grid's labels; a small chart of several goes without
    std::string suffix;  // of the ids of its groups, which a sheet of several charts tells apart
    std::string band;    // named in the tooltips, may be empty
};

struct ChartContents {
    DistinctMarks marks;
    const ReachCells* cells = nullptr;
    std::vector<MeasuredTrace> traces;
    std::size_t mark_budget;  // marks drawn one by one at most; beyond, squares
};

// What a chart drew that the legend explains.
struct DrawnOnChart {
    bool crowded = false;                      // loads drawn as squares
    std::array<bool, kLoadMarkKinds> cells{};  // kinds of the cells of a grid of loads
};

// Draws `contents` on `view`; the labels of the grid and the traces keep clear of `labels`
// and go into it.
void draw_chart_view(SvgWriter& svg, const ChartView& view, const ChartContents& contents,
                     const PlotAxis& efficiency, LabelSpace& labels, DrawnOnChart& drawn);

// The colour of an efficiency on `efficiency`'s scale, in one of a few dozen steps, so that
// neighbouring squares share fills; and the grey of a closest SWR likewise.
std::string stepped_efficiency_colour(const PlotAxis& efficiency, double efficiency_pct);
std::string stepped_swr_grey(double swr);

// The one chart of a sheet, px across its rim's radius, and how wide its marks are, px.
inline constexpr double kLargeChartRadius = 215;
inline constexpr double kLargeMarkSize = 6.4;

// How wide the marks of `chart` are, px: smaller on a small chart.
double mark_size(const SmithChart& chart);
