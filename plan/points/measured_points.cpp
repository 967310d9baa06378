// Labels, the selection of a file's points by band and by nearest frequency, and the notes.

#include "plan/points/measured_points.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/impedance.hpp"
#include "plan/points/bands.hpp"
#include "text/outside_text.hpp"

namespace {

// The index of the point nearest `mhz`; the points are in rising order and at least one.
std::size_t nearest_point(const std::vector<TouchstonePoint>& points, double mhz) {
    // The first point at or above `mhz`, so the nearest is this one or the one just before it.
    const auto above = std::ranges::lower_bound(points, mhz, {}, &TouchstonePoint::freq_mhz);
    // Nothing lies below `mhz` here, and stepping back from begin() would be undefined.
    if (above == points.begin()) {
        return 0;
    }
    const auto below = std::prev(above);
    // The end is tested first, as `above` cannot be read there. The <= gives a tie to the lower
    // point: between 14.0 and 14.5, 14.25 is 0.25 from both and takes 14.0.
    if (above == points.end() || mhz - below->freq_mhz <= above->freq_mhz - mhz) {
        return static_cast<std::size_t>(below - points.begin());
    }
    return static_cast<std::size_t>(above - points.begin());
}

}  // namespace

// Points are marked first and collected afterwards by rising index, so the order of `frequencies`
// settles whose edges a point carries but not where it stands. The source keeps a pointer to
// `file`.
MeasuredSource measured_points(const TouchstoneFile& file, const std::string& label,
                               const std::vector<FrequencySet>& frequencies) {
    // A source without a pick list stands for every point; one with an empty list stands for none.
    if (frequencies.empty()) {
        return MeasuredSource(file, label);
    }
    // Each point selected once, in the row of the first band or frequency that selects it: the
    // band's edges, or the point's own frequency as both edges.
    std::vector<std::optional<Range>> selected(file.points.size());
    for (const FrequencySet& set : frequencies) {
        for (std::size_t i = 0; set.edges && i < file.points.size(); ++i) {
            // With bands 7:14 and 14:21 in that order, a point at 14 lies in both and keeps the
            // edges 7:14.
            if (!selected[i] && set.edges->contains(file.points[i].freq_mhz)) {
                selected[i] = set.edges;
            }
        }
        // A set with edges walks an empty list here, so only frequencies given alone pick a
        // nearest point.
        for (const double mhz : set.edges ? std::vector<double>{} : set.mhz) {
            const std::size_t nearest = nearest_point(file.points, mhz);
            const double picked = file.points[nearest].freq_mhz;
            // Two frequencies may share a nearest point, or a band may already hold it; the first
            // edges stay.
            if (!selected[nearest]) {
                selected[nearest] = Range{picked, picked};
            }
        }
    }
    std::vector<PickedPoint> picked;
    for (std::size_t i = 0; i < file.points.size(); ++i) {
        if (selected[i]) {
            picked.push_back({i, selected[i]});
        }
    }
    return MeasuredSource(file, label, std::move(picked));
}

// `labels` needs an entry for each file. The sources point at the elements of `files`, which must
// stay in place while the plan's points are read.
PlanPoints plan_points(const std::vector<FrequencySet>& frequencies,
                       const std::vector<std::complex<double>>& loads,
                       const std::vector<TouchstoneFile>& files,
                       const std::vector<std::string>& labels) {
    std::vector<MeasuredSource> measured;
    for (std::size_t f = 0; f < files.size(); ++f) {
        measured.push_back(measured_points(files[f], labels[f], frequencies));
    }
    return PlanPoints(frequencies, loads, {}, std::move(measured));
}

// Points are matched to files by label, so `labels` must differ from file to file.
std::vector<std::string> measured_notes(const std::vector<TouchstoneFile>& files,
                                        const std::vector<std::string>& labels,
                                        const PlanPoints& points, std::size_t threads) {
    std::vector<std::string> notes;
    for (std::size_t f = 0; f < files.size(); ++f) {
        std::size_t selected = 0;
        std::size_t not_passive = 0;
        for (const PlanPoint& point : points.listed()) {
            if (point.measured && point.band == labels[f]) {
                ++selected;
                not_passive += !is_passive(point.load);
            }
        }
        for (const MeasuredSource& source : points.measured()) {
            if (source.label() == labels[f]) {
                selected += source.size();
                not_passive += source.not_passive_count(threads);
            }
        }
        const TouchstoneFile& file = files[f];
        // Tested before the passive count, so a file gets one note at most.
        if (selected == 0) {
            notes.push_back(
                fmt::format("{}: no point within the bands given (it spans {} to {} MHz)",
                            escaped_text(file.name), file.points.front().freq_mhz,
                            file.points.back().freq_mhz));
        } else if (not_passive > 0) {
            notes.push_back(fmt::format(
                "{}: {} of {} points not designed: not passive (no positive resistance)",
                escaped_text(file.name), not_passive, selected));
        }
    }
    return notes;
}

std::vector<FarPick> far_picks(const std::vector<TouchstoneFile>& files,
                               const std::vector<FrequencySet>& frequencies) {
    std::vector<FarPick> picks;
    for (const TouchstoneFile& file : files) {
        // Returning from the lambda leaves both loops at the first far frequency.
        const auto first_far = [&]() -> std::optional<FarPick> {
            for (const FrequencySet& set : frequencies) {
                for (const double mhz : set.edges ? std::vector<double>{} : set.mhz) {
                    const double picked = file.points[nearest_point(file.points, mhz)].freq_mhz;
                    // Asked for 14, a nearest point at 14.35 is 0.35 / 14 = 0.025 away and is
                    // told; one at 14.2, about 0.014 away, is not.
                    const double away = std::fabs(picked - mhz) / mhz;
                    if (away > kFarPick) {
                        return FarPick{&file, mhz, picked, away};
                    }
                }
            }
            return std::nullopt;
        };
        if (const std::optional<FarPick> pick = first_far()) {
            picks.push_back(*pick);
        }
    }
    return picks;
}
