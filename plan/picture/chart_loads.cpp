// The marks of the loads: shapes that survive printing in grey, and where loads coincide the
// marks of what went wrong drawn around the coloured ones, so that both show.

#include "plan/picture/chart_loads.hpp"

#include <cmath>
#include <limits>

#include "plan/design/delivered_power.hpp"
#include "plan/design/design_point.hpp"
#include "plot/picture_text.hpp"
#include "plot/plot_marks.hpp"

namespace {

// Stands for a figure the row does not have: is_lower ranks it below every number, and the
// isfinite tests catch it.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::optional<std::complex<double>> designed_impedance(const PlanRow& row) {
    // Returning nothing here makes chart_load return nothing too, and the sketch then counts the
    // row as not drawn.
    if (!row.network()) {
        return std::nullopt;
    }
    return designed_load(row.point, row.line);
}

std::optional<ChartLoad> chart_load(const PlanRow& row) {
    const std::optional<std::complex<double>> impedance = designed_impedance(row);
    if (!impedance) {
        return std::nullopt;
    }
    const ExactCheck* check = row.check();
    const double efficiency = check ? check->design.efficiency_pct : kNoValue;
    const double swr = check ? check->design.swr : kNoValue;
    const std::optional<DeliveredPower> delivered = delivered_power(row);
    // With a line, 80 W reaching the load out of 100 W into the tuner give 80. row.ends() is read
    // only where delivered_power gave a value, so that value must imply that the ends are present.
    const double colour = !row.line   ? efficiency
                          : delivered ? 100 * delivered->load_power_w / row.ends()->power_w
                                      : kNoValue;
    // The first test that holds decides, so the order ranks the marks: a row both over a rating
    // and with a negative capacitor is shown as OverRating. An efficiency that is not finite makes
    // the row NoDesign whatever its other flags say.
    const LoadMark mark = row.status.no_design || !std::isfinite(efficiency) ? LoadMark::NoDesign
                          : row.status.not_matched                           ? LoadMark::NotMatched
                          : row.status.mismatched                            ? LoadMark::Mismatched
                          : row.status.over_rating                           ? LoadMark::OverRating
                          : matched_not_exact(row)                           ? LoadMark::NotExact
                          : row.status.negative_c ? LoadMark::NeedsInductor
                                                  : LoadMark::Designed;
    const double max_power = row.rating ? row.rating->max_power_w : kNoValue;
    return ChartLoad{row.point.freq_mhz,
                     row.point.load,
                     *impedance,
                     row.line.has_value(),
                     mark,
                     efficiency,
                     colour,
                     swr,
                     max_power};
}

bool is_worse(const ChartLoad& a, const ChartLoad& b) {
    // Only a's mark is looked at, so both loads must be of one kind.
    switch (a.mark) {
        case LoadMark::Designed:
        case LoadMark::NeedsInductor:
        case LoadMark::NotExact:
        case LoadMark::OverRating:
            return is_lower(a.colour_pct, b.colour_pct);
        case LoadMark::Mismatched:
        case LoadMark::NotMatched:
            // Negating turns the lower-is-worse test round: SWR 3 against 2 compares -3 with -2
            // and is worse. A missing SWR stays not a number when negated, and so still ranks as
            // worst.
            return is_lower(-a.swr, -b.swr);
        case LoadMark::NoDesign:
            // Loads without a design have no figure to rank by, so neither is worse than the
            // other.
            break;
    }
    return false;
}

bool is_lower(double a, double b) {
    // Strict, as an ordering must be: (no value, 5) is true, while (5, no value) and (no value, no
    // value) are false. A plain a < b would be false for all three.
    return !std::isnan(b) && (std::isnan(a) || a < b);
}

std::string load_tooltip(std::string_view band, const ChartLoad& load) {
    std::string text = band.empty() ? "" : std::string(band) + " ";
    text += short_number(load.freq_mhz) +
            " MHz: " + impedance_text(load.load.real(), load.load.imag()) + " ohm";
    if (load.through_line) {
        text +=
            ", line input " + impedance_text(load.impedance.real(), load.impedance.imag()) + " ohm";
    }
    // The first two kinds return at once, without the efficiency figures; the others break out of
    // the switch and have them added below.
    switch (load.mark) {
        case LoadMark::NoDesign:
            return text + ", no design";
        case LoadMark::NotMatched:
            // The closest SWR is left out when the row has no exact check or the figure is
            // infinite.
            return text + ", not matched" +
                   (std::isfinite(load.swr) ? ", closest SWR " + fixed_number(load.swr, 2) : "");
        case LoadMark::Mismatched:
            text += ", SWR " + fixed_number(load.swr, 2);
            break;
        case LoadMark::NeedsInductor:
            text += ", needs an inductor";
            break;
        case LoadMark::NotExact:
            text += ", matched not exactly, SWR " + fixed_number(load.swr, 2);
            break;
        case LoadMark::OverRating:
            text +=
                ", over a rating: its parts stand " + rounded_number(load.max_power_w, 0) + " W";
            break;
        case LoadMark::Designed:
            break;
    }
    text += ", tuner " + fixed_number(load.efficiency_pct, 1) + " %";
    // Without a line colour_pct is the tuner's efficiency itself, so it would only say the same
    // again.
    if (load.through_line) {
        text += ", " + fixed_number(load.colour_pct, 1) + " % of the power at the antenna";
    }
    return text;
}

void draw_load_mark(SvgWriter& svg, LoadMark kind, SvgPoint at, double size,
                    const std::string& colour, std::string_view tooltip) {
    // Where a mark is made of two shapes, the filled circle carries the tooltip and the outline
    // around it has none.
    switch (kind) {
        case LoadMark::Designed:
            draw_mark(svg, MarkShape::Circle, at, size, {{"fill", colour}}, tooltip);
            break;
        case LoadMark::NeedsInductor:
            // The factors on size differ by shape: at size 10 the diamond is drawn at 11.5, the
            // square at 11 and the ring of a mismatched load at 21.
            draw_mark(svg, MarkShape::Diamond, at, size * 1.15, {{"fill", colour}}, tooltip);
            break;
        // A square: matched, but by the setting closest to a match.
        case LoadMark::NotExact:
            draw_mark(svg, MarkShape::Square, at, size * 1.1, {{"fill", colour}}, tooltip);
            break;
        // The marks of what went wrong surround their point, so that where loads coincide
        // the designed ones beneath them still show.
        case LoadMark::Mismatched:
            draw_mark(svg, MarkShape::Circle, at, size, {{"fill", colour}}, tooltip);
            draw_mark(svg, MarkShape::Ring, at, size * 2.1,
                      {{"stroke", kMismatchedColour}, {"stroke-width", 1.5}});
            break;
        // In a frame: the parts it needs stand less than the plan's power.
        case LoadMark::OverRating:
            draw_mark(svg, MarkShape::Circle, at, size, {{"fill", colour}}, tooltip);
            draw_mark(svg, MarkShape::Square, at, size * 2,
                      {{"fill", "none"}, {"stroke", "#000"}, {"stroke-width", 1.3}});
            break;
        // Filled with the grey of the closest SWR the tuner reaches, as the cells are.
        case LoadMark::NotMatched:
            draw_mark(svg, MarkShape::Circle, at, size, {{"fill", colour}}, tooltip);
            draw_mark(svg, MarkShape::Reticle, at, size * 2.3,
                      {{"stroke", "#c00000"}, {"stroke-width", 1.2}});
            break;
        case LoadMark::NoDesign:
            // `colour` is not used for this kind: there is no figure to show, so the triangle
            // stays an outline.
            draw_mark(svg, MarkShape::Triangle, at, size * 2.1,
                      {{"fill", "none"}, {"stroke", "#000"}, {"stroke-width", 1.1}}, tooltip);
            break;
    }
}
