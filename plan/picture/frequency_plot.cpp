// Bands and medians against frequency. The y axis turns logarithmic when the values span more
// than a factor of ten, as capacitances over several bands do. A run with more frequencies
// than its plot has pixels across is drawn a pixel column at a time, so that a long sweep
// costs what the plot can show.

#include "plan/picture/frequency_plot.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "plot/picture_text.hpp"

namespace {

constexpr double kLegendFontSize = 12;
constexpr double kLimitFontSize = 10;
constexpr double kBandFontSize = 10;
constexpr double kBandRowHeight = 11;
constexpr double kMarkSize = 6;
constexpr double kMarkSpacing = 30;   // px at least between the marks on a line
constexpr double kNarrowestBand = 6;  // px, the width of a band's box where its run is less
constexpr double kTintOpacity = 0.16;
constexpr std::string_view kLimitDash = "1.5 2.5";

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

// `attributes` followed by the fill of a series' band, a tint or its hatching.
SvgAttributes with_band_fill(SvgAttributes attributes, const FrequencySeries& series) {
    if (series.style.hatched) {
        attributes.emplace_back("fill", hatch_fill(series.style.colour));
    } else {
        attributes.emplace_back("fill", series.style.colour);
        attributes.emplace_back("fill-opacity", kTintOpacity);
    }
    return attributes;
}

SvgAttributes mark_style(const FrequencySeries& series) {
    return {{"fill", "#fff"}, {"stroke", series.style.colour}, {"stroke-width", 1.3}};
}

// `stats` merged a pixel column of `frame` at a time where they are denser than that: each
// column's lowest, highest and the median of its medians.
std::vector<FrequencyStat> by_pixel_column(const std::vector<FrequencyStat>& stats,
                                           const PlotFrame& frame) {
    if (static_cast<double>(stats.size()) <= frame.area().width) {
        return stats;
    }
    std::vector<FrequencyStat> merged;
    std::vector<double> medians;
    double column = 0;
    const auto flush = [&] {
        if (medians.empty()) {
            return;
        }
        const auto middle = medians.begin() + static_cast<std::ptrdiff_t>(medians.size() / 2);
        std::nth_element(medians.begin(), middle, medians.end());
        merged.back().median = *middle;
        medians.clear();
    };
    for (const FrequencyStat& stat : stats) {
        const double here = std::floor(frame.x_at(stat.freq_mhz));
        if (merged.empty() || here != column) {
            flush();
            merged.push_back(stat);
            column = here;
        } else {
            FrequencyStat& last = merged.back();
            last.low = std::min(last.low, stat.low);
            last.high = std::max(last.high, stat.high);
        }
        medians.push_back(stat.median);
    }
    flush();
    return merged;
}

// One run of a series: for the loads of the plan the band from the lowest to the highest
// value with its edges and the median line, for a measured file its line; marks on the line
// at least kMarkSpacing apart. A run of one frequency is a bar, and the loads' run of a band
// too narrow on the axis to show a band is a box over its range, `shift` px aside so that the
// boxes of a plot's series stand side by side.
void draw_run(SvgWriter& svg, const PlotFrame& frame, const FrequencySeries& series,
              const std::vector<FrequencyStat>& given, bool measured, MarkShape mark,
              double shift) {
    const std::vector<FrequencyStat> run = by_pixel_column(given, frame);
    const double left = frame.x_at(run.front().freq_mhz);
    const double right = frame.x_at(run.back().freq_mhz);
    const bool narrow = right - left < kNarrowestBand;
    const bool boxed = narrow && !measured && run.size() > 1;
    if (run.size() == 1) {
        const FrequencyStat& only = run.front();
        SvgPath bar;
        bar.move_to(frame.at(only.freq_mhz, only.low)).line_to(frame.at(only.freq_mhz, only.high));
        draw_line(svg, bar, series, 1.2);
    } else if (boxed) {
        double low = run.front().low;
        double high = run.front().high;
        for (const FrequencyStat& stat : run) {
            low = std::min(low, stat.low);
            high = std::max(high, stat.high);
        }
        const double middle = (left + right) / 2 + shift;
        SvgAttributes box = with_band_fill({{"x", middle - kNarrowestBand / 2},
                                            {"y", frame.y_at(high)},
                                            {"width", kNarrowestBand},
                                            {"height", frame.y_at(low) - frame.y_at(high)}},
                                           series);
        box.emplace_back("stroke", series.style.colour);
        box.emplace_back("stroke-width", 0.7);
        svg.element("rect", box);
    } else {
        SvgPath median;
        for (const FrequencyStat& stat : run) {
            median.line_to(frame.at(stat.freq_mhz, stat.median));
        }
        if (!measured) {
            SvgPath band;
            SvgPath low_edge;
            SvgPath high_edge;
            for (const FrequencyStat& stat : run) {
                band.line_to(frame.at(stat.freq_mhz, stat.high));
                high_edge.line_to(frame.at(stat.freq_mhz, stat.high));
                low_edge.line_to(frame.at(stat.freq_mhz, stat.low));
            }
            for (auto stat = run.rbegin(); stat != run.rend(); ++stat) {
                band.line_to(frame.at(stat->freq_mhz, stat->low));
            }
            band.close();
            SvgAttributes fill = with_band_fill({{"d", band.data()}}, series);
            fill.emplace_back("stroke", "none");
            svg.element("path", fill);
            draw_line(svg, low_edge, series, 0.7);
            draw_line(svg, high_edge, series, 0.7);
        }
        draw_line(svg, median, series, measured ? 1.5 : 1.8);
    }
    // A narrow run has one mark, in its middle.
    std::vector<std::size_t> marked;
    if (narrow) {
        marked.push_back(run.size() / 2);
    } else {
        double last = -INFINITY;
        for (std::size_t i = 0; i < run.size(); ++i) {
            const double x = frame.x_at(run[i].freq_mhz);
            if (x - last >= kMarkSpacing) {
                marked.push_back(i);
                last = x;
            }
        }
    }
    for (const std::size_t i : marked) {
        const double x = boxed ? (left + right) / 2 + shift : frame.x_at(run[i].freq_mhz);
        draw_mark(svg, mark, {x, frame.y_at(run[i].median)}, kMarkSize, mark_style(series));
    }
}

// A limit value of the tuner and the parts it bounds, "C1, C2 max".
struct LimitLabel {
    double value;
    std::string text;
    std::string colour;
    double y = 0;
};

std::vector<LimitLabel> limit_labels(const std::vector<FrequencySeries>& series,
                                     const LimitNames& names) {
    std::vector<LimitLabel> labels;
    for (const bool low : {true, false}) {
        const std::string_view end = low ? names.low : names.high;
        std::map<double, std::vector<const FrequencySeries*>> parts_at;
        for (const FrequencySeries& one : series) {
            if (one.limits) {
                const double value = low ? one.limits->min : one.limits->max;
                if (std::isfinite(value)) {
                    parts_at[value].push_back(&one);
                }
            }
        }
        for (const auto& [value, parts] : parts_at) {
            std::string text;
            for (const FrequencySeries* part : parts) {
                text +=
                    (text.empty() ? "" : ", ") + (part->part.empty() ? part->label : part->part);
            }
            // Several parts on one line take the neutral colour.
            labels.push_back(
                {value, text + " " + std::string(end),
                 parts.size() == 1 ? std::string(parts.front()->style.colour) : "#000"});
        }
    }
    return labels;
}

void draw_legend(SvgWriter& svg, const FrequencyPlot& plot, bool with_limits) {
    const std::string limits_name(plot.limit_names.legend);
    const double baseline = plot.area.top - 8;
    double x = plot.area.left;
    svg.open("g", {{"font-size", kLegendFontSize}});
    auto sample = [&] {
        SvgPath line;
        return line.move_to({x, baseline - 4}).line_to({x + 24, baseline - 4});
    };
    for (const FrequencySeries& series : plot.series) {
        svg.element("rect", with_band_fill(
                                {{"x", x + 4}, {"y", baseline - 9}, {"width", 16}, {"height", 10}},
                                series));
        draw_line(svg, sample(), series, 1.8);
        svg.text("text", {{"x", x + 28}, {"y", baseline}}, series.label);
        x += 28 + text_width(series.label, kLegendFontSize) + 14;
    }
    if (with_limits) {
        draw_line(svg, sample(), "#000", kLimitDash, 1.2);
        svg.text("text", {{"x", x + 28}, {"y", baseline}}, limits_name);
    }
    svg.close();
}

// The band names under the tick labels, each centred on the frequencies it spans, in as many
// rows (two at most) as keep them apart; the rows used.
int draw_band_labels(SvgWriter& svg, const PlotFrame& frame, const std::vector<BandLabel>& bands) {
    if (bands.empty()) {
        return 0;
    }
    const double first_baseline = frame.area().top + frame.area().height + kTickLength +
                                  kTickFontSize + 1 + kBandRowHeight + 2;
    double row_ends[2] = {-INFINITY, -INFINITY};
    int rows = 0;
    svg.open("g", {{"font-size", kBandFontSize}, {"fill", "#333"}, {"text-anchor", "middle"}});
    for (const BandLabel& band : bands) {
        const double x = (frame.x_at(band.low_mhz) + frame.x_at(band.high_mhz)) / 2;
        const double half = text_width(band.name, kBandFontSize) / 2;
        for (int row = 0; row < 2; ++row) {
            if (x - half > row_ends[row] + 3) {
                svg.text("text", {{"x", x}, {"y", first_baseline + row * kBandRowHeight}},
                         band.name);
                row_ends[row] = x + half;
                rows = std::max(rows, row + 1);
                break;
            }
        }
    }
    svg.close();
    return rows;
}

}  // namespace

void define_hatch(SvgWriter& svg, std::string_view colour) {
    svg.open("pattern", {{"id", "hatch-" + std::string(colour.substr(1))},
                         {"patternUnits", "userSpaceOnUse"},
                         {"width", 5},
                         {"height", 5},
                         {"patternTransform", "rotate(45)"}});
    svg.element(
        "path",
        {{"d", "M0 0V5"}, {"stroke", colour}, {"stroke-width", 1.3}, {"stroke-opacity", 0.55}});
    svg.close();
}

std::string hatch_fill(std::string_view colour) {
    return "url(#hatch-" + std::string(colour.substr(1)) + ")";
}

void draw_frequency_plot(SvgWriter& svg, const FrequencyPlot& plot, const FrequencyTally& tally,
                         const std::vector<MarkShape>& curve_marks, const PlotAxis& frequency_axis,
                         std::string_view x_title, const std::vector<BandLabel>& bands) {
    std::vector<std::vector<CurveRun>> runs_of_series;
    double low = INFINITY;
    double high = -INFINITY;
    for (const FrequencySeries& series : plot.series) {
        runs_of_series.push_back(tally.runs(series.quantity));
        for (const CurveRun& run : runs_of_series.back()) {
            for (const FrequencyStat& stat : run.stats) {
                low = std::min(low, stat.low);
                high = std::max(high, stat.high);
            }
        }
    }
    std::vector<LimitLabel> limits = limit_labels(plot.series, plot.limit_names);
    for (const LimitLabel& limit : limits) {
        low = std::min(low, limit.value);
        high = std::max(high, limit.value);
    }
    const bool empty = low > high;
    constexpr double kLogFactor = 10;
    if (plot.origin && !(low > 0 && high > low * kLogFactor)) {
        low = std::min(low, *plot.origin);
    }
    const PlotFrame frame(
        plot.area, frequency_axis,
        empty ? PlotAxis::linear(0, 1, 5) : PlotAxis::fitted(low, high, kLogFactor, 6));
    const int band_rows = draw_band_labels(svg, frame, bands);
    frame.draw(svg, x_title, plot.y_title, band_rows * kBandRowHeight);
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
        const double shift =
            (static_cast<double>(i) - static_cast<double>(plot.series.size() - 1) / 2) *
            (kNarrowestBand + 1);
        for (const CurveRun& run : runs_of_series[i]) {
            draw_run(svg, frame, plot.series[i], run.stats, tally.curves()[run.curve].measured,
                     curve_marks[run.curve], shift);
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
