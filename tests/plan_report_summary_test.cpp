// The summary: one row per band in the order the bands first appear and one for all, with the
// results panel's numbers for a single design.

#include <gtest/gtest.h>

#include <algorithm>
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
    const std::string summary =
        format_summary(kExample, design_all(kExample, {{"40m", 7.15, {20, 30}}}));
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
    EXPECT_EQ(summary.find("total dB"), std::string::npos);
    EXPECT_EQ(summary.find("antenna W"), std::string::npos);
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

    // Tuner and line together: the tuner passes its true efficiency on to the line. The band's
    // worst total loss leaves the least of the 100 W at the antenna.
    const auto total_db = [&](std::size_t i) {
        return rows[i].line->loss_db - 10 * std::log10(rows[i].check->design.efficiency_pct / 100);
    };
    const double worst_40m = std::max(total_db(0), total_db(1));
    EXPECT_EQ(cell(summary, "40m", "total dB"), format_number(worst_40m, 0, 2));
    EXPECT_EQ(cell(summary, "40m", "antenna W"),
              format_number(100 * std::pow(10, -worst_40m / 10), 0, 1));
    EXPECT_EQ(cell(summary, "ant.s1p", "total dB"), format_number(total_db(2), 0, 2));
    EXPECT_EQ(cell(summary, "all", "antenna W"),
              format_number(100 * std::pow(10, -std::max(worst_40m, total_db(2)) / 10), 0, 1));
    EXPECT_NE(summary.find("leaving antenna W\nof the 100 W at the antenna."), std::string::npos)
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
    const std::string summary =
        format_summary(settings, design_all(settings, {{"80m", 3.5, {20, -100}}}));
    EXPECT_EQ(cell(summary, "80m", "C2 V pk"), format_number(-screen.V2, 0, 0));
}
