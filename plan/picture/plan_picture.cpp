// The sheet's layout: the title across the top, the Smith chart with its colour bar and
// legend on the left, and on the right two panels of two plots each sharing one frequency
// axis: C1 and C2 beside L, the capacitor voltages beside the coil current.

#include "plan/picture/plan_picture.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "plan/picture/colour_scale.hpp"
#include "plan/picture/frequency_plot.hpp"
#include "plan/picture/picture_text.hpp"
#include "plan/picture/plot_axis.hpp"
#include "plan/picture/plot_frame.hpp"
#include "plan/picture/smith_chart.hpp"
#include "plan/picture/svg_writer.hpp"

namespace {

constexpr double kSheetWidth = 1400;
constexpr double kSheetHeight = 900;
constexpr double kMargin = 24;
constexpr double kTitleFontSize = 20;
constexpr double kSubtitleFontSize = 13;
constexpr double kPanelTitleFontSize = 15;
constexpr double kTextFontSize = 12;
constexpr double kNoteFontSize = 11;

// The chart and what belongs to it.
constexpr SvgPoint kChartCentre{300, 350};
constexpr double kChartRadius = 215;
constexpr double kColourBarLeft = 100;
constexpr double kColourBarWidth = 400;
constexpr double kColourBarTop = 642;
constexpr double kColourBarHeight = 14;
constexpr double kLegendTop = 712;
constexpr double kLegendRowHeight = 20;

// The four frequency plots in two rows of two cells.
constexpr double kCellsLeft = 620;
constexpr double kCellWidth = 390;
constexpr double kPlotLeftMargin = 62;   // tick labels and the y title
constexpr double kPlotRightMargin = 64;  // labels of the tuner's limits
constexpr double kPanelTops[2] = {84, 466};
constexpr double kPlotTopOffset = 48;  // below a panel's top: its title and the legends
constexpr double kPlotHeight = 270;

// Colours from a palette that colour-blind readers tell apart, and lines and marks that tell
// the parts apart in grey; C1 and the volts across it look alike, and so on.
constexpr SeriesStyle kC1Style{"#0072b2", "", MarkShape::Circle};
constexpr SeriesStyle kC2Style{"#d55e00", "6 3", MarkShape::Square};
constexpr SeriesStyle kCoilStyle{"#009e73", "", MarkShape::Triangle};

struct Counts {
    std::size_t designs = 0;
    std::size_t not_passive = 0;  // the rows without a design
    std::size_t frequencies = 0;
    double lowest_mhz = 0;
    double highest_mhz = 0;
};

Counts count(const std::vector<PlanRow>& rows) {
    Counts counts;
    std::set<double> frequencies;
    for (const PlanRow& row : rows) {
        if (!row.design) {
            ++counts.not_passive;
            continue;
        }
        ++counts.designs;
        frequencies.insert(row.point.freq_mhz);
    }
    counts.frequencies = frequencies.size();
    if (!frequencies.empty()) {
        counts.lowest_mhz = *frequencies.begin();
        counts.highest_mhz = *frequencies.rbegin();
    }
    return counts;
}

std::string range_text(const Range& range) {
    return short_number(range.min) + " to " + short_number(range.max);
}

std::string parameters_line(const PlanSettings& settings) {
    // Blanks would collapse into one in SVG text, so the parameters are set apart by dots.
    const std::string_view gap = "  \u00b7  ";
    std::string text = "RG " + short_number(settings.rg) + " ohm";
    text += std::string(gap) + "\"A\" " + short_number(settings.a);
    text += std::string(gap) + "QL " + short_number(settings.ql);
    text += std::string(gap) + "QC " + short_number(settings.qc);
    if (settings.tuner) {
        text += std::string(gap) + "tuner C1 " + range_text(settings.tuner->c1) + " pF, C2 " +
                range_text(settings.tuner->c2) + " pF, L " + range_text(settings.tuner->l) +
                " \u00b5H";
    } else {
        text += std::string(gap) + "CMAX " + short_number(settings.cmax) + " pF";
    }
    text += std::string(gap) + short_number(settings.power) + " W";
    if (settings.line) {
        const FeedLine& line = *settings.line;
        text += std::string(gap) + "line " + short_number(line.z0_ohm) + " ohm, " +
                short_number(line.length_m) + " m, VF " + short_number(line.velocity_factor) +
                ", " + short_number(line.loss_db_per_100m) + " dB/100 m at " +
                short_number(line.loss_at_mhz) + " MHz";
    }
    return text;
}

void draw_title(SvgWriter& svg, const Counts& counts, const PlanSettings& settings) {
    std::string title = "volkra-plan: ";
    if (counts.designs == 0) {
        title += "no designs";
    } else {
        title += std::to_string(counts.designs) + (counts.designs == 1 ? " design" : " designs");
        if (counts.frequencies == 1) {
            title += " at " + short_number(counts.lowest_mhz) + " MHz";
        } else {
            title += " at " + std::to_string(counts.frequencies) + " frequencies from " +
                     short_number(counts.lowest_mhz) + " to " + short_number(counts.highest_mhz) +
                     " MHz";
        }
    }
    svg.text("text",
             {{"x", kMargin}, {"y", 34}, {"font-size", kTitleFontSize}, {"font-weight", "bold"}},
             title);
    svg.text("text", {{"x", kMargin}, {"y", 58}, {"font-size", kSubtitleFontSize}},
             parameters_line(settings));
}

// The efficiency scale over the coloured marks, at least 0.2 points wide and not beyond 100 %
// on that account; 0 to 100 % when there are none.
PlotAxis efficiency_scale(const std::vector<ChartLoad>& loads) {
    double low = INFINITY;
    double high = -INFINITY;
    for (const ChartLoad& load : loads) {
        if ((load.mark == LoadMark::Designed || load.mark == LoadMark::NeedsInductor) &&
            std::isfinite(load.efficiency_pct)) {
            low = std::min(low, load.efficiency_pct);
            high = std::max(high, load.efficiency_pct);
        }
    }
    if (low > high) {
        return PlotAxis::linear(0, 100, 5);
    }
    if (high - low < 0.2) {
        const double widened_high = high > 100 ? high : std::min(high + 0.1, 100.0);
        low = std::min(low, widened_high - 0.2);
        high = widened_high;
    }
    return PlotAxis::linear(low, high, 6);
}

void draw_colour_bar(SvgWriter& svg, const PlotAxis& scale, bool with_line) {
    svg.open("defs");
    svg.open("linearGradient", {{"id", "efficiency-colours"}});
    const std::vector<std::string> stops = viridis_stops();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        svg.element("stop",
                    {{"offset", static_cast<double>(i) / static_cast<double>(stops.size() - 1)},
                     {"stop-color", stops[i]}});
    }
    svg.close();
    svg.close();
    svg.text("text",
             {{"x", kColourBarLeft}, {"y", kColourBarTop - 8}, {"font-size", kTextFontSize}},
             with_line ? "True efficiency of the tuner (%), the line's loss not included"
                       : "True efficiency of the tuner (%)");
    svg.element("rect", {{"x", kColourBarLeft},
                         {"y", kColourBarTop},
                         {"width", kColourBarWidth},
                         {"height", kColourBarHeight},
                         {"fill", "url(#efficiency-colours)"},
                         {"stroke", "#000"},
                         {"stroke-width", 0.6}});
    const PlotFrame bar({kColourBarLeft, kColourBarTop, kColourBarWidth, kColourBarHeight}, scale,
                        PlotAxis::linear(0, 1, 1));
    SvgPath ticks;
    const double bottom = kColourBarTop + kColourBarHeight;
    svg.open("g", {{"font-size", kTickFontSize}, {"text-anchor", "middle"}});
    double last_label_end = -INFINITY;
    for (const AxisTick& tick : scale.ticks()) {
        const double x = bar.x_at(tick.value);
        ticks.move_to({x, bottom}).line_to({x, bottom + 4});
        const double half = text_width(tick.label, kTickFontSize) / 2;
        if (x - half > last_label_end + 4) {
            svg.text("text", {{"x", x}, {"y", bottom + 16}}, tick.label);
            last_label_end = x + half;
        }
    }
    svg.close();
    svg.element("path", {{"d", ticks.data()}, {"stroke", "#000"}});
}

void draw_chart_legend(SvgWriter& svg, const std::vector<ChartLoad>& loads, bool traces,
                       const Counts& counts) {
    std::size_t of_kind[4] = {};
    for (const ChartLoad& load : loads) {
        ++of_kind[static_cast<int>(load.mark)];
    }
    struct Entry {
        LoadMark kind;
        std::string text;
    };
    std::vector<Entry> entries{
        {LoadMark::Designed,
         "designed load, coloured by its true efficiency (" + std::to_string(of_kind[0]) + ")"}};
    const struct {
        LoadMark kind;
        const char* text;
    } others[] = {{LoadMark::NeedsInductor, "needs an inductor for C1 or C2, coloured alike"},
                  {LoadMark::NotMatched, "not matched by the tuner"},
                  {LoadMark::NoDesign, "no design"}};
    for (const auto& other : others) {
        const std::size_t n = of_kind[static_cast<int>(other.kind)];
        if (n > 0) {
            entries.push_back(
                {other.kind, std::string(other.text) + " (" + std::to_string(n) + ")"});
        }
    }
    const double mark_x = kColourBarLeft + 8;
    const double text_x = kColourBarLeft + 26;
    double baseline = kLegendTop;
    svg.open("g", {{"font-size", kTextFontSize}});
    for (const Entry& entry : entries) {
        svg.open("g", {{"stroke", "#222"}, {"stroke-width", 0.5}});
        draw_load_mark(svg, entry.kind, {mark_x, baseline - 4}, viridis(0.55));
        svg.close();
        svg.text("text", {{"x", text_x}, {"y", baseline}}, entry.text);
        baseline += kLegendRowHeight;
    }
    if (traces) {
        SvgPath sample;
        sample.move_to({mark_x - 10, baseline - 1}).line_to({mark_x + 10, baseline - 7});
        svg.element("path", {{"d", sample.data()}, {"stroke", "#555"}, {"fill", "none"}});
        svg.text("text", {{"x", text_x}, {"y", baseline}},
                 "the loads of one measured file, joined in frequency order");
        baseline += kLegendRowHeight;
    }
    svg.close();
    svg.open("g", {{"font-size", kNoteFontSize}, {"fill", "#444"}});
    baseline += 6;
    svg.text("text", {{"x", kColourBarLeft}, {"y", baseline}},
             "Where loads coincide, the lowest efficiency is drawn on top.");
    if (counts.not_passive > 0) {
        baseline += kNoteFontSize + 5;
        svg.text("text", {{"x", kColourBarLeft}, {"y", baseline}},
                 std::to_string(counts.not_passive) +
                     (counts.not_passive == 1 ? " measured load" : " measured loads") +
                     " without positive resistance, not drawn.");
    }
    svg.close();
}

void draw_chart(SvgWriter& svg, const std::vector<PlanRow>& rows, const PlanSettings& settings,
                const BandNames& measured_bands, const Counts& counts) {
    const SmithChart chart{kChartCentre, kChartRadius, settings.rg};
    const std::vector<ChartLoad> loads = chart_loads(rows);
    const PlotAxis scale = efficiency_scale(loads);
    svg.open("g", {{"id", "smith-chart"}});
    draw_smith_grid(svg, chart);
    draw_chart_loads(svg, chart, loads, scale, measured_bands);
    svg.close();
    svg.text("text",
             {{"x", kChartCentre.x},
              {"y", kChartCentre.y + kChartRadius + 34},
              {"font-size", kTextFontSize},
              {"text-anchor", "middle"}},
             "Smith chart normalised to RG = " + short_number(settings.rg) + " ohm: the loads " +
                 (settings.line ? "as the tuner sees them through the line" : "as designed"));
    draw_colour_bar(svg, scale, settings.line.has_value());
    const bool traces = std::any_of(loads.begin(), loads.end(), [&](const ChartLoad& load) {
        return measured_bands.contains(load.row->point.band);
    });
    draw_chart_legend(svg, loads, traces, counts);
}

PlotArea plot_area(int panel, int column) {
    return {kCellsLeft + column * kCellWidth + kPlotLeftMargin, kPanelTops[panel] + kPlotTopOffset,
            kCellWidth - kPlotLeftMargin - kPlotRightMargin, kPlotHeight};
}

void draw_frequency_panels(SvgWriter& svg, const std::vector<PlanRow>& rows,
                           const PlanSettings& settings, const BandNames& measured_bands,
                           const Counts& counts) {
    // A load the tuner cannot match carries a design that is not the tuner's: it would widen
    // the bands beyond what the tuner can be set to.
    std::vector<const PlanRow*> drawn;
    for (const PlanRow& row : rows) {
        if (row.design && !row.status.not_matched) {
            drawn.push_back(&row);
        }
    }
    const PlotAxis frequencies =
        counts.frequencies == 0 ? PlotAxis::linear(0, 30, 6)
                                : PlotAxis::fitted(counts.lowest_mhz, counts.highest_mhz, 3, 6);

    const auto c1 = &DesignState::C1;
    const auto c2 = &DesignState::C2;
    const auto tuner_range = [&settings](const Range TunerRanges::*part) {
        return settings.tuner ? std::optional<Range>((*settings.tuner).*part) : std::nullopt;
    };
    const FrequencyPlot plots[2][2] = {
        {{plot_area(0, 0),
          "C1, C2 (pF)",
          {{"C1", c1, c1, kC1Style, tuner_range(&TunerRanges::c1)},
           {"C2", c2, c2, kC2Style, tuner_range(&TunerRanges::c2)}}},
         {plot_area(0, 1),
          "L (\u00b5H)",
          {{"L", &DesignState::L, nullptr, kCoilStyle, tuner_range(&TunerRanges::l)}}}},
        {{plot_area(1, 0),
          "Peak volts (V)",
          {{"across C1", &DesignState::V1, c1, kC1Style, std::nullopt},
           {"across C2", &DesignState::V2, c2, kC2Style, std::nullopt}}},
         {plot_area(1, 1),
          "Coil current (A rms)",
          {{"in the coil", &DesignState::ICOIL, nullptr, kCoilStyle, std::nullopt}}}},
    };
    const std::string titles[2] = {
        "Parts against frequency",
        "What the parts must stand at " + short_number(settings.power) + " W"};
    for (std::size_t panel = 0; panel < 2; ++panel) {
        svg.text("text",
                 {{"x", kCellsLeft},
                  {"y", kPanelTops[panel] + 16},
                  {"font-size", kPanelTitleFontSize},
                  {"font-weight", "bold"}},
                 titles[panel]);
        for (const FrequencyPlot& plot : plots[panel]) {
            draw_frequency_plot(svg, plot, drawn, measured_bands, frequencies);
        }
    }
    // What the curves leave out, said only where the plan has it.
    const bool inductor_arms = std::any_of(
        drawn.begin(), drawn.end(), [](const PlanRow* row) { return row->status.negative_c; });
    const bool unmatched = drawn.size() < counts.designs;
    std::string left_out;
    if (inductor_arms) {
        left_out = "C1 or C2, and the volts across it, where the arm needs an inductor";
    }
    if (unmatched) {
        left_out +=
            std::string(left_out.empty() ? "" : ", and ") + "the loads the tuner does not match";
    }
    svg.open("g", {{"font-size", kNoteFontSize}, {"fill", "#444"}});
    svg.text(
        "text", {{"x", kCellsLeft}, {"y", kSheetHeight - 36}},
        "Lines: the median over the loads at each frequency; shaded: their lowest to highest.");
    if (!left_out.empty()) {
        svg.text("text", {{"x", kCellsLeft}, {"y", kSheetHeight - 20}},
                 "Left out: " + left_out + ".");
    }
    svg.close();
}

}  // namespace

std::string plan_svg(const std::vector<PlanRow>& rows, const PlanSettings& settings,
                     const BandNames& measured_bands) {
    SvgWriter svg(kSheetWidth, kSheetHeight, {{"font-family", "sans-serif"}});
    svg.element("rect", {{"width", kSheetWidth}, {"height", kSheetHeight}, {"fill", "#fff"}});
    const Counts counts = count(rows);
    draw_title(svg, counts, settings);
    draw_chart(svg, rows, settings, measured_bands, counts);
    draw_frequency_panels(svg, rows, settings, measured_bands, counts);
    return std::move(svg).finish();
}

PictureSketch::PictureSketch(const PlanSettings& settings, BandNames measured_bands)
    : settings_(settings), measured_bands_(std::move(measured_bands)) {}

void PictureSketch::take(std::span<const PlanRow> rows) {
    rows_.insert(rows_.end(), rows.begin(), rows.end());
}

std::string PictureSketch::svg() const {
    return plan_svg(rows_, settings_, measured_bands_);
}
