// The sizes of a plan and its CSV, reckoned from its points.

#include "plan/command/plan_size.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <vector>

#include "plan/command/option_values.hpp"
#include "plan/design/design_all.hpp"
#include "plan/report/csv_writer.hpp"
#include "plan/report/summary.hpp"
#include "text/outside_text.hpp"

namespace {

// Enough rows to see what a row of the plan takes, few enough to design in a moment even in
// tuner mode.
constexpr std::size_t kSampledRows = 64;

}  // namespace

std::string size_text(std::uintmax_t bytes) {
    const auto value = static_cast<double>(bytes);
    if (bytes < 1000) {
        return fmt::format("{} bytes", bytes);
    }
    const char* const units[] = {"kB", "MB", "GB", "TB", "PB"};
    double scaled = value / 1e3;
    std::size_t unit = 0;
    // 999.96 kB shows as 1000.0 kB, not 1.0 MB: the unit steps at what rounds to 1000.
    while (scaled >= 999.95 && unit + 1 < std::size(units)) {
        scaled /= 1e3;
        ++unit;
    }
    return fmt::format("{:.1f} {}", scaled, units[unit]);
}

void check_plan_size(const PlanSettings& settings, std::size_t points) {
    const std::uint64_t most = settings.tuner ? kMostTunerPoints : kMostPoints;
    if (points > most) {
        throw UsageError(
            fmt::format("a plan of {} points{} is more than the {} a run may take "
                        "(see --help)",
                        points, settings.tuner ? " in tuner mode" : "", most));
    }
}

void check_sizing_size(std::size_t points) {
    if (points > kMostSizingPoints) {
        throw UsageError(
            fmt::format("--size-tuner: a plan of {} points is more than the {} a "
                        "sizing takes (see --help)",
                        points, kMostSizingPoints));
    }
}

std::uintmax_t csv_size(const PlanSettings& settings, const PlanPoints& points) {
    const CsvLayout layout(settings);
    const std::uintmax_t header = layout.header().size() + 1;
    const std::size_t count = points.size();
    if (count == 0) {
        return header;
    }
    std::vector<PlanPoint> sampled;
    const std::size_t samples = std::min(count, kSampledRows);
    for (std::size_t i = 0; i < samples; ++i) {
        sampled.push_back(points.at(i * (count - 1) / std::max<std::size_t>(samples - 1, 1)));
    }
    std::string text;
    layout.append_rows(design_all(settings, PlanPoints(std::move(sampled))), text);
    const double row_bytes = static_cast<double>(text.size()) / static_cast<double>(samples);
    return header + static_cast<std::uintmax_t>(row_bytes * static_cast<double>(count));
}

void check_room_for_csv(const OutputFile& csv, std::size_t rows, std::uintmax_t bytes) {
    const std::optional<std::uintmax_t> free = csv.free_space();
    if (free && bytes > *free) {
        throw OutputError(
            fmt::format("cannot write {}: its {} rows need about {}, and {} are free there",
                        quoted_text(csv.path()), rows, size_text(bytes), size_text(*free)));
    }
}

namespace {

// The seconds the whole plan takes, reckoned from a sample of its points spread evenly over it
// designed as the plan is, over the processors and into the summary (whose tally takes the
// rows one by one), the sample growing until it takes long enough to time.
double reckoned_seconds(const PlanSettings& settings, const PlanPoints& points) {
    constexpr double kLongEnough = 0.02;
    constexpr std::size_t kMostSampled = std::size_t{1} << 18;
    double seconds = 0;
    // The size of the last sample timed, whose time per point the whole plan is reckoned at.
    std::size_t timed = 1;
    for (std::size_t count = 4096; count <= std::min(kMostSampled, points.size()); count *= 4) {
        std::vector<PlanPoint> sample;
        const std::size_t stride = points.size() / count;
        for (std::size_t i = 0; i < count; ++i) {
            sample.push_back(points.at(i * stride));
        }
        SummaryTally tally(settings);
        const auto start = std::chrono::steady_clock::now();
        design_all(settings, PlanPoints(std::move(sample)), {.tallies = {&tally}});
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        timed = count;
        if (seconds > kLongEnough) {
            break;
        }
    }
    return seconds / static_cast<double>(timed) * static_cast<double>(points.size());
}

}  // namespace

std::optional<std::string> long_plan_note(const PlanSettings& settings, const PlanPoints& points) {
    constexpr double kLongPlan = 60;
    // Below some ten thousand points no plan takes a minute: not worth the sample's time.
    constexpr std::size_t kFewPoints = 10'000;
    if (points.size() < kFewPoints) {
        return std::nullopt;
    }
    const double seconds = reckoned_seconds(settings, points);
    if (!(seconds > kLongPlan)) {
        return std::nullopt;
    }
    const double minutes = seconds / 60;
    const std::string time = minutes < 120    ? fmt::format("{:.0f} minutes", minutes)
                             : minutes < 2880 ? fmt::format("{:.0f} hours", minutes / 60)
                                              : fmt::format("{:.0f} days", minutes / 1440);
    return fmt::format("{} points: about {} (Ctrl-C stops it)", points.size(), time);
}
