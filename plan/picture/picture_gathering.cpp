// Each figure is kept so that two runs of rows join as one: counts add, spans widen, of loads
// alike the first stays, and the curves' samples take the later values in their order.

#include "plan/picture/picture_gathering.hpp"

#include <algorithm>
#include <utility>

PictureGathering::PictureGathering(const PlanSettings& settings, BandNames bands, bool with_spread)
    : measured_bands(bands), charts(settings, std::move(bands)), curves(settings.line) {
    if (with_spread) {
        spread.emplace(settings.rg, settings.line);
    }
}

void PictureGathering::add(std::span<const PlanRow> rows) {
    for (const PlanRow& row : rows) {
        charts.add(row);
        const bool measured = measured_bands.contains(row.point.band);
        if (!measured && !row.point.band.empty()) {
            const double f = row.point.freq_mhz;
            const auto found = band_spans.find(row.point.band);
            if (found == band_spans.end()) {
                band_spans.emplace(row.point.band, Range{f, f});
            } else {
                found->second = {std::min(found->second.min, f), std::max(found->second.max, f)};
            }
        }
        if (!row.network()) {
            continue;
        }
        ++designs;
        frequencies.insert(row.point.freq_mhz);
        if (frequencies.size() > 1) {
            spread.reset();
        }
        // A load the tuner cannot match carries a setting that does not match: it would widen
        // the bands beyond what matching takes.
        if (row.status.not_matched) {
            unmatched = true;
            continue;
        }
        inductor_arms = inductor_arms || row.status.negative_c;
        curves.add(row, row.point.band, measured);
        if (spread) {
            spread->add(row, row.point.band, measured);
        }
    }
}

void PictureGathering::add(const PictureGathering& later) {
    charts.add(later.charts);
    for (const auto& [band, later_span] : later.band_spans) {
        const auto [span, inserted] = band_spans.try_emplace(band, later_span);
        span->second = {std::min(span->second.min, later_span.min),
                        std::max(span->second.max, later_span.max)};
    }
    designs += later.designs;
    frequencies.insert(later.frequencies.begin(), later.frequencies.end());
    // The spread goes with the plan's second frequency, here or in the later rows.
    if (frequencies.size() > 1) {
        spread.reset();
    } else if (spread && later.spread) {
        spread->add(*later.spread);
    }
    unmatched = unmatched || later.unmatched;
    inductor_arms = inductor_arms || later.inductor_arms;
    curves.add(later.curves);
}

void PictureGathering::clear() {
    charts.clear();
    curves.clear();
    if (spread) {
        spread->clear();
    }
    designs = 0;
    frequencies.clear();
    band_spans.clear();
    inductor_arms = false;
    unmatched = false;
}
