// Lowest and highest are kept exactly; the median from all values or a reservoir sample of
// them, each new value replacing a kept one with the chance kSample / seen.

#include "plan/picture/frequency_tally.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/exact_circuit.hpp"
#include "plan/picture/frequency_runs.hpp"

namespace {

// Turns designed rows into per-curve, per-frequency spreads of eight quantities, then reads them
// back as unbroken stretches for plotting. A row goes through add_at, which finds its curve, gets
// the spreads at its x from spreads_at and feeds them the finite figures from quantities_of; runs
// later asks each non-empty spread for its low, median and high. Tallies can also be gathered
// separately and joined, in the order their rows came. Joining gives the same sample as adding row
// by row because the slot a value replaces depends on its count alone, which also lets one
// schedule serve the spreads of a whole tally.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A well mixed 64-bit number from `n` (splitmix64): the fixed sequence of the sample.
std::uint64_t mixed(std::uint64_t n) {
    n += 0x9e3779b97f4a7c15ULL;
    n = (n ^ (n >> 30)) * 0xbf58476d1ce4e5b9ULL;
    n = (n ^ (n >> 27)) * 0x94d049bb133111ebULL;
    return n ^ (n >> 31);
}

// The place in a full sample that the `seen`-th value of a spread takes, if any.
std::optional<std::size_t> replaced_slot(std::uint64_t seen) {
    // The remainder is uniform enough over 0 to seen - 1 that the 8192nd value, say, enters a
    // sample of 4096 about half the time.
    const std::uint64_t slot = mixed(seen) % seen;
    if (slot < ValueSpread::kSample) {
        return static_cast<std::size_t>(slot);
    }
    return std::nullopt;
}

// A capacitor's own figure, left out where its arm is an inductor or it has no value.
double of_capacitor(double capacitance, double value) {
    // The comparison is also false for a capacitance that is not a number, so that case yields no
    // value too.
    return capacitance > 0 ? value : kNoValue;
}

}  // namespace

// The row must hold both a network and a check, as each is dereferenced here. Line loss depends on
// the row's own line result, while the SWR depends on the `line` passed in.
std::array<double, kQuantities> quantities_of(const PlanRow& row,
                                              const std::optional<FeedLine>& line) {
    const TeeNetwork& network = *row.network();
    // What the parts must stand is what the built network puts on them, as the summary says.
    const PowerBudget& stresses = row.check()->stresses;
    // Starts at zero, so a quantity added to the enum without an assignment below would be tallied
    // as a real 0 rather than left out.
    std::array<double, kQuantities> values{};
    // Returns a reference so that the calls below can be assigned to; a plain auto return would
    // give a copy.
    const auto value = [&values](Quantity quantity) -> double& {
        return values[static_cast<std::size_t>(quantity)];
    };
    value(Quantity::C1) = of_capacitor(network.c1_pf, network.c1_pf);
    value(Quantity::C2) = of_capacitor(network.c2_pf, network.c2_pf);
    value(Quantity::L) = network.l_uh;
    value(Quantity::VoltsC1) = of_capacitor(network.c1_pf, stresses.v_c1_pk_v);
    value(Quantity::VoltsC2) = of_capacitor(network.c2_pf, stresses.v_c2_pk_v);
    value(Quantity::CoilAmps) = stresses.i_coil_rms_a;
    value(Quantity::LineLoss) = row.line ? row.line->loss_db : kNoValue;
    value(Quantity::LineSwr) = line ? swr_against(row.point.load, line->z0_ohm) : kNoValue;
    return values;
}

void ValueSpread::add(double value) {
    if (seen_ == 0) {
        low_ = high_ = value;
    } else {
        low_ = std::min(low_, value);
        high_ = std::max(high_, value);
    }
    // Counted before the slot is drawn, so the first value to meet a full sample asks for slot
    // 4097, where the schedule also begins.
    ++seen_;
    if (sample_.size() < kSample) {
        sample_.push_back(value);
    } else if (const std::optional<std::size_t> slot = replaced_slot(seen_)) {
        sample_[*slot] = value;
    }
}

void ValueSpread::add(const ValueSpread& later, SampleSchedule& schedule) {
    // Only a spread that has never replaced a value still holds them all in order of arrival,
    // which the indexing below relies on.
    assert(later.seen_ == later.sample_.size());
    if (later.empty()) {
        return;
    }
    if (seen_ == 0) {
        low_ = later.low_;
        high_ = later.high_;
    } else {
        low_ = std::min(low_, later.low_);
        high_ = std::max(high_, later.high_);
    }
    // The values that fill the sample follow those in it; of the others only those that
    // replace one are visited.
    const std::size_t count = later.sample_.size();
    std::size_t filling = 0;
    while (filling < count && sample_.size() < kSample) {
        sample_.push_back(later.sample_[filling++]);
    }
    // With 4000 values here and 200 in `later`, 96 fill the sample and the schedule is asked for
    // counts 4097 to 4200; count 4100 is then later.sample_[99]. If the sample did not fill, both
    // bounds are equal and nothing is visited.
    for (const SampleSchedule::Replacing& at : schedule.between(seen_ + filling, seen_ + count)) {
        sample_[at.slot] = later.sample_[at.seen - seen_ - 1];
    }
    seen_ += count;
}

std::span<const SampleSchedule::Replacing> SampleSchedule::between(std::uint64_t after,
                                                                   std::uint64_t last) {
    // Entries are appended in rising count and kept, so a request within the reach of an earlier
    // one costs only the two searches below.
    if (last > worked_out_) {
        // A little further than asked, so that the schedule is worked out in few steps.
        const std::uint64_t until = last + last / 4;
        for (std::uint64_t seen = worked_out_ + 1; seen <= until; ++seen) {
            if (const std::optional<std::size_t> slot = replaced_slot(seen)) {
                replacing_.push_back({seen, *slot});
            }
        }
        worked_out_ = until;
    }
    const auto first =
        std::partition_point(replacing_.begin(), replacing_.end(),
                             [after](const Replacing& r) { return r.seen <= after; });
    const auto end = std::partition_point(first, replacing_.end(),
                                          [last](const Replacing& r) { return r.seen <= last; });
    // The span points into replacing_, so it holds only until a call that extends the schedule.
    return {first, end};
}

void ValueSpread::clear() {
    low_ = high_ = 0;
    seen_ = 0;
    sample_.clear();
}

// Needs at least one value. It works on a copy because nth_element reorders, and the sample's
// order matters when this spread is joined to another.
double ValueSpread::median() const {
    std::vector<double> values = sample_;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) {
        return *middle;
    }
    // For an even count `middle` is the upper of the two middle values and the lower is the
    // largest before it: 1, 2, 4, 8 gives (2 + 4) / 2 = 3.
    return (*std::max_element(values.begin(), middle) + *middle) / 2;
}

void FrequencyTally::add(const PlanRow& row, std::string_view curve, bool measured) {
    add_at(row.point.freq_mhz, row, curve, measured);
}

void FrequencyTally::add_at(double x, const PlanRow& row, std::string_view curve, bool measured) {
    // Rows come band by band: most find their curve without a look-up.
    if (last_curve_ >= curves_.size() || curves_[last_curve_].label != curve) {
        // The current size is the index the curve gets if it is new; a known label keeps its index
        // and its first `measured` flag.
        auto [index, inserted] = index_.try_emplace(std::string(curve), curves_.size());
        if (inserted) {
            curves_.push_back({std::string(curve), measured, {}});
        }
        last_curve_ = index->second;
    }
    // The entry at x is made even if no figure turns out finite, and the spread left empty there
    // is what later ends a run.
    std::array<ValueSpread, kQuantities>& here = spreads_at(curves_[last_curve_], x);
    const std::array<double, kQuantities> values = quantities_of(row, line_);
    for (std::size_t q = 0; q < kQuantities; ++q) {
        if (std::isfinite(values[q])) {
            here[q].add(values[q]);
        }
    }
}

void FrequencyTally::add(const FrequencyTally& later) {
    for (const FrequencyCurve& curve : later.curves_) {
        auto [index, inserted] = index_.try_emplace(curve.label, curves_.size());
        if (inserted) {
            curves_.push_back({curve.label, curve.measured, {}});
        }
        for (const auto& [x, spreads] : curve.at) {
            std::array<ValueSpread, kQuantities>& here = spreads_at(curves_[index->second], x);
            for (std::size_t q = 0; q < kQuantities; ++q) {
                here[q].add(spreads[q], schedule_);
            }
        }
    }
}

void FrequencyTally::clear() {
    for (FrequencyCurve& curve : curves_) {
        while (!curve.at.empty()) {
            // Extracting the map node keeps it allocated along with its sample buffers, for
            // spreads_at to hand out again.
            spare_.push_back(curve.at.extract(curve.at.begin()));
            for (ValueSpread& spread : spare_.back().mapped()) {
                spread.clear();
            }
        }
    }
    curves_.clear();
    index_.clear();
}

std::array<ValueSpread, kQuantities>& FrequencyTally::spreads_at(FrequencyCurve& curve, double x) {
    const auto at = curve.at.find(x);
    if (at != curve.at.end()) {
        return at->second;
    }
    if (spare_.empty()) {
        return curve.at[x];
    }
    Spreads::node_type spreads = std::move(spare_.back());
    spare_.pop_back();
    // A key can be changed only while its node is outside a map. The look-up above found no x, so
    // the insertion succeeds.
    spreads.key() = x;
    return curve.at.insert(std::move(spreads)).position->second;
}

std::vector<CurveRun> FrequencyTally::runs(Quantity quantity) const {
    const auto q = static_cast<std::size_t>(quantity);
    std::vector<CurveRun> runs;
    for (std::size_t c = 0; c < curves_.size(); ++c) {
        const FrequencyCurve& curve = curves_[c];
        std::vector<double> frequencies;
        for (const auto& [frequency, spreads] : curve.at) {
            frequencies.push_back(frequency);
        }
        // Gaps are judged on all of the curve's frequencies, whether or not this quantity has a
        // value there: 1, 2, 3, 10, 11 has a median step of 1, so a run starts at index 3.
        const std::vector<std::size_t> starts =
            curve.measured ? run_starts(frequencies) : std::vector<std::size_t>{0};
        CurveRun run{c, {}};
        std::size_t i = 0;
        std::size_t next_start = 0;
        for (const auto& [frequency, spreads] : curve.at) {
            const ValueSpread& spread = spreads[q];
            const bool new_run = next_start < starts.size() && starts[next_start] == i;
            // Advances even when the spread at this start is empty, or the later starts would
            // never match.
            next_start += new_run;
            if ((new_run || spread.empty()) && !run.stats.empty()) {
                runs.push_back(std::move(run));
                run = {c, {}};
            }
            if (!spread.empty()) {
                run.stats.push_back({frequency, spread.low(), spread.median(), spread.high()});
            }
            ++i;
        }
        if (!run.stats.empty()) {
            runs.push_back(std::move(run));
        }
    }
    return runs;
}
