#pragma once
// What the summary keeps of the rows of one band: extents, counts, the worst figures and the
// median efficiency, in a size that does not grow with the number of rows.

#include <array>
#include <complex>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "plan/design/plan_row.hpp"

// The smallest and largest of the finite values added.
struct Extent {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void add(double value);
    void add(const Extent& other);
    bool empty() const { return low > high; }
};

// The median of efficiencies in percent, as the summary writes them: to 0.1 %. Each value is
// counted in the cell of the figure it is written as, one of 0.0 to 100.0, so the median's
// figure is exactly that of the middle value (of an even count the lower of the two middle
// ones): no error at all in the digits shown, from 1001 counters whatever the number of values.
class ShownMedian {
  public:
    void add(double efficiency_pct);
    // Counts the values of `other` too.
    void add(const ShownMedian& other);
    // Not a number when no finite value was added.
    double median() const;

  private:
    static constexpr int kTenths = 1000;
    std::array<std::uint64_t, kTenths + 1> counts_{};
    std::uint64_t total_ = 0;
};

// The frequencies of the rows of a band: their span, and the smallest step between two that
// follow each other, which tells how many decimals name one of them.
class FrequencySpan {
  public:
    void add(double mhz);
    // Takes the frequencies `later` saw, as if they had been added here one by one.
    void add(const FrequencySpan& later);
    // Infinite while fewer than two frequencies were seen.
    double step_mhz() const { return step_; }

    Extent mhz;

  private:
    double first_ = std::numeric_limits<double>::quiet_NaN();
    double last_ = std::numeric_limits<double>::quiet_NaN();
    double step_ = std::numeric_limits<double>::infinity();
};

// The figures of a band over the rows that give a network: every designed row, and in tuner
// mode every matched one, exact or not; how many of those are mismatched or have low
// efficiency. Points a tuner does not match are counted apart with the worst and the best of
// the lowest SWRs its settings reach there; points without a design or not passive, and the
// range ends the tuner's settings sit at, over all rows.
struct BandTally {
    explicit BandTally(std::string name, std::optional<Range> band_edges = {}, bool of_file = false)
        : label(std::move(name)), edges(band_edges), measured(of_file) {}

    void add(const PlanRow& row);
    // Takes the tally of rows of the same band that came after these, as if they had been
    // added here one by one.
    void add(const BandTally& later);
    // The spans of the parts of a designed row's network and what they carry.
    void add_parts(const TeeNetwork& network, const PowerBudget& stresses);

    std::string label;
    std::optional<Range> edges;  // as the rows' points give them; none for "all"
    bool measured;               // the points of a Touchstone file
    FrequencySpan frequencies;   // of every row
    std::size_t designs = 0;
    // Arms built as capacitors (C1 and C2 positive), peak volts across them.
    Extent c1, c2, v_c1, v_c2;
    // The coil: its inductance, peak volts, rms amperes and dissipation in watts.
    Extent l, v_coil, i_coil, w_coil;
    // Arms that need an inductor for their capacitor: how many, their inductance in uH and
    // their rms current.
    std::size_t inductor_arms = 0;
    Extent arm_l, arm_current;
    // The true efficiency of the built networks, and the load (as given) of the worst.
    double worst_efficiency = std::numeric_limits<double>::infinity();
    std::complex<double> worst_efficiency_load;
    double worst_efficiency_mhz = std::numeric_limits<double>::quiet_NaN();
    ShownMedian efficiency;
    double worst_swr = std::numeric_limits<double>::quiet_NaN();
    std::size_t mismatched = 0, low_efficiency = 0, no_design = 0, not_passive = 0;
    std::size_t over_rating = 0;
    // Tuner mode: the matched rows whose setting is not an exact match.
    std::size_t not_exact = 0;
    std::size_t not_matched = 0;
    // Of the points not matched, the highest and the lowest closest SWR.
    double worst_closest_swr = std::numeric_limits<double>::quiet_NaN();
    double best_closest_swr = std::numeric_limits<double>::quiet_NaN();
    // Tuner mode: how many settings sit at each end of the part ranges, indexed by RangeEnd.
    std::array<std::size_t, kRangeEndCount> at_limits{};
    // With ratings, the least power a network of the band stands, what sets it, and the load
    // (as given) and frequency of that network.
    std::optional<PowerRating> least_rating;
    std::complex<double> least_rating_load;
    double least_rating_mhz = std::numeric_limits<double>::quiet_NaN();
    Extent line_loss;
    // Through a line: the loss of tuner and line together, and the power into the load.
    Extent total_loss, load_power;
};
