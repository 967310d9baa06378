// The sizes of a plan and its CSV, reckoned from its points.

#include "plan/command/plan_size.hpp"

#include <fmt/format.h>

#include "plan/points/option_values.hpp"

namespace {

// A designed row holds some 25 numbers, nearly all of 15 to 17 digits, and runs to 400 or
// 500 bytes; only a point without a design is much shorter.
constexpr std::uintmax_t kLeastRowBytes = 200;

std::string size_text(std::uintmax_t bytes) {
    const auto value = static_cast<double>(bytes);
    return value < 1e12 ? fmt::format("{:.1f} GB", value / 1e9)
                        : fmt::format("{:.1f} TB", value / 1e12);
}

}  // namespace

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

void check_room_for_csv(const OutputFile& csv, std::size_t rows) {
    const std::optional<std::uintmax_t> free = csv.free_space();
    if (free && rows > *free / kLeastRowBytes) {
        throw OutputError(
            fmt::format("cannot write {}: its {} rows need {} or more, and {} are free there",
                        csv.path(), rows, size_text(kLeastRowBytes * rows), size_text(*free)));
    }
}
