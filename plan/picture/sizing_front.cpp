// The front on one plot frame, the capacitor axis logarithmic when the sizes span more than a
// factor of three; a mark's label goes above it, or below where that is taken, or is left to
// the mark's tooltip and the line beneath the plot.

#include "plan/picture/sizing_front.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "plan/points/cables.hpp"
#include "plan/points/settings_text.hpp"
#include "plot/picture_text.hpp"
#include "plot/plot_frame.hpp"
#include "plot/plot_marks.hpp"
#include "plot/svg_writer.hpp"
#include "text/outside_text.hpp"

namespace {

constexpr double kWidth = 900;
constexpr double kMargin = 24;
constexpr double kTitleFontSize = 18;
constexpr double kSubtitleFontSize = 12;
constexpr double kLabelFontSize = 10;
constexpr double kLineFontSize = 11;
constexpr double kLinePitch = 16;
constexpr double kMarkSize = 8;
constexpr double kMissSize = 12;
constexpr PlotArea kPlot{80, 96, 760, 340};
constexpr double kListTop = kPlot.top + kPlot.height + 64;
constexpr const char* kColour = "#0072b2";
constexpr const char* kMissColour = "#d55e00";

std::string ratings_label(const SizeRatings& r) {
    return fmt::format("C1 {} V, C2 {} V, coil {} A, {} W", fixed_number(r.v_c1_pk, 0),
                       fixed_number(r.v_c2_pk, 0), fixed_number(r.i_coil_rms, 2),
                       fixed_number(r.loss_coil_w, 1));
}

// The line beneath the plot for one size.
std::string size_line(const TunerSize& size) {
    const std::string head = fmt::format("{} pF: ", short_number(size.cmax_pf));
    if (!size.ratings) {
        return head + fmt::format("{} point{} without an exact match at the floor", size.unserved,
                                  size.unserved == 1 ? "" : "s");
    }
    const SizeRatings& r = *size.ratings;
    const PlanPoint& point = *size.binding;
    return head + fmt::format(
                      "coil up to {} \u00b5H, worst {} %; C1 {} V pk, C2 {} V pk, coil {} "
                      "A rms, {} W; set by {}{} MHz, {} ohm",
                      fixed_number(*size.lmax_uh, 2), fixed_number(r.worst_efficiency_pct, 1),
                      fixed_number(r.v_c1_pk, 0), fixed_number(r.v_c2_pk, 0),
                      fixed_number(r.i_coil_rms, 2), fixed_number(r.loss_coil_w, 1),
                      point.band.empty() ? "" : cut_to_width(escaped_text(point.band), 30) + " ",
                      fixed_number(point.freq_mhz, 3),
                      impedance_text(point.load.real(), point.load.imag()));
}

// The capacitor axis over every size tried, the coil axis over the sizes that serve.
PlotFrame front_frame(const std::vector<TunerSize>& sizes,
                      const std::vector<const TunerSize*>& serving) {
    const auto [cmin, cmax] = std::ranges::minmax(sizes, {}, &TunerSize::cmax_pf);
    double lmin = *serving.front()->lmax_uh;
    double lmax = lmin;
    for (const TunerSize* size : serving) {
        lmin = std::min(lmin, *size->lmax_uh);
        lmax = std::max(lmax, *size->lmax_uh);
    }
    return PlotFrame(kPlot, PlotAxis::fitted(cmin.cmax_pf, cmax.cmax_pf, 3, 6),
                     PlotAxis::fitted(0.9 * lmin, 1.1 * lmax, 10, 5));
}

// `label` beside the mark at `at`: above it, above to its right, below it or to its right,
// the first place within the plot that no label has taken; nowhere if none is free.
void draw_label(SvgWriter& svg, LabelSpace& space, SvgPoint at, const std::string& label) {
    const struct {
        double dx, dy;
        TextAnchor anchor;
    } places[] = {{0, -9, TextAnchor::Middle},
                  {6, -9, TextAnchor::Start},
                  {0, 17, TextAnchor::Middle},
                  {9, 4, TextAnchor::Start}};
    for (const auto& place : places) {
        const double x = at.x + place.dx;
        const double y = at.y + place.dy;
        const TextBox box = text_box(label, kLabelFontSize, x, y, place.anchor);
        if (box.left >= kPlot.left && box.right <= kPlot.left + kPlot.width &&
            box.top >= kPlot.top && box.bottom <= kPlot.top + kPlot.height && space.is_clear(box)) {
            space.take(box);
            svg.text("text",
                     {{"x", x},
                      {"y", y},
                      {"font-size", kLabelFontSize},
                      {"text-anchor", anchor_name(place.anchor)}},
                     label);
            return;
        }
    }
}

// The sizes that serve joined along the front, each marked and labelled with its ratings; those
// that cannot serve a cross on the capacitor axis.
void draw_front(SvgWriter& svg, const std::vector<TunerSize>& sizes,
                const std::vector<const TunerSize*>& serving) {
    const PlotFrame frame = front_frame(sizes, serving);
    frame.draw(svg, "capacitor maximum, pF (C1 and C2 alike)", "coil maximum, \u00b5H");
    SvgPath path;
    for (const TunerSize* size : serving) {
        path.line_to(frame.at(size->cmax_pf, *size->lmax_uh));
    }
    svg.element("path",
                {{"d", path.data()}, {"fill", "none"}, {"stroke", kColour}, {"stroke-width", 1.5}});
    LabelSpace space;
    for (const TunerSize& size : sizes) {
        if (!size.ratings) {
            draw_mark(svg, MarkShape::Reticle,
                      {frame.x_at(size.cmax_pf), kPlot.top + kPlot.height - kMarkSize}, kMissSize,
                      {{"fill", "none"}, {"stroke", kMissColour}, {"stroke-width", 2}},
                      size_line(size));
            continue;
        }
        const SvgPoint at = frame.at(size.cmax_pf, *size.lmax_uh);
        const std::string label = ratings_label(*size.ratings);
        draw_mark(svg, MarkShape::Circle, at, kMarkSize,
                  {{"fill", "#fff"}, {"stroke", kColour}, {"stroke-width", 1.5}}, size_line(size));
        draw_label(svg, space, at, label);
    }
}

}  // namespace

std::string sizing_front_svg(const PlanSettings& settings, const SizingRequest& request,
                             std::size_t points, const std::vector<TunerSize>& sizes) {
    const double height = kListTop + kLinePitch * static_cast<double>(sizes.size() + 1) + kMargin;
    SvgWriter svg(kWidth, height, {{"font-family", "sans-serif"}});
    svg.element("rect", {{"width", kWidth}, {"height", height}, {"fill", "#fff"}});
    svg.text("text", {{"x", kMargin}, {"y", kMargin + 14}, {"font-size", kTitleFontSize}},
             "Which tuner: the least coil for each capacitor maximum");
    svg.text("text", {{"x", kMargin}, {"y", kMargin + 36}, {"font-size", kSubtitleFontSize}},
             fmt::format("{} points, each matched exactly at {} % or better; C1 and C2 from {} "
                         "pF, the coil from {} \u00b5H; {}",
                         points, short_number(settings.min_efficiency_pct),
                         short_number(request.cmin_pf), short_number(request.lmin_uh),
                         describe_shared_settings(settings)));
    std::vector<const TunerSize*> serving;
    for (const TunerSize& size : sizes) {
        if (size.ratings) {
            serving.push_back(&size);
        }
    }
    if (serving.empty()) {
        svg.text("text",
                 {{"x", kPlot.left + kPlot.width / 2},
                  {"y", kPlot.top + kPlot.height / 2},
                  {"font-size", kTitleFontSize},
                  {"text-anchor", "middle"}},
                 "No size serves every point");
    } else {
        draw_front(svg, sizes, serving);
    }
    svg.text("text", {{"x", kMargin}, {"y", kListTop}, {"font-size", kLineFontSize}},
             fmt::format("A circle is a size that matches every point, labelled with the ratings "
                         "its parts need at {} W; a cross on the axis, one that cannot.",
                         short_number(settings.power)));
    double baseline = kListTop + kLinePitch;
    for (const TunerSize& size : sizes) {
        svg.text("text", {{"x", kMargin}, {"y", baseline}, {"font-size", kLineFontSize}},
                 size_line(size));
        baseline += kLinePitch;
    }
    return std::move(svg).finish();
}
