#pragma once
// A plan in a few lines for a person: the parameters it shares and the limits its statuses
// judge by, then one aligned row per band (in the order the bands first appear) and one for
// all: the part spans with the stresses each part must stand, the arms that need an inductor,
// the true efficiency (worst, its load, median, loss), the worst true SWR and the counts of
// each status. Every figure is that of the network built from real parts; in tuner mode, of
// the settings that match.

#include <span>
#include <string>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/row_sink.hpp"
#include "plan/points/plan_settings.hpp"
#include "plan/report/band_tally.hpp"

class SummaryTally : public RowSink {
  public:
    explicit SummaryTally(const PlanSettings& settings) : settings_(settings) {}

    void take(std::span<const PlanRow> rows) override;

    // The summary of the rows taken so far.
    std::string text() const;

  private:
    PlanSettings settings_;
    std::vector<BandTally> bands_;  // in the order they first appear
    BandTally all_{"all"};
};

// The summary of `rows`, all at once.
std::string format_summary(const PlanSettings& settings, const std::vector<PlanRow>& rows);
