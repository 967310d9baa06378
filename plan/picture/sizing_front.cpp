// The front on one plot frame, the capacitor axis logarithmic when the sizes span more than a
// factor of three; each mark is numbered as its line beneath the plot, the number set beside it
// where it touches neither the front nor another number or mark.

#include "plan/picture/sizing_front.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plan/picture/plan_picture.hpp"
#include "plan/points/cables.hpp"
#include "plan/points/point_frequency.hpp"
#include "plan/points/settings_text.hpp"
#include "plot/picture_text.hpp"
#include "plot/plot_frame.hpp"
#include "plot/plot_marks.hpp"
#include "plot/svg_writer.hpp"
#include "text/outside_text.hpp"

namespace {

constexpr double kWidth = kPictureWidth;
constexpr double kMargin = 24;
constexpr double kTitleFontSize = 18;
constexpr double kLabelFontSize = 10;
constexpr double kLineFontSize = 11;
constexpr double kLinePitch = 16;
constexpr double kMarkSize = 8;
constexpr double kMissSize = 12;
constexpr PlotArea kPlot{80, 96, kWidth - 80 - 40, 340};
constexpr double kListTop = kPlot.top + kPlot.height + 64;
constexpr const char* kColour = "#0072b2";
constexpr const char* kMissColour = "#d55e00";

// The line beneath the plot for the size numbered `number`.
std::string size_line(std::size_t number, const TunerSize& size) {
    const std::string head = fmt::format("({}) {} pF: ", number, short_number(size.cmax_pf));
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
                      point_text(point.freq_mhz),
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

// Whether the segment from `a` to `b` passes through `box`, clipped to it as a line is.
bool crosses(SvgPoint a, SvgPoint b, const TextBox& box) {
    double enter = 0;
    double leave = 1;
    const double d[2] = {b.x - a.x, b.y - a.y};
    const double low[2] = {box.left - a.x, box.top - a.y};
    const double high[2] = {box.right - a.x, box.bottom - a.y};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (low[k] > 0 || high[k] < 0) {
                return false;
            }
            continue;
        }
        const double t0 = std::min(low[k] / d[k], high[k] / d[k]);
        const double t1 = std::max(low[k] / d[k], high[k] / d[k]);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter <= leave;
}

// `number` beside the mark at `at`, at the first place round it, near ones first, within the
// plot, clear of the front's segments `front` (a pixel's gap kept) and of what `space` holds.
void draw_number(SvgWriter& svg, LabelSpace& space, const std::vector<SvgPoint>& front, SvgPoint at,
                 const std::string& number) {
    for (const double reach : {9.0, 15.0, 24.0, 36.0}) {
        for (int step = 0; step < 8; ++step) {
            const double angle = -std::numbers::pi / 2 + step * std::numbers::pi / 4;
            const double x = at.x + reach * std::cos(angle);
            const double y = at.y + reach * std::sin(angle) + 0.27 * kLabelFontSize;
            const TextBox box = text_box(number, kLabelFontSize, x, y, TextAnchor::Middle);
            const TextBox wide{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
            bool clear = box.left >= kPlot.left && box.right <= kPlot.left + kPlot.width &&
                         box.top >= kPlot.top && box.bottom <= kPlot.top + kPlot.height &&
                         space.is_clear(box);
            for (std::size_t k = 1; clear && k < front.size(); ++k) {
                clear = !crosses(front[k - 1], front[k], wide);
            }
            if (clear) {
                space.take(box);
                svg.text(
                    "text",
                    {{"x", x}, {"y", y}, {"font-size", kLabelFontSize}, {"text-anchor", "middle"}},
                    number);
                return;
            }
        }
    }
}

// The sizes that serve joined along the front, each marked and numbered as its line beneath;
// those that cannot serve a cross on the capacitor axis.
void draw_front(SvgWriter& svg, const std::vector<TunerSize>& sizes,
                const std::vector<const TunerSize*>& serving) {
    const PlotFrame frame = front_frame(sizes, serving);
    frame.draw(svg, "capacitor maximum, pF (C1 and C2 alike)", "coil maximum, \u00b5H");
    SvgPath path;
    std::vector<SvgPoint> front;
    for (const TunerSize* size : serving) {
        front.push_back(frame.at(size->cmax_pf, *size->lmax_uh));
        path.line_to(front.back());
    }
    svg.element("path",
                {{"d", path.data()}, {"fill", "none"}, {"stroke", kColour}, {"stroke-width", 1.5}});
    // Every mark's place is taken before any number is set, so no number covers a mark.
    std::vector<SvgPoint> marks;
    LabelSpace space;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const TunerSize& size = sizes[i];
        const bool serves = size.ratings.has_value();
        marks.push_back(
            serves ? frame.at(size.cmax_pf, *size.lmax_uh)
                   : SvgPoint{frame.x_at(size.cmax_pf), kPlot.top + kPlot.height - kMarkSize});
        const double half = (serves ? kMarkSize : kMissSize) / 2 + 1;
        space.take({marks[i].x - half, marks[i].y - half, marks[i].x + half, marks[i].y + half});
        if (serves) {
            draw_mark(svg, MarkShape::Circle, marks[i], kMarkSize,
                      {{"fill", "#fff"}, {"stroke", kColour}, {"stroke-width", 1.5}},
                      size_line(i + 1, size));
        } else {
            draw_mark(svg, MarkShape::Reticle, marks[i], kMissSize,
                      {{"fill", "none"}, {"stroke", kMissColour}, {"stroke-width", 2}},
                      size_line(i + 1, size));
        }
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        draw_number(svg, space, front, marks[i], std::to_string(i + 1));
    }
}

}  // namespace

std::string sizing_front_svg(const PlanSettings& settings, const SizingRequest& request,
                             std::size_t points, const std::vector<TunerSize>& sizes) {
    const double height = kListTop + kLinePitch * static_cast<double>(sizes.size() + 1) + kMargin;
    SvgWriter svg(kWidth, height, {{"font-family", "sans-serif"}});
    svg.element("rect", {{"width", kWidth}, {"height", height}, {"fill", "#fff"}});
    draw_title(svg, "volkra-plan: which tuner, the least coil for each capacitor maximum",
               {fmt::format("{} points, each matched exactly at {} % or better",
                            count_number(points), short_number(settings.min_efficiency_pct)),
                fmt::format("C1 and C2 from {} pF, the coil from {} \u00b5H",
                            short_number(request.cmin_pf), short_number(request.lmin_uh)),
                describe_shared_settings(settings)});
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
    // Over an empty plot there are no marks to explain.
    if (!serving.empty()) {
        svg.text("text", {{"x", kMargin}, {"y", kListTop}, {"font-size", kLineFontSize}},
                 fmt::format("A circle is a size that matches every point, a cross on the axis "
                             "one that cannot; each is numbered as its line here, with the "
                             "ratings its parts need at {} W.",
                             short_number(settings.power)));
    }
    double baseline = kListTop + kLinePitch;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        svg.text("text", {{"x", kMargin}, {"y", baseline}, {"font-size", kLineFontSize}},
                 size_line(i + 1, sizes[i]));
        baseline += kLinePitch;
    }
    return std::move(svg).finish();
}
