#pragma once
// What the picture of a plan keeps of its rows: the loads on the charts, the curves against
// frequency (and, while the plan has one frequency, against its loads), the frequencies of the
// designs and the span of each band. The rows of a chunk may be gathered apart, on any thread,
// and then added to those that came before them, to the same figures as one by one.

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "plan/design/plan_row.hpp"
#include "plan/picture/chart_loads.hpp"
#include "plan/picture/chart_sketch.hpp"
#include "plan/picture/frequency_tally.hpp"
#include "plan/picture/load_spread.hpp"
#include "plan/points/plan_settings.hpp"

struct PictureGathering {
    // The loads of a band named in `measured_bands` are a measured file's. Without
    // `with_spread`, the figures against the loads are not gathered: for rows that come after
    // those of a second frequency, which has ended them.
    PictureGathering(const PlanSettings& settings, BandNames measured_bands,
                     bool with_spread = true);

    void add(std::span<const PlanRow> rows);
    // Takes what rows that came after these left, as if they had been added one by one.
    void add(const PictureGathering& later);
    // Empties it, the figures against the loads too where they are kept; the memory of what
    // it held serves the rows it takes next.
    void clear();

    BandNames measured_bands;
    ChartSketch charts;
    FrequencyTally curves;
    // The same figures against the loads, kept while the plan has one frequency.
    std::optional<LoadSpread> spread;
    std::size_t designs = 0;
    std::set<double> frequencies;  // of the designs
    // The frequencies each band of the plan's loads spans, designs or not.
    std::map<std::string, Range, std::less<>> band_spans;
    bool inductor_arms = false;  // among the designs the curves draw
    bool unmatched = false;      // designs the curves leave out
};
