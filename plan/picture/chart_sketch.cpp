// The charts' layout: one chart at the left of the sheet, or a grid of small ones, as many
// columns as give the largest charts, each titled with its band and how it went there.

#include "plan/picture/chart_sketch.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string_view>

#include "plan/picture/chart_legend.hpp"
#include "plan/picture/chart_view.hpp"
#include "plan/picture/filled_cells.hpp"
#include "plan/picture/measured_trace.hpp"
#include "plan/points/bands.hpp"
#include "plot/colour_scale.hpp"
#include "plot/picture_text.hpp"
#include "plot/plot_frame.hpp"
#include "plot/smith_chart.hpp"

namespace {

constexpr double kTextFontSize = 12;
constexpr double kTitleFontSize = 11;

// The one chart; its radius is kLargeChartRadius.
constexpr SvgPoint kChartCentre{300, 350};
// The box the small charts share, and the room over each for its title.
constexpr double kBoxLeft = 24;
constexpr double kBoxRight = 596;
constexpr double kBoxTop = 76;
constexpr double kBoxBottom = 598;
constexpr double kTitleRoom = 17;
constexpr double kChartGap = 12;  // px around a small chart

constexpr double kCaptionBaseline = 616;
constexpr double kBarTop = 644;
constexpr double kBarHeight = 14;
constexpr double kLegendTop = 706;
constexpr double kLegendLeft = 100;
constexpr double kLegendRight = 600;  // where the plots begin

// Marks drawn one by one over all charts at most; where a chart has more, its loads are drawn
// as small squares.
constexpr std::size_t kSheetMarkBudget = 6000;

// The worst figure of a group that has had no coloured load yet; verdict() turns it into "no
// design".
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

std::string count_text(std::size_t n, std::string_view one, std::string_view many) {
    return count_number(n) + " " + std::string(n == 1 ? one : many);
}

// The frequencies a band's chart takes measured loads from: the named band's edges, and every
// frequency its loads were designed at.
Range span_of(const std::string& label, double lowest_mhz, double highest_mhz) {
    // A label that names no band, such as a frequency given alone, keeps just the range its loads
    // were designed at.
    Range span{lowest_mhz, highest_mhz};
    for (const NamedBand& band : kNamedBands) {
        if (band.name == label) {
            span.min = std::min(span.min, band.mhz.min);
            span.max = std::max(span.max, band.mhz.max);
        }
    }
    return span;
}

double distance_to(const Range& span, double mhz) {
    return mhz < span.min ? span.min - mhz : mhz > span.max ? mhz - span.max : 0;
}

// With several charts both vectors run in the order of the sketch's groups, one entry each; with a
// single chart title_boxes is empty.
struct Layout {
    std::vector<SmithChart> charts;
    std::vector<PlotArea> title_boxes;  // over each small chart
};

Layout layout(std::size_t count, double rg) {
    // A count of 0 gets the one large chart as well, so a caller can rely on at least one.
    if (count <= 1) {
        return {{{kChartCentre, kLargeChartRadius, rg}}, {}};
    }
    const double width = kBoxRight - kBoxLeft;
    const double height = kBoxBottom - kBoxTop;
    std::size_t best_columns = 1;
    double best_radius = 0;
    // Every number of columns is tried, and the tighter of width and height sets the radius. For 4
    // charts in the 572 by 522 px box, 1 column gives 44.75, 2 give 110, 3 give about 83 and 4
    // give 59.5, so 2 columns are taken.
    for (std::size_t columns = 1; columns <= count; ++columns) {
        // Rounded up, so that a last row that is not full still gets its height: 5 charts in 2
        // columns need 3 rows.
        const std::size_t rows = (count + columns - 1) / columns;
        const double radius =
            std::min(width / static_cast<double>(columns) - 2 * kChartGap,
                     height / static_cast<double>(rows) - kTitleRoom - 2 * kChartGap) /
            2;
        // A strict comparison, so of equal radii the one with fewer columns stays.
        if (radius > best_radius) {
            best_radius = radius;
            best_columns = columns;
        }
    }
    const std::size_t rows = (count + best_columns - 1) / best_columns;
    const double cell_width = width / static_cast<double>(best_columns);
    const double cell_height = height / static_cast<double>(rows);
    Layout placed;
    for (std::size_t i = 0; i < count; ++i) {
        const double left = kBoxLeft + static_cast<double>(i % best_columns) * cell_width;
        const double top = kBoxTop + static_cast<double>(i / best_columns) * cell_height;
        // The chart is centred in what the title leaves of its cell. In the 4-chart case the first
        // cell is 286 by 261 px at (24, 76), which puts the centre at (167, 215); the title's box
        // then runs from 82 to 99, 6 px above the chart's top at 105.
        const SvgPoint centre{left + cell_width / 2,
                              top + kTitleRoom + (cell_height - kTitleRoom) / 2};
        placed.charts.push_back({centre, best_radius, rg});
        // The title just over its chart.
        placed.title_boxes.push_back(
            {left, centre.y - best_radius - kChartGap / 2 - kTitleRoom, cell_width, kTitleRoom});
    }
    return placed;
}

// "all 108 matched", and a shorter form where the boxes are narrow: in tuner mode how many of
// the band's points the tuner matches, else the band's worst true efficiency.
struct Verdict {
    // The longer form first, the shorter second; draw_titles picks one index for all the charts.
    std::string forms[2];
    std::string colour;
};

Verdict verdict(bool tuner, std::size_t designs, std::size_t matched, double worst_efficiency_pct) {
    if (!tuner) {
        // In this mode the number matched plays no part; the worst figure has no value when no
        // load of the group was coloured.
        if (std::isnan(worst_efficiency_pct)) {
            return {{"no design", "no design"}, "#000"};
        }
        const std::string worst = fixed_number(worst_efficiency_pct, 1) + " %";
        return {{"worst " + worst, worst}, "#333"};
    }
    const std::string of = count_number(designs);
    // Tested before the case of none matched, which leaves that one for groups with designs but no
    // match. add() counts a design for each group it makes, so designs is at least 1 here.
    if (matched == designs) {
        return {{"all " + of + " matched", "all matched"}, "#1b6e1b"};
    }
    if (matched == 0) {
        return {{"none of " + of + " matched", "none matched"}, "#b00000"};
    }
    const std::string some = count_number(matched);
    return {{some + " of " + of + " matched", some + "/" + of + " matched"}, "#9a4a00"};
}

// The band's name in bold and its verdict in the form given, or without one.
void draw_chart_title(SvgWriter& svg, const PlotArea& box, const std::string& band,
                      const Verdict& verdict, std::optional<std::size_t> form, LabelSpace& labels) {
    const double baseline = box.top + box.height - 4;
    const double gap = 6;
    const double band_width = text_width(band, kTitleFontSize);
    const std::string text = form ? verdict.forms[*form] : "";
    const double verdict_width = form ? gap + text_width(text, kTitleFontSize) : 0;
    // Name and verdict are centred as one run. In a box 286 px wide, a name of 30 px and a verdict
    // of 90 px with the 6 px gap leave 80 px on either side.
    const double left = box.left + (box.width - band_width - verdict_width) / 2;
    svg.text("text",
             {{"x", left}, {"y", baseline}, {"font-size", kTitleFontSize}, {"font-weight", "bold"}},
             band);
    // The title's place is entered in the label space that the charts are drawn with afterwards.
    labels.take(text_box(band, kTitleFontSize, left, baseline, TextAnchor::Start));
    if (form) {
        const double x = left + band_width + gap;
        svg.text(
            "text",
            {{"x", x}, {"y", baseline}, {"font-size", kTitleFontSize}, {"fill", verdict.colour}},
            text);
        labels.take(text_box(text, kTitleFontSize, x, baseline, TextAnchor::Start));
    }
}

// A colour bar from `left` over `width` px, the gradient of `stops`, ticks at `ticks` placed
// by `fraction`, its title above.
void draw_bar(SvgWriter& svg, double left, double width, const std::string& id,
              const std::vector<std::string>& stops, const std::string& title,
              const std::vector<std::pair<double, std::string>>& ticks) {
    svg.open("defs");
    svg.open("linearGradient", {{"id", id}});
    // The stops are spread evenly from 0 to 1, so there must be at least two: with one the
    // division would be by zero. Five stops fall at 0, 0.25, 0.5, 0.75 and 1.
    for (std::size_t i = 0; i < stops.size(); ++i) {
        svg.element("stop",
                    {{"offset", static_cast<double>(i) / static_cast<double>(stops.size() - 1)},
                     {"stop-color", stops[i]}});
    }
    svg.close();
    svg.close();
    svg.text("text", {{"x", left}, {"y", kBarTop - 8}, {"font-size", kTextFontSize}}, title);
    svg.element("rect", {{"x", left},
                         {"y", kBarTop},
                         {"width", width},
                         {"height", kBarHeight},
                         {"fill", "url(#" + id + ")"},
                         {"stroke", "#000"},
                         {"stroke-width", 0.6}});
    SvgPath marks;
    const double bottom = kBarTop + kBarHeight;
    svg.open("g", {{"font-size", kTickFontSize}, {"text-anchor", "middle"}});
    // Minus infinity lets the first label through wherever it stands.
    double last_label_end = -INFINITY;
    // Ticks must come in rising order, since each label is compared only with the last one drawn.
    // Every tick gets its mark, but a label that would start within 4 px of that one is left out.
    for (const auto& [fraction, label] : ticks) {
        const double x = left + width * fraction;
        marks.move_to({x, bottom}).line_to({x, bottom + 4});
        const double half = text_width(label, kTickFontSize) / 2;
        if (x - half > last_label_end + 4) {
            svg.text("text", {{"x", x}, {"y", bottom + 16}}, label);
            last_label_end = x + half;
        }
    }
    svg.close();
    svg.element("path", {{"d", marks.data()}, {"stroke", "#000"}});
}

void draw_efficiency_bar(SvgWriter& svg, const PlotAxis& scale, double left, double width,
                         bool with_line) {
    std::vector<std::pair<double, std::string>> ticks;
    for (const AxisTick& tick : scale.ticks()) {
        ticks.emplace_back(scale.fraction(tick.value), tick.label);
    }
    draw_bar(svg, left, width, "efficiency-colours", viridis_stops(),
             with_line ? "Power reaching the antenna, % of the power into the tuner"
                       : "True efficiency of the tuner (%)",
             ticks);
}

void draw_swr_bar(SvgWriter& svg, double left, double width) {
    std::vector<std::pair<double, std::string>> ticks;
    // In rising order, as draw_bar needs. The last tick is the scale's end, and its plus sign
    // stands for the higher SWRs beyond it.
    for (const double swr : {1.0, 1.5, 2.0, 3.0, 5.0, 10.0, 20.0, kDarkestSwr}) {
        ticks.emplace_back(swr_fraction(swr),
                           swr == kDarkestSwr ? short_number(swr) + "+" : short_number(swr));
    }
    draw_bar(svg, left, width, "swr-greys", swr_grey_stops(), "Closest SWR the tuner reaches",
             ticks);
}

// What a fixed scale leaves beyond its ends, drawn in the colours of those ends: the lowest
// and the highest of the figures the colours show (`figure`), where they lie beyond.
std::vector<std::string> beyond_scale_notes(const std::optional<Range>& scale,
                                            const std::string& figure, double lowest_pct,
                                            double highest_pct) {
    std::vector<std::string> notes;
    if (!scale) {
        return notes;
    }
    const auto beyond = [&](const char* which, double value, double end) {
        notes.push_back("The " + std::string(which) + " " + figure + ", " + fixed_number(value, 1) +
                        " %, lies beyond the scale: drawn as " + rounded_number(end, 4) + " %.");
    };
    // Without any coloured load the lowest is still plus infinity and the highest minus infinity,
    // so neither test holds and no note is made. With a scale from 80 to 100, a lowest figure of
    // 72.3 gives the first note.
    if (lowest_pct < scale->min) {
        beyond("lowest", lowest_pct, scale->min);
    }
    if (highest_pct > scale->max) {
        beyond("highest", highest_pct, scale->max);
    }
    return notes;
}

}  // namespace

// The extremes start at opposite infinities so that the first coloured load sets both, and so that
// merging in an empty sketch changes neither.
ChartSketch::ChartSketch(const PlanSettings& settings, BandNames measured_bands)
    : settings_(settings),
      measured_bands_(std::move(measured_bands)),
      lowest_colour_pct_(INFINITY),
      highest_colour_pct_(-INFINITY) {}

ChartSketch::Group& ChartSketch::group_of(const PlanRow& row) {
    // A row without a band belongs with the previous one only if its frequency is the same too,
    // because each such frequency has a label of its own.
    const bool alone = row.point.band.empty();
    // Rows of one band tend to follow each other, and this skips building and looking up the label
    // for them. The test for an empty groups_ is essential: clear() leaves last_band_ and
    // last_group_ as they were, and the index would then point at nothing.
    if (!groups_.empty() && row.point.band == last_band_ &&
        (!alone || row.point.freq_mhz == last_mhz_)) {
        return groups_[last_group_];
    }
    last_band_ = row.point.band;
    last_mhz_ = row.point.freq_mhz;
    // Frequencies given alone make a chart each: a load recurs on them as on bands.
    const std::string label = row.point.band.empty()
                                  ? rounded_number(row.point.freq_mhz, 4) + " MHz"
                                  : std::string(row.point.band);
    // Finds the label or enters it with the index the new group is about to get, so the group must
    // be pushed before anything else changes groups_. Lone frequencies whose labels round alike
    // share a group.
    const auto [index, inserted] = group_index_.try_emplace(label, groups_.size());
    if (inserted) {
        // Both frequency limits start at this row's own, and the worst figure starts without a
        // value.
        Group group{label, row.point.freq_mhz, row.point.freq_mhz, 0, 0, kNoValue, {}, {}};
        // Marks emptied by clear() are taken up again before new ones are made.
        if (!spare_marks_.empty()) {
            group.marks = std::move(spare_marks_.back());
            spare_marks_.pop_back();
        }
        // Cells exist in every group or in none, by the settings alone; the merge of two sketches
        // relies on this.
        if (settings_.chart) {
            group.cells.emplace(*settings_.chart);
        }
        groups_.push_back(std::move(group));
    }
    last_group_ = index->second;
    return groups_[index->second];
}

ChartSketch::File& ChartSketch::file_of(std::string_view name) {
    // Files keep the order in which they first appear. Their index also picks the dash of their
    // trace, in the charts and in the legend.
    const auto [index, inserted] = file_index_.try_emplace(std::string(name), files_.size());
    if (inserted) {
        files_.push_back({std::string(name), {}});
    }
    return files_[index->second];
}

// A row ends in one of four ways: counted as not drawn, kept with its measured file, taken by its
// band's cells, or added to its band's marks. The colour limits are updated before the ways part,
// so they cover measured loads and cells too.
void ChartSketch::add(const PlanRow& row) {
    const std::optional<ChartLoad> load = chart_load(row);
    if (!load) {
        ++not_passive_;
        return;
    }
    // Loads shown in grey or as an outline are kept out, so they do not stretch the efficiency
    // scale.
    if (is_coloured(load->mark)) {
        // The running value must stay the first argument: std::min and std::max return the first
        // when the second is not a number, so a load without a figure leaves the limits alone.
        lowest_colour_pct_ = std::min(lowest_colour_pct_, load->colour_pct);
        highest_colour_pct_ = std::max(highest_colour_pct_, load->colour_pct);
    }
    // Which chart a measured load goes on depends on the spans of all the bands, so it is only
    // stored here and placed by contents_of. It is counted for the legend at once.
    if (measured_bands_.contains(row.point.band)) {
        file_of(row.point.band).loads.push_back(*load);
        ++marked_[static_cast<std::size_t>(load->mark)];
        return;
    }
    Group& group = group_of(row);
    group.lowest_mhz = std::min(group.lowest_mhz, load->freq_mhz);
    group.highest_mhz = std::max(group.highest_mhz, load->freq_mhz);
    ++group.designs;
    // The bool adds 1 for a matched load and 0 otherwise.
    group.matched += is_matched(load->mark);
    if (is_coloured(load->mark)) {
        // The first figure replaces the missing one, and after that only a lower one does. A load
        // without a figure compares false and cannot displace a real one.
        if (std::isnan(group.worst_colour_pct) || load->colour_pct < group.worst_colour_pct) {
            group.worst_colour_pct = load->colour_pct;
        }
    }
    // A load the cells take gets no mark and is not in marked_, so the legend's numbers are those
    // of the marks alone.
    if (group.cells && group.cells->take(*load, settings_.rg)) {
        return;
    }
    // The layout, and with it the real chart, is only known in draw(). Until then a chart of
    // radius 1 at the origin with the same rg gives the reflection.
    const SmithChart chart{{0, 0}, 1, settings_.rg};
    // An impedance without a reflection gets no mark and is not in marked_, though it has already
    // been counted in the group's designs and matches.
    if (const std::optional<std::complex<double>> reflection = chart.reflection(load->impedance)) {
        group.marks.add(*load, *reflection);
        ++marked_[static_cast<std::size_t>(load->mark)];
    }
}

// Merges a sketch of later rows into this one. Its new groups and files go after those already
// here, so sketches must be merged in plan order to keep the order of the charts: 40m here and
// 40m, 20m there give 40m, 20m. Both must come from the same settings.
void ChartSketch::add(const ChartSketch& later) {
    for (const Group& group : later.groups_) {
        // As in group_of, the index entered is the place the copied group takes at the end of
        // groups_.
        const auto [index, inserted] = group_index_.try_emplace(group.label, groups_.size());
        if (inserted) {
            groups_.push_back(group);
            continue;
        }
        Group& here = groups_[index->second];
        here.lowest_mhz = std::min(here.lowest_mhz, group.lowest_mhz);
        here.highest_mhz = std::max(here.highest_mhz, group.highest_mhz);
        here.designs += group.designs;
        here.matched += group.matched;
        // Without a figure here the other's is taken, whatever it is; a missing one there compares
        // false and leaves this one standing.
        if (std::isnan(here.worst_colour_pct) || group.worst_colour_pct < here.worst_colour_pct) {
            here.worst_colour_pct = group.worst_colour_pct;
        }
        here.marks.add(group.marks);
        if (here.cells) {
            // group.cells is read without a test of its own: with equal settings it is present
            // whenever here.cells is.
            here.cells->add(*group.cells);
        }
    }
    for (const File& file : later.files_) {
        // Loads are appended unsorted; contents_of sorts them by frequency once each has its
        // chart.
        std::vector<ChartLoad>& loads = file_of(file.name).loads;
        loads.insert(loads.end(), file.loads.begin(), file.loads.end());
    }
    not_passive_ += later.not_passive_;
    for (std::size_t kind = 0; kind < marked_.size(); ++kind) {
        marked_[kind] += later.marked_[kind];
    }
    lowest_colour_pct_ = std::min(lowest_colour_pct_, later.lowest_colour_pct_);
    highest_colour_pct_ = std::max(highest_colour_pct_, later.highest_colour_pct_);
}

// Empties the sketch for another run of rows, keeping each group's cleared marks for group_of to
// use again. The marks must be moved out before groups_ is cleared.
void ChartSketch::clear() {
    for (Group& group : groups_) {
        group.marks.clear();
        spare_marks_.push_back(std::move(group.marks));
    }
    groups_.clear();
    group_index_.clear();
    files_.clear();
    file_index_.clear();
    not_passive_ = 0;
    marked_ = {};
    lowest_colour_pct_ = INFINITY;
    highest_colour_pct_ = -INFINITY;
}

std::vector<std::string> ChartSketch::measured_files() const {
    std::vector<std::string> names;
    for (const File& file : files_) {
        names.push_back(file.name);
    }
    return names;
}

// `charts` needs an entry for each group, in the same order, and at least one in all, since count
// divides the mark budget below.
std::vector<ChartContents> ChartSketch::contents_of(const std::vector<SmithChart>& charts) const {
    // Each chart's contents: its band's marks and cells, and the measured loads nearest it in
    // frequency.
    const std::size_t count = charts.size();
    std::vector<ChartContents> contents(count);
    std::vector<Range> spans;
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        contents[i].marks = groups_[i].marks;
        // A pointer into this sketch's own group, not a copy, so the contents may be used only
        // while groups_ stays unchanged.
        contents[i].cells = groups_[i].cells ? &*groups_[i].cells : nullptr;
        spans.push_back(span_of(groups_[i].label, groups_[i].lowest_mhz, groups_[i].highest_mhz));
    }
    for (std::size_t f = 0; f < files_.size(); ++f) {
        // One trace for each chart, so a file that covers several bands is split among their
        // charts.
        std::vector<MeasuredTrace> traces(count);
        for (ChartLoad load : files_[f].loads) {
            // The nearest span wins, and the earlier chart on a tie. With spans of 7.0 to 7.3 and
            // 14.0 to 14.35 MHz, a load at 10.1 is 2.8 from the first and 3.9 from the second and
            // goes to the first. Without groups there are no spans, and every load goes to the
            // single chart 0.
            std::size_t chart = 0;
            for (std::size_t i = 1; i < spans.size(); ++i) {
                if (distance_to(spans[i], load.freq_mhz) <
                    distance_to(spans[chart], load.freq_mhz)) {
                    chart = i;
                }
            }
            // The trace gets the load even when its impedance has no reflection; only the mark
            // depends on that.
            traces[chart].loads.push_back(load);
            if (const std::optional<std::complex<double>> reflection =
                    charts[chart].reflection(load.impedance)) {
                contents[chart].marks.add(load, *reflection);
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!traces[i].loads.empty()) {
                traces[i].name = files_[f].name;
                traces[i].file = f;
                // Stable, so loads at the same frequency keep the order in which they were added.
                std::stable_sort(
                    traces[i].loads.begin(), traces[i].loads.end(),
                    [](const ChartLoad& a, const ChartLoad& b) { return a.freq_mhz < b.freq_mhz; });
                contents[i].traces.push_back(std::move(traces[i]));
            }
        }
    }
    for (ChartContents& one : contents) {
        // The sheet's budget is shared evenly: 4 charts get 1500 marks each.
        one.mark_budget = kSheetMarkBudget / count;
    }
    return contents;
}

void ChartSketch::draw_caption(SvgWriter& svg, bool several, LabelSpace& labels) const {
    // A plan may have several of these settings at once, and the first one present names the
    // loads: the line comes before the setting, and the setting before the tuner.
    std::string caption = std::string(several ? "Smith charts" : "Smith chart") +
                          " normalised to RG = " + rounded_number(settings_.rg, 4) + " ohm: " +
                          (settings_.line      ? "loads at the line's input"
                           : settings_.setting ? "the loads analysed with the setting"
                           : settings_.tuner   ? "the loads the tuner is set for"
                                               : "the loads as designed");
    // With a line, marks and cells show different impedances on one chart, so the caption has to
    // name both.
    if (settings_.chart && settings_.line) {
        caption = "Normalised to RG = " + rounded_number(settings_.rg, 4) +
                  " ohm: loads at the line's input, cells at the antenna";
    }
    // Several charts share the middle of their box, x = 310; the single one is centred on x = 300.
    const double caption_x = several ? (kBoxLeft + kBoxRight) / 2 : kChartCentre.x;
    svg.text("text",
             {{"x", caption_x},
              {"y", kCaptionBaseline},
              {"font-size", kTextFontSize},
              {"text-anchor", "middle"}},
             caption);
    labels.take(text_box(caption, kTextFontSize, caption_x, kCaptionBaseline, TextAnchor::Middle));
}

void ChartSketch::draw_titles(SvgWriter& svg, const std::vector<PlotArea>& boxes,
                              LabelSpace& labels) const {
    // The verdicts over the charts, all in the longest form that fits over every chart.
    std::vector<Verdict> verdicts;
    for (const Group& group : groups_) {
        verdicts.push_back(verdict(settings_.tuner.has_value(), group.designs, group.matched,
                                   group.worst_colour_pct));
    }
    // Stays empty when even the short form is too wide for some chart; then the titles carry the
    // band names alone, with no verdict.
    std::optional<std::size_t> form;
    for (std::size_t f = 0; f < 2 && !form; ++f) {
        bool fits = true;
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            // The 6 px here are the gap draw_chart_title leaves between name and verdict and must
            // change with it. One narrow title is enough to rule a form out for all the charts.
            fits = fits && text_width(groups_[i].label, kTitleFontSize) + 6 +
                                   text_width(verdicts[i].forms[f], kTitleFontSize) <=
                               boxes[i].width - 4;
        }
        if (fits) {
            form = f;
        }
    }
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        draw_chart_title(svg, boxes[i], groups_[i].label, verdicts[i], form, labels);
    }
}

void ChartSketch::draw(SvgWriter& svg) const {
    const std::optional<Range>& fixed = settings_.efficiency_scale;
    // Without a fixed scale the axis follows the coloured loads' limits, so draw() must come after
    // all rows are added and all sketches merged.
    const PlotAxis efficiency = fixed ? PlotAxis::within(fixed->min, fixed->max, 5)
                                      : efficiency_axis(lowest_colour_pct_, highest_colour_pct_);
    // A plan without any group, such as one of measured loads alone, still gets one chart.
    const std::size_t count = std::max<std::size_t>(groups_.size(), 1);
    const bool several = count > 1;
    const Layout placed = layout(count, settings_.rg);
    const std::vector<ChartContents> contents = contents_of(placed.charts);

    // The caption and titles are placed first, so their boxes are already in the label space when
    // the charts are drawn.
    LabelSpace labels;
    draw_caption(svg, several, labels);
    if (several) {
        draw_titles(svg, placed.title_boxes, labels);
    }
    // Passed to every draw_chart_view call and read by the bars and the legend below, which must
    // therefore come after the loop.
    DrawnOnChart drawn;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string band = i < groups_.size() ? groups_[i].label : "";
        std::string suffix;
        // Several charts get "-1", "-2" and so on, one apiece; a single chart has an empty suffix.
        if (several) {
            suffix = std::to_string(i + 1);
            suffix.insert(0, 1, '-');
        }
        const ChartView view{placed.charts[i], !several, suffix, band};
        draw_chart_view(svg, view, contents[i], efficiency, labels, drawn);
    }

    // Mismatched loads are grey as cells but coloured as marks, so their marks alone do not call
    // for the grey bar. Not matched is grey in both forms.
    const bool greys = drawn.cells[static_cast<std::size_t>(LoadMark::NotMatched)] ||
                       drawn.cells[static_cast<std::size_t>(LoadMark::Mismatched)] ||
                       marked_[static_cast<std::size_t>(LoadMark::NotMatched)] > 0;
    if (greys) {
        // Side by side, the two bars cover 40 to 340 and 380 to 580 px; alone, the efficiency bar
        // covers 100 to 500.
        draw_efficiency_bar(svg, efficiency, 40, 300, settings_.line.has_value());
        draw_swr_bar(svg, 380, 200);
    } else {
        draw_efficiency_bar(svg, efficiency, kLegendLeft, 400, settings_.line.has_value());
    }

    // The legend: a row for each kind of cell and mark drawn and for each measured file, then
    // the notes.
    ChartLegend legend(svg, kLegendLeft, kLegendRight, kLegendTop);
    legend_cells(legend, drawn);
    legend_marks(legend);
    legend_files(legend);
    legend_notes(legend, drawn);
    legend.finish();
}

// Names what colour_pct holds, which with a line is not the tuner's efficiency; the legend's rows
// and notes all take the wording from here.
std::string ChartSketch::figure() const {
    return settings_.line ? "power at the antenna" : "true efficiency";
}

void ChartSketch::legend_cells(ChartLegend& legend, const DrawnOnChart& drawn) const {
    const bool tuner = settings_.tuner.has_value();
    const auto kind_drawn = [&](LoadMark kind) {
        return drawn.cells[static_cast<std::size_t>(kind)];
    };
    // Cells of all four kinds share the coloured fill, so any of them calls for the plain swatch;
    // the hatched rows that follow explain only the hatching.
    if (kind_drawn(LoadMark::Designed) || kind_drawn(LoadMark::NeedsInductor) ||
        kind_drawn(LoadMark::NotExact) || kind_drawn(LoadMark::OverRating)) {
        legend.swatch_row(
            viridis(0.55), {},
            {tuner ? "cell matched on every frequency of its band, by its lowest " + figure()
                   : "cell of the chart, by its lowest " + figure() + " on the band",
             tuner ? "cell matched on every frequency of its band" : "cell of the chart"});
    }
    if (kind_drawn(LoadMark::NeedsInductor)) {
        // The hatching tells the kinds apart: rising for an inductor, falling for a match that is
        // not exact, and both for parts over their rating.
        legend.swatch_row(viridis(0.55), {Hatch::Rising},
                          {"cell whose C1 or C2 is an inductor on some frequency"});
    }
    if (kind_drawn(LoadMark::NotExact)) {
        legend.swatch_row(viridis(0.55), {Hatch::Falling},
                          {"cell matched within SWR " + rounded_number(settings_.max_swr, 4) +
                               " but not exactly on some frequency",
                           "cell matched not exactly on some frequency"});
    }
    if (kind_drawn(LoadMark::OverRating)) {
        legend.swatch_row(viridis(0.55), {Hatch::Rising, Hatch::Falling},
                          {"cell whose parts stand less than " +
                           rounded_number(settings_.power, 4) + " W on some frequency"});
    }
    if (kind_drawn(LoadMark::NotMatched) || kind_drawn(LoadMark::Mismatched)) {
        legend.swatch_row(swr_grey(2), {}, {"cell not matched, grey by the closest SWR reached"});
    }
    if (kind_drawn(LoadMark::NoDesign)) {
        legend.swatch_row("#1a1a1a", {}, {"cell without a design on some frequency"});
    }
}

void ChartSketch::legend_marks(ChartLegend& legend) const {
    const std::string max_swr = rounded_number(settings_.max_swr, 4);
    const std::string power = rounded_number(settings_.power, 4);
    const struct {
        LoadMark kind;
        std::string text;
    } kinds[] = {
        {LoadMark::Designed, std::string(settings_.tuner ? "matched exactly" : "designed load") +
                                 ", coloured by its " + figure()},
        {LoadMark::NeedsInductor, "needs an inductor for C1 or C2, coloured alike"},
        {LoadMark::NotExact, "matched within SWR " + max_swr + ", not exactly, coloured alike"},
        {LoadMark::OverRating, "its parts stand less than " + power + " W, coloured alike"},
        {LoadMark::Mismatched, "true SWR above " + max_swr + ", coloured alike"},
        {LoadMark::NotMatched, "not matched, grey by the closest SWR reached"},
        {LoadMark::NoDesign, "no design"}};
    for (const auto& kind : kinds) {
        // Includes the marks of measured loads, which add() counts when it stores them.
        const std::size_t n = marked_[static_cast<std::size_t>(kind.kind)];
        // The designed loads' row stays, whatever their number, unless cells show the plan.
        if (n > 0 || (kind.kind == LoadMark::Designed && !settings_.chart)) {
            // The sample takes one fixed shade from the middle of the scale, or a mid grey for
            // loads not matched, since loads of one kind differ in colour.
            legend.mark_row(kind.kind,
                            kind.kind == LoadMark::NotMatched ? swr_grey(3) : viridis(0.55),
                            kind.text + " (" + count_number(n) + ")");
        }
    }
}

void ChartSketch::legend_files(ChartLegend& legend) const {
    for (std::size_t f = 0; f < files_.size(); ++f) {
        SvgAttributes line{{"stroke", "#333"}, {"stroke-width", 1.1}};
        // The same index f is stored in the file's traces, which ties this sample's dash to them.
        // An empty dash leaves the line solid.
        if (const std::string_view dash = trace_dash(f); !dash.empty()) {
            line.emplace_back("stroke-dasharray", dash);
        }
        const std::string& name = files_[f].name;
        // The bare file name is the fallback when the fuller text would run into the plots.
        legend.line_row(
            line, {name + (settings_.line ? " at the line's input, in MHz" : ", in MHz"), name});
    }
    if (settings_.line && !files_.empty()) {
        legend.line_row({{"stroke", kAntennaColour}, {"stroke-width", 1}},
                        {"the same at the antenna, faint lines to their inputs"});
    }
}

void ChartSketch::legend_notes(ChartLegend& legend, const DrawnOnChart& drawn) const {
    if (std::any_of(drawn.cells.begin(), drawn.cells.end(), [](bool kind) { return kind; })) {
        legend.note("Each cell shows the worst of the frequencies of its band.");
    }
    // The two notes exclude each other: crowding on any chart brings the one about squares, and
    // the one about coinciding loads needs at least one mark on the sheet.
    if (drawn.crowded) {
        legend.note("Where loads crowd, each small square shows the worst of those in it,");
        legend.note(settings_.tuner
                        ? "hatched where the tuner matches it within the SWR limit, not exactly."
                        : "hatched where C1 or C2 must be an inductor.");
    } else if (std::accumulate(marked_.begin(), marked_.end(), std::size_t{0}) > 0) {
        legend.note("Where loads coincide, the lowest " + figure() + " is drawn on top.");
    }
    // These use the limits over all coloured loads, cells and measured ones included, so a note
    // may concern a load that has no mark of its own.
    for (const std::string& line : beyond_scale_notes(settings_.efficiency_scale, figure(),
                                                      lowest_colour_pct_, highest_colour_pct_)) {
        legend.note(line);
    }
    if (not_passive_ > 0) {
        legend.note(count_text(not_passive_, "measured load", "measured loads") +
                    " without positive resistance, not drawn.");
    }
}
