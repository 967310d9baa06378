// The sheet's layout: the title across the top, the Smith charts with their colour bars and
// legend on the left, and on the right two panels of two plots each sharing one frequency
// axis: C1 and C2 beside L, the capacitor voltages beside the coil current; with a feed line a
// third, its loss beside the SWR on it.

#include "plan/picture/plan_picture.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "plan/picture/frequency_plot.hpp"
#include "plan/picture/load_spread.hpp"
#include "plan/picture/measured_trace.hpp"
#include "plan/points/bands.hpp"
#include "plan/points/cables.hpp"
#include "plan/points/settings_text.hpp"
#include "plot/picture_text.hpp"
#include "plot/plot_axis.hpp"
#include "plot/plot_frame.hpp"
#include "plot/plot_marks.hpp"
#include "plot/svg_writer.hpp"

namespace {

constexpr double kSheetWidth = kPictureWidth;
constexpr double kSheetHeight = 900;
constexpr double kPanelPitch = 382;  // px from one panel of plots to the next
constexpr double kMargin = 24;
constexpr double kTitleFontSize = 20;
constexpr double kSubtitleFontSize = 13;
constexpr double kPanelTitleFontSize = 15;
constexpr double kNoteFontSize = 11;

// The frequency plots in rows of two cells.
constexpr double kCellsLeft = 620;
constexpr double kCellWidth = 390;
constexpr double kPlotLeftMargin = 62;   // tick labels and the y title
constexpr double kPlotRightMargin = 64;  // labels of the tuner's limits
constexpr double kFirstPanelTop = 84;
constexpr double kPlotTopOffset = 48;  // below a panel's top: its title and the legends
constexpr double kPlotHeight = 270;

// Colours from a palette that colour-blind readers tell apart, and lines that tell the parts
// apart in grey; C1 and the volts across it look alike, and so on. C2's band is hatched, so
// that it reads where it overlaps C1's.
constexpr SeriesStyle kC1Style{"#0072b2", "", false};
constexpr SeriesStyle kC2Style{"#d55e00", "6 3", true};
constexpr SeriesStyle kCoilStyle{"#009e73", "", false};
constexpr SeriesStyle kLineStyle{kAntennaColour, "", false};

// The marks that tell the curves apart: the plan's loads, then each measured file.
constexpr MarkShape kLoadsMark = MarkShape::Circle;
constexpr MarkShape kFileMarks[] = {MarkShape::Triangle, MarkShape::Diamond, MarkShape::Square,
                                    MarkShape::Reticle};

// The frequency axis the plots share, logarithmic over more than a factor of three, a little
// wider than the frequencies so that the marks and boxes at its ends stay inside the plots.
PlotAxis frequency_axis(const std::set<double>& frequencies) {
    if (frequencies.empty()) {
        return PlotAxis::linear(0, 30, 6);
    }
    const double low = *frequencies.begin();
    const double high = *frequencies.rbegin();
    constexpr double kPadding = 0.03;  // of the span at either end
    if (high > 3 * low) {
        const double factor = std::pow(high / low, kPadding);
        return PlotAxis::logarithmic(low / factor, high * factor);
    }
    const double padding = (high - low) * kPadding;
    return PlotAxis::linear(low - padding, high + padding, 6);
}

double sheet_height(const PlanSettings& settings) {
    return kSheetHeight + (settings.line ? kPanelPitch : 0);
}

// A value of the plan's parameters as the title gives it: four decimals at most.
std::string value_text(double value) {
    return rounded_number(value, 4);
}

// A frequency of the title: a band's edge as the band table gives it, another with the
// decimals that tell the plan's frequencies apart.
std::string frequency_text(double mhz, int decimals) {
    for (const NamedBand& band : kNamedBands) {
        for (const double edge : {band.mhz.min, band.mhz.max}) {
            if (std::fabs(mhz - edge) <= 1e-9 * edge) {
                return short_number(edge);
            }
        }
    }
    return rounded_number(mhz, decimals);
}

// "1,080 designs at 30 frequencies from 1.8 to 29.7 MHz"; in tuner mode the rows are the
// settings the search found, with one setting the points analysed with it.
std::string title_text(const PlanSettings& settings, std::size_t rows,
                       const std::set<double>& frequencies) {
    std::string title = "volkra-plan: ";
    const std::string_view noun = settings.tuner     ? "setting"
                                  : settings.setting ? "point"
                                                     : "design";
    if (rows == 0) {
        return title + "no " + std::string(noun) + "s";
    }
    title += count_number(rows) + " " + std::string(noun) + (rows == 1 ? "" : "s") +
             (settings.setting ? " analysed with the setting" : "");
    const int decimals =
        decimals_for_steps(std::vector<double>(frequencies.begin(), frequencies.end()));
    if (frequencies.size() == 1) {
        return title + " at " + frequency_text(*frequencies.begin(), decimals) + " MHz";
    }
    return title + " at " + count_number(frequencies.size()) + " frequencies from " +
           frequency_text(*frequencies.begin(), decimals) + " to " +
           frequency_text(*frequencies.rbegin(), decimals) + " MHz";
}

}  // namespace

std::vector<std::string> plan_words(const PlanSettings& settings,
                                    const std::vector<std::string>& files) {
    // The settings as the summary's title gives them, each item a word of its own.
    std::vector<std::string> words;
    for (const std::vector<std::string>& clause : settings_clauses(settings)) {
        words.insert(words.end(), clause.begin(), clause.end());
    }
    if (settings.chart) {
        const ReflectionGrid& grid = *settings.chart;
        std::string text = "loads on a " + count_number(static_cast<std::size_t>(grid.count)) +
                           " x " + count_number(static_cast<std::size_t>(grid.count)) +
                           " grid over the chart";
        if (grid.max_reflection < 1) {
            const double swr = (1 + grid.max_reflection) / (1 - grid.max_reflection);
            text += " up to SWR " + value_text(swr);
        }
        words.push_back(text);
    }
    if (!files.empty()) {
        std::string text = files.size() == 1 ? "measured " : "measured: ";
        for (std::size_t i = 0; i < files.size(); ++i) {
            text += (i == 0 ? "" : ", ") + files[i];
        }
        words.push_back(text);
    }
    return words;
}

void draw_title(SvgWriter& svg, const std::string& title, const std::vector<std::string>& words) {
    svg.text("text",
             {{"x", kMargin}, {"y", 34}, {"font-size", kTitleFontSize}, {"font-weight", "bold"}},
             title);
    // Blanks would collapse into one in SVG text, so the words are set apart by dots.
    const std::string gap = "  \u00b7  ";
    std::vector<std::string> lines{""};
    for (const std::string& word : words) {
        const std::string longer = lines.back().empty() ? word : lines.back() + gap + word;
        if (!lines.back().empty() &&
            text_width(longer, kSubtitleFontSize) > kSheetWidth - 2 * kMargin) {
            lines.push_back(word);
        } else {
            lines.back() = longer;
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        svg.text("text",
                 {{"x", kMargin},
                  {"y", 56 + 16 * static_cast<double>(i)},
                  {"font-size", kSubtitleFontSize}},
                 lines[i]);
    }
}

namespace {

PlotArea plot_area(int panel, int column) {
    return {kCellsLeft + column * kCellWidth + kPlotLeftMargin,
            kFirstPanelTop + panel * kPanelPitch + kPlotTopOffset,
            kCellWidth - kPlotLeftMargin - kPlotRightMargin, kPlotHeight};
}

// The bands of the plan's loads, named under the frequency axes, in rising frequency.
std::vector<BandLabel> band_labels(const std::map<std::string, Range, std::less<>>& spans) {
    std::vector<BandLabel> bands;
    for (const auto& [name, span] : spans) {
        bands.push_back({name, span.min, span.max});
    }
    std::sort(bands.begin(), bands.end(),
              [](const BandLabel& a, const BandLabel& b) { return a.low_mhz < b.low_mhz; });
    return bands;
}

MarkShape file_mark(std::size_t file) {
    return kFileMarks[file % std::size(kFileMarks)];
}

// Under the panels, over `left_out`: how the curves are told apart, with the marks they carry,
// on as many lines as they take.
void draw_notes(SvgWriter& svg, double sheet_bottom, bool plan_loads,
                const std::vector<std::string>& files, const std::string& left_out,
                const std::string& at_each) {
    struct Item {
        std::optional<MarkShape> mark;
        std::string text;
    };
    // Each item a sentence of its own, so that wherever a line ends none is broken.
    std::vector<Item> items;
    if (files.empty()) {
        items.push_back({std::nullopt, "Marks and lines: the median over the loads at each " +
                                           at_each + "; shading and boxes: their range."});
    } else {
        if (plan_loads) {
            items.push_back({kLoadsMark, "the plan's loads: the median at each " + at_each +
                                             ", shading and boxes their range."});
        }
        for (std::size_t f = 0; f < files.size(); ++f) {
            items.push_back({file_mark(f), files[f] + (f == 0 ? ": the load it measured, one line."
                                                              : ": likewise.")});
        }
    }
    // Each item where the line before leaves room for it.
    struct Placed {
        const Item* item;
        double x;
        std::size_t line;
    };
    std::vector<Placed> placed;
    double x = kCellsLeft;
    std::size_t lines = 1;
    for (const Item& item : items) {
        const double width = (item.mark ? 12 : 0) + text_width(item.text, kNoteFontSize);
        if (x > kCellsLeft && x + width > kSheetWidth - kMargin) {
            x = kCellsLeft;
            ++lines;
        }
        placed.push_back({&item, x, lines - 1});
        x += width + 14;
    }
    const double line_height = kNoteFontSize + 5;
    const double first =
        sheet_bottom - 20 - line_height * static_cast<double>(lines - (left_out.empty() ? 1 : 0));
    svg.open("g", {{"font-size", kNoteFontSize}, {"fill", "#444"}});
    for (const Placed& one : placed) {
        const double baseline = first + line_height * static_cast<double>(one.line);
        double at = one.x;
        if (one.item->mark) {
            draw_mark(svg, *one.item->mark, {at + 4, baseline - 4}, 7,
                      {{"fill", "#fff"}, {"stroke", "#444"}, {"stroke-width", 1.2}});
            at += 12;
        }
        svg.text("text", {{"x", at}, {"y", baseline}}, one.item->text);
    }
    if (!left_out.empty()) {
        svg.text("text", {{"x", kCellsLeft}, {"y", sheet_bottom - 20}},
                 "Left out: " + left_out + ".");
    }
    svg.close();
}

// What the plots run along: the frequency, or what a plan of one frequency spreads over.
struct Abscissa {
    const FrequencyTally& tally;
    PlotAxis axis;
    std::string title;    // of the axis
    std::string against;  // in the panels' titles
    std::string at_each;  // in the notes: "the median at each frequency"
};

struct Panel {
    std::string title;
    FrequencyPlot plots[2];
};

// The panels of plots: the parts, what they must stand, and with a line the line's loss and
// SWR; the parts' titles say what they are plotted `against`.
std::vector<Panel> panels_of(const PlanSettings& settings, const std::string& against) {
    const auto tuner_range = [&settings](const Range TunerRanges::*part) {
        return settings.tuner ? std::optional<Range>((*settings.tuner).*part) : std::nullopt;
    };
    // The ratings of what the parts stand, an upper limit each.
    const auto rating = [&settings](double PartRatings::*figure) {
        return settings.rating
                   ? std::optional<Range>(Range{std::nan(""), (*settings.rating).*figure})
                   : std::nullopt;
    };
    std::vector<Panel> panels{
        {"Parts against " + against,
         {{plot_area(0, 0),
           "C1, C2 (pF)",
           {{"C1", Quantity::C1, kC1Style, tuner_range(&TunerRanges::c1)},
            {"C2", Quantity::C2, kC2Style, tuner_range(&TunerRanges::c2)}}},
          {plot_area(0, 1),
           "L (\u00b5H)",
           {{"L", Quantity::L, kCoilStyle, tuner_range(&TunerRanges::l)}}}}},
        {"What the parts must stand at " + value_text(settings.power) + " W",
         {{plot_area(1, 0),
           "Peak volts (V)",
           {{"across C1", Quantity::VoltsC1, kC1Style, rating(&PartRatings::c1_v_pk), "C1"},
            {"across C2", Quantity::VoltsC2, kC2Style, rating(&PartRatings::c2_v_pk), "C2"}},
           0,
           kRatingLimits},
          {plot_area(1, 1),
           "Coil current (A rms)",
           {{"in the coil", Quantity::CoilAmps, kCoilStyle, rating(&PartRatings::coil_a_rms),
             "coil"}},
           0,
           kRatingLimits}}},
    };
    if (settings.line) {
        panels.push_back(
            {"The feed line",
             {{plot_area(2, 0),
               "Line loss (dB)",
               {{"loss with the load", Quantity::LineLoss, kLineStyle, std::nullopt}},
               0},
              {plot_area(2, 1),
               "SWR on the line",
               {{"at the antenna, against Z0 " + value_text(settings.line->z0_ohm) + " ohm",
                 Quantity::LineSwr, kLineStyle, std::nullopt}},
               1}}});
    }
    return panels;
}

}  // namespace

PictureSketch::PictureSketch(const PlanSettings& settings, BandNames measured_bands,
                             bool several_frequencies)
    : settings_(settings),
      measured_bands_(measured_bands),
      gathered_(settings, measured_bands, !several_frequencies),
      several_frequencies_(several_frequencies) {}

namespace {

struct PicturePart : TallySink::Part {
    PicturePart(const PlanSettings& settings, BandNames measured_bands, bool with_spread)
        : gathered(settings, std::move(measured_bands), with_spread) {}

    PictureGathering gathered;
};

}  // namespace

std::unique_ptr<TallySink::Part> PictureSketch::part() const {
    return std::make_unique<PicturePart>(settings_, measured_bands_, !several_frequencies_);
}

std::unique_ptr<TallySink::Part> PictureSketch::part_from(std::unique_ptr<Part> spent) const {
    PictureGathering& gathered = static_cast<PicturePart&>(*spent).gathered;
    // A part without the figures against the loads cannot gather them again.
    const bool with_spread = !several_frequencies_;
    if (with_spread && !gathered.spread) {
        return part();
    }
    gathered.clear();
    if (!with_spread) {
        gathered.spread.reset();
    }
    return spent;
}

void PictureSketch::tally(Part& part, std::span<const PlanRow> rows) const {
    static_cast<PicturePart&>(part).gathered.add(rows);
}

void PictureSketch::merge(const Part& part) {
    gathered_.add(static_cast<const PicturePart&>(part).gathered);
    if (gathered_.frequencies.size() > 1) {
        several_frequencies_ = true;
    }
}

void PictureSketch::take(std::span<const PlanRow> rows) {
    gathered_.add(rows);
}

std::string PictureSketch::svg() const {
    const double height = sheet_height(settings_);
    SvgWriter svg(kSheetWidth, height, {{"font-family", "sans-serif"}});
    svg.element("rect", {{"width", kSheetWidth}, {"height", height}, {"fill", "#fff"}});
    svg.open("defs");
    define_hatch(svg, kC2Style.colour);
    svg.close();
    const std::vector<std::string> files = gathered_.charts.measured_files();
    draw_title(svg, title_text(settings_, gathered_.designs, gathered_.frequencies),
               plan_words(settings_, files));
    gathered_.charts.draw(svg);

    // A plan of one frequency spreads over its loads instead.
    const bool spread = gathered_.frequencies.size() == 1 && gathered_.spread;
    const Abscissa along =
        spread ? Abscissa{gathered_.spread->tally(), gathered_.spread->axis(),
                          gathered_.spread->axis_title(), gathered_.spread->against(),
                          gathered_.spread->by_swr() ? "SWR" : "angle"}
               : Abscissa{gathered_.curves, frequency_axis(gathered_.frequencies),
                          "Frequency (MHz)", "frequency", "frequency"};
    std::vector<MarkShape> curve_marks;
    for (const FrequencyCurve& curve : along.tally.curves()) {
        const auto file = std::find(files.begin(), files.end(), curve.label);
        curve_marks.push_back(curve.measured && file != files.end()
                                  ? file_mark(static_cast<std::size_t>(file - files.begin()))
                                  : kLoadsMark);
    }
    const std::vector<BandLabel> bands =
        spread ? std::vector<BandLabel>{} : band_labels(gathered_.band_spans);
    const std::vector<Panel> panels = panels_of(settings_, along.against);
    for (std::size_t panel = 0; panel < panels.size(); ++panel) {
        svg.text("text",
                 {{"x", kCellsLeft},
                  {"y", kFirstPanelTop + static_cast<double>(panel) * kPanelPitch + 16},
                  {"font-size", kPanelTitleFontSize},
                  {"font-weight", "bold"}},
                 panels[panel].title);
        for (const FrequencyPlot& plot : panels[panel].plots) {
            draw_frequency_plot(svg, plot, along.tally, curve_marks, along.axis, along.title,
                                bands);
        }
    }

    // What the curves leave out, said only where the plan has it.
    std::string left_out;
    if (gathered_.inductor_arms) {
        left_out = "C1 or C2, and the volts across it, where the arm needs an inductor";
    }
    if (gathered_.unmatched) {
        left_out +=
            std::string(left_out.empty() ? "" : ", and ") + "the loads the tuner does not match";
    }
    const bool plan_loads =
        std::any_of(along.tally.curves().begin(), along.tally.curves().end(),
                    [](const FrequencyCurve& curve) { return !curve.measured; });
    draw_notes(svg, height, plan_loads, files, left_out, along.at_each);
    return std::move(svg).finish();
}

std::string plan_svg(const std::vector<PlanRow>& rows, const PlanSettings& settings,
                     const BandNames& measured_bands) {
    PictureSketch sketch(settings, measured_bands);
    sketch.take(rows);
    return sketch.svg();
}
