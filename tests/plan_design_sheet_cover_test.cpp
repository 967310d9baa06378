// The choice of a sheet's settings against a search over every sheet there is: on small sets of
// runs drawn at random, with figures drawn from a few values so that sheets tie, the sheet
// chosen is valid (its stretches in order, apart, within their runs, together serving every
// point that must be served) and has the fewest settings, of those the highest lowest
// efficiency, and of those the lowest highest SWR, that any sheet has.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "plan/design/sheet_cover.hpp"

namespace {

struct Case {
    std::vector<bool> required;
    std::vector<CoverRun> runs;
    std::vector<std::vector<RunPoint>> figures;  // per run, at each of its points
};

// A sheet's figures, ordered so that the best sheet is the least: its count, its lowest
// efficiency (negated) and its highest SWR.
using Grade = std::tuple<std::size_t, double, double>;

const RunPoint& figure(const Case& c, std::size_t run, std::size_t p) {
    return c.figures[run][p - c.runs[run].first];
}

// Every sheet from position `p` on, after the stretches chosen below it: a point left to no
// setting (where none must be served) or a stretch of any run that holds it, to any end within
// that run.
void search(const Case& c, std::size_t p, Grade sheet, Grade& best) {
    if (p == c.required.size()) {
        best = std::min(best, sheet);
        return;
    }
    if (!c.required[p]) {
        search(c, p + 1, sheet, best);
    }
    for (std::size_t r = 0; r < c.runs.size(); ++r) {
        if (c.runs[r].first > p || c.runs[r].last < p) {
            continue;
        }
        Grade grown{std::get<0>(sheet) + 1, std::get<1>(sheet), std::get<2>(sheet)};
        for (std::size_t end = p; end <= c.runs[r].last; ++end) {
            std::get<1>(grown) = std::max(std::get<1>(grown), -figure(c, r, end).efficiency_pct);
            std::get<2>(grown) = std::max(std::get<2>(grown), figure(c, r, end).swr);
            search(c, end + 1, grown, best);
        }
    }
}

Grade best_sheet(const Case& c) {
    Grade best{c.required.size() + 1, 0, 0};
    search(c, 0, {0, -1000, 0}, best);
    return best;
}

Case random_case(std::mt19937& random) {
    const auto draw = [&random](std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random);
    };
    Case c;
    const std::size_t points = draw(1, 8);
    std::vector<bool> held(points, false);
    for (std::size_t r = draw(1, 5); r > 0; --r) {
        const std::size_t first = draw(0, points - 1);
        const std::size_t last = draw(first, std::min(points - 1, first + 4));
        c.runs.push_back({first, last});
        std::vector<RunPoint> figures;
        for (std::size_t p = first; p <= last; ++p) {
            figures.push_back({50.0 + 10.0 * static_cast<double>(draw(0, 4)),
                               1.0 + 0.1 * static_cast<double>(draw(1, 4))});
            held[p] = true;
        }
        c.figures.push_back(figures);
    }
    for (std::size_t p = 0; p < points; ++p) {
        c.required.push_back(held[p] && draw(0, 3) > 0);
    }
    return c;
}

// The grade of `stretches` as a sheet of `c`, after checking it is one.
Grade checked_grade(const Case& c, const std::vector<CoverStretch>& stretches) {
    Grade grade{stretches.size(), -1000, 0};
    std::vector<bool> served(c.required.size(), false);
    std::size_t next = 0;  // the lowest position the next stretch may begin at
    for (const CoverStretch& s : stretches) {
        EXPECT_LE(next, s.first);
        EXPECT_LE(s.first, s.last);
        EXPECT_LE(c.runs[s.candidate].first, s.first);
        EXPECT_GE(c.runs[s.candidate].last, s.last);
        for (std::size_t p = s.first; p <= s.last; ++p) {
            std::get<1>(grade) =
                std::max(std::get<1>(grade), -figure(c, s.candidate, p).efficiency_pct);
            std::get<2>(grade) = std::max(std::get<2>(grade), figure(c, s.candidate, p).swr);
            served[p] = true;
        }
        next = s.last + 1;
    }
    for (std::size_t p = 0; p < c.required.size(); ++p) {
        EXPECT_TRUE(!c.required[p] || served[p]) << "point " << p << " is not served";
    }
    return grade;
}

TEST(SheetCover, TheBestOfEverySheetOnRandomRuns) {
    std::mt19937 random(20270102);
    for (int trial = 0; trial < 4000; ++trial) {
        const Case c = random_case(random);
        const RunFigures figures = [&c](std::size_t run) { return c.figures[run]; };
        const std::vector<CoverStretch> stretches = best_cover(c.required, c.runs, figures);
        const Grade grade = checked_grade(c, stretches);
        const Grade best =
            std::ranges::count(c.required, true) == 0 ? Grade{0, -1000, 0} : best_sheet(c);
        ASSERT_EQ(grade, best) << "trial " << trial;
    }
}

// The fewest runs would take the wide inefficient run; of two settings, the efficient pair.
TEST(SheetCover, OfAsFewSettingsTheEfficientOnes) {
    const Case c{{true, true, true, true},
                 {{0, 3}, {0, 1}, {2, 3}, {0, 2}},
                 {{{60, 1.2}, {60, 1.2}, {60, 1.2}, {60, 1.2}},
                  {{90, 1.4}, {95, 1.4}},
                  {{97, 1.3}, {91, 1.3}},
                  {{99, 1.1}, {99, 1.1}, {70, 1.1}}}};
    const RunFigures figures = [&c](std::size_t run) { return c.figures[run]; };
    const std::vector<CoverStretch> one = best_cover(c.required, c.runs, figures);
    ASSERT_EQ(one.size(), 1U);
    EXPECT_EQ(one.front().candidate, 0U);
    // Without the wide run two are the fewest: run 3 over the first two points, where it is at
    // 99 %, then run 2 over the last two (91 %), rather than run 1 (90 %).
    const std::vector<CoverRun> narrow(c.runs.begin() + 1, c.runs.end());
    const RunFigures narrow_figures = [&c](std::size_t run) { return c.figures[run + 1]; };
    const std::vector<CoverStretch> two = best_cover(c.required, narrow, narrow_figures);
    ASSERT_EQ(two.size(), 2U);
    EXPECT_EQ(two[0].candidate, 2U);
    EXPECT_EQ(two[0].last, 1U);
    EXPECT_EQ(two[1].candidate, 1U);
    EXPECT_EQ(two[1].first, 2U);
}

}  // namespace
