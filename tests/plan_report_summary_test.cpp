// The summary: one row per band in the order the bands first appear and one for all, with the
// results panel's numbers for a single design.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/number_format.hpp"
#include "plan/design/design_all.hpp"
#include "plan/report/summary.hpp"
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

// The cell of the row that starts with `band` under `heading`: columns other than the first
// are right-aligned, so a cell ends where its heading ends.
std::string cell(const std::string& summary, const std::string& band, const std::string& heading) {
    const auto lines = lines_of(summary);
    const std::string& header = lines.at(1);
    const std::size_t heading_at = header.find("  " + heading);
    EXPECT_NE(heading_at, std::string::npos) << heading;
    const std::size_t end = heading_at + 2 + heading.size();
    for (const std::string& line : lines) {
        if (line.rfind(band + " ", 0) == 0) {
            const std::size_t start = line.rfind("  ", end - 1) + 2;
            return line.substr(start, end - start);
        }
    }
    ADD_FAILURE() << "no row " << band;
    return {};
}

const PlanSettings kExample{.rg = 50, .a = 1.5, .ql = 200, .qc = 1500, .cmax = 1000, .power = 100};

TEST(Summary, OfOneDesignReadsAsTheResultsScreen) {
    DesignState screen = with_parameter(full_example, &DesignState::F, 7.15);
    screen.apply_bounds();
    screen.calculate();
    const std::string summary = format_summary(
        kExample, design_all(kExample, std::vector<PlanPoint>{{"40m", 7.15, {20, 30}}}));
    for (const char* band : {"40m", "all"}) {
        EXPECT_EQ(cell(summary, band, "designs"), "1");
        EXPECT_EQ(cell(summary, band, "C1 pF"), format_number(screen.C1, 0, 1));
        EXPECT_EQ(cell(summary, band, "C2 pF"), format_number(screen.C2, 0, 1));
        EXPECT_EQ(cell(summary, band, "L uH"), format_number(screen.L, 0, 2));
        EXPECT_EQ(cell(summary, band, "worst eff %"), format_number(screen.EFF, 0, 1));
        EXPECT_EQ(cell(summary, band, "at load"), "20.0+j30.0");
        EXPECT_EQ(cell(summary, band, "C1 V pk"), format_number(screen.V1, 0, 0));
        EXPECT_EQ(cell(summary, band, "C2 V pk"), format_number(screen.V2, 0, 0));
        EXPECT_EQ(cell(summary, band, "coil A"), format_number(screen.ICOIL, 0, 2));
    }
    EXPECT_EQ(cell(summary, "all", "C1 pF"), "214.2");
    EXPECT_EQ(cell(summary, "all", "worst eff %"), "96.8");
}

// The tally holds a row per band however the rows come: a band that comes back after another
// adds to its first row, and chunks of any size make the same summary.
TEST(Summary, RowsTakenInChunksAddToTheirBands) {
    std::vector<PlanPoint> points;
    const char* const bands[] = {"40m", "", "40m", "20m", ""};
    for (int i = 0; i < 50; ++i) {
        points.push_back({bands[i / 10], 7.0 + 0.01 * i, {10.0 + 4 * i, 25.0 - i}});
    }
    const std::vector<PlanRow> rows = design_all(kExample, points);
    const std::string whole = format_summary(kExample, rows);
    EXPECT_EQ(cell(whole, "40m", "designs"), "20");
    EXPECT_EQ(cell(whole, "freq", "designs"), "20");
    EXPECT_EQ(cell(whole, "20m", "designs"), "10");
    EXPECT_EQ(lines_of(whole).size(), 8U);  // title, heading, three bands, all, two notes
    for (const std::size_t chunk : {1, 3, 10, 17}) {
        SummaryTally tally(kExample);
        for (std::size_t begin = 0; begin < rows.size(); begin += chunk) {
            tally.take(std::span(rows).subspan(begin, std::min(chunk, rows.size() - begin)));
        }
        EXPECT_EQ(tally.text(), whole) << chunk;
    }
}

TEST(Summary, RowsPerBandInOrderSpansAndCounts) {
    const std::vector<PlanPoint> points = {
        {"80m", 3.5, {20, 30}}, {"80m", 3.5, {20, -100}},  // C2 negative: counted, not spanned
        {"", 7, {20, 30}},      {"40m", 7, {20, 30}},     {"40m", 7.3, {50, 0}},
    };
    const auto rows = design_all(kExample, points);
    const std::string summary = format_summary(kExample, rows);
    const auto lines = lines_of(summary);
    ASSERT_GE(lines.size(), 6U);
    EXPECT_EQ(lines[2].substr(0, 4), "80m ");
    EXPECT_EQ(lines[3].substr(0, 5), "freq ");
    EXPECT_EQ(lines[4].substr(0, 4), "40m ");
    EXPECT_EQ(lines[5].substr(0, 4), "all ");
    EXPECT_EQ(cell(summary, "80m", "designs"), "2");
    EXPECT_EQ(cell(summary, "80m", "need L"), "1");
    EXPECT_EQ(cell(summary, "all", "need L"), "1");
    EXPECT_EQ(cell(summary, "80m", "C2 pF"), format_number(rows[0].design->C2, 0, 1));
    EXPECT_EQ(cell(summary, "40m", "C1 pF"), format_number(rows[4].design->C1, 0, 1) + "-" +
                                                 format_number(rows[3].design->C1, 0, 1));
    EXPECT_EQ(cell(summary, "all", "designs"), "5");
    EXPECT_EQ(summary.find("not passive"), std::string::npos);
    EXPECT_EQ(summary.find("line dB"), std::string::npos);
}

// Through 30 m of coax: the line's worst loss per band, and a footnote that the efficiency is
// the tuner's alone; a measured point that is not passive is counted, not designed.
TEST(Summary, CountsPointsNotPassiveAndShowsTheLinesWorstLossPerBand) {
    PlanSettings settings = kExample;
    settings.line = FeedLine{50, 30, 0.66, 2.2, 10};
    const std::vector<PlanPoint> points = {
        {"40m", 7, {50, 0}},
        {"40m", 7.3, {50, 0}},
        {"ant.s1p", 14, {30, 40}, true},
        {"ant.s1p", 14.35, {-3, 20}, true},
    };
    const auto rows = design_all(settings, points);
    const std::string summary = format_summary(settings, rows);
    EXPECT_EQ(cell(summary, "40m", "designs"), "2");
    EXPECT_EQ(cell(summary, "ant.s1p", "designs"), "1");
    EXPECT_EQ(cell(summary, "ant.s1p", "not passive"), "1");
    EXPECT_EQ(cell(summary, "40m", "not passive"), "0");
    EXPECT_EQ(cell(summary, "all", "not passive"), "1");
    // A matched line: 2.2 dB x 0.3 x sqrt(7.3 / 10), the higher of the band's two frequencies.
    EXPECT_EQ(cell(summary, "40m", "line dB"), format_number(0.66 * std::sqrt(0.73), 0, 2));
    EXPECT_EQ(cell(summary, "ant.s1p", "line dB"), format_number(rows[2].line->loss_db, 0, 2));
    EXPECT_EQ(cell(summary, "all", "line dB"), cell(summary, "ant.s1p", "line dB"));
    EXPECT_EQ(cell(summary, "ant.s1p", "at load"), "30.0+j40.0");  // the far end, as given
    EXPECT_NE(summary.find("Both are the tuner's, at the line's input; the line loses line dB"),
              std::string::npos)
        << summary;
}

}  // namespace

// The method's voltage across an arm that needs an inductor is negative; the part's stress is
// its magnitude, and the highest stress is what the summary reports.
TEST(Summary, PeakVoltsOfAnInductorArmAreItsMagnitude) {
    DesignState screen = negative_c2;
    screen.apply_bounds();
    screen.calculate();
    ASSERT_LT(screen.V2, 0);
    const PlanSettings settings{
        .rg = 50, .a = 1.5, .ql = 200, .qc = 1500, .cmax = 1000, .power = 100};
    const std::string summary = format_summary(
        settings, design_all(settings, std::vector<PlanPoint>{{"80m", 3.5, {20, -100}}}));
    EXPECT_EQ(cell(summary, "80m", "C2 V pk"), format_number(-screen.V2, 0, 0));
}
