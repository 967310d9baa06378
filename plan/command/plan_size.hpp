#pragma once
// Plans too large to carry out, told from their size before any work: one whose points no
// run could finish, or whose CSV would not fit where it is to be written.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "plan/design/tuner_sizing.hpp"
#include "plan/points/plan_settings.hpp"
#include "plan/points/points.hpp"
#include "plan/report/output_file.hpp"

// At some 60 million designs a second over 15 cores, 10^12 points are hours of work, and so are
// 2 x 10^10 in tuner mode, where a point is a search some fifty times as long: a plan beyond
// that is a mistyped count far likelier than a wish.
inline constexpr std::uint64_t kMostPoints = 1'000'000'000'000;
inline constexpr std::uint64_t kMostTunerPoints = 20'000'000'000;

// Throws UsageError with the plan's size when its `points` are more than a run may take.
void check_plan_size(const PlanSettings& settings, std::size_t points);

// For a plan that would take more than a minute on this machine's processors, as a sample of
// its points takes, a line saying how long (for a person at a terminal, before it starts).
std::optional<std::string> long_plan_note(const PlanSettings& settings, const PlanPoints& points);

// Throws UsageError with the plan's size when its `points` are more than a sizing takes.
void check_sizing_size(std::size_t points);

// The bytes the CSV of `points` is reckoned to take: its header, and for each row the mean
// length of the rows of up to 64 of its points spread over the plan from its first, designed
// and written as the CSV writes them.
std::uintmax_t csv_size(const PlanSettings& settings, const PlanPoints& points);

// Throws OutputError when `bytes` of CSV, of `rows` rows, would not fit in the space free
// where `csv` is written (none is reckoned for an output written in place).
void check_room_for_csv(const OutputFile& csv, std::size_t rows, std::uintmax_t bytes);

// A size in bytes as people read one: 512 bytes, 12.3 kB, 4.5 MB, 6.6 GB, 1.2 TB.
std::string size_text(std::uintmax_t bytes);
