// The columns of the summary, one table of entries for the terminal's tables, the wide one and
// the CSV alike: each entry's figure of a band written with the results panel's number rule
// and decimals for a person, in full precision for the CSV.

#include "plan/report/summary.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/exact_circuit.hpp"
#include "engine/number_format.hpp"
#include "plan/points/settings_text.hpp"
#include "plan/report/csv_writer.hpp"
#include "plan/report/shown_figures.hpp"
#include "plan/report/text_table.hpp"
#include "text/outside_text.hpp"

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// What decides whether a column is written: some appear only in plans that need them.
struct Shown {
    bool tuner;
    bool setting;
    bool line;
    bool inductor_arms;
    bool not_passive;
    bool rating;
};

// A figure of a band's row: a text, a count, a number, a span of two, a load of R and X
// ohm, the frequency of a point, or the span of the frequencies of points. A span or a number
// is none when not a number.
struct Figure {
    enum class Kind { text, count, number, span, load, frequency, frequencies };
    Kind kind;
    double first = kNone;
    double second = kNone;
    std::string text{};  // a text's; for a number or a span, when given, the cell as written
};

Figure text(std::string value) {
    return {Figure::Kind::text, kNone, kNone, std::move(value)};
}
Figure count(std::size_t value) {
    return {Figure::Kind::count, static_cast<double>(value)};
}
Figure number(double value) {
    return {Figure::Kind::number, value};
}
Figure span(const Extent& extent) {
    return extent.empty() ? Figure{Figure::Kind::span}
                          : Figure{Figure::Kind::span, extent.low, extent.high};
}
Figure highest(const Extent& extent) {
    return number(extent.empty() ? kNone : extent.high);
}
Figure lowest(const Extent& extent) {
    return number(extent.empty() ? kNone : extent.low);
}

// A worst efficiency that is not finite means there is none to report. The cells derived from it,
// its load and its loss, test this too, so that they do not show leftovers beside an "n/a".
bool has_efficiency(const BandTally& t) {
    return std::isfinite(t.worst_efficiency);
}

// The range end (a RangeEnd) the band's settings sit at most often, the first in the order of
// the CSV's at_limits where several are as often; none where they sit at no end.
std::optional<std::size_t> most_frequent_limit(const BandTally& t) {
    const auto most = std::ranges::max_element(t.at_limits);
    if (*most == 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(most - t.at_limits.begin());
}

// The frequencies of a row: a band's edges, the one frequency of its points, or the span of
// those it holds.
Figure frequencies(const BandTally& t) {
    if (t.edges && t.edges->min != t.edges->max) {
        return {Figure::Kind::span, t.edges->min, t.edges->max, edges_text(*t.edges)};
    }
    const Extent& mhz = t.frequencies.mhz;
    return mhz.empty() ? Figure{Figure::Kind::frequencies}
                       : Figure{Figure::Kind::frequencies, mhz.low, mhz.high};
}

// The frequency of one point, none when not a number.
Figure frequency(double mhz) {
    return {Figure::Kind::frequency, mhz};
}

// A span of points' frequencies with the decimals that name each end; one figure where both
// ends are one point. `step_mhz` is the plan's smallest step, so that a point is written alike
// in every row.
std::string frequency_cell(const Figure& figure, double step_mhz) {
    if (std::isnan(figure.first)) {
        return "n/a";
    }
    if (figure.kind == Figure::Kind::frequency || figure.first == figure.second) {
        return point_text(figure.first, step_mhz);
    }
    const int decimals =
        std::max(point_decimals(figure.first, step_mhz), point_decimals(figure.second, step_mhz));
    return format_number(figure.first, 0, decimals) + "-" +
           format_number(figure.second, 0, decimals);
}

std::string cell(const Figure& figure, int decimals, double step_mhz) {
    const auto number_text = [decimals](double value) { return table_number(value, decimals); };
    switch (figure.kind) {
        case Figure::Kind::text:
            // An empty text is an empty field of the CSV: no value.
            return figure.text.empty() ? "n/a" : figure.text;
        case Figure::Kind::count:
            return fmt::format("{}", figure.first);
        case Figure::Kind::number:
            return figure.text.empty() ? number_text(figure.first) : figure.text;
        case Figure::Kind::span:
            if (std::isnan(figure.first)) {
                return "n/a";
            }
            return figure.text.empty() ? span_text(figure.first, figure.second, decimals)
                                       : figure.text;
        case Figure::Kind::load:
            if (std::isnan(figure.first)) {
                return "n/a";
            }
            return number_text(figure.first) + (figure.second < 0 ? "-j" : "+j") +
                   number_text(std::fabs(figure.second));
        case Figure::Kind::frequency:
        case Figure::Kind::frequencies:
            return frequency_cell(figure, step_mhz);
    }
    return {};
}

// The CSV's fields of a figure, each led by its separator: the shortest decimal form that
// reads back to the same double, empty for none.
std::string fields(const Figure& figure) {
    const auto field = [](double value) {
        return std::isfinite(value) ? fmt::format(",{}", value) : std::string(",");
    };
    switch (figure.kind) {
        case Figure::Kind::text:
            return fmt::format(",{}", csv_text_field(figure.text));
        case Figure::Kind::count:
        case Figure::Kind::number:
        case Figure::Kind::frequency:
            return field(figure.first);
        case Figure::Kind::frequencies:
        case Figure::Kind::span:
        case Figure::Kind::load:
            return field(figure.first) + field(figure.second);
    }
    return {};
}

bool always(const Shown&) {
    return true;
}

bool with_tuner(const Shown& s) {
    return s.tuner;
}

bool with_rating(const Shown& s) {
    return s.rating;
}

bool with_line(const Shown& s) {
    return s.line;
}

bool with_inductor_arms(const Shown& s) {
    return s.inductor_arms;
}

bool with_not_passive(const Shown& s) {
    return s.not_passive;
}

struct Column {
    TextColumn text;
    // The names of its fields in the CSV, with their units: one, or two for a span (its
    // lowest and highest) or a load (R and X).
    std::string_view csv;
    Figure (*figure)(const BandTally&);
    int decimals = 0;
    bool (*shown)(const Shown&) = always;
};

// The name of a row, cut on a terminal so that a long file name leaves room for the figures.
constexpr std::size_t kLongestLabel = 16;

// In the order a builder reads them: the band and its frequencies; each part with what it
// must stand; then how well the networks work; then how many there are, how many fail which
// test, and what a feed line loses.
constexpr Column kColumns[] = {
    {{"", "band", true, kLongestLabel}, "band", [](const BandTally& t) { return text(t.label); }},
    {{"", "MHz"}, "min_mhz,max_mhz", frequencies},
    {{"C1", "pF", false, 0, true},
     "c1_min_pf,c1_max_pf",
     [](const BandTally& t) { return span(t.c1); },
     1},
    {{"C1", "V pk"}, "c1_max_v_pk", [](const BandTally& t) { return highest(t.v_c1); }},
    {{"C2", "pF"}, "c2_min_pf,c2_max_pf", [](const BandTally& t) { return span(t.c2); }, 1},
    {{"C2", "V pk"}, "c2_max_v_pk", [](const BandTally& t) { return highest(t.v_c2); }},
    {{"coil", "uH"}, "coil_min_uh,coil_max_uh", [](const BandTally& t) { return span(t.l); }, 2},
    {{"coil", "V pk"}, "coil_max_v_pk", [](const BandTally& t) { return highest(t.v_coil); }},
    {{"coil", "A rms"}, "coil_max_a_rms", [](const BandTally& t) { return highest(t.i_coil); }, 2},
    {{"coil", "W"}, "coil_max_w", [](const BandTally& t) { return highest(t.w_coil); }, 1},
    {{"inductor arms", "n"},
     "inductor_arms",
     [](const BandTally& t) { return count(t.inductor_arms); },
     0,
     with_inductor_arms},
    {{"inductor arms", "uH"},
     "arm_min_uh,arm_max_uh",
     [](const BandTally& t) { return span(t.arm_l); },
     2,
     with_inductor_arms},
    {{"inductor arms", "A rms"},
     "arm_max_a_rms",
     [](const BandTally& t) { return highest(t.arm_current); },
     2,
     with_inductor_arms},
    {{"efficiency", "worst %", false, 0, true},
     "worst_efficiency_pct",
     [](const BandTally& t) { return number(has_efficiency(t) ? t.worst_efficiency : kNone); },
     1},
    {{"efficiency", "at load"},
     "worst_load_r_ohm,worst_load_x_ohm",
     [](const BandTally& t) {
         return has_efficiency(t) ? Figure{Figure::Kind::load, t.worst_efficiency_load.real(),
                                           t.worst_efficiency_load.imag()}
                                  : Figure{Figure::Kind::load};
     },
     1},
    {{"efficiency", "MHz"},
     "worst_mhz",
     [](const BandTally& t) {
         return frequency(has_efficiency(t) ? t.worst_efficiency_mhz : kNone);
     }},
    {{"efficiency", "median %"},
     "median_efficiency_pct",
     [](const BandTally& t) { return number(t.efficiency.median()); },
     1},
    {{"efficiency", "loss dB"},
     "worst_loss_db",
     [](const BandTally& t) {
         return number(has_efficiency(t) ? efficiency_loss_db(t.worst_efficiency) : kNone);
     },
     2},
    {{"", "worst SWR"}, "worst_swr", [](const BandTally& t) { return number(t.worst_swr); }, 3},
    {{"stands within ratings", "max W", false, 0, true},
     "max_power_w",
     [](const BandTally& t) {
         return number(t.least_rating ? t.least_rating->max_power_w : kNone);
     },
     0,
     with_rating},
    {{"stands within ratings", "set by"},
     "limited_by",
     [](const BandTally& t) {
         return text(t.least_rating ? std::string(rated_figure_name(t.least_rating->limited_by))
                                    : std::string());
     },
     0,
     with_rating},
    {{"stands within ratings", "at load"},
     "limit_load_r_ohm,limit_load_x_ohm",
     [](const BandTally& t) {
         return t.least_rating ? Figure{Figure::Kind::load, t.least_rating_load.real(),
                                        t.least_rating_load.imag()}
                               : Figure{Figure::Kind::load};
     },
     1,
     with_rating},
    {{"stands within ratings", "MHz"},
     "limit_mhz",
     [](const BandTally& t) { return frequency(t.least_rating ? t.least_rating_mhz : kNone); },
     0,
     with_rating},
    {{"", "designs", false, 0, true},
     "designs",
     [](const BandTally& t) { return count(t.designs); },
     0,
     [](const Shown& s) { return !s.tuner && !s.setting; }},
    // With one setting for every point, the points analysed with it.
    {{"", "analysed", false, 0, true},
     "designs",
     [](const BandTally& t) { return count(t.designs); },
     0,
     [](const Shown& s) { return s.setting; }},
    {{"", "matched", false, 0, true},
     "matched",
     [](const BandTally& t) { return count(t.designs); },
     0,
     with_tuner},
    {{"", "not exact"},
     "not_exact",
     [](const BandTally& t) { return count(t.not_exact); },
     0,
     with_tuner},
    {{"not matched", "points"},
     "not_matched",
     [](const BandTally& t) { return count(t.not_matched); },
     0,
     with_tuner},
    {{"not matched", "worst SWR"},
     "worst_unmatched_swr",
     [](const BandTally& t) { return number(t.not_matched > 0 ? t.worst_closest_swr : kNone); },
     3,
     with_tuner},
    {{"not matched", "best SWR"},
     "best_unmatched_swr",
     [](const BandTally& t) { return number(t.not_matched > 0 ? t.best_closest_swr : kNone); },
     3,
     with_tuner},
    // In tuner mode a setting beyond the SWR limit is not matched, so no row is mismatched.
    {{"", "mismatched"},
     "mismatched",
     [](const BandTally& t) { return count(t.mismatched); },
     0,
     [](const Shown& s) { return !s.tuner; }},
    {{"", "low eff"}, "low_efficiency", [](const BandTally& t) { return count(t.low_efficiency); }},
    {{"", "no design"}, "no_design", [](const BandTally& t) { return count(t.no_design); }},
    {{"", "over rating"},
     "over_rating",
     [](const BandTally& t) { return count(t.over_rating); },
     0,
     with_rating},
    {{"", "not passive"},
     "not_passive",
     [](const BandTally& t) { return count(t.not_passive); },
     0,
     with_not_passive},
    {{"most at limit", "end"},
     "most_at_limit",
     [](const BandTally& t) {
         const std::optional<std::size_t> end = most_frequent_limit(t);
         return text(end ? std::string(kRangeEndNames[*end]) : "");
     },
     0,
     with_tuner},
    {{"most at limit", "rows"},
     "most_at_limit_rows",
     [](const BandTally& t) {
         const std::optional<std::size_t> end = most_frequent_limit(t);
         return count(end ? t.at_limits[*end] : 0);
     },
     0,
     with_tuner},
    {{"", "line dB"},
     "worst_line_loss_db",
     [](const BandTally& t) { return highest(t.line_loss); },
     2,
     with_line},
    {{"", "total dB"},
     "worst_total_loss_db",
     [](const BandTally& t) { return highest(t.total_loss); },
     2,
     with_line},
    {{"", "antenna W"},
     "least_antenna_w",
     [](const BandTally& t) { return lowest(t.load_power); },
     1,
     with_line},
};

// What a plan's summary shows, from its settings and the tally of all its rows.
Shown shown_in(const PlanSettings& settings, const BandTally& all) {
    return {settings.tuner.has_value(), settings.setting.has_value(), settings.line.has_value(),
            all.inductor_arms > 0,      all.not_passive > 0,          settings.rating.has_value()};
}

// The columns of the summary's rows of one plan, from kColumns.
std::vector<const Column*> shown_columns(const Shown& shown) {
    std::vector<const Column*> columns;
    for (const Column& column : kColumns) {
        if (column.shown(shown)) {
            columns.push_back(&column);
        }
    }
    return columns;
}

// The notes a plan's tables need, each what one of its columns means.
std::string notes(const PlanSettings& settings, const Shown& shown) {
    std::string text = fmt::format(
        "Volts are peak, amperes rms; every figure is of the network built from {}.",
        settings.tuner || settings.setting ? "the setting's real parts"
                                           : "real parts (the CSV has the method's too)");
    if (!(settings.power > 0)) {
        text += fmt::format(
            " Without power ({} W) the parts carry nothing: their volts, amperes and watts have "
            "no value.",
            settings.power);
    }
    if (shown.inductor_arms) {
        text +=
            " C1 and C2 span the arms that are capacitors; inductor arms, those that need a "
            "coil.";
    }
    if (settings.tuner) {
        text += fmt::format(
            " Matched: at the most efficient setting that matches exactly, else at the setting "
            "of lowest SWR if that is at most {}; not exact counts the latter. Not matched: the "
            "points beyond, with the worst and the best of the lowest SWRs settings reach there. "
            "Most at limit: the end of a part's range the band's settings sit at most often.",
            settings.max_swr);
    }
    if (settings.rating) {
        text += fmt::format(
            " Stands within ratings: the most power every {} of the row stands within the "
            "ratings, set by the figure named (c1_v, c2_v, coil_a, coil_w), at load and MHz; "
            "over rating: those that stand less than {} W.",
            settings.tuner ? "matched setting" : "network", settings.power);
    }
    if (settings.line) {
        text += fmt::format(
            " Figures are the tuner's, at the line's input (at load is the antenna's); line dB "
            "is the line's worst loss, total dB the tuner's and the line's, antenna W the least "
            "of the {} W that reaches the antenna.",
            settings.power);
    }
    return wrap_text(text) + "\n";
}

// The label of a band's row: the band's own, or "freq" for the frequencies of no band.
std::string_view band_label(std::string_view band) {
    return band.empty() ? "freq" : band;
}

// Whether rows of `label`, `edges` and `measured` at `mhz` belong to the row of the summary
// `band`: the same label and band edges, and for a frequency given alone, the same frequency.
bool same_band(const BandTally& band, std::string_view label, const std::optional<Range>& edges,
               bool measured, double mhz) {
    if (band.label != label || band.edges != edges || band.measured != measured) {
        return false;
    }
    return band.edges || band.measured || band.frequencies.mhz.low == mhz;
}

bool same_row(const BandTally& band, std::string_view label, const PlanRow& row) {
    return same_band(band, label, row.point.edges, row.point.measured, row.point.freq_mhz);
}

bool same_tally(const BandTally& band, const BandTally& tally) {
    return same_band(band, tally.label, tally.edges, tally.measured, tally.frequencies.mhz.low);
}

}  // namespace

void BandTallies::settle_all() {
    if (bands.size() == 1) {
        all = bands.front();
        all.label = "all";
        all.edges.reset();
        all.measured = false;
    }
}

// Rows come band by band, so the band of the last row is the likeliest.
void BandTallies::add(const PlanRow& row) {
    const std::string_view label = band_label(row.point.band);
    auto band = bands.empty() || !same_row(bands.back(), label, row)
                    ? std::ranges::find_if(
                          bands, [&](const BandTally& b) { return same_row(b, label, row); })
                    : bands.end() - 1;
    if (band == bands.end()) {
        settle_all();  // the rows so far, before a second band's
        band = bands.insert(bands.end(),
                            BandTally(std::string(label), row.point.edges, row.point.measured));
    }
    band->add(row);
    if (bands.size() > 1) {
        all.add(row);
    }
}

void BandTallies::add(const BandTallies& later) {
    // The figures of all of `later`'s rows, and those of all rows here before a second band.
    const BandTally& later_all = later.bands.size() == 1 ? later.bands.front() : later.all;
    if (bands.size() == 1 && std::ranges::any_of(later.bands, [&](const BandTally& tally) {
            return !same_tally(bands.front(), tally);
        })) {
        settle_all();
    }
    for (const BandTally& tally : later.bands) {
        auto band =
            std::ranges::find_if(bands, [&](const BandTally& b) { return same_tally(b, tally); });
        if (band == bands.end()) {
            bands.push_back(tally);
        } else {
            band->add(tally);
        }
    }
    if (bands.size() > 1) {
        all.add(later_all);
    }
}

namespace {

struct SummaryPart : TallySink::Part {
    BandTallies tallies;
};

}  // namespace

std::unique_ptr<TallySink::Part> SummaryTally::part() const {
    return std::make_unique<SummaryPart>();
}

void SummaryTally::tally(Part& part, std::span<const PlanRow> rows) const {
    BandTallies& tallies = static_cast<SummaryPart&>(part).tallies;
    for (const PlanRow& row : rows) {
        tallies.add(row);
    }
}

void SummaryTally::merge(const Part& part) {
    tallies_.add(static_cast<const SummaryPart&>(part).tallies);
    tallies_.settle_all();
}

void SummaryTally::take(std::span<const PlanRow> rows) {
    for (const PlanRow& row : rows) {
        tallies_.add(row);
    }
    tallies_.settle_all();
}

std::vector<const BandTally*> SummaryTally::rows() const {
    std::vector<const BandTally*> rows;
    for (const BandTally& band : tallies_.bands) {
        rows.push_back(&band);
    }
    rows.push_back(&tallies_.all);
    return rows;
}

std::string SummaryTally::text(SummaryLayout layout) const {
    const bool wide = layout == SummaryLayout::wide;
    const Shown shown = shown_in(settings_, tallies_.all);
    const std::vector<const Column*> columns = shown_columns(shown);
    std::vector<TextColumn> headings;
    for (const Column* column : columns) {
        headings.push_back(column->text);
        if (wide) {
            headings.back().most = 0;
        }
    }
    std::vector<std::vector<std::string>> cells;
    for (const BandTally* band : rows()) {
        auto& row = cells.emplace_back();
        for (const Column* column : columns) {
            row.push_back(
                cell(column->figure(*band), column->decimals, tallies_.all.frequencies.step_mhz()));
        }
    }
    const std::string title = describe_settings_and_limits(settings_);
    return (wide ? title + "\n" : title_lines(title)) +
           render_table(headings, cells, 2, wide ? 0 : kTextWidth) + notes(settings_, shown);
}

std::string SummaryTally::csv() const {
    const Shown shown = shown_in(settings_, tallies_.all);
    const std::vector<const Column*> columns = shown_columns(shown);
    std::string header;
    for (const Column* column : columns) {
        header += ',';
        header += column->csv;
    }
    std::string text = header.substr(1) + "\n";
    for (const BandTally* band : rows()) {
        std::string line;
        for (const Column* column : columns) {
            line += fields(column->figure(*band));
        }
        text += line.substr(1) + "\n";
    }
    return text;
}

std::string format_summary(const PlanSettings& settings, const std::vector<PlanRow>& rows,
                           SummaryLayout layout) {
    SummaryTally tally(settings);
    tally.take(rows);
    return tally.text(layout);
}
