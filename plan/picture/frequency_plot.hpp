#pragma once
// One plot of design results against frequency: for each series, at every frequency of a
// band, the range over that frequency's loads as a shaded band and the median as a line,
// with the tuner's range of the part as limit lines when there is one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/design_state.hpp"
#include "plan/design/plan_row.hpp"
#include "plan/picture/chart_loads.hpp"
#include "plan/picture/plot_axis.hpp"
#include "plan/picture/plot_frame.hpp"
#include "plan/picture/plot_marks.hpp"
#include "plan/picture/svg_writer.hpp"
#include "plan/points/plan_settings.hpp"

// How a series looks; each part keeps its look in every plot.
struct SeriesStyle {
    std::string_view colour;
    std::string_view dash;  // stroke-dasharray of its lines, empty for solid
    MarkShape mark;
};

// One result of the designs drawn against frequency.
struct FrequencySeries {
    std::string label;  // in the plot's legend and on its limit lines
    double DesignState::*field;
    // The capacitor this result belongs to (C1 or C2), or none: where it is negative, the arm
    // is built as an inductor, and the result is left out.
    double DesignState::*capacitor;
    SeriesStyle style;
    std::optional<Range> limits;  // the tuner's range of this part
};

struct FrequencyStat {
    double freq_mhz;
    double low;
    double median;
    double high;
};

// The series over `rows`: every row with a design and a finite value (where the series
// belongs to a capacitor, a positive capacitance) counts; at each frequency the lowest, median
// and highest value over the loads. The points of each band in `measured_bands` are a curve
// of their own, in runs of neighbouring frequencies (see run_starts); all other points make
// one curve over their frequencies. A frequency where no load has a value ends a run.
std::vector<std::vector<FrequencyStat>> frequency_stats(const std::vector<const PlanRow*>& rows,
                                                        const FrequencySeries& series,
                                                        const BandNames& measured_bands);

struct FrequencyPlot {
    PlotArea area;
    std::string y_title;
    std::vector<FrequencySeries> series;
};

// The plot with its frame, the legend on the line above its area and limit labels to the
// right of it; `frequency_axis` is shared by the plots of a sheet.
void draw_frequency_plot(SvgWriter& svg, const FrequencyPlot& plot,
                         const std::vector<const PlanRow*>& rows, const BandNames& measured_bands,
                         const PlotAxis& frequency_axis);
