// Traces thinned to what shows: a point closer than a fraction of a pixel to the last one
// drawn adds nothing, so a sweep of many thousand points costs what its length on the chart
// does.

#include "plan/picture/measured_trace.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "plan/picture/frequency_runs.hpp"

namespace {

constexpr double kFinestStep = 0.6;  // px between the points of a thinned trace
// Joins of a trace through a line at most, and px along the trace of the line's input between
// two at least: few enough that each reads as the line's turn of one load, not as a haze.
constexpr double kMostJoins = 24;
constexpr double kNearestJoins = 8;
constexpr double kLabelFontSize = 9.5;
constexpr double kDotRadius = 2;
constexpr double kMarkReach = 3;  // px from a load's place that its mark covers

double distance(SvgPoint a, SvgPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Each run of neighbouring frequencies of `trace` as a range of indices [first, end).
std::vector<std::pair<std::size_t, std::size_t>> runs_of(const MeasuredTrace& trace) {
    std::vector<double> frequencies;
    for (const ChartLoad& load : trace.loads) {
        frequencies.push_back(load.freq_mhz);
    }
    std::vector<std::size_t> starts = run_starts(frequencies);
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        runs.emplace_back(starts[i], i + 1 < starts.size() ? starts[i + 1] : frequencies.size());
    }
    return runs;
}

// The path through the points `at` gives the loads of each run, thinned; the indices drawn go
// into `kept` when given.
SvgPath thinned_path(const MeasuredTrace& trace,
                     const std::function<std::optional<SvgPoint>(const ChartLoad&)>& at,
                     std::vector<std::size_t>* kept = nullptr) {
    SvgPath path;
    for (const auto& [first, end] : runs_of(trace)) {
        std::optional<SvgPoint> last;
        for (std::size_t i = first; i < end; ++i) {
            const std::optional<SvgPoint> here = at(trace.loads[i]);
            // A load without a place leaves `last` alone, so the next point drawn is joined
            // straight to the one before the hole.
            if (!here) {
                continue;
            }
            // Distance is measured to the last point drawn, not the last one seen, so small steps
            // add up: at 0.25 px a step, the third is 0.75 px on and is drawn. A run's final load
            // is exempt, so that the trace reaches its end.
            const bool run_end = i + 1 == end;
            if (last && distance(*last, *here) < kFinestStep && !run_end) {
                continue;
            }
            last ? path.line_to(*here) : path.move_to(*here);
            last = here;
            if (kept != nullptr) {
                kept->push_back(i);
            }
        }
    }
    return path;
}

// Faint lines from the antenna's loads of `trace` to the line's inputs they become, at the
// loads `kept` and evenly along the trace of the inputs, kMostJoins at most.
SvgPath joins_of(const MeasuredTrace& trace, const std::vector<std::size_t>& kept,
                 const std::function<std::optional<SvgPoint>(const ChartLoad&)>& antenna,
                 const std::function<std::optional<SvgPoint>(const ChartLoad&)>& input) {
    std::vector<std::optional<SvgPoint>> inputs;
    double length = 0;
    for (const std::size_t i : kept) {
        inputs.push_back(input(trace.loads[i]));
        if (inputs.size() > 1 && inputs.back() && inputs[inputs.size() - 2]) {
            length += distance(*inputs[inputs.size() - 2], *inputs.back());
        }
    }
    const double spacing = std::max(kNearestJoins, length / kMostJoins);
    SvgPath joins;
    double along = spacing;  // px of trace since the last join
    for (std::size_t k = 0; k < kept.size(); ++k) {
        if (k > 0 && inputs[k] && inputs[k - 1]) {
            along += distance(*inputs[k - 1], *inputs[k]);
        }
        const std::optional<SvgPoint> from = antenna(trace.loads[kept[k]]);
        if (from && inputs[k] && along >= spacing) {
            joins.move_to(*from).line_to(*inputs[k]);
            along = 0;
        }
    }
    return joins;
}

std::string mhz_label(double mhz, double step_mhz, int most_decimals) {
    char text[48];
    for (int decimals = 0;; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, mhz);
        if (decimals >= most_decimals ||
            std::abs(std::strtod(text, nullptr) - mhz) <= step_mhz / 2) {
            return text;
        }
    }
}

}  // namespace

std::string_view trace_dash(std::size_t file) {
    constexpr std::array<std::string_view, 4> kDashes{"", "6 3", "2 2", "8 3 2 3"};
    return kDashes[file % kDashes.size()];
}

std::vector<double> round_frequencies(double first, double last) {
    for (double decade = 0.1;; decade *= 10) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = decade * factor;
            // A step too fine to move the ends (frequencies of 10^15 MHz and more) marks
            // nothing apart from them.
            if (first + step / 5 == first || last - step / 5 == last) {
                continue;
            }
            // Clear of the ends by a fifth of a step, where their own labels stand.
            const double from = std::ceil((first + step / 5) / step);
            const double to = std::floor((last - step / 5) / step);
            if (to - from + 1 <= 2) {
                // Counted, not stepped: at 2^53 steps and beyond, k + 1 is k.
                std::vector<double> marks;
                for (int k = 0; k < to - from + 1; ++k) {
                    marks.push_back((from + k) * step);
                }
                return marks;
            }
        }
    }
}

void draw_trace_lines(SvgWriter& svg, const SmithChart& chart,
                      const std::vector<MeasuredTrace>& traces, std::string_view id) {
    if (traces.empty()) {
        return;
    }
    svg.open("g", {{"id", id}, {"fill", "none"}, {"stroke-linejoin", "round"}});
    for (const MeasuredTrace& trace : traces) {
        const std::string_view dash = trace_dash(trace.file);
        const auto dashed = [&](SvgAttributes attributes) {
            if (!dash.empty()) {
                attributes.emplace_back("stroke-dasharray", dash);
            }
            return attributes;
        };
        const auto input = [&](const ChartLoad& load) { return chart.place(load.impedance); };
        std::vector<std::size_t> kept;
        const SvgPath seen = thinned_path(trace, input, &kept);
        if (seen.empty()) {
            continue;
        }
        if (trace.loads.front().through_line) {
            const auto antenna = [&](const ChartLoad& load) { return chart.place(load.load); };
            svg.element("path", dashed({{"d", thinned_path(trace, antenna).data()},
                                        {"stroke", kAntennaColour},
                                        {"stroke-width", 1}}));
            const SvgPath joins = joins_of(trace, kept, antenna, input);
            svg.element("path",
                        {{"d", joins.data()}, {"stroke", "#cdbbdd"}, {"stroke-width", 0.6}});
        }
        svg.open("path", dashed({{"d", seen.data()}, {"stroke", "#333"}, {"stroke-width", 1.1}}));
        svg.text("title", {},
                 trace.name + ": " + fixed_number(trace.loads.front().freq_mhz, 3) + " to " +
                     fixed_number(trace.loads.back().freq_mhz, 3) + " MHz");
        svg.close();
    }
    svg.close();
}

namespace {

// A round or end frequency of a trace, at its place on the chart, with its label.
struct MarkedFrequency {
    SvgPoint at;
    std::string label;
};

// The frequencies of each trace worth naming (its ends and the round ones between), each where
// a run of the trace holds it, between the two loads around it.
std::vector<MarkedFrequency> frequencies_to_mark(const SmithChart& chart,
                                                 const std::vector<MeasuredTrace>& traces) {
    std::vector<MarkedFrequency> marked;
    for (const MeasuredTrace& trace : traces) {
        if (trace.loads.empty()) {
            continue;
        }
        const double first = trace.loads.front().freq_mhz;
        const double last = trace.loads.back().freq_mhz;
        std::vector<double> sweep;
        for (const ChartLoad& load : trace.loads) {
            sweep.push_back(load.freq_mhz);
        }
        const int decimals = decimals_for_steps(sweep);
        std::vector<double> wanted{first};
        for (const double f : round_frequencies(first, last)) {
            wanted.push_back(f);
        }
        if (last > first) {
            wanted.push_back(last);
        }
        for (const auto& [begin, end] : runs_of(trace)) {
            for (const double f : wanted) {
                for (std::size_t i = begin; i < end; ++i) {
                    const ChartLoad& here = trace.loads[i];
                    const ChartLoad& next = trace.loads[std::min(i + 1, end - 1)];
                    if (f < here.freq_mhz || f > next.freq_mhz) {
                        continue;
                    }
                    const double part = next.freq_mhz > here.freq_mhz
                                            ? (f - here.freq_mhz) / (next.freq_mhz - here.freq_mhz)
                                            : 0;
                    const double step = next.freq_mhz > here.freq_mhz || i == begin
                                            ? next.freq_mhz - here.freq_mhz
                                            : here.freq_mhz - trace.loads[i - 1].freq_mhz;
                    const std::optional<std::complex<double>> a = chart.reflection(here.impedance);
                    const std::optional<std::complex<double>> b = chart.reflection(next.impedance);
                    if (a && b) {
                        marked.push_back({chart.at_reflection(*a + (*b - *a) * part),
                                          mhz_label(f, step, decimals)});
                    }
                    break;
                }
            }
        }
    }
    return marked;
}

}  // namespace

void draw_trace_frequencies(SvgWriter& svg, const SmithChart& chart,
                            const std::vector<MeasuredTrace>& traces, LabelSpace& labels) {
    using Marked = MarkedFrequency;
    const std::vector<Marked> marked = frequencies_to_mark(chart, traces);
    if (marked.empty()) {
        return;
    }
    svg.open("g", {{"fill", "#000"}, {"stroke", "#fff"}, {"stroke-width", 0.8}});
    for (const Marked& mark : marked) {
        svg.element("circle", {{"cx", mark.at.x}, {"cy", mark.at.y}, {"r", kDotRadius}});
    }
    svg.close();
    svg.open("g", with_halo({{"font-size", kLabelFontSize}, {"fill", "#000"}}));
    const struct {
        double dx;
        double dy;
        TextAnchor anchor;
    } offsets[] = {
        {6, 3.5, TextAnchor::Start}, {-6, 3.5, TextAnchor::End},   {0, -6, TextAnchor::Middle},
        {0, 13, TextAnchor::Middle}, {5, -5, TextAnchor::Start},   {-5, -5, TextAnchor::End},
        {5, 12, TextAnchor::Start},  {-5, 12, TextAnchor::End},    {10, 3.5, TextAnchor::Start},
        {-10, 3.5, TextAnchor::End}, {0, -10, TextAnchor::Middle}, {0, 17, TextAnchor::Middle}};
    // The marks of the loads are kept clear where the labels can be, and covered where a
    // dense sweep leaves no room between them.
    LabelSpace marks;
    for (const MeasuredTrace& trace : traces) {
        for (const ChartLoad& load : trace.loads) {
            if (const std::optional<SvgPoint> at = chart.place(load.impedance)) {
                marks.take({at->x - kMarkReach, at->y - kMarkReach, at->x + kMarkReach,
                            at->y + kMarkReach});
            }
        }
    }
    const auto place_label = [&](const Marked& mark, bool clear_of_marks) {
        for (const auto& offset : offsets) {
            const double x = mark.at.x + offset.dx;
            const double y = mark.at.y + offset.dy;
            const TextBox box = text_box(mark.label, kLabelFontSize, x, y, offset.anchor);
            if (labels.is_clear(box) && (!clear_of_marks || marks.is_clear(box, 0))) {
                svg.text("text", label_place(x, y, offset.anchor), mark.label);
                labels.take(box);
                return true;
            }
        }
        return false;
    };
    for (const Marked& mark : marked) {
        if (!place_label(mark, true)) {
            place_label(mark, false);
        }
    }
    svg.close();
}
