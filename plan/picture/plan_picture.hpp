#pragma once
// The picture of a plan: one self-contained SVG sheet with the plan's parameters in its
// title, the designed loads on Smith charts coloured by true efficiency (one chart per band
// where the loads recur on several), the parts against frequency, the voltages and current
// the parts must stand, and with a feed line its loss. Drawn from what it gathers row by row,
// never all rows at once: each place on a chart once, each frequency's spread of values.

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/row_sink.hpp"
#include "plan/picture/chart_loads.hpp"
#include "plan/picture/picture_gathering.hpp"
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

// The picture's figures are gathered on the threads that design the rows, each chunk's apart,
// and joined in the plan's order.
class PictureSketch : public TallySink {
  public:
    // The loads of a band named in `measured_bands` (a Touchstone file's points) are traced on
    // the charts in frequency order, and are a curve of their own against frequency. With
    // `several_frequencies` the plan is known to design at two frequencies at least, so that
    // the figures against the loads, which only a plan of one frequency draws, are not gathered.
    explicit PictureSketch(const PlanSettings& settings, BandNames measured_bands = {},
                           bool several_frequencies = false);

    std::unique_ptr<Part> part() const override;
    std::unique_ptr<Part> part_from(std::unique_ptr<Part> spent) const override;
    void tally(Part& part, std::span<const PlanRow> rows) const override;
    void merge(const Part& part) override;
    // Gathers `rows` on this thread.
    void take(std::span<const PlanRow> rows);

    // The SVG document of the rows taken. Rows that are not passive are counted, not drawn; a
    // value without a number is left out of the curves. Writing it to a file is the caller's.
    std::string svg() const;

  private:
    PlanSettings settings_;
    BandNames measured_bands_;
    PictureGathering gathered_;
    // Whether the rows merged so far have designs at several frequencies: the chunks still
    // to be tallied need not gather the figures against the loads then.
    std::atomic<bool> several_frequencies_;
};

// The picture of `rows`, taken in one chunk.
std::string plan_svg(const std::vector<PlanRow>& rows, const PlanSettings& settings,
                     const BandNames& measured_bands = {});
