// The summary: one row per band in the order the bands first appear and one for all, with the
// results panel's part values for a single design, every efficiency, SWR and stress that of the
// built network, and in tuner mode the figures of the matched settings alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/number_format.hpp"
#include "plan/design/design_all.hpp"
#include "plan/design/design_point.hpp"
#include "plan/points/bands.hpp"
#include "plan/report/summary.hpp"
#include "tests/built_network.hpp"
#include "tests/example_designs.hpp"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Whether `line` is the row of `band`: its first word, or "LABEL MHZ" its first two.
bool is_row(const std::string& line, const std::string& band) {
    std::istringstream words(line);
    std::string label, mhz;
    words >> label >> mhz;
    return band == label || band == label + " " + mhz;
}

// The cell of the row of `band` (see is_row) under `heading` of `group` ("" for a column of
// no group) in the wide summary. A group's name stands in a rule of dashes as wide as its
// columns; columns other than the first are right-aligned, so a cell ends where its heading
// ends.
std::string cell(const std::string& summary, const std::string& band, const std::string& group,
                 const std::string& heading) {
    const auto lines = lines_of(summary);
    const std::string& groups = lines.at(1);
    const std::string& headings = lines.at(2);
    std::size_t rule_start = 0;
    std::size_t rule_end = headings.size();
    if (!group.empty()) {
        const std::size_t at = groups.find("- " + group + " -");
        if (at == std::string::npos) {
            ADD_FAILURE() << "no group " << group << "\n" << summary;
            return {};
        }
        rule_start = groups.find_last_not_of('-', at) + 1;
        rule_end = std::min(groups.find(' ', at + group.size() + 3), groups.size());
    }
    std::size_t end = std::string::npos;
    for (std::size_t at = headings.find("  " + heading); at != std::string::npos;
         at = headings.find("  " + heading, at + 1)) {
        const std::size_t heading_end = at + 2 + heading.size();
        const bool whole = heading_end == headings.size() || headings[heading_end] == ' ';
        if (whole && heading_end > rule_start && heading_end <= rule_end) {
            end = heading_end;
            break;
        }
    }
    if (end == std::string::npos) {
        ADD_FAILURE() << "no column " << group << " " << heading << "\n" << summary;
        return {};
    }
    for (const std::string& line : lines) {
        if (is_row(line, band)) {
            const std::size_t start = line.rfind("  ", end - 1) + 2;
            return line.substr(start, end - start);
        }
    }
    ADD_FAILURE() << "no row " << band << "\n" << summary;
    return {};
}

std::string shown(double value, int decimals) {
    return format_number(value, 0, decimals);
}

// The median as the summary defines it, by sorting: of an even count the lower middle value.
double lower_middle(std::vector<double> values) {
    std::ranges::sort(values);
    return values[(values.size() - 1) / 2];
}

// A point of the named band `band`, with the band's edges as a plan gives them.
PlanPoint banded(std::string_view band, double mhz, std::complex<double> load) {
    const auto named = std::ranges::find(kNamedBands, band, &NamedBand::name);
    return {named->name, mhz, load, false, named->mhz};
}

// The summary of `rows` tallied `chunk` rows at a time, each chunk into a part of its own as the
// designing threads do, the parts merged in order.
SummaryTally tallied_in_chunks(const PlanSettings& settings, std::span<const PlanRow> rows,
                               std::size_t chunk) {
    SummaryTally merged(settings);
    for (std::size_t begin = 0; begin < rows.size(); begin += chunk) {
        const auto part = merged.part();
        merged.tally(*part, rows.subspan(begin, std::min(chunk, rows.size() - begin)));
        merged.merge(*part);
    }
    return merged;
}

const PlanSettings kExample{.rg = 50, .a = 1.5, .ql = 200, .qc = 1500, .cmax = 1000, .power = 100};

// The parts are the results screen's; what they carry is what the built network puts on them,
// within a volt or so of the screen's figures for this sound design.
TEST(Summary, OfOneDesignReadsAsTheResultsScreenRatedByTheBuiltNetwork) {
    DesignState screen = with_parameter(full_example, &DesignState::F, 7.15);
    screen.apply_bounds();
    screen.calculate();
    const BuiltNetwork built = solve_built_network(screen);
    const auto rows = design_all(kExample, {{"40m", 7.15, {20, 30}}});
    const std::string summary = format_summary(kExample, rows, SummaryLayout::wide);
    const double true_efficiency = rows[0].check()->design.efficiency_pct;
    for (const char* band : {"40m", "all"}) {
        EXPECT_EQ(cell(summary, band, "", "designs"), "1");
        EXPECT_EQ(cell(summary, band, "C1", "pF"), shown(screen.C1, 1));
        EXPECT_EQ(cell(summary, band, "C1", "V pk"), shown(built.v_c1_pk, 0));
        EXPECT_EQ(cell(summary, band, "C2", "pF"), shown(screen.C2, 1));
        EXPECT_EQ(cell(summary, band, "C2", "V pk"), shown(built.v_c2_pk, 0));
        EXPECT_NEAR(built.v_c2_pk, screen.V2, 2.0);
        EXPECT_EQ(cell(summary, band, "coil", "uH"), shown(screen.L, 2));
        // Coil volts are rms across the junction; the summary gives their peak.
        EXPECT_EQ(cell(summary, band, "coil", "V pk"),
                  shown(std::numbers::sqrt2 * built.v_coil_rms, 0));
        EXPECT_EQ(cell(summary, band, "coil", "A rms"), shown(built.i_coil, 2));
        EXPECT_EQ(cell(summary, band, "coil", "W"), shown(built.w_coil, 1));
        EXPECT_EQ(cell(summary, band, "efficiency", "worst %"), shown(true_efficiency, 1));
        EXPECT_EQ(cell(summary, band, "efficiency", "median %"), shown(true_efficiency, 1));
        EXPECT_EQ(cell(summary, band, "efficiency", "loss dB"),
                  shown(10 * std::log10(100 / true_efficiency), 2));
        EXPECT_EQ(cell(summary, band, "efficiency", "at load"), "20.0+j30.0");
        EXPECT_EQ(cell(summary, band, "", "worst SWR"), shown(rows[0].check()->design.swr, 3));
        EXPECT_EQ(cell(summary, band, "", "mismatched"), "0");
    }
    EXPECT_EQ(cell(summary, "all", "C1", "pF"), "214.2");
    EXPECT_EQ(lines_of(summary)[0],
              "RG 50 ohm, coil Q 200, capacitor Q 1500, 100 W; A 1.5, CMAX 1000 pF; max SWR 1.5, "
              "min efficiency 50 %");
    // No arm needs an inductor: no columns for such arms.
    EXPECT_EQ(summary.find("inductor arms -"), std::string::npos) << summary;
}

// The tally holds a row per band, and one per frequency of no band, however the rows come: a
// band or a frequency that comes back after another adds to its first row, and chunks of any
// size make the same summary.
TEST(Summary, RowsTakenInChunksAddToTheirBands) {
    std::vector<PlanPoint> points;
    const char* const bands[] = {"40m", "", "40m", "20m", "", ""};
    const Range edges[] = {{7, 7.3}, {7.1, 7.1}, {7, 7.3}, {14, 14.35}, {7.1, 7.1}, {7.2, 7.2}};
    for (int i = 0; i < 60; ++i) {
        const int set = i / 10;
        const bool band = *bands[set] != 0;
        points.push_back({bands[set],
                          band ? edges[set].min + 0.01 * (i % 10) : edges[set].min,
                          {10.0 + 4 * i, 25.0 - i},
                          false,
                          band ? std::optional<Range>(edges[set]) : std::nullopt});
    }
    const std::vector<PlanRow> rows = design_all(kExample, points);
    const std::string whole = format_summary(kExample, rows, SummaryLayout::wide);
    EXPECT_EQ(cell(whole, "40m 7.000-7.300", "", "designs"), "20");
    EXPECT_EQ(cell(whole, "freq 7.1", "", "designs"), "20");
    EXPECT_EQ(cell(whole, "freq 7.2", "", "designs"), "10");
    EXPECT_EQ(cell(whole, "20m 14.000-14.350", "", "designs"), "10");
    EXPECT_EQ(cell(whole, "all 7.00-14.09", "", "designs"), "60");
    SummaryTally one_by_one(kExample);
    one_by_one.take(rows);
    const std::string figures = one_by_one.csv();
    for (const std::size_t chunk : std::vector<std::size_t>{1, 3, 10, 17}) {
        SummaryTally tally(kExample);
        // The same chunks tallied apart, as the designing threads do, and merged in order:
        // every figure to the last bit, the frequencies' decimals across the chunks' joins.
        SummaryTally merged(kExample);
        for (std::size_t begin = 0; begin < rows.size(); begin += chunk) {
            const auto part = std::span(rows).subspan(begin, std::min(chunk, rows.size() - begin));
            tally.take(part);
            // Each chunk's part tallied a few rows at a time, as its rows are made.
            const auto chunk_part = merged.part();
            const std::size_t half = part.size() / 2;
            merged.tally(*chunk_part, part.first(half));
            merged.tally(*chunk_part, part.subspan(half));
            merged.merge(*chunk_part);
        }
        EXPECT_EQ(tally.text(SummaryLayout::wide), whole) << chunk;
        EXPECT_EQ(merged.text(SummaryLayout::wide), whole) << chunk;
        EXPECT_EQ(merged.csv(), figures) << chunk;
    }
}

TEST(Summary, RowsPerBandInOrderSpansAndCounts) {
    const std::vector<PlanPoint> points = {
        banded("80m", 3.5, {20, 30}),
        banded("80m", 3.5, {20, -100}),  // C2 negative: counted, not spanned
        {"", 7, {20, 30}},
        banded("40m", 7, {20, 30}),
        banded("40m", 7.3, {50, 0}),
    };
    const auto rows = design_all(kExample, points);
    const std::string summary = format_summary(kExample, rows, SummaryLayout::wide);
    const auto lines = lines_of(summary);
    ASSERT_GE(lines.size(), 7U);
    EXPECT_EQ(lines[3].substr(0, 4), "80m ");
    EXPECT_EQ(lines[4].substr(0, 5), "freq ");
    EXPECT_EQ(lines[5].substr(0, 4), "40m ");
    EXPECT_EQ(lines[6].substr(0, 4), "all ");
    EXPECT_EQ(cell(summary, "80m", "", "designs"), "2");
    EXPECT_EQ(cell(summary, "80m", "inductor arms", "n"), "1");
    EXPECT_EQ(cell(summary, "40m", "inductor arms", "n"), "0");
    EXPECT_EQ(cell(summary, "all", "inductor arms", "n"), "1");
    EXPECT_EQ(cell(summary, "80m", "C2", "pF"), shown(rows[0].network()->c2_pf, 1));
    EXPECT_EQ(cell(summary, "40m", "C1", "pF"),
              shown(rows[4].network()->c1_pf, 1) + "-" + shown(rows[3].network()->c1_pf, 1));
    EXPECT_EQ(cell(summary, "all", "", "designs"), "5");
    EXPECT_EQ(summary.find("not passive"), std::string::npos);
    EXPECT_EQ(summary.find("line dB"), std::string::npos);
    EXPECT_EQ(summary.find("not matched"), std::string::npos);
    EXPECT_EQ(summary.find("total dB"), std::string::npos);
    EXPECT_EQ(summary.find("antenna W"), std::string::npos);
}

// Through 30 m of coax: the line's worst loss per band, and a footnote that the figures are the
// tuner's alone; a measured point that is not passive is counted, not designed.
TEST(Summary, CountsPointsNotPassiveAndShowsTheLinesWorstLossPerBand) {
    PlanSettings settings = kExample;
    settings.line = FeedLine{50, 30, 0.66, 2.2, 10};
    const std::vector<PlanPoint> points = {
        banded("40m", 7, {50, 0}),
        banded("40m", 7.3, {50, 0}),
        {"ant.s1p", 14, {30, 40}, true, Range{14, 14.35}},
        {"ant.s1p", 14.35, {-3, 20}, true, Range{14, 14.35}},
    };
    const auto rows = design_all(settings, points);
    const std::string summary = format_summary(settings, rows, SummaryLayout::wide);
    EXPECT_EQ(cell(summary, "40m", "", "designs"), "2");
    EXPECT_EQ(cell(summary, "ant.s1p", "", "designs"), "1");
    EXPECT_EQ(cell(summary, "ant.s1p", "", "not passive"), "1");
    EXPECT_EQ(cell(summary, "40m", "", "not passive"), "0");
    EXPECT_EQ(cell(summary, "all", "", "not passive"), "1");
    // A matched line: 2.2 dB x 0.3 x sqrt(7.3 / 10), the higher of the band's two frequencies.
    EXPECT_EQ(cell(summary, "40m", "", "line dB"), shown(0.66 * std::sqrt(0.73), 2));
    EXPECT_EQ(cell(summary, "ant.s1p", "", "line dB"), shown(rows[2].line->loss_db, 2));
    EXPECT_EQ(cell(summary, "all", "", "line dB"), cell(summary, "ant.s1p", "", "line dB"));
    // The far end, as given.
    EXPECT_EQ(cell(summary, "ant.s1p", "efficiency", "at load"), "30.0+j40.0");

    // Tuner and line together: the tuner passes its true efficiency on to the line. The band's
    // worst total loss leaves the least of the 100 W at the antenna.
    const auto total_db = [&](std::size_t i) {
        return rows[i].line->loss_db -
               10 * std::log10(rows[i].check()->design.efficiency_pct / 100);
    };
    const double worst_40m = std::max(total_db(0), total_db(1));
    EXPECT_EQ(cell(summary, "40m", "", "total dB"), format_number(worst_40m, 0, 2));
    EXPECT_EQ(cell(summary, "40m", "", "antenna W"),
              format_number(100 * std::pow(10, -worst_40m / 10), 0, 1));
    EXPECT_EQ(cell(summary, "ant.s1p", "", "total dB"), format_number(total_db(2), 0, 2));
    EXPECT_EQ(cell(summary, "all", "", "antenna W"),
              format_number(100 * std::pow(10, -std::max(worst_40m, total_db(2)) / 10), 0, 1));
}

// Two loads at 7.15 MHz and 1500 W: 12 - j150 ohm needs an inductor for C2, 50 + j20 ohm does
// not. C2's span and peak volts are those of the one capacitor; the inductor's are apart.
TEST(Summary, AnArmThatNeedsAnInductorIsRatedApartFromTheCapacitors) {
    const PlanSettings settings{.a = 1.5, .cmax = 500, .power = 1500};
    const auto rows = design_all(settings, {{"40m", 7.15, {12, -150}}, {"40m", 7.15, {50, 20}}});
    const DesignState inductor = results_pass(settings, 7.15, {12, -150}, 1.5, 500);
    const DesignState capacitor = results_pass(settings, 7.15, {50, 20}, 1.5, 500);
    ASSERT_LT(inductor.C2, 0);
    ASSERT_GT(capacitor.C2, 0);
    const std::string summary = format_summary(settings, rows, SummaryLayout::wide);
    const BuiltNetwork by_inductor = solve_built_network(inductor);
    const BuiltNetwork by_capacitor = solve_built_network(capacitor);
    EXPECT_EQ(cell(summary, "40m", "C2", "pF"), shown(capacitor.C2, 1));
    EXPECT_EQ(cell(summary, "40m", "C2", "V pk"), shown(by_capacitor.v_c2_pk, 0));
    EXPECT_LT(by_capacitor.v_c2_pk, by_inductor.v_c2_pk);
    EXPECT_EQ(cell(summary, "40m", "C1", "V pk"),
              shown(std::max(by_inductor.v_c1_pk, by_capacitor.v_c1_pk), 0));
    EXPECT_EQ(cell(summary, "40m", "inductor arms", "n"), "1");
    // An inductive reactance X at f MHz is X / (2 pi f) uH.
    EXPECT_EQ(cell(summary, "40m", "inductor arms", "uH"),
              shown(inductor.X2 / (2 * std::numbers::pi * 7.15), 2));
    EXPECT_EQ(cell(summary, "40m", "inductor arms", "A rms"), shown(by_inductor.i_out, 2));
}

// Loads of high Q and arms that need an inductor, where the method's efficiency is far from
// the truth and above 100 %: the summary's efficiencies are the rows' true ones.
TEST(Summary, EfficienciesAndSwrAreThoseOfTheBuiltNetworks) {
    const PlanSettings settings{.ql = 50, .qc = 100};
    std::vector<PlanPoint> points;
    for (const double r : {1.0, 5.0, 50.0, 300.0}) {
        for (const double x : {-3000.0, -200.0, 0.0, 500.0, 3000.0}) {
            points.push_back({"160m", 1.9, {r, x}});
            points.push_back({"40m", 7.1, {r, x}});
        }
    }
    const auto rows = design_all(settings, points);
    ASSERT_TRUE(std::ranges::any_of(
        rows, [](const PlanRow& row) { return row.method()->efficiency_pct > 100; }));
    const std::string summary = format_summary(settings, rows, SummaryLayout::wide);
    for (const std::string band : {"160m", "40m", "all"}) {
        std::vector<double> efficiencies;
        double worst_swr = 1;
        for (const PlanRow& row : rows) {
            if (band == "all" || row.point.band == band) {
                efficiencies.push_back(row.check()->design.efficiency_pct);
                worst_swr = std::max(worst_swr, row.check()->design.swr);
            }
        }
        const double worst = *std::ranges::min_element(efficiencies);
        EXPECT_LE(*std::ranges::max_element(efficiencies), 100) << band;
        EXPECT_EQ(cell(summary, band, "efficiency", "worst %"), shown(worst, 1)) << band;
        EXPECT_EQ(cell(summary, band, "efficiency", "median %"),
                  shown(lower_middle(efficiencies), 1))
            << band;
        EXPECT_EQ(cell(summary, band, "efficiency", "loss dB"),
                  shown(10 * std::log10(100 / worst), 2))
            << band;
        EXPECT_EQ(cell(summary, band, "", "worst SWR"), shown(worst_swr, 3)) << band;
    }
}

// A grid at 3.6 MHz on a tuner of 20-350 pF and 0.5-25 uH: some points it cannot match. Every
// figure is over the matched settings, found here by going through the rows.
TEST(Summary, InTunerModeEveryFigureIsOfTheMatchedSettings) {
    PlanSettings settings;
    settings.tuner = TunerRanges{{20, 350}, {20, 350}, {0.5, 25}};
    std::vector<PlanPoint> points;
    for (int i = 0; i < 9; ++i) {
        for (int k = 0; k < 9; ++k) {
            points.push_back({"", 3.6, {5 + (1000 - 5) * i / 8.0, -1000 + 2000 * k / 8.0}});
        }
    }
    const auto rows = design_all(settings, points);
    std::size_t matched = 0, unmatched = 0;
    double c1_high = 0, v2_high = 0, worst_swr = 1, worst_efficiency = 100;
    double closest_swr = std::numeric_limits<double>::infinity();
    for (const PlanRow& row : rows) {
        if (row.status.not_matched) {
            ++unmatched;
            closest_swr = std::min(closest_swr, row.check()->design.swr);
            continue;
        }
        ++matched;
        c1_high = std::max(c1_high, row.network()->c1_pf);
        v2_high = std::max(v2_high, row.check()->stresses.v_c2_pk_v);
        worst_swr = std::max(worst_swr, row.check()->design.swr);
        worst_efficiency = std::min(worst_efficiency, row.check()->design.efficiency_pct);
    }
    ASSERT_GT(unmatched, 0U);
    ASSERT_GT(matched, 0U);
    const std::string summary = format_summary(settings, rows, SummaryLayout::wide);
    EXPECT_EQ(cell(summary, "all", "", "matched"), std::to_string(matched));
    EXPECT_EQ(cell(summary, "all", "not matched", "points"), std::to_string(unmatched));
    EXPECT_EQ(cell(summary, "all", "not matched", "best SWR"), shown(closest_swr, 3));
    const std::string c1 = cell(summary, "all", "C1", "pF");
    EXPECT_EQ(c1.substr(c1.find('-') + 1), shown(c1_high, 1));
    EXPECT_LE(c1_high, 350);
    EXPECT_EQ(cell(summary, "all", "C2", "V pk"), shown(v2_high, 0));
    EXPECT_EQ(cell(summary, "all", "", "worst SWR"), shown(worst_swr, 3));
    EXPECT_EQ(cell(summary, "all", "efficiency", "worst %"), shown(worst_efficiency, 1));
    // A setting beyond the SWR limit is not matched, never mismatched: no such column, in
    // the wide table and the CSV alike.
    SummaryTally tally(settings);
    tally.take(rows);
    EXPECT_EQ(summary.find("mismatched"), std::string::npos) << summary;
    EXPECT_EQ(tally.csv().find("mismatched"), std::string::npos) << tally.csv();
}

// The summary is a sink: rows taken chunk by chunk give the text of all rows at once.
TEST(Summary, RowsTakenInChunksGiveTheSameSummary) {
    std::vector<PlanPoint> points;
    for (const char* band : {"80m", "40m", "80m"}) {
        for (const double x : {-300.0, -50.0, 0.0, 40.0, 200.0}) {
            points.push_back({band, 3.6, {25, x}});
        }
    }
    const auto rows = design_all(kExample, points);
    const std::string whole = format_summary(kExample, rows, SummaryLayout::wide);
    for (const std::size_t chunk : {1U, 4U}) {
        SummaryTally tally(kExample);
        for (std::size_t begin = 0; begin < rows.size(); begin += chunk) {
            tally.take(std::span(rows).subspan(begin, std::min(chunk, rows.size() - begin)));
        }
        EXPECT_EQ(tally.text(SummaryLayout::wide), whole) << chunk;
    }
}

// A tuner through a feed line with rated parts, over two bands, a frequency given alone on both
// sides of them, a measured file's points and a load not passive: the tallies of chunks of every
// size, merged in order, give the figures of one tally of all the rows, in the text and in the CSV.
TEST(Summary, TalliesOfChunksMergeIntoTheTallyOfAllRows) {
    PlanSettings settings{.power = 400,
                          .tuner = TunerRanges{{15, 250}, {15, 250}, {0.3, 12}},
                          .line = FeedLine{50, 20, 0.66, 2, 10}};
    settings.rating = PartRatings{2500, 2500, 8, 60};
    std::vector<PlanPoint> points;
    for (const double load : {5.0, 50.0, 400.0, 2000.0}) {
        points.push_back({"", 7.1, {load, -load / 2}});
    }
    for (const char* band : {"160m", "40m"}) {
        const BandSpan span = named_bands(band)->front();
        for (const double mhz : sample_band(span, 3)) {
            for (const double x : {-900.0, -30.0, 0.0, 150.0}) {
                points.push_back({band, mhz, {30, x}, false, span.mhz});
            }
        }
    }
    points.push_back({"", 7.1, {-5, 10}});
    // A measured file's points without a band: their span's decimals follow their steps.
    for (const double mhz : {7.0, 7.05, 7.1, 7.125, 7.15}) {
        points.push_back({"loop.s1p", mhz, {40, 10 * mhz}, true});
    }
    points.push_back({"", 3.7, {60, 20}});
    const auto rows = design_all(settings, points);
    SummaryTally whole(settings);
    whole.take(rows);
    for (const std::size_t chunk : {1U, 3U, 7U, 16U}) {
        const SummaryTally merged = tallied_in_chunks(settings, rows, chunk);
        EXPECT_EQ(merged.text(SummaryLayout::wide), whole.text(SummaryLayout::wide)) << chunk;
        EXPECT_EQ(merged.csv(), whole.csv()) << chunk;
    }
}

// While the rows are of one band, the row of all is that band's, figure for figure; once a
// second band follows, in the next chunk or within one, it holds both. Its CSV row, after the
// name, against the band's own; then its design count against the rows'.
TEST(Summary, TheRowOfAllIsTheOneBandsUntilASecondBandComes) {
    const BandSpan forty = named_bands("40m")->front();
    std::vector<PlanPoint> points;
    for (const double mhz : sample_band(forty, 4)) {
        for (const double x : {-400.0, 0.0, 90.0}) {
            points.push_back({"40m", mhz, {25, x}, false, forty.mhz});
        }
    }
    const std::vector<PlanRow> rows = design_all(kExample, points);
    const auto after_name = [](const std::string& line) { return line.substr(line.find(',')); };
    for (const std::size_t chunk : {1U, 5U, 12U}) {
        const SummaryTally merged = tallied_in_chunks(kExample, rows, chunk);
        const auto csv = lines_of(merged.csv());
        ASSERT_EQ(csv.size(), 3U) << chunk;
        EXPECT_EQ(after_name(csv[2]), after_name(csv[1])) << chunk;
    }
    const std::vector<PlanRow> twenty =
        design_all(kExample, {{"20m", 14.1, {25, 0}, false, named_bands("20m")->front().mhz}});
    for (const std::size_t split : {std::size_t{0}, rows.size() / 2, rows.size()}) {
        SummaryTally tally(kExample);
        // One part of the first `split` rows, another of the rest and the second band's row.
        std::vector<PlanRow> rest(rows.begin() + static_cast<std::ptrdiff_t>(split), rows.end());
        rest.push_back(twenty.front());
        for (const std::span<const PlanRow> part :
             {std::span<const PlanRow>(rows).first(split), std::span<const PlanRow>(rest)}) {
            const auto chunk_part = tally.part();
            tally.tally(*chunk_part, part);
            tally.merge(*chunk_part);
        }
        const std::string wide = tally.text(SummaryLayout::wide);
        EXPECT_EQ(cell(wide, "40m", "", "designs"), std::to_string(rows.size())) << split;
        EXPECT_EQ(cell(wide, "all", "", "designs"), std::to_string(rows.size() + 1)) << split;
    }
    // The tallies themselves, the first of one band taking the second's.
    BandTallies first;
    BandTallies second;
    for (const PlanRow& row : rows) {
        first.add(row);
    }
    second.add(twenty.front());
    first.add(second);
    EXPECT_EQ(first.all.designs, rows.size() + 1);
    EXPECT_EQ(first.bands.front().designs, rows.size());
}

// The median from counts of the figures as written is the figure of the sorted values' lower
// middle one, halves and the ends included.
TEST(ShownMedianTest, IsTheFigureOfTheMiddleValue) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> percent(0, 100);
    std::vector<double> many(1001);
    std::ranges::generate(many, [&] { return percent(random); });
    const std::vector<std::vector<double>> cases = {
        {50},
        {0, 100},
        {100, 100, 0},
        {96.85, 96.8500001, 1},
        {96.75, 96.749999, 96.750001, 99},
        {99.95, 99.96, 99.94},
        // Next to halves by a rounding or a little more: each is counted as it is written.
        {std::nextafter(96.85, 0.0), 96.85, std::nextafter(96.85, 100.0)},
        {96.8500001, 96.8499999, 96.84999999999, 96.85000000001, 0.05},
        many,
    };
    for (const auto& values : cases) {
        ShownMedian median;
        for (const double value : values) {
            median.add(value);
        }
        EXPECT_EQ(shown(median.median(), 1), shown(lower_middle(values), 1)) << values.size();
    }
    EXPECT_TRUE(std::isnan(ShownMedian().median()));
}

// The fields of a CSV line; the summary's names hold no separator.
std::vector<std::string> csv_fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

// The summary CSV holds the wide summary's figures in full: each rounded as the summary
// rounds it is the summary's cell, a span's two ends joined, and n/a an empty field.
TEST(Summary, CsvRowsHoldTheWideSummarysFigures) {
    PlanSettings settings = kExample;
    settings.line = FeedLine{50, 30, 0.66, 2.2, 10};
    const std::vector<PlanPoint> points = {
        banded("80m", 3.5, {20, 30}),
        banded("80m", 4, {20, -100}),
        {"", 7, {20, 30}},
        {"", 7, {0.5, -10}},
        {"ant.s1p", 14, {30, 40}, true},
        {"ant.s1p", 14.1, {-3, 20}, true},
    };
    SummaryTally tally(settings);
    tally.take(design_all(settings, points));
    const std::string wide = tally.text(SummaryLayout::wide);
    const auto lines = lines_of(tally.csv());
    ASSERT_EQ(lines.size(), 5U) << tally.csv();
    const auto header = csv_fields(lines[0]);
    const auto column = [&](const std::string& name) {
        const auto at = std::ranges::find(header, name);
        EXPECT_NE(at, header.end()) << name;
        return static_cast<std::size_t>(at - header.begin());
    };
    const auto value = [](const std::string& field, int decimals) {
        return field.empty() ? std::string("n/a") : shown(std::stod(field), decimals);
    };
    const auto span_of = [&](const std::vector<std::string>& row, const std::string& low,
                             const std::string& high, int decimals) {
        const std::string a = value(row[column(low)], decimals);
        const std::string b = value(row[column(high)], decimals);
        return a == b ? a : a + "-" + b;
    };
    const char* const names[] = {"80m 3.500-4.000", "freq 7", "ant.s1p 14.0-14.1", "all"};
    for (std::size_t r = 0; r < 4; ++r) {
        const auto row = csv_fields(lines[r + 1]);
        ASSERT_EQ(row.size(), header.size()) << lines[r + 1];
        const std::string band = names[r];
        EXPECT_EQ(band.substr(0, band.find(' ')), row[0]);
        EXPECT_EQ(cell(wide, band, "C1", "pF"), span_of(row, "c1_min_pf", "c1_max_pf", 1));
        EXPECT_EQ(cell(wide, band, "C2", "V pk"), value(row[column("c2_max_v_pk")], 0));
        EXPECT_EQ(cell(wide, band, "coil", "uH"), span_of(row, "coil_min_uh", "coil_max_uh", 2));
        EXPECT_EQ(cell(wide, band, "coil", "A rms"), value(row[column("coil_max_a_rms")], 2));
        EXPECT_EQ(cell(wide, band, "efficiency", "worst %"),
                  value(row[column("worst_efficiency_pct")], 1));
        EXPECT_EQ(cell(wide, band, "efficiency", "loss dB"),
                  value(row[column("worst_loss_db")], 2));
        EXPECT_EQ(cell(wide, band, "", "worst SWR"), value(row[column("worst_swr")], 3));
        EXPECT_EQ(cell(wide, band, "", "designs"), row[column("designs")]);
        EXPECT_EQ(cell(wide, band, "", "not passive"), row[column("not_passive")]);
        EXPECT_EQ(cell(wide, band, "", "line dB"), value(row[column("worst_line_loss_db")], 2));
        EXPECT_EQ(cell(wide, band, "", "antenna W"), value(row[column("least_antenna_w")], 1));
    }
    // A measured point without a design: the file's row has one design and one not passive.
    EXPECT_EQ(csv_fields(lines[3])[column("not_passive")], "1");
    EXPECT_EQ(csv_fields(lines[1])[column("min_mhz")], "3.5");
    EXPECT_EQ(csv_fields(lines[1])[column("max_mhz")], "4");
}

// Every line of the summary of a plan of every kind of column within the terminal's 100
// columns, the band's name cut to leave room and each table repeating the rows' names.
TEST(Summary, EveryLineFitsTheTerminal) {
    PlanSettings settings = kExample;
    settings.line = FeedLine{50, 30, 0.66, 2.2, 10};
    settings.tuner = TunerRanges{{20, 350}, {20, 350}, {0.5, 25}};
    const std::string long_name(40, 'n');
    std::vector<PlanPoint> points;
    for (const double x : {-1000.0, -100.0, 0.0, 300.0}) {
        points.push_back(banded("160m", 1.9, {5, x}));
        points.push_back({long_name, 7.1, {5, x}, true});
    }
    points.push_back({long_name, 7.2, {-1, 0}, true});
    const std::string summary = format_summary(settings, design_all(settings, points));
    for (const std::string& line : lines_of(summary)) {
        EXPECT_LE(line.size(), 100U) << summary;
    }
    EXPECT_NE(summary.find(std::string(7, 'n') + "\xe2\x80\xa6" + std::string(8, 'n') + "  "),
              std::string::npos)
        << summary;
    std::size_t tables = 0;
    for (const std::string& line : lines_of(summary)) {
        tables += line.starts_with("band ");
    }
    EXPECT_GE(tables, 3U) << summary;
    EXPECT_EQ(summary.find("mismatched"), std::string::npos) << summary;
}

// With ratings, each band's power is the least max_power_w of its matched settings (a point no
// setting matches counts for none), with what sets it and where.
TEST(Summary, WithRatingsEachBandStandsTheLeastPowerOfItsMatchedSettings) {
    PlanSettings settings{.power = 1500, .tuner = TunerRanges{{10, 500}, {10, 500}, {0.5, 30}}};
    settings.rating = PartRatings{2500, 2500, 11, 120};
    std::vector<PlanPoint> points;
    for (const auto& [band, mhz] : {std::pair{"160m", 1.8}, {"160m", 2.0}, {"40m", 7.0}}) {
        for (const std::complex<double> load :
             {std::complex<double>{25, 0}, {50, 40}, {100, 0}, {5000, 0}, {3, 0}}) {
            points.push_back(banded(band, mhz, load));
        }
    }
    const auto rows = design_all(settings, points);
    SummaryTally tally(settings);
    tally.take(rows);
    const std::string summary = tally.text(SummaryLayout::wide);
    const auto csv = lines_of(tally.csv());
    const auto header = csv_fields(csv.at(0));
    const auto field = [&](std::size_t line, const std::string& name) {
        return csv_fields(csv.at(line))
            .at(static_cast<std::size_t>(std::ranges::find(header, name) - header.begin()));
    };
    std::size_t line = 0;
    std::size_t unmatched = 0;
    for (const std::string band : {"160m", "40m"}) {
        SCOPED_TRACE(band);
        const PlanRow* least = nullptr;
        std::size_t over = 0;
        for (const PlanRow& row : rows) {
            unmatched += row.point.band == band && row.status.not_matched;
            if (row.point.band != band || row.status.not_matched) {
                continue;
            }
            over += row.status.over_rating;
            if (!least || row.rating->max_power_w < least->rating->max_power_w) {
                least = &row;
            }
        }
        ASSERT_TRUE(least);
        const std::string group = "stands within ratings";
        EXPECT_EQ(cell(summary, band, group, "max W"), shown(least->rating->max_power_w, 0));
        // The summary's CSV has it in full.
        ++line;
        EXPECT_EQ(field(line, "band"), band);
        EXPECT_EQ(std::stod(field(line, "max_power_w")), least->rating->max_power_w);
        EXPECT_EQ(cell(summary, band, group, "set by"),
                  rated_figure_name(least->rating->limited_by));
        const std::complex<double> load = least->point.load;
        EXPECT_EQ(cell(summary, band, group, "at load"), shown(load.real(), 1) +
                                                             (load.imag() < 0 ? "-j" : "+j") +
                                                             shown(std::fabs(load.imag()), 1));
        EXPECT_EQ(std::stod(cell(summary, band, group, "MHz")), least->point.freq_mhz);
        EXPECT_EQ(cell(summary, band, "", "over rating"), std::to_string(over));
    }
    // Some point is not matched, and some matched one is over its rating.
    EXPECT_GT(unmatched, 0U);
    EXPECT_NE(cell(summary, "all", "", "over rating"), "0");
    EXPECT_EQ(format_summary(PlanSettings{}, rows, SummaryLayout::wide).find("within ratings"),
              std::string::npos);
}

}  // namespace

// The frequency of a band's worst point names that point in every row: the shortest decimals
// that write it where four or fewer do, else enough to tell it from the plan's other
// frequencies; the same point is written alike in its band's row and in the row of all.
TEST(Summary, TheFrequencyOfAWorstPointNamesThatPointInEveryRow) {
    struct Band {
        const char* band;
        std::vector<double> mhz;
        double hard;  // the frequency of a load of 2 ohm, the band's worst by far
        const char* shown;
    };
    const Band bands[] = {
        {"160m", {1.8, 1.9, 2.0}, 1.8, "1.8"},
        {"60m", {5.3515, 5.359, 5.3665}, 5.3515, "5.3515"},
        {"15m", {21.0, 21.225, 21.45}, 21.45, "21.45"},
        {"10m", {28.0, 28.85, 29.7}, 28.85, "28.85"},
        {"20m", {14.00001, 14.00002, 14.00003}, 14.00002, "14.00002"},
    };
    std::vector<PlanPoint> points;
    std::vector<double> plan;
    for (const auto& b : bands) {
        for (const double mhz : b.mhz) {
            points.push_back(
                banded(b.band, mhz,
                       mhz == b.hard ? std::complex<double>{2, 0} : std::complex<double>{50, 10}));
            plan.push_back(mhz);
        }
    }
    SummaryTally tally(kExample);
    tally.take(design_all(kExample, points));
    const std::string wide = tally.text(SummaryLayout::wide);
    const auto csv = lines_of(tally.csv());
    const auto header = csv_fields(csv[0]);
    const auto worst =
        static_cast<std::size_t>(std::ranges::find(header, "worst_mhz") - header.begin());
    const auto nearest = [&](double mhz) {
        return *std::ranges::min_element(plan, {}, [mhz](double f) { return std::fabs(f - mhz); });
    };
    for (std::size_t b = 0; b < std::size(bands); ++b) {
        const double point = std::stod(csv_fields(csv[b + 1])[worst]);
        EXPECT_EQ(point, bands[b].hard) << bands[b].band;
        EXPECT_EQ(cell(wide, bands[b].band, "efficiency", "MHz"), bands[b].shown) << wide;
    }
    // The row of all names its worst point as that point's band does.
    const double all_worst = std::stod(csv_fields(csv.back())[worst]);
    const auto of_band = std::ranges::find(bands, all_worst, &Band::hard);
    ASSERT_NE(of_band, std::end(bands));
    const std::string shown_all = cell(wide, "all", "efficiency", "MHz");
    EXPECT_EQ(shown_all, of_band->shown) << wide;
    EXPECT_EQ(nearest(std::stod(shown_all)), all_worst);
}

// Two files whose names differ only after their sixteenth character keep apart on a terminal:
// a long name is cut in its middle, its end kept.
TEST(Summary, FilesOfNamesAlikeToTheirEndsGetRowsOfTheirOwn) {
    const std::string a = "antenna_2026-12-01_a.s1p";
    const std::string b = "antenna_2026-12-01_b.s1p";
    const std::vector<PlanPoint> points = {{a, 7.1, {30, 40}, true}, {b, 7.1, {60, -20}, true}};
    const std::string summary = format_summary(kExample, design_all(kExample, points));
    std::vector<std::string> labels;
    for (const std::string& line : lines_of(summary)) {
        if (line.starts_with("antenna")) {
            labels.push_back(line.substr(0, line.find(' ')));
        }
    }
    ASSERT_GE(labels.size(), 2U) << summary;
    EXPECT_NE(labels[0], labels[1]) << summary;
    EXPECT_TRUE(labels[0].ends_with("_a.s1p")) << summary;
    EXPECT_TRUE(labels[1].ends_with("_b.s1p")) << summary;
}

// Without power every point is designed all the same: its SWR and efficiency in the tables,
// what its parts carry n/a, and the notes saying why once.
TEST(Summary, WithoutPowerThePartsCarryNothingAndTheDesignsStand) {
    for (const bool tuner : {false, true}) {
        PlanSettings settings = kExample;
        settings.power = 0;
        if (tuner) {
            settings.tuner = TunerRanges{{10, 500}, {10, 500}, {0.3, 30}};
        }
        const std::vector<PlanPoint> points = {banded("40m", 7, {20, 30}),
                                               banded("40m", 7.3, {50, 0})};
        const std::string summary =
            format_summary(settings, design_all(settings, points), SummaryLayout::wide);
        EXPECT_EQ(cell(summary, "40m", "", tuner ? "matched" : "designs"), "2") << summary;
        EXPECT_EQ(cell(summary, "40m", "", "no design"), "0") << summary;
        EXPECT_EQ(cell(summary, "40m", "C1", "V pk"), "n/a") << summary;
        EXPECT_EQ(cell(summary, "40m", "coil", "W"), "n/a") << summary;
        EXPECT_NE(cell(summary, "40m", "efficiency", "worst %"), "n/a") << summary;
        const std::string said = "Without power";
        const std::size_t at = summary.find(said);
        EXPECT_NE(at, std::string::npos) << summary;
        EXPECT_EQ(summary.find(said, at + 1), std::string::npos) << summary;
    }
}

// With one setting for every point the rows are points analysed with it, not designs: the
// column says so, its CSV name kept.
TEST(Summary, WithASettingTheRowsArePointsAnalysedWithIt) {
    PlanSettings settings = kExample;
    settings.setting = PartValues{300, 250, 1.2};
    const std::vector<PlanPoint> points = {banded("40m", 7, {20, 30}), banded("40m", 7.3, {50, 0})};
    SummaryTally tally(settings);
    tally.take(design_all(settings, points));
    const std::string summary = tally.text(SummaryLayout::wide);
    EXPECT_EQ(cell(summary, "40m", "", "analysed"), "2") << summary;
    EXPECT_EQ(summary.find("designs"), std::string::npos) << summary;
    EXPECT_NE(tally.csv().find(",designs,"), std::string::npos) << tally.csv();
}
