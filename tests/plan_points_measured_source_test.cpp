// The points of measured files, made as they are asked for, are those a list made in the test
// holds: picked by the bands and frequencies as a person reads the rule (the first band or
// frequency to pick a point gives its edges), each reflection as the load R (1 + S) / (1 - S),
// and their stretches those the list gives.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "plan/points/measured_points.hpp"
#include "plan/points/points.hpp"

namespace {

using Load = std::complex<double>;

TouchstoneFile file_of(const std::vector<double>& mhz, double reference_ohm) {
    TouchstoneFile file;
    file.reference_ohm = reference_ohm;
    for (std::size_t i = 0; i < mhz.size(); ++i) {
        const double s = 0.05 * static_cast<double>(i + 1);
        file.points.push_back({mhz[i], {s, -s / 2}});
    }
    return file;
}

// The edges the first set to pick `mhz` (the point at `index` of `file`) gives, if one does.
std::optional<std::optional<Range>> picked_by(const std::vector<FrequencySet>& frequencies,
                                              const TouchstoneFile& file, std::size_t index) {
    if (frequencies.empty()) {
        return std::optional<Range>{};
    }
    const double mhz = file.points[index].freq_mhz;
    for (const FrequencySet& set : frequencies) {
        if (set.edges && set.edges->contains(mhz)) {
            return set.edges;
        }
        for (const double given : set.edges ? std::vector<double>{} : set.mhz) {
            // Nearest of all the file's points, the lower of two as near.
            std::size_t nearest = 0;
            for (std::size_t j = 1; j < file.points.size(); ++j) {
                if (std::fabs(file.points[j].freq_mhz - given) <
                    std::fabs(file.points[nearest].freq_mhz - given)) {
                    nearest = j;
                }
            }
            if (nearest == index) {
                return Range{mhz, mhz};
            }
        }
    }
    return std::nullopt;
}

void expect_same_points(const PlanPoints& made, const PlanPoints& listed) {
    ASSERT_EQ(made.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const PlanPoint a = made.at(i);
        const PlanPoint b = listed.at(i);
        EXPECT_EQ(a.band, b.band) << i;
        EXPECT_EQ(a.freq_mhz, b.freq_mhz) << i;
        EXPECT_NEAR(a.load.real(), b.load.real(), 1e-12 * std::abs(b.load)) << i;
        EXPECT_NEAR(a.load.imag(), b.load.imag(), 1e-12 * std::abs(b.load)) << i;
        EXPECT_EQ(a.measured, b.measured) << i;
        EXPECT_EQ(a.edges, b.edges) << i;
    }
    ASSERT_EQ(made.stretches().size(), listed.stretches().size());
    for (std::size_t s = 0; s < listed.stretches().size(); ++s) {
        EXPECT_EQ(made.stretches()[s].begin, listed.stretches()[s].begin) << s;
        EXPECT_EQ(made.stretches()[s].end, listed.stretches()[s].end) << s;
    }
}

TEST(MeasuredSource, AFilesPointsAreThoseOfAListOfThem) {
    const std::vector<TouchstoneFile> files{
        file_of({6.9, 7.0, 7.1, 7.2, 7.35, 10.1, 14.0, 14.1, 14.2, 14.4, 21.1}, 50),
        file_of({7.05, 7.15, 14.15, 14.3}, 75)};
    const std::vector<std::string> labels{"a.s1p", "b.s1p"};
    const Range forty{7.0, 7.3};
    const Range twenty{14.0, 14.35};
    const std::vector<std::vector<FrequencySet>> plans{
        {},
        {{"40m", {7.0, 7.3}, forty}},
        {{"40m", {7.0}, forty}, {"20m", {14.0}, twenty}},
        // A point two bands hold, and a frequency picking a point a band holds already.
        {{"wide", {7}, Range{6.95, 14.05}}, {"20m", {14.0}, twenty}, {"", {7.12}}},
        {{"", {10}}, {"", {21.2, 100}}, {"40m", {7.0}, forty}},
        {{"far", {50}, Range{50, 54}}},
    };
    const std::vector<Load> loads{{50, 0}};
    for (std::size_t p = 0; p < plans.size(); ++p) {
        SCOPED_TRACE("plan " + std::to_string(p));
        const std::vector<FrequencySet>& frequencies = plans[p];
        std::vector<PlanPoint> listed;
        for (std::size_t f = 0; f < files.size(); ++f) {
            const TouchstoneFile& file = files[f];
            for (std::size_t i = 0; i < file.points.size(); ++i) {
                if (const auto edges = picked_by(frequencies, file, i)) {
                    const Load s = file.points[i].value;
                    listed.push_back({labels[f], file.points[i].freq_mhz,
                                      file.reference_ohm * (1.0 + s) / (1.0 - s), true, *edges});
                }
            }
        }
        expect_same_points(plan_points(frequencies, loads, files, labels),
                           PlanPoints(frequencies, loads, listed));
    }
}

// Two files of one label (as the plan never labels them) make one stretch where the second's
// first point is planned in the band of the first's last.
TEST(MeasuredSource, AStretchGoesOnFromOneFileToTheNextOfItsLabel) {
    const TouchstoneFile a = file_of({7.0, 7.1}, 50);
    const TouchstoneFile b = file_of({7.2, 7.25}, 50);
    const PlanPoints made({}, {}, {}, {MeasuredSource(a, "x"), MeasuredSource(b, "x")});
    ASSERT_EQ(made.stretches().size(), 1U);
    EXPECT_EQ(made.stretches()[0].end, 4U);
    const PlanPoints apart({}, {}, {}, {MeasuredSource(a, "x"), MeasuredSource(b, "y")});
    EXPECT_EQ(apart.stretches().size(), 2U);
}

// Points without positive resistance counted on many threads as one by one: a long file whose
// reflections go round a circle of radius 1.2 about 0, so that some are outside the unit circle
// and some lie on it.
TEST(MeasuredSource, PointsNotPassiveAreCountedAlikeOnAnyThreads) {
    TouchstoneFile file;
    file.reference_ohm = 50;
    std::size_t expected = 0;
    for (std::size_t i = 0; i < 300000; ++i) {
        const double turn = static_cast<double>(i % 1000) / 1000;
        const double radius = i % 7 == 0 ? 1.0 : 0.3 + 0.9 * turn;
        const Load s = std::polar(radius, 2 * 3.141592653589793 * turn);
        file.points.push_back({1 + 1e-4 * static_cast<double>(i), s});
        const Load load = 50.0 * (1.0 + s) / (1.0 - s);
        expected += !(std::isfinite(load.real()) && std::isfinite(load.imag()) && load.real() > 0);
    }
    const MeasuredSource source(file, "long.s1p");
    ASSERT_GT(expected, 0U);
    for (const std::size_t threads : {1U, 4U, 15U}) {
        EXPECT_EQ(source.not_passive_count(threads), expected) << threads;
    }
}

}  // namespace
