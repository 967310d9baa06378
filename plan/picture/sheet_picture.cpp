// One plot per file and band, stacked down the sheet, drawn with the plot frame of the other
// pictures.

#include "plan/picture/sheet_picture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "plan/design/held_run.hpp"
#include "plan/picture/plan_picture.hpp"
#include "plot/picture_text.hpp"
#include "plot/plot_frame.hpp"
#include "plot/svg_writer.hpp"

namespace {

// Plot titles start this far from the left edge, and plot_width leaves the same gap to the right
// of each plot.
constexpr double kMargin = 24;
// The space above holds the sheet's title; svg() starts both its height sum and its first block
// here.
constexpr double kFirstPlotTop = 96;
constexpr double kPlotLeft = 86;
constexpr double kPlotHeight = 300;
constexpr double kPlotTitleFontSize = 15;
constexpr double kLegendFontSize = 12;
constexpr double kLegendLine = 17;
constexpr double kBelowPlot = 52;  // the frequency axis's labels and title
// The SWR a setting's curve is sampled at for this many points of a file at most.
constexpr std::size_t kMostSamples = 700;

// Colours colour-blind readers tell apart, in turn for the settings of one band.
constexpr std::array<std::string_view, 7> kColours{"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                                                   "#e69f00", "#56b4e9", "#000000"};

// The plot takes what the picture's fixed width leaves, so every plot on the sheet has the same
// width.
double plot_width() {
    return kPictureWidth - kPlotLeft - kMargin;
}

// The highest SWR a plot shows: twice the limit, and at least 3:1; above it a curve runs
// along the top.
double top_swr(double max_swr) {
    // A limit of 1.2 gives 3 and a limit of 2 gives 4, so the dashed limit line stays below the
    // top of the plot.
    return std::max(3.0, 2 * max_swr);
}

// The stretch from point `first` to point `last` of `points` widened to the midpoints between
// them and the points next out, so that neighbouring stretches meet; an end of all the points
// stays where it is.
std::pair<double, double> shaded_stretch(const std::vector<HeldPoint>& points, std::size_t first,
                                         std::size_t last) {
    // Both indices must lie within `points`. With points at 7.0, 7.1, 7.2 and 7.3 MHz, first 1 and
    // last 2 give 7.05 to 7.25, and a stretch beginning at index 3 starts at that same 7.25.
    const double from = points[first].freq_mhz;
    const double to = points[last].freq_mhz;
    return {first > 0 ? (points[first - 1].freq_mhz + from) / 2 : from,
            last + 1 < points.size() ? (to + points[last + 1].freq_mhz) / 2 : to};
}

}  // namespace

// Does all the work that needs the rows, since they are not kept: svg() later draws from the
// samples and stretches stored here. The vectors `swr` and `shaded` run parallel to the sheet's
// settings, and each curve in `swr` runs parallel to `mhz`.
void SheetPicture::add(const SettingsSheet& sheet, std::span<const PlanRow> rows, int decimals) {
    Plot plot{sheet, {}, std::vector<std::vector<double>>(sheet.settings.size()), {}, decimals};
    const std::vector<HeldPoint> points = held_points(rows);
    // The served indices count into what held_points makes of `rows`, so these must be the rows
    // the sheet was made from. The stretches use every point, not the thinned samples below.
    for (const SheetSetting& setting : sheet.settings) {
        plot.shaded.push_back(shaded_stretch(points, setting.served.first, setting.served.last));
    }
    // Rounded up, so that the samples never exceed the limit: 700 points give a stride of 1, 701 a
    // stride of 2 and 351 samples, 1500 a stride of 3 and 500 samples.
    const std::size_t stride = (points.size() + kMostSamples - 1) / kMostSamples;
    for (std::size_t i = 0; i < points.size(); i += std::max<std::size_t>(stride, 1)) {
        plot.mhz.push_back(points[i].freq_mhz);
        for (std::size_t s = 0; s < sheet.settings.size(); ++s) {
            const auto analysis = analyse_setting(points[i], sheet.settings[s].values);
            // A point with no analysis still gets an entry, which keeps the curve in step with
            // `mhz`; draw_setting puts an infinite SWR at the top of the plot.
            plot.swr[s].push_back(analysis ? analysis->swr : INFINITY);
        }
    }
    plots_.push_back(std::move(plot));
}

namespace {

// Adds up the same offsets svg() uses to place title, plot and legend, so a change to one needs
// the other. Three settings take 15 + 12 + 300 + 52 + 51 + 20 = 450.
double plot_block_height(std::size_t settings) {
    return kPlotTitleFontSize + 12 + kPlotHeight + kBelowPlot +
           kLegendLine * static_cast<double>(settings) + 20;
}

// The points a setting serves shaded over the plot's height, its curve, and its line of the
// legend.
void draw_setting(SvgWriter& svg, const PlotFrame& frame, const SheetSetting& setting,
                  std::size_t index, std::pair<double, double> shaded,
                  const std::vector<double>& mhz, const std::vector<double>& swr, int decimals,
                  double legend_y) {
    // The colours repeat after seven, so the eighth setting has the first one's colour and only
    // its number in the legend differs.
    const std::string colour(kColours[index % kColours.size()]);
    const PlotArea& area = frame.area();
    const double left = frame.x_at(shaded.first);
    // At least 2 wide, so that a stretch of no width, as from a file of one point, can still be
    // seen.
    const double right = std::max(frame.x_at(shaded.second), left + 2);
    svg.element("rect", {{"x", left},
                         {"y", area.top},
                         {"width", right - left},
                         {"height", area.height},
                         {"fill", colour},
                         {"fill-opacity", 0.12}});
    const double top = frame.y_axis().high();
    SvgPath curve;
    for (std::size_t i = 0; i < mhz.size(); ++i) {
        curve.line_to(frame.at(mhz[i], std::isfinite(swr[i]) ? std::min(swr[i], top) : top));
    }
    svg.element("path",
                {{"d", curve.data()}, {"fill", "none"}, {"stroke", colour}, {"stroke-width", 1.6}});
    // The range after "serves" is the setting's own share of the points; the one after "holds"
    // comes from its run.
    const std::string label =
        std::to_string(index + 1) + ":  C1 " + fixed_number(setting.values.c1_pf, 2) + " pF, C2 " +
        fixed_number(setting.values.c2_pf, 2) + " pF, L " + fixed_number(setting.values.l_uh, 3) +
        " \u00b5H, serves " + fixed_number(setting.served.from_mhz, decimals) + " to " +
        fixed_number(setting.served.to_mhz, decimals) + " MHz (holds " +
        fixed_number(setting.run.from_mhz, decimals) + " to " +
        fixed_number(setting.run.to_mhz, decimals) + "), tuned at " +
        fixed_number(setting.tuned_at_mhz, decimals) + " MHz";
    svg.element("rect", {{"x", area.left},
                         {"y", legend_y - 10},
                         {"width", 22},
                         {"height", 11},
                         {"fill", colour},
                         {"fill-opacity", 0.35},
                         {"stroke", colour}});
    svg.text("text", {{"x", area.left + 30}, {"y", legend_y}, {"font-size", kLegendFontSize}},
             label);
}

}  // namespace

// Goes over the plots twice, because the writer needs the full height before anything is drawn.
// With no plots added the sheet is just its title.
std::string SheetPicture::svg() const {
    double height = kFirstPlotTop;
    for (const Plot& plot : plots_) {
        height += plot_block_height(plot.sheet.settings.size());
    }
    SvgWriter svg(kPictureWidth, height, {{"font-family", "sans-serif"}});
    // SVG paints in document order, so the white ground has to come first.
    svg.element("rect", {{"width", kPictureWidth}, {"height", height}, {"fill", "#fff"}});
    draw_title(svg,
               "volkra-plan: settings sheet, each setting keeping the true SWR within " +
                   short_number(settings_.max_swr) + " over the points it serves",
               plan_words(settings_, {}));
    double top = kFirstPlotTop;
    for (const Plot& plot : plots_) {
        const SettingsSheet& sheet = plot.sheet;
        const std::string band = sheet.edges ? ", " + rounded_number(sheet.edges->min, 4) + " to " +
                                                   rounded_number(sheet.edges->max, 4) + " MHz"
                                             : "";
        // Number and verb agree: "1 setting serves", "2 settings serve". Points matched but over a
        // rating are not counted as served.
        svg.text(
            "text",
            {{"x", kMargin}, {"y", top + kPlotTitleFontSize}, {"font-size", kPlotTitleFontSize}},
            sheet.file + band + ": " + count_number(sheet.settings.size()) + " setting" +
                (sheet.settings.size() == 1 ? "" : "s") + " serve" +
                (sheet.settings.size() == 1 ? "s " : " ") +
                count_number(sheet.matched - sheet.over_rating) + " of the " +
                count_number(sheet.points) + " points");
        const PlotArea area{kPlotLeft, top + kPlotTitleFontSize + 12, plot_width(), kPlotHeight};
        // The first and last samples are taken as the ends of the axis, which relies on the rows
        // coming in rising frequency and on the sheet having at least one point.
        const double low = plot.mhz.front();
        const double high = plot.mhz.back();
        // A plot of a single frequency has no range to fit, so it takes the linear axis instead.
        // The SWR axis starts at 1, the lowest an SWR can be.
        const PlotFrame frame(
            area, high > low ? PlotAxis::within(low, high, 8) : PlotAxis::linear(low, high, 8),
            PlotAxis::within(1, top_swr(settings_.max_swr), 6));
        frame.draw(svg, "frequency, MHz", "true SWR");
        // Drawn before the settings, so their shading and curves lie over the dashed line.
        SvgPath limit;
        limit.move_to(frame.at(frame.x_axis().low(), settings_.max_swr))
            .line_to(frame.at(frame.x_axis().high(), settings_.max_swr));
        svg.element("path", {{"d", limit.data()},
                             {"stroke", "#000"},
                             {"stroke-dasharray", "4 3"},
                             {"stroke-width", 1}});
        const double legend_top = area.top + area.height + kBelowPlot;
        for (std::size_t s = 0; s < sheet.settings.size(); ++s) {
            draw_setting(svg, frame, sheet.settings[s], s, plot.shaded[s], plot.mhz, plot.swr[s],
                         plot.decimals, legend_top + kLegendLine * static_cast<double>(s));
        }
        // The same function gave the sheet's height, so the last block ends exactly at the bottom
        // edge.
        top += plot_block_height(sheet.settings.size());
    }
    return std::move(svg).finish();
}
