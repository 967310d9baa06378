#pragma once
// A numeric axis of a plot: the range it shows, linear or logarithmic, the fraction of its
// length at which a value lies, and its ticks with their labels.

#include <string>
#include <vector>

struct AxisTick {
    double value;
    std::string label;  // empty for a minor tick
    int rank;           // which labels give way first when they would overlap: higher ranks
};

class PlotAxis {
  public:
    // An evenly divided axis over the values low <= high (an infinity taken as the largest
    // double of its sign), widened to the round ticks around them, about `tick_count` of them;
    // a single value (or values equal but for rounding) gets a span around it.
    static PlotAxis linear(double low, double high, int tick_count);
    // An evenly divided axis from exactly `low` to `high` (finite, low below high), with the
    // round ticks between them, about `tick_count` of them: a scale fixed by its user.
    static PlotAxis within(double low, double high, int tick_count);
    // A logarithmic axis over the values 0 <= low <= high (within the doubles' range: 0 taken as
    // the smallest, an infinity as the largest; widened to a factor of 2.25 at least), padded a
    // little at both ends, with labelled ticks at decades, or at 1, 2 and 5,
    // or at every digit and between 1 and 2, as the span allows.
    static PlotAxis logarithmic(double low, double high);
    // Logarithmic when both ends are positive and high is more than `log_factor` times low.
    static PlotAxis fitted(double low, double high, double log_factor, int tick_count);

    bool is_logarithmic() const { return logarithmic_; }
    double low() const { return low_; }
    double high() const { return high_; }
    // 0 at the low end, 1 at the high end.
    double fraction(double value) const;
    const std::vector<AxisTick>& ticks() const { return ticks_; }

  private:
    PlotAxis(bool logarithmic, double low, double high, std::vector<AxisTick> ticks);

    bool logarithmic_;
    double low_;
    double high_;
    double log_low_ = 0;   // a logarithmic axis's ends in decades, which low_ and high_ may
    double log_high_ = 0;  // not hold when they are beyond the doubles' range
    std::vector<AxisTick> ticks_;
};
