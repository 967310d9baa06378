// A setting's parts against the ends of their ranges.

#include "plan/design/range_ends.hpp"

#include <cmath>

namespace {

bool at(double value, double end) {
    // The margin scales with the end: 0.0002 for an end of 200, and none for an end of 0, which
    // only 0 itself meets.
    return std::fabs(value - end) <= 1e-6 * end;
}

}  // namespace

RangeEnds range_ends(const TunerRanges& ranges, double c1_pf, double c2_pf, double l_uh) {
    // The order follows RangeEnd, since range_ends_text picks each name by the same index.
    return {at(c1_pf, ranges.c1.min), at(c1_pf, ranges.c1.max), at(c2_pf, ranges.c2.min),
            at(c2_pf, ranges.c2.max), at(l_uh, ranges.l.min),   at(l_uh, ranges.l.max)};
}

std::string range_ends_text(const RangeEnds& ends) {
    std::string text;
    for (std::size_t end = 0; end < kRangeEndCount; ++end) {
        if (ends[end]) {
            if (!text.empty()) {
                text += ';';
            }
            text += kRangeEndNames[end];
        }
    }
    return text;
}
