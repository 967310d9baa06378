// Tuner mode against a brute force over "A", the fallback for a point no "A" matches, and the
// same rows however the points are spread over threads.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/exact_circuit.hpp"
#include "plan/design/design_all.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/tuner_search.hpp"

namespace {

const TunerRanges kTuner{{20, 300}, {20, 300}, {0.5, 4}};
const PlanSettings kSettings{
    .rg = 50, .a = 1.5, .ql = 200, .qc = 1500, .cmax = 1000, .power = 100, .tuner = kTuner};

struct Best {
    double a;
    double efficiency;
};

// Every "A" of the grid, by its own formula, each design computed from scratch.
std::optional<Best> brute_force(const PlanPoint& point) {
    std::optional<Best> best;
    for (int k = 0;; ++k) {
        const double a = 1.000001 * std::pow(1.001, k);
        if (a > 20) {
            return best;
        }
        DesignState d{.F = point.freq_mhz,
                      .RG = kSettings.rg,
                      .RIN = point.load.real(),
                      .XIN = point.load.imag(),
                      .AA = a,
                      .QL = kSettings.ql,
                      .QC = kSettings.qc,
                      .CMAX = INFINITY,
                      .WATTS = kSettings.power};
        d.apply_bounds();
        d.calculate();
        const bool fits = d.C1 > 0 && d.C2 > 0 && d.C1 >= kTuner.c1.min && d.C1 <= kTuner.c1.max &&
                          d.C2 >= kTuner.c2.min && d.C2 <= kTuner.c2.max && d.L >= kTuner.l.min &&
                          d.L <= kTuner.l.max;
        if (!fits) {
            continue;
        }
        const double efficiency = analyse_exactly(d, {d.X1, d.XL, d.X2}).efficiency_pct;
        if (!best || efficiency > best->efficiency) {
            best = Best{a, efficiency};
        }
    }
}

TEST(TunerSearch, FindsWhatABruteForceOverAFinds) {
    const PlanPoint points[] = {
        {"40m", 7, {20, 30}}, {"30m", 10.1, {500, 0}}, {"20m", 14.2, {12, 40}}};
    for (const PlanPoint& point : points) {
        const std::optional<Best> expected = brute_force(point);
        ASSERT_TRUE(expected) << point.band;
        const PlanRow row = search_tuner(kSettings, point);
        ASSERT_TRUE(row.design && row.check);
        EXPECT_FALSE(row.status.not_matched) << point.band;
        EXPECT_DOUBLE_EQ(row.design->A, expected->a) << point.band;
        EXPECT_DOUBLE_EQ(row.check->design.efficiency_pct, expected->efficiency) << point.band;
        EXPECT_TRUE(fits_tuner(*row.design, kTuner));
    }
}

TEST(TunerSearch, APointNoAMatchesKeepsThePlansDesign) {
    PlanSettings narrow = kSettings;
    narrow.tuner = TunerRanges{{1, 2}, {1, 2}, {0.5, 4}};
    const PlanPoint point{"40m", 7, {20, 30}};
    const PlanRow row = search_tuner(narrow, point);
    EXPECT_TRUE(row.status.not_matched);
    const PlanRow plain = design_point(narrow, point);
    ASSERT_TRUE(row.design && plain.design);
    EXPECT_EQ(row.design->A, plain.design->A);
    EXPECT_EQ(row.design->C1, plain.design->C1);
    EXPECT_EQ(row.design->CMAX, 1000);
}

TEST(TunerSearch, RowsAreTheSameSpreadOverThreads) {
    std::vector<PlanPoint> points;
    for (int i = 0; i < 40; ++i) {
        points.push_back({"", 3.5 + i * 0.5, {10.0 + 7 * i, 60.0 - 5 * i}});
    }
    const auto rows = design_all(kSettings, points);
    ASSERT_EQ(rows.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PlanRow alone = search_tuner(kSettings, points[i]);
        EXPECT_EQ(rows[i].point.freq_mhz, points[i].freq_mhz);
        EXPECT_EQ(rows[i].status.not_matched, alone.status.not_matched) << i;
        EXPECT_EQ(rows[i].design->A, alone.design->A) << i;
    }
}

}  // namespace
