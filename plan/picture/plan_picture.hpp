#pragma once
// The picture of a plan: one self-contained SVG sheet with the plan's parameters in its
// title, the designed loads on Smith charts coloured by true efficiency (one chart per band
// where the loads recur on several), the parts against frequency, the voltages and current
// the parts must stand, and with a feed line its loss. Drawn from what it gathers row by row,
// never all rows at once: each place on a chart once, each frequency's spread of values.

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/row_sink.hpp"
#include "plan/picture/chart_loads.hpp"
#include "plan/picture/chart_sketch.hpp"
#include "plan/picture/frequency_tally.hpp"
#include "plan/picture/load_spread.hpp"
#include "plan/points/plan_settings.hpp"
#include "plot/svg_writer.hpp"

// A picture's sheet is this wide, px.
inline constexpr double kPictureWidth = 1400;

// The plan in a few words each, in the order a reader asks for them: its parameters, the
// tuner or the setting, the feed line, the measured `files`.
std::vector<std::string> plan_words(const PlanSettings& settings,
                                    const std::vector<std::string>& files);

// The title at the top of a sheet kPictureWidth wide, and the plan's words under it on as many
// lines as they need.
void draw_title(SvgWriter& svg, const std::string& title, const std::vector<std::string>& words);

class PictureSketch : public RowSink {
  public:
    // The loads of a band named in `measured_bands` (a Touchstone file's points) are traced on
    // the charts in frequency order, and are a curve of their own against frequency.
    explicit PictureSketch(const PlanSettings& settings, BandNames measured_bands = {});

    void take(std::span<const PlanRow> rows) override;

    // The SVG document of the rows taken. Rows that are not passive are counted, not drawn; a
    // value without a number is left out of the curves. Writing it to a file is the caller's.
    std::string svg() const;

  private:
    PlanSettings settings_;
    BandNames measured_bands_;
    ChartSketch charts_;
    FrequencyTally curves_;
    // The same figures against the loads, kept while the plan has one frequency.
    std::optional<LoadSpread> spread_;
    std::size_t designs_ = 0;
    std::set<double> frequencies_;  // of the designs
    // The frequencies each band of the plan's loads spans, designs or not.
    std::map<std::string, Range, std::less<>> band_spans_;
    bool inductor_arms_ = false;  // among the designs the curves draw
    bool unmatched_ = false;      // designs the curves leave out
};

// The picture of `rows`, taken in one chunk.
std::string plan_svg(const std::vector<PlanRow>& rows, const PlanSettings& settings,
                     const BandNames& measured_bands = {});
