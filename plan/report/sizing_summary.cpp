// The table of a sizing, laid out by the planner's table renderer: numbers with the results
// panel's number rule, the binding point's band cut to the room a row has.

#include "plan/report/sizing_summary.hpp"

#include <fmt/format.h>

#include <cmath>
#include <complex>
#include <string_view>

#include "engine/number_format.hpp"
#include "plan/points/settings_text.hpp"
#include "plan/report/shown_figures.hpp"
#include "plan/report/text_table.hpp"
#include "text/outside_text.hpp"

namespace {

// Has no fall-back to the exponent form, unlike table_number, so a very large figure widens its
// cell.
std::string number(double value, int decimals) {
    return format_number(value, 0, decimals);
}

// The sign is written apart from the magnitude, which puts it before the j: 16.7 and -3.2 give
// "16.7-j3.2". A zero imaginary part takes the plus.
std::string impedance(std::complex<double> z) {
    return fmt::format("{}{}j{}", number(z.real(), 1), z.imag() < 0 ? "-" : "+",
                       number(std::fabs(z.imag()), 1));
}

// A band can be a measured file's name, text from outside the program, so both the table and the
// list of unserved points pass it through escaped_text.
std::string band_text(std::string_view band) {
    return escaped_text(band);
}

// A rating of a size that serves, "-" for one that does not.
std::string rating(const TunerSize& size, double SizeRatings::*figure, int decimals) {
    // The pointer to member picks the figure, so that one function with one test for missing
    // ratings does for all five rating columns.
    return size.ratings ? number((*size.ratings).*figure, decimals) : "-";
}

// Keeps a column's heading beside the function that writes its cell, so that a column is added or
// moved in one place. The cell is a plain function pointer, so its lambda can't capture anything.
struct SizeColumn {
    TextColumn text;
    std::string (*cell)(const TunerSize&);
};

const SizeColumn kColumns[] = {
    {{"", "C max pF"}, [](const TunerSize& s) { return fmt::format("{}", s.cmax_pf); }},
    {{"", "L max uH"}, [](const TunerSize& s) { return s.lmax_uh ? number(*s.lmax_uh, 2) : "-"; }},
    {{"", "worst eff %"},
     [](const TunerSize& s) { return rating(s, &SizeRatings::worst_efficiency_pct, 1); }},
    {{"C1", "V pk"}, [](const TunerSize& s) { return rating(s, &SizeRatings::v_c1_pk, 0); }},
    {{"C2", "V pk"}, [](const TunerSize& s) { return rating(s, &SizeRatings::v_c2_pk, 0); }},
    {{"coil", "A rms"}, [](const TunerSize& s) { return rating(s, &SizeRatings::i_coil_rms, 2); }},
    {{"coil", "W"}, [](const TunerSize& s) { return rating(s, &SizeRatings::loss_coil_w, 1); }},
    // A measured file's name may be long.
    {{"L max set by", "band", true, 24},
     [](const TunerSize& s) { return s.binding ? band_text(s.binding->band) : ""; }},
    {{"L max set by", "MHz"},
     [](const TunerSize& s) { return s.binding ? point_text(s.binding->freq_mhz) : ""; }},
    {{"L max set by", "load ohm"},
     [](const TunerSize& s) { return s.binding ? impedance(s.binding->load) : ""; }},
    {{"", "no match"}, [](const TunerSize& s) { return std::to_string(s.unserved); }},
};

// Headings and cells both come from walking kColumns in order, which keeps each row as long as the
// heading row.
std::string table(const std::vector<TunerSize>& sizes, bool wide) {
    std::vector<TextColumn> columns;
    for (const SizeColumn& column : kColumns) {
        columns.push_back(column.text);
    }
    std::vector<std::vector<std::string>> rows;
    for (const TunerSize& size : sizes) {
        auto& cells = rows.emplace_back();
        for (const SizeColumn& column : kColumns) {
            cells.push_back(column.cell(size));
        }
    }
    // Width 0 lets the table grow as wide as its cells need.
    return render_table(columns, rows, 1, wide ? 0 : kTextWidth);
}

// "150 pF: 12 points have no exact match ...: 80m 3.500 MHz 16.7+j0.0, ..." for a size that
// cannot serve every point, the points' lines indented.
std::string unserved_text(const TunerSize& size, double floor_pct) {
    // The placeholder right after "point" takes both the plural and the verb: 1 gives "1 point
    // has", 12 gives "12 points have". first_unserved may hold fewer points than were counted:
    // with 12 unserved and 5 kept the line ends in "; the first:", with all kept in a plain colon.
    std::string text = fmt::format(
        "{} pF: {} point{} no exact match at {} % or better with any coil up to {} uH{}",
        size.cmax_pf, size.unserved, size.unserved == 1 ? " has" : "s have", floor_pct,
        kSizingCoilCeilingUh, size.unserved > size.first_unserved.size() ? "; the first:" : ":");
    // Indented beneath, as many points to a line as fit, none broken over two.
    std::vector<LinePiece> points;
    for (const PlanPoint& point : size.first_unserved) {
        // The band brings its own trailing space, so a point without a band starts at its
        // frequency. The cut at 40 keeps a long file name from crowding out the rest of the piece.
        const std::string band =
            point.band.empty() ? "" : cut_to_width(band_text(point.band), 40) + " ";
        points.push_back(
            {fmt::format("{}{} MHz {}", band, point_text(point.freq_mhz), impedance(point.load)),
             ", "});
    }
    // Each piece carries the joint that follows it, so the last one's comma is cleared; the test
    // is needed because back() on an empty vector is undefined.
    if (!points.empty()) {
        points.back().joint = "";
    }
    return wrap_text(text) + "\n" + piece_lines(points, "    ");
}

}  // namespace

std::string sizing_summary(const PlanSettings& settings, const SizingRequest& request,
                           std::size_t points, const std::vector<TunerSize>& sizes, bool wide) {
    // Uses the shared settings and not describe_settings, whose A and CMAX or tuner ranges would
    // clash with the ranges being sized; those come from the request and from each size.
    std::string text = wrap_text(fmt::format(
                           "Sizing a tuner for {} point{}, each matched exactly at a true "
                           "efficiency of {} % or better; C1 and C2 from {} pF, the coil from "
                           "{} uH; {}",
                           points, points == 1 ? "" : "s", settings.min_efficiency_pct,
                           request.cmin_pf, request.lmin_uh, describe_shared_settings(settings))) +
                       "\n";
    text += table(sizes, wide);
    // Follows the table in its order of sizes; a size that serves every point adds nothing here.
    for (const TunerSize& size : sizes) {
        if (size.unserved > 0) {
            text += unserved_text(size, settings.min_efficiency_pct);
        }
    }
    // The closing clause appears only with a feed line, where a reader could otherwise take the
    // efficiency to include the line's loss.
    text += wrap_text(fmt::format(
                "L max is the least coil maximum with which every point has an exact match at "
                "the floor, C1 and C2 up to C max. Volts are peak, amperes rms, at {} W, the "
                "highest over the settings tuner mode chooses with those ranges; the efficiency "
                "is the tuner's own, of its real parts{}.",
                settings.power, settings.line ? ", without the line's loss" : "")) +
            "\n";
    return text;
}
