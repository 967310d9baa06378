#pragma once
// A plan in a few lines for a person: the parameters it shares and the limits its statuses
// judge by, then one row per band (in the order the bands first appear, each named by its
// frequencies) and one for all: the part spans with the stresses each part must stand, the
// arms that need an inductor, the true efficiency (worst, its load and frequency, median,
// loss), the worst true SWR and the counts of each status. Every figure is that of the network
// built from real parts; in tuner mode, of the settings that match. A row is a band of the
// plan (of a measured file, the file's points within it), a frequency given alone, or a
// file's points without a band.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/row_sink.hpp"
#include "plan/points/plan_settings.hpp"
#include "plan/report/band_tally.hpp"

// Tables that keep within kTextWidth columns, or one table however wide.
enum class SummaryLayout { terminal, wide };

// The tallies of the summary's rows: each band's, in the order they first appear, and all.
// While every row is of one band, the tally of all rows is that band's, and a row is tallied
// once, in its band: `all` holds every row's figures only once there are two bands, or after
// settle_all().
struct BandTallies {
    void add(const PlanRow& row);
    // Takes the tallies of rows that came after these, as if they had been added one by one.
    void add(const BandTallies& later);
    // Makes `all` hold every row's figures however many bands there are.
    void settle_all();

    std::vector<BandTally> bands;
    BandTally all{"all"};
};

class SummaryTally : public TallySink {
  public:
    explicit SummaryTally(const PlanSettings& settings) : settings_(settings) {}

    std::unique_ptr<Part> part() const override;
    void tally(Part& part, std::span<const PlanRow> rows) const override;
    void merge(const Part& part) override;
    // Tallies `rows` on this thread.
    void take(std::span<const PlanRow> rows);

    // The summary of the rows taken so far.
    std::string text(SummaryLayout layout = SummaryLayout::terminal) const;

    // The figures of the wide summary's rows as CSV: a header of the columns with their
    // units, each span as its lowest and highest, then a row per band and one for all, every
    // number in full precision and empty where the summary has n/a.
    std::string csv() const;

  private:
    std::vector<const BandTally*> rows() const;

    PlanSettings settings_;
    BandTallies tallies_;
};

// The summary of `rows`, all at once.
std::string format_summary(const PlanSettings& settings, const std::vector<PlanRow>& rows,
                           SummaryLayout layout = SummaryLayout::terminal);
