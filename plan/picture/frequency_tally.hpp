#pragma once
// What the frequency plots draw, gathered row by row in bounded memory: for each curve (a band
// of the plan's loads, or a measured file) and each of its frequencies, the lowest, highest and
// median value of each quantity over the loads designed there.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/points/plan_settings.hpp"

enum class Quantity { C1, C2, L, VoltsC1, VoltsC2, CoilAmps, LineLoss, LineSwr };
inline constexpr std::size_t kQuantities = 8;

// The value of each quantity for a designed row, in the order of Quantity, or not a number
// where it has none to draw: C1 or C2, and the volts across it, where that arm needs an
// inductor (or C1 or C2 has no value); the line's loss, and the SWR on the line at the antenna
// against its Z0, without a line.
std::array<double, kQuantities> quantities_of(const PlanRow& row,
                                              const std::optional<FeedLine>& line);

class SampleSchedule;

// The values of one quantity at one frequency: their lowest, highest and median. The median is
// exact up to kSample values and beyond that the median of an even sample of kSample of them,
// chosen by a fixed sequence so that a plan always draws alike.
class ValueSpread {
  public:
    static constexpr std::size_t kSample = 4096;

    void add(double value);
    // Takes the values of a spread that came after these, as if they had been added one by
    // one: `later` has taken at most kSample values (a chunk's), so that it holds each.
    void add(const ValueSpread& later, SampleSchedule& schedule);
    // Empties it, keeping the memory of its sample.
    void clear();
    bool empty() const { return seen_ == 0; }
    double low() const { return low_; }
    double high() const { return high_; }
    double median() const;

  private:
    double low_ = 0;
    double high_ = 0;
    std::uint64_t seen_ = 0;
    std::vector<double> sample_;
};

// The values of a spread that replace one in its full sample: the seen-th takes the place of
// the one kept at mixed(seen) % seen when that lies in the sample, which only some kSample /
// seen of them do, so that a later spread's values are joined by visiting those alone. Worked
// out as far as the spreads joined have counted.
class SampleSchedule {
  public:
    struct Replacing {
        std::uint64_t seen;
        std::size_t slot;
    };

    // Those counted after the first `after` values, up to the `last`-th, in order.
    std::span<const Replacing> between(std::uint64_t after, std::uint64_t last);

  private:
    std::vector<Replacing> replacing_;
    std::uint64_t worked_out_ = ValueSpread::kSample;  // the values counted so far
};

struct FrequencyCurve {
    std::string label;  // the band or the file; empty for frequencies given one by one
    bool measured;
    std::map<double, std::array<ValueSpread, kQuantities>> at;  // by frequency, MHz
};

struct FrequencyStat {
    double freq_mhz;
    double low;
    double median;
    double high;
};

// A stretch of one curve without a gap, in rising frequency.
struct CurveRun {
    std::size_t curve;
    std::vector<FrequencyStat> stats;
};

class FrequencyTally {
  public:
    explicit FrequencyTally(std::optional<FeedLine> line) : line_(line) {}

    // The values of a designed row into `curve`, made on its first row, at its frequency.
    void add(const PlanRow& row, std::string_view curve, bool measured);
    // The same at `x` in place of the frequency: another quantity the curves run along.
    void add_at(double x, const PlanRow& row, std::string_view curve, bool measured);
    // Takes the curves of rows that came after these, as if they had been added one by one.
    void add(const FrequencyTally& later);

    // Empties it; the memory of its values serves those it takes next.
    void clear();

    // In the order their first rows came.
    const std::vector<FrequencyCurve>& curves() const { return curves_; }

    // The runs of `quantity` curve by curve: a frequency where no load has a value ends a run,
    // and a measured file's curve breaks where a band cut its sweep apart (see run_starts).
    std::vector<CurveRun> runs(Quantity quantity) const;

  private:
    using Spreads = std::map<double, std::array<ValueSpread, kQuantities>>;

    // The spreads of `curve` at `x`, made on the first value there.
    std::array<ValueSpread, kQuantities>& spreads_at(FrequencyCurve& curve, double x);

    std::optional<FeedLine> line_;
    std::vector<FrequencyCurve> curves_;
    std::map<std::string, std::size_t, std::less<>> index_;
    std::vector<Spreads::node_type> spare_;  // emptied, for the next frequencies
    std::size_t last_curve_ = 0;             // of the last row
    SampleSchedule schedule_;
};
