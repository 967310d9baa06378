#pragma once
// One plot of design results against frequency: for each series, along each run of a curve,
// the range over that frequency's loads as a shaded band and the median as a line (a measured
// file, one load a frequency, as a line alone), with the tuner's range of the part as limit
// lines when there is one, and the plan's bands named under the frequency axis.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/picture/frequency_tally.hpp"
#include "plan/points/plan_settings.hpp"
#include "plot/plot_axis.hpp"
#include "plot/plot_frame.hpp"
#include "plot/plot_marks.hpp"
#include "plot/svg_writer.hpp"

// How a series looks; each part keeps its look in every plot. A hatched series fills its band
// with lines instead of a tint, so that it reads where it overlaps another's.
struct SeriesStyle {
    std::string_view colour;
    std::string_view dash;  // stroke-dasharray of its lines, empty for solid
    bool hatched;
};

struct FrequencySeries {
    std::string label;  // in the plot's legend and on its limit lines
    Quantity quantity;
    SeriesStyle style;
    // The tuner's range of this part, or the rating of what it stands (an upper limit alone,
    // the lower one not a number).
    std::optional<Range> limits;
    std::string part = "";  // on its limit lines where not the label
};

// What a plot's limit lines are, in its legend, and the words of their labels at either end.
struct LimitNames {
    std::string_view legend = "tuner range";
    std::string_view low = "min";
    std::string_view high = "max";
};
inline constexpr LimitNames kRatingLimits{"rating", "min", "max"};

struct FrequencyPlot {
    PlotArea area;
    std::string y_title;
    std::vector<FrequencySeries> series;
    // Where a linear y axis starts, for a figure read as how much of it there is (volts, a
    // current, a loss from 0, an SWR from 1); none to fit the axis to the values.
    std::optional<double> origin = std::nullopt;
    LimitNames limit_names = {};
};

// A band of the plan, named under the frequency axis over the frequencies it spans.
struct BandLabel {
    std::string name;
    double low_mhz;
    double high_mhz;
};

// The pattern a hatched series of `colour` fills with, for the sheet's definitions, and the
// fill that refers to it.
void define_hatch(SvgWriter& svg, std::string_view colour);
std::string hatch_fill(std::string_view colour);

// The plot with its frame, the legend on the line above its area and limit labels to the
// right of it; `frequency_axis` (titled `x_title`: the frequency, or what a plan of one
// frequency spreads over) is shared by the plots of a sheet, and curve c's lines carry the
// mark `curve_marks[c]`.
void draw_frequency_plot(SvgWriter& svg, const FrequencyPlot& plot, const FrequencyTally& tally,
                         const std::vector<MarkShape>& curve_marks, const PlotAxis& frequency_axis,
                         std::string_view x_title, const std::vector<BandLabel>& bands);
