// The tally of a band, one row at a time.

#include "plan/report/band_tally.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/number_format.hpp"
#include "plan/design/delivered_power.hpp"
#include "plan/design/design_point.hpp"

void Extent::add(double value) {
    if (std::isfinite(value)) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
}

void Extent::add(const Extent& other) {
    low = std::min(low, other.low);
    high = std::max(high, other.high);
}

void ShownMedian::add(const ShownMedian& other) {
    for (std::size_t tenths = 0; tenths < counts_.size(); ++tenths) {
        counts_[tenths] += other.counts_[tenths];
    }
    total_ += other.total_;
}

namespace {

// The tenths of a percent `efficiency_pct` is written with. The product by ten is within a
// rounding of the exact one, so away from a half its nearest integer is the figure's; near a
// half (or for a value far out) the number rule decides. None for a value without a number.
std::optional<long> shown_tenths(double efficiency_pct) {
    const double scaled = efficiency_pct * 10;
    if (std::fabs(scaled) < 1e6) {
        const double below = std::floor(scaled);
        const double above_below = scaled - below;
        if (std::fabs(above_below - 0.5) > 1e-6) {
            return static_cast<long>(above_below < 0.5 ? below : below + 1);
        }
    }
    const double shown = shown_value(efficiency_pct, 1);
    if (!std::isfinite(shown)) {
        return std::nullopt;
    }
    return std::lround(shown * 10);
}

}  // namespace

void ShownMedian::add(double efficiency_pct) {
    const std::optional<long> shown = shown_tenths(efficiency_pct);
    if (!shown) {
        return;
    }
    // A passive network's efficiency lies within 0 and 100 %; the clamp only keeps the index
    // in the array.
    const long tenths = std::clamp(*shown, 0L, long{kTenths});
    ++counts_[static_cast<std::size_t>(tenths)];
    ++total_;
}

double ShownMedian::median() const {
    if (total_ == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The lower middle value has (total - 1) / 2 values below it.
    const std::uint64_t below = (total_ - 1) / 2;
    std::uint64_t seen = 0;
    for (std::size_t tenths = 0;; ++tenths) {
        seen += counts_[tenths];
        if (seen > below) {
            return static_cast<double>(tenths) / 10;
        }
    }
}

void FrequencySpan::add(double frequency) {
    if (frequency == last_) {
        return;
    }
    // The rows of a band come frequency by frequency, so the step between two frequencies that
    // follow each other is the band's step.
    if (!std::isnan(last_)) {
        step_ = std::min(step_, std::fabs(frequency - last_));
    } else {
        first_ = frequency;
    }
    last_ = frequency;
    mhz.add(frequency);
}

void FrequencySpan::add(const FrequencySpan& later) {
    if (std::isnan(later.first_)) {
        return;
    }
    // Within `later` the steps are its own; only the step from the last frequency here to its
    // first is new, as it would be were its frequencies added one by one.
    if (std::isnan(last_)) {
        first_ = later.first_;
    } else if (later.first_ != last_) {
        step_ = std::min(step_, std::fabs(later.first_ - last_));
    }
    step_ = std::min(step_, later.step_);
    last_ = later.last_;
    mhz.add(later.mhz);
}

namespace {

// Infinity, the SWR of a network that reflects everything, is the worst; not a number is
// none at all.
void keep_higher(double& worst, double value) {
    if (!std::isnan(value) && !(value <= worst)) {
        worst = value;
    }
}

void keep_lower(double& best, double value) {
    if (!std::isnan(value) && !(value >= best)) {
        best = value;
    }
}

}  // namespace

void BandTally::add(const PlanRow& row) {
    frequencies.add(row.point.freq_mhz);
    no_design += row.status.no_design;
    not_passive += row.status.not_passive;
    not_matched += row.status.not_matched;
    if (const TunerOutcome* tuner = row.tuner()) {
        for (std::size_t end = 0; end < kRangeEndCount; ++end) {
            at_limits[end] += tuner->at_limits[end];
        }
    }
    if (row.status.not_matched) {
        // A setting the tuner reaches, but one beyond the limit: no figure of the band's.
        keep_higher(worst_closest_swr, row.check()->design.swr);
        keep_lower(best_closest_swr, row.check()->design.swr);
        return;
    }
    if (row.line) {
        // The line's loss is the load's and the line's, whatever the tuner does; it is that of
        // the points the band's other figures are of.
        line_loss.add(row.line->loss_db);
    }
    const TeeNetwork* network = row.network();
    if (!network) {
        return;
    }
    const ExactAnalysis& built = row.check()->design;
    ++designs;
    not_exact += matched_not_exact(row);
    mismatched += row.status.mismatched;
    over_rating += row.status.over_rating;
    low_efficiency += row.status.low_efficiency;
    keep_higher(worst_swr, built.swr);
    if (row.rating && (!least_rating || row.rating->max_power_w < least_rating->max_power_w)) {
        least_rating = row.rating;
        least_rating_load = row.point.load;
        least_rating_mhz = row.point.freq_mhz;
    }
    if (const auto delivered = delivered_power(row)) {
        total_loss.add(delivered->total_loss_db);
        load_power.add(delivered->load_power_w);
    }
    if (std::isfinite(built.efficiency_pct)) {
        efficiency.add(built.efficiency_pct);
        if (built.efficiency_pct < worst_efficiency) {
            worst_efficiency = built.efficiency_pct;
            worst_efficiency_load = row.point.load;
            worst_efficiency_mhz = row.point.freq_mhz;
        }
    }

    add_parts(*network, row.check()->stresses);
}

// The ratings are those of the network built from the parts, as the efficiency and the SWR are:
// the method's currents and voltages stay in the CSV as the results screen's. Without a real
// input current (no positive input resistance, or a power below 0) there are no stresses at all.
void BandTally::add_parts(const TeeNetwork& network, const PowerBudget& s) {
    const bool budget = std::isfinite(s.i_in_rms_a);
    const auto arm = [&](double capacitance, double reactance, double peak_volts,
                         double rms_current, Extent& span, Extent& volts) {
        if (capacitance > 0) {
            span.add(capacitance);
            if (budget) {
                volts.add(peak_volts);
            }
        } else if (capacitance < 0) {
            // The arm's reactance is inductive: X / omega, ohm over Mrad/s, is in uH.
            ++inductor_arms;
            arm_l.add(reactance / network.omega_mrad_s);
            if (budget) {
                arm_current.add(rms_current);
            }
        }
    };
    arm(network.c1_pf, network.x1_ohm, s.v_c1_pk_v, s.i_in_rms_a, c1, v_c1);
    arm(network.c2_pf, network.x2_ohm, s.v_c2_pk_v, s.i_out_rms_a, c2, v_c2);
    l.add(network.l_uh);
    if (budget) {
        // The coil's voltage is rms, as the results screen's coil row is; the peak is sqrt 2
        // times it.
        v_coil.add(std::numbers::sqrt2 * s.v_coil_rms_v);
        i_coil.add(s.i_coil_rms_a);
        w_coil.add(s.loss_coil_w);
    }
}

void BandTally::add(const BandTally& later) {
    frequencies.add(later.frequencies);
    designs += later.designs;
    for (auto [here, there] : {std::pair{&c1, &later.c1},
                               {&c2, &later.c2},
                               {&v_c1, &later.v_c1},
                               {&v_c2, &later.v_c2},
                               {&l, &later.l},
                               {&v_coil, &later.v_coil},
                               {&i_coil, &later.i_coil},
                               {&w_coil, &later.w_coil},
                               {&arm_l, &later.arm_l},
                               {&arm_current, &later.arm_current},
                               {&line_loss, &later.line_loss},
                               {&total_loss, &later.total_loss},
                               {&load_power, &later.load_power}}) {
        here->add(*there);
    }
    inductor_arms += later.inductor_arms;
    // The first of equal worst cases is kept, as one by one.
    if (later.worst_efficiency < worst_efficiency) {
        worst_efficiency = later.worst_efficiency;
        worst_efficiency_load = later.worst_efficiency_load;
        worst_efficiency_mhz = later.worst_efficiency_mhz;
    }
    efficiency.add(later.efficiency);
    keep_higher(worst_swr, later.worst_swr);
    for (auto [here, there] : {std::pair{&mismatched, later.mismatched},
                               {&low_efficiency, later.low_efficiency},
                               {&no_design, later.no_design},
                               {&not_passive, later.not_passive},
                               {&over_rating, later.over_rating},
                               {&not_exact, later.not_exact},
                               {&not_matched, later.not_matched}}) {
        *here += there;
    }
    keep_higher(worst_closest_swr, later.worst_closest_swr);
    keep_lower(best_closest_swr, later.best_closest_swr);
    for (std::size_t end = 0; end < kRangeEndCount; ++end) {
        at_limits[end] += later.at_limits[end];
    }
    if (later.least_rating &&
        (!least_rating || later.least_rating->max_power_w < least_rating->max_power_w)) {
        least_rating = later.least_rating;
        least_rating_load = later.least_rating_load;
        least_rating_mhz = later.least_rating_mhz;
    }
}
