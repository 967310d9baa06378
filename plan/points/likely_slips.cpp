// Each slip is told with the value as given and the value it would be in the likelier unit.

#include "plan/points/likely_slips.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "text/outside_text.hpp"

// Works by range alone: zero, negative and NaN fail the first test and give no slip, like a value
// inside the tuner range. A low value takes the other branch: 0.0142 MHz is told as 14.2 kHz, and
// 14.2 is suggested.
std::optional<std::string> frequency_slip(double mhz) {
    if (!(mhz > 0) || kTunerFrequencies.contains(mhz)) {
        return std::nullopt;
    }
    // The same figure in kHz or Hz (for a value too high), or in GHz (too low): the unit that
    // was likelier meant, if one of them makes it a frequency a tuner works at.
    const bool high = mhz > kTunerFrequencies.max;
    std::optional<double> meant;
    // Both scales can fit, as with 500000 MHz, which becomes 500 or 0.5. The smaller scale is
    // tried first and a value once found is kept, so 500 is suggested.
    for (const double scale : {1e3, 1e6}) {
        const double figure = high ? mhz / scale : mhz * scale;
        if (!meant && kTunerFrequencies.contains(figure)) {
            meant = figure;
        }
    }
    const std::string unit =
        fmt::format("{:.6g} {}", high ? mhz / 1000 : mhz * 1000, high ? "GHz" : "kHz");
    if (!meant) {
        return fmt::format("{} MHz is {}, beyond the {} to {} MHz a tuner works at", mhz, unit,
                           kTunerFrequencies.min, kTunerFrequencies.max);
    }
    return fmt::format("{} MHz is {}; did you mean {:.6g}?", mhz, unit, *meant);
}

// Exactly 0 and exactly 1 are no slips, and NaN fails the comparison too. The six digits in the
// message hide rounding noise: 0.07 * 100 is told as 7.
std::optional<std::string> percentage_slip(double pct) {
    if (!(pct > 0 && pct < 1)) {
        return std::nullopt;
    }
    return fmt::format("{} % is less than one percent; did you mean {:.6g}?", pct, pct * 100);
}

// Zero passes without a slip, since only values strictly between 0 and the least capacitor are
// judged.
std::optional<std::string> capacitance_slip(double pf) {
    if (!(pf > 0 && pf < kLeastCapacitorPf)) {
        return std::nullopt;
    }
    const std::string told =
        fmt::format("a capacitance of {} pF is below {} pF", pf, kLeastCapacitorPf);
    // The scales must stay in rising order, because the first that lands in the real range is
    // returned: 0.0001 pF gives 0.1 as nF, still too small, then 100 as uF.
    const std::pair<double, const char*> units[] = {{1e3, "nF"}, {1e6, "uF"}, {1e12, "F"}};
    for (const auto& [scale, unit] : units) {
        if (pf * scale >= kLeastCapacitorPf && pf * scale <= kLargestCapacitorPf) {
            return fmt::format("{}; was it given in {} ({:.6g} pF)?", told, unit, pf * scale);
        }
    }
    // Reached when no unit fits, as for 5e-7 pF: uF would make it 0.5 pF, too small, and F 500000
    // pF, too large.
    return told + ", less than a real capacitor has";
}

std::optional<std::string> inductance_slip(double uh) {
    if (!(uh > 0 && uh < kLeastCoilUh)) {
        return std::nullopt;
    }
    const std::string told = fmt::format("an inductance of {} uH is below {} uH", uh, kLeastCoilUh);
    const double henries_as_uh = uh * 1e6;
    if (henries_as_uh >= kLeastCoilUh && henries_as_uh <= kLargestCoilUh) {
        return fmt::format("{}; was it given in H ({:.6g} uH)?", told, henries_as_uh);
    }
    return told + ", less than a real coil has";
}

std::optional<std::string> part_values_slip(const PartValues& values) {
    if (auto slip = capacitance_slip(values.c1_pf)) {
        return slip;
    }
    if (auto slip = capacitance_slip(values.c2_pf)) {
        return slip;
    }
    return inductance_slip(values.l_uh);
}

// One slip at most is told, and the least settings are judged before the greatest, so a range
// wrong at both ends reports its lower end. A least setting of zero passes.
std::optional<std::string> tuner_ranges_slip(const TunerRanges& ranges) {
    if (auto small = part_values_slip({ranges.c1.min, ranges.c2.min, ranges.l.min})) {
        return small;
    }
    if (ranges.l.max > kLargestCoilUh) {
        return fmt::format("a coil of up to {} uH is above {} uH; was it given in nH ({:.6g} uH)?",
                           ranges.l.max, kLargestCoilUh, ranges.l.max / 1000);
    }
    const double capacitor = std::max(ranges.c1.max, ranges.c2.max);
    if (capacitor > kLargestCapacitorPf) {
        return fmt::format(
            "a capacitor of up to {} pF is above {} pF; the ranges of C1 and C2 are in pF",
            capacitor, kLargestCapacitorPf);
    }
    return std::nullopt;
}

std::optional<std::string> picture_name_slip(std::string_view path) {
    constexpr std::string_view kExtension = ".svg";
    // The length is tested first because substr would otherwise get a wrapped-around start and
    // throw for a path shorter than the extension.
    const bool svg = path.size() >= kExtension.size() &&
                     std::ranges::equal(path.substr(path.size() - kExtension.size()), kExtension,
                                        [](char a, char b) {
                                            // Only the path's letter is lowered, so kExtension
                                            // itself has to stay in lower case.
                                            return std::tolower(static_cast<unsigned char>(a)) == b;
                                        });
    if (path == "-" || svg) {
        return std::nullopt;
    }
    return fmt::format("'{}' does not end in .svg, but the picture written into it is SVG",
                       quoted_text(path));
}

namespace {

// The optimal string alignment distance: edits of one letter, and two neighbours swapped.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i letters of a and the first j of b, so the answer
    // ends up in the last cell.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // A swap costs one edit where two changes would cost two: "sawp" is 1 from "swap".
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

// Letters are compared exactly, so a difference in case counts as a change.
std::optional<std::string> nearest_name(std::string_view word,
                                        const std::vector<std::string>& known) {
    // Beyond a few dozen letters a word is no slip of an option's name.
    constexpr std::size_t kLongestWord = 40;
    if (word.size() > kLongestWord) {
        return std::nullopt;
    }
    std::optional<std::string> nearest;
    // This limit is exclusive, hence the 1 added: a word of 4 letters allows distance 1, one of 9
    // letters up to 3.
    std::size_t least = std::max<std::size_t>(1, word.size() / 3) + 1;
    for (const std::string& name : known) {
        const std::size_t distance = edit_distance(word, name);
        // Strictly less, so that of equally near names the earliest in `known` is kept.
        if (distance < least) {
            least = distance;
            nearest = name;
        }
    }
    return nearest;
}
