#pragma once
// A plan in a few lines for a person: the parameters it shares, then one aligned row per band
// (in the order the bands first appear) and one for all, with the part spans, the worst
// efficiency and its load, the highest stresses, the counts of each status and the worst true
// SWR.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/row_sink.hpp"
#include "plan/points/plan_settings.hpp"

struct BandTally;

// Tallies the rows as they come, per band: what it holds grows with the bands, not the rows.
class SummaryTally : public RowSink {
  public:
    explicit SummaryTally(const PlanSettings& settings);
    ~SummaryTally() override;
    SummaryTally(const SummaryTally&) = delete;
    SummaryTally& operator=(const SummaryTally&) = delete;

    void take(std::span<const PlanRow> rows) override;

    // The summary of the rows taken so far.
    std::string text() const;

  private:
    PlanSettings settings_;
    std::vector<BandTally> bands_;    // in the order they first appear
    std::unique_ptr<BandTally> all_;  // every row
    std::size_t last_band_ = 0;       // where the last row went: rows come band by band
};

// The summary of `rows` at once.
std::string format_summary(const PlanSettings& settings, const std::vector<PlanRow>& rows);
