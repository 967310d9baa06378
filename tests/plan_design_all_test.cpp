// The designs of a plan streamed to its sinks: every row once, in the order of the points,
// from one thread at a time, the text of each chunk written in that order too; a failure on
// any thread ends the run with that failure, and no row is handed on after it.

#include <gtest/gtest.h>

#include <atomic>
#include <complex>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "plan/design/design_all.hpp"
#include "plan/design/design_point.hpp"

namespace {

// Loads of a grid, 40 x 100, numbered by the resistance and the reactance they are made of,
// at three frequencies; then four measured points, the third not passive. Enough points for
// many chunks on every thread.
struct Plan {
    std::vector<FrequencySet> frequencies{{"40m", {7.0, 7.15}, Range{7.0, 7.3}}, {"", {14.2}}};
    std::vector<std::complex<double>> loads;
    std::vector<PlanPoint> measured{{"ant.s1p", 7.0, {50, 10}, true},
                                    {"ant.s1p", 7.1, {60, 20}, true},
                                    {"ant.s1p", 7.2, {-5, 0}, true},
                                    {"ant.s1p", 7.3, {80, 40}, true}};
    Plan() {
        for (int r = 1; r <= 40; ++r) {
            for (int x = -50; x < 50; ++x) {
                loads.emplace_back(5.0 * r, 3.0 * x);
            }
        }
    }
    PlanPoints points() const { return PlanPoints(frequencies, loads, measured); }

    // The points in their order, written out by nested loops.
    std::vector<PlanPoint> expected() const {
        std::vector<PlanPoint> all;
        for (const FrequencySet& set : frequencies) {
            for (const double mhz : set.mhz) {
                for (const std::complex<double>& load : loads) {
                    all.push_back({set.band, mhz, load});
                }
            }
        }
        all.insert(all.end(), measured.begin(), measured.end());
        return all;
    }
};

std::string point_text(const PlanPoint& point) {
    return std::string(point.band) + " " + std::to_string(point.freq_mhz) + " " +
           std::to_string(point.load.real()) + " " + std::to_string(point.load.imag()) + "\n";
}

// Keeps what it is handed and checks that no two threads hand it rows at once.
class RecordingSink : public RowSink {
  public:
    void take(std::span<const PlanRow> rows) override {
        EXPECT_EQ(inside_.fetch_add(1), 0) << "two threads in take() at once";
        ++chunks;
        if (chunks == fail_at_chunk) {
            --inside_;
            throw std::bad_alloc();
        }
        rows_.insert(rows_.end(), rows.begin(), rows.end());
        --inside_;
    }
    const std::vector<PlanRow>& rows() const { return rows_; }

    int chunks = 0;
    int fail_at_chunk = -1;

  private:
    std::atomic<int> inside_{0};
    std::vector<PlanRow> rows_;
};

// One line per row naming its point, made on the designing threads.
class PointLines : public TextSink {
  public:
    void format(std::span<const PlanRow> rows, std::string& text) const override {
        for (const PlanRow& row : rows) {
            if (row.point.load == fail_at_load) {
                throw std::runtime_error("no line for this load");
            }
            text += point_text(row.point);
        }
    }
    void write(std::string_view text) override { written += text; }

    std::string written;
    std::complex<double> fail_at_load{-1, -1};
};

TEST(DesignAll, EveryRowReachesTheSinksOnceInTheOrderOfThePoints) {
    const Plan plan;
    const PlanSettings settings{.a = 1.5, .cmax = 1000};
    RecordingSink sink;
    PointLines lines;
    design_all(settings, plan.points(), {.rows = {&sink}, .texts = {&lines}});

    const std::vector<PlanPoint> expected = plan.expected();
    ASSERT_EQ(sink.rows().size(), expected.size());
    std::string expected_text;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PlanRow& row = sink.rows()[i];
        ASSERT_EQ(row.point.band, expected[i].band) << i;
        ASSERT_EQ(row.point.freq_mhz, expected[i].freq_mhz) << i;
        ASSERT_EQ(row.point.load, expected[i].load) << i;
        expected_text += point_text(expected[i]);
    }
    EXPECT_EQ(lines.written, expected_text);
    EXPECT_GT(sink.chunks, 1);

    // Each row is the design of its own point, whichever thread made it.
    for (const std::size_t i : {std::size_t{0}, std::size_t{4321}, std::size_t{11999}}) {
        const PlanRow alone = design_point(settings, expected[i]);
        EXPECT_EQ(sink.rows()[i].network()->c1_pf, alone.network()->c1_pf) << i;
        EXPECT_EQ(sink.rows()[i].check()->design.swr, alone.check()->design.swr) << i;
    }
    // The measured point without positive resistance is not designed.
    const PlanRow& not_passive = sink.rows()[expected.size() - 2];
    EXPECT_TRUE(not_passive.status.not_passive);
    EXPECT_FALSE(not_passive.network());
}

TEST(DesignAll, AFailureWhereRowsAreHandedOnEndsTheRun) {
    const Plan plan;
    RecordingSink sink;
    sink.fail_at_chunk = 3;
    PointLines lines;
    EXPECT_THROW(design_all({}, plan.points(), {.rows = {&sink}, .texts = {&lines}}),
                 std::bad_alloc);
    EXPECT_EQ(sink.chunks, 3);
    // The two chunks before it, in order; the text, written apart, is the plan's text as far
    // as it went.
    const std::vector<PlanPoint> expected = plan.expected();
    std::string expected_text;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (i < sink.rows().size()) {
            EXPECT_EQ(sink.rows()[i].point.load, expected[i].load) << i;
        }
        expected_text += point_text(expected[i]);
    }
    EXPECT_TRUE(expected_text.starts_with(lines.written));
}

TEST(DesignAll, AFailureOnADesigningThreadEndsTheRunWithIt) {
    const Plan plan;
    RecordingSink sink;
    PointLines lines;
    lines.fail_at_load = plan.loads[2500];  // in the third chunk of the first frequency
    try {
        design_all({}, plan.points(), {.rows = {&sink}, .texts = {&lines}});
        ADD_FAILURE() << "the run went on";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "no line for this load");
    }
    // Nothing at or after the chunk that failed was handed on.
    EXPECT_LT(sink.rows().size(), 2500U);
}

TEST(DesignAll, EveryPointIsCountedAsMadeDesignedAndWritten) {
    const Plan plan;
    const PlanPoints points = plan.points();
    ProgressMeter progress(points.size(), nullptr);
    RecordingSink sink;
    design_all({}, points, {.rows = {&sink}}, &progress);
    const ProgressCounts counts = progress.counts();
    EXPECT_EQ(counts.made, points.size());
    EXPECT_EQ(counts.designed, points.size());
    EXPECT_EQ(counts.written, points.size());
}

TEST(DesignAll, APlanWithoutPointsHandsNothingOn) {
    RecordingSink sink;
    design_all({}, PlanPoints(std::vector<PlanPoint>{}), {.rows = {&sink}});
    EXPECT_EQ(sink.chunks, 0);
}

}  // namespace
