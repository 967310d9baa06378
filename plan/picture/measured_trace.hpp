#pragma once
// A measured file's loads on a chart as a trace in frequency order: what the tuner sees, and
// through a line also the antenna's own loads, each joined to its line input by a faint line;
// the first and last frequencies and round ones between marked and labelled along it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "plan/picture/chart_loads.hpp"
#include "plot/picture_text.hpp"
#include "plot/smith_chart.hpp"
#include "plot/svg_writer.hpp"

// The colour of the antenna's own trace through a line, the colour of the line's plots.
inline constexpr std::string_view kAntennaColour = "#7a4e9e";

// The dash of the trace of the file-th measured file, so that several read apart.
std::string_view trace_dash(std::size_t file);

struct MeasuredTrace {
    std::string name;
    std::size_t file;              // its place among the plan's measured files
    std::vector<ChartLoad> loads;  // in rising frequency
};

// The frequencies to mark between `first` and `last` MHz: multiples of the finest of 0.1,
// 0.2, 0.5, 1, 2, 5 ... MHz of which at most two lie between them and clear of both ends.
std::vector<double> round_frequencies(double first, double last);

// The traces' lines, in one group (`id`), each with a tooltip naming its file and span.
void draw_trace_lines(SvgWriter& svg, const SmithChart& chart,
                      const std::vector<MeasuredTrace>& traces, std::string_view id);

// Dots at the marked frequencies of the traces of what the tuner sees, labelled where a label
// fits clear of those in `labels` (which then takes it).
void draw_trace_frequencies(SvgWriter& svg, const SmithChart& chart,
                            const std::vector<MeasuredTrace>& traces, LabelSpace& labels);
