// Bands and medians against frequency. The y axis turns logarithmic when the values span more
// than a factor of ten, as capacitances over several bands do.

#include "plan/picture/frequency_plot.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "plan/picture/frequency_runs.hpp"
#include "plan/picture/picture_text.hpp"

namespace {

constexpr double kLegendFontSize = 12;
constexpr double kLimitFontSize = 10;
constexpr double kMarkSize = 6;
constexpr int kMarksPerRun = 6;  // more would hide the line on a dense measured sweep
constexpr std::string_view kLimitDash = "1.5 2.5";

double median_of(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A line along `path`; `dash` is a stroke-dasharray, empty for a solid line.
void draw_line(SvgWriter& svg, const SvgPath& path, std::string_view colour, std::string_view dash,
               double width) {
    SvgAttributes style{
        {"d", path.data()}, {"fill", "none"}, {"stroke", colour}, {"stroke-width", width}};
    if (!dash.empty()) {
        style.emplace_back("stroke-dasharray", dash);
    }
    svg.element("path", style);
}

void draw_line(SvgWriter& svg, const SvgPath& path, const FrequencySeries& series, double width) {
    draw_line(svg, path, series.style.colour, series.style.dash, width);
}

SvgAttributes mark_style(const FrequencySeries& series) {
    return {{"fill", "#fff"}, {"stroke", series.style.colour}, {"stroke-width", 1.3}};
}

// One run of a series: the band from the lowest to the highest value with its edges, the
// median line, and marks on it (thinned on long runs); a run of one frequency is a bar.
void draw_run(SvgWriter& svg, const PlotFrame& frame, const FrequencySeries& series,
              const std::vector<FrequencyStat>& run) {
    if (run.size() == 1) {
        const FrequencyStat& only = run.front();
        SvgPath bar;
        bar.move_to(frame.at(only.freq_mhz, only.low)).line_to(frame.at(only.freq_mhz, only.high));
        draw_line(svg, bar, series, 1.2);
    } else {
        SvgPath band;
        SvgPath low_edge;
        SvgPath high_edge;
        SvgPath median;
        for (const FrequencyStat& stat : run) {
            band.line_to(frame.at(stat.freq_mhz, stat.high));
            high_edge.line_to(frame.at(stat.freq_mhz, stat.high));
            low_edge.line_to(frame.at(stat.freq_mhz, stat.low));
            median.line_to(frame.at(stat.freq_mhz, stat.median));
        }
        for (auto stat = run.rbegin(); stat != run.rend(); ++stat) {
            band.line_to(frame.at(stat->freq_mhz, stat->low));
        }
        band.close();
        svg.element("path", {{"d", band.data()},
                             {"fill", series.style.colour},
                             {"fill-opacity", 0.16},
                             {"stroke", "none"}});
        draw_line(svg, low_edge, series, 0.6);
        draw_line(svg, high_edge, series, 0.6);
        draw_line(svg, median, series, 1.8);
    }
    const std::size_t every =
        (run.size() + kMarksPerRun - 1) / static_cast<std::size_t>(kMarksPerRun);
    for (std::size_t i = 0; i < run.size(); i += every) {
        draw_mark(svg, series.style.mark, frame.at(run[i].freq_mhz, run[i].median), kMarkSize,
                  mark_style(series));
    }
}

// A limit value of the tuner and the parts it bounds, "C1, C2 max".
struct LimitLabel {
    double value;
    std::string text;
    std::string colour;
    double y = 0;
};

std::vector<LimitLabel> limit_labels(const std::vector<FrequencySeries>& series) {
    std::vector<LimitLabel> labels;
    for (const char* end : {"min", "max"}) {
        std::map<double, std::vector<const FrequencySeries*>> parts_at;
        for (const FrequencySeries& one : series) {
            if (one.limits) {
                const double value =
                    std::string_view(end) == "min" ? one.limits->min : one.limits->max;
                if (std::isfinite(value)) {
                    parts_at[value].push_back(&one);
                }
            }
        }
        for (const auto& [value, parts] : parts_at) {
            std::string text;
            for (const FrequencySeries* part : parts) {
                text += (text.empty() ? "" : ", ") + part->label;
            }
            // Several parts on one line take the neutral colour.
            labels.push_back(
                {value, text + " " + end,
                 parts.size() == 1 ? std::string(parts.front()->style.colour) : "#000"});
        }
    }
    return labels;
}

void draw_legend(SvgWriter& svg, const FrequencyPlot& plot, bool with_limits) {
    const double baseline = plot.area.top - 8;
    double x = plot.area.left;
    svg.open("g", {{"font-size", kLegendFontSize}});
    auto sample = [&] {
        SvgPath line;
        return line.move_to({x, baseline - 4}).line_to({x + 24, baseline - 4});
    };
    for (const FrequencySeries& series : plot.series) {
        draw_line(svg, sample(), series, 1.8);
        draw_mark(svg, series.style.mark, {x + 12, baseline - 4}, kMarkSize, mark_style(series));
        svg.text("text", {{"x", x + 28}, {"y", baseline}}, series.label);
        x += 28 + text_width(series.label, kLegendFontSize) + 14;
    }
    if (with_limits) {
        draw_line(svg, sample(), "#000", kLimitDash, 1.2);
        svg.text("text", {{"x", x + 28}, {"y", baseline}}, "tuner range");
    }
    svg.close();
}

}  // namespace

std::vector<std::vector<FrequencyStat>> frequency_stats(const std::vector<const PlanRow*>& rows,
                                                        const FrequencySeries& series,
                                                        const BandNames& measured_bands) {
    // Every frequency of a curve that has designs, with the usable values found there; the
    // curve of the points not measured is named by the empty string view.
    std::map<std::string_view, std::map<double, std::vector<double>>> values;
    for (const PlanRow* row : rows) {
        if (!row->design) {
            continue;
        }
        const std::string_view curve =
            measured_bands.contains(row->point.band) ? std::string_view(row->point.band) : "";
        std::vector<double>& here = values[curve][row->point.freq_mhz];
        const double value = (*row->design).*series.field;
        const bool inductor_arm =
            series.capacitor != nullptr && !((*row->design).*series.capacitor > 0);
        if (std::isfinite(value) && !inductor_arm) {
            here.push_back(value);
        }
    }
    std::vector<std::vector<FrequencyStat>> runs;
    for (auto& [curve, by_frequency] : values) {
        std::vector<double> frequencies;
        std::vector<std::vector<double>*> at;
        for (auto& [frequency, here] : by_frequency) {
            frequencies.push_back(frequency);
            at.push_back(&here);
        }
        const std::vector<std::size_t> starts =
            curve.empty() ? std::vector<std::size_t>{0} : run_starts(frequencies);
        std::vector<FrequencyStat> run;
        for (std::size_t i = 0; i < frequencies.size(); ++i) {
            const bool new_run = std::find(starts.begin(), starts.end(), i) != starts.end();
            if ((new_run || at[i]->empty()) && !run.empty()) {
                runs.push_back(std::move(run));
                run.clear();
            }
            if (!at[i]->empty()) {
                std::vector<double>& here = *at[i];
                const double median = median_of(here);
                run.push_back({frequencies[i], here.front(), median, here.back()});
            }
        }
        if (!run.empty()) {
            runs.push_back(std::move(run));
        }
    }
    return runs;
}

void draw_frequency_plot(SvgWriter& svg, const FrequencyPlot& plot,
                         const std::vector<const PlanRow*>& rows, const BandNames& measured_bands,
                         const PlotAxis& frequency_axis) {
    std::vector<std::vector<std::vector<FrequencyStat>>> runs_of_series;
    double low = INFINITY;
    double high = -INFINITY;
    for (const FrequencySeries& series : plot.series) {
        runs_of_series.push_back(frequency_stats(rows, series, measured_bands));
        for (const auto& run : runs_of_series.back()) {
            for (const FrequencyStat& stat : run) {
                low = std::min(low, stat.low);
                high = std::max(high, stat.high);
            }
        }
    }
    std::vector<LimitLabel> limits = limit_labels(plot.series);
    for (const LimitLabel& limit : limits) {
        low = std::min(low, limit.value);
        high = std::max(high, limit.value);
    }
    const bool empty = low > high;
    const PlotFrame frame(plot.area, frequency_axis,
                          empty ? PlotAxis::linear(0, 1, 5) : PlotAxis::fitted(low, high, 10, 6));
    frame.draw(svg, "Frequency (MHz)", plot.y_title);
    draw_legend(svg, plot, !limits.empty());
    if (empty) {
        svg.text("text",
                 {{"x", plot.area.left + plot.area.width / 2},
                  {"y", plot.area.top + plot.area.height / 2},
                  {"text-anchor", "middle"},
                  {"font-size", kLegendFontSize},
                  {"fill", "#555"}},
                 "no values");
        return;
    }

    const double left = plot.area.left;
    const double right = plot.area.left + plot.area.width;
    for (const LimitLabel& limit : limits) {
        SvgPath line;
        line.move_to({left, frame.y_at(limit.value)}).line_to({right, frame.y_at(limit.value)});
        draw_line(svg, line, limit.colour, kLimitDash, 1.2);
    }
    for (std::size_t i = 0; i < plot.series.size(); ++i) {
        for (const auto& run : runs_of_series[i]) {
            draw_run(svg, frame, plot.series[i], run);
        }
    }

    // Limit labels right of the plot, pushed apart where their lines lie close together.
    for (LimitLabel& limit : limits) {
        limit.y = frame.y_at(limit.value) + kLimitFontSize * 0.35;
    }
    std::sort(limits.begin(), limits.end(),
              [](const LimitLabel& a, const LimitLabel& b) { return a.y < b.y; });
    for (std::size_t i = 1; i < limits.size(); ++i) {
        limits[i].y = std::max(limits[i].y, limits[i - 1].y + kLimitFontSize + 1);
    }
    // Black text, which names the part where print loses the lines' colours.
    svg.open("g", {{"font-size", kLimitFontSize}});
    for (const LimitLabel& limit : limits) {
        svg.text("text", {{"x", right + 4}, {"y", limit.y}}, limit.text);
    }
    svg.close();
}
