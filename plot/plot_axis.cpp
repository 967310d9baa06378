// Round ticks: steps of 1, 2 or 5 times a power of ten on a linear axis; decades and their
// digits on a logarithmic one. Labels follow the results panel's number rule.

#include "plot/plot_axis.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "plot/picture_text.hpp"

namespace {

// The decimals a label needs to tell ticks `step` apart.
int decimals_for(double step) {
    return std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
}

// A round step for about `tick_count` ticks between low and high. The span is taken in halves,
// which no pair of finite ends overflows (-1e308 to 1e308).
double round_step(double low, double high, int tick_count) {
    const double raw = (high / 2 - low / 2) / std::max(tick_count, 1) * 2;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double residual = raw / magnitude;
    const double factor = residual < 1.5 ? 1 : residual < 3 ? 2 : residual < 7 ? 5 : 10;
    return factor * magnitude;
}

}  // namespace

PlotAxis::PlotAxis(bool logarithmic, double low, double high, std::vector<AxisTick> ticks)
    : logarithmic_(logarithmic), low_(low), high_(high), ticks_(std::move(ticks)) {}

PlotAxis PlotAxis::linear(double low, double high, int tick_count) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    // Values that differ by rounding alone are one value; a step that small would also count
    // ticks beyond the integers a double holds exactly. So are values closer together than
    // kNarrowestHalfSpan, where a step between them would be no normal double (4.9e-324 and
    // 1e-323). The span around them reaches a tenth of their magnitude, and at least
    // kNarrowestHalfSpan, each way, and stays within the doubles' range.
    constexpr double kNarrowestHalfSpan = 1e-300;
    // Ends padded beyond the doubles' range are taken at its edges.
    low = std::max(low, -kLargest);
    high = std::min(high, kLargest);
    if (high - low <= std::max(std::fabs(low), std::fabs(high)) * 1e-9 ||
        high - low < kNarrowestHalfSpan) {
        const double half_span = low == 0 ? 1 : std::max(std::fabs(low) * 0.1, kNarrowestHalfSpan);
        low = std::max(low - half_span, -kLargest);
        high = std::min(high + half_span, kLargest);
    }
    double step = round_step(low, high, tick_count);
    // A step of ten times the largest power of ten below the range of doubles is no double.
    step = std::min(step, 1e308);
    const double first = std::floor(low / step);
    const double last = std::ceil(high / step);
    const int decimals = decimals_for(step);
    std::vector<AxisTick> ticks;
    for (double index = first; index <= last; ++index) {
        double value = index * step;
        if (std::fabs(value) < step * 1e-9) {
            value = 0;  // no "-0" from rounding
        }
        if (!std::isfinite(value)) {
            continue;  // a round tick beyond the largest double
        }
        // Every other label gives way first when they crowd.
        ticks.push_back({value, fixed_number(value, decimals),
                         static_cast<int>(std::fabs(std::fmod(index, 2.0)))});
    }
    // The ends stay finite where the round tick beyond the values is not.
    return PlotAxis(false, std::max(first * step, -kLargest), std::min(last * step, kLargest),
                    std::move(ticks));
}

PlotAxis PlotAxis::within(double low, double high, int tick_count) {
    const double step = round_step(low, high, tick_count);
    const int decimals = decimals_for(step);
    std::vector<AxisTick> ticks;
    // A tick at an end stays, though the division leave it a hair beyond.
    const double last = std::floor(high / step + 1e-9);
    for (double index = std::ceil(low / step - 1e-9); index <= last; ++index) {
        const double value = std::fabs(index) < 0.5 ? 0 : index * step;
        ticks.push_back({value, fixed_number(value, decimals),
                         static_cast<int>(std::fabs(std::fmod(index, 2.0)))});
    }
    return PlotAxis(false, low, high, std::move(ticks));
}

PlotAxis PlotAxis::logarithmic(double low, double high) {
    // Worked in decades throughout, so that ends whose ratio is no double (values from 1e-300
    // to 1e300) still give an axis whose ticks and fractions are numbers. Ends padded beyond
    // the doubles' range (0, or an infinity) are taken at its edges.
    double log_low = std::log10(std::max(low, std::numeric_limits<double>::denorm_min()));
    double log_high = std::log10(std::min(high, std::numeric_limits<double>::max()));
    const double narrowest = std::log10(1.5);
    if (log_high - log_low < narrowest) {
        log_low -= narrowest;
        log_high += narrowest;
    }
    const double padding = 0.04 * (log_high - log_low);
    log_low -= padding;
    log_high += padding;
    const double decades = log_high - log_low;
    // The ticks of a decade, as multiples of it, and how readily each gives up its label:
    // the decade itself last, then 2 and 5, then the other digits; a short axis also has ticks
    // between 1 and 2, where a decade is at its widest.
    struct Mantissa {
        double value;
        int rank;
    };
    std::vector<Mantissa> mantissas;
    for (int digit = 1; digit <= 9; ++digit) {
        mantissas.push_back({static_cast<double>(digit), digit == 1                 ? 0
                                                         : digit == 2 || digit == 5 ? 1
                                                                                    : 2});
        if (digit == 1 && decades < 1.2) {
            for (const double between : {1.2, 1.4, 1.6, 1.8}) {
                mantissas.push_back({between, 3});
            }
        }
    }
    // Which ranks carry a label at all: every tick on a short axis, 1, 2 and 5 on a longer
    // one, the decades alone on a long one.
    const int labelled_ranks = decades < 1.2 ? 3 : decades < 3 ? 1 : 0;
    std::vector<AxisTick> ticks;
    // Decades beyond the doubles' range give ticks of 0 or infinity, which the range leaves out.
    for (int exponent = static_cast<int>(std::floor(log_low));
         exponent <= static_cast<int>(std::ceil(log_high)); ++exponent) {
        const double decade = std::pow(10.0, exponent);
        for (const Mantissa& mantissa : mantissas) {
            const double value = mantissa.value * decade;
            const double log_value = std::log10(value);
            if (!(log_value >= log_low && log_value <= log_high)) {
                continue;
            }
            const int decimals = decimals_for(mantissa.rank == 3 ? decade / 10 : decade);
            ticks.push_back({value,
                             mantissa.rank <= labelled_ranks ? fixed_number(value, decimals) : "",
                             mantissa.rank});
        }
    }
    PlotAxis log_axis(true, std::pow(10.0, log_low), std::pow(10.0, log_high), std::move(ticks));
    log_axis.log_low_ = log_low;
    log_axis.log_high_ = log_high;
    return log_axis;
}

PlotAxis PlotAxis::fitted(double low, double high, double log_factor, int tick_count) {
    if (low > 0 && high > low * log_factor) {
        return logarithmic(low, high);
    }
    return linear(low, high, tick_count);
}

double PlotAxis::fraction(double value) const {
    if (logarithmic_) {
        return (std::log10(value) - log_low_) / (log_high_ - log_low_);
    }
    // In halves where the span is beyond the largest double.
    const double span = high_ - low_;
    return std::isfinite(span) ? (value - low_) / span
                               : (value / 2 - low_ / 2) / (high_ / 2 - low_ / 2);
}
