// Rows 18 px apart in 12 px type, the mark centred 8 px in and the text 26 px in; notes
// 16 px apart in 11 px type a little below the rows.

#include "plan/picture/chart_legend.hpp"

#include "plan/picture/chart_view.hpp"
#include "plot/picture_text.hpp"

namespace {

constexpr double kTextFontSize = 12;
constexpr double kNoteFontSize = 11;
constexpr double kRowHeight = 18;
constexpr double kMarkIndent = 8;
constexpr double kTextIndent = 26;

}  // namespace

ChartLegend::ChartLegend(SvgWriter& svg, double left, double right, double top)
    : svg_(svg), left_(left), right_(right), baseline_(top) {
    // This group stays open across calls and gives the rows their font size; note() swaps it for
    // the notes' group, and finish() must come last to close whichever is open.
    svg_.open("g", {{"font-size", kTextFontSize}});
}

void ChartLegend::row_text(std::initializer_list<std::string> texts) {
    const double x = left_ + kTextIndent;
    std::string text;
    // Callers list their texts from longest to shortest. When none fits, the last is drawn all the
    // same. With left_ 100 and right_ 600, a text starts at 126 and has 474 px.
    for (const std::string& option : texts) {
        text = option;
        if (x + text_width(option, kTextFontSize) <= right_) {
            break;
        }
    }
    svg_.text("text", {{"x", x}, {"y", baseline_}}, text);
    baseline_ += kRowHeight;
}

void ChartLegend::swatch_row(const std::string& fill, std::initializer_list<Hatch> hatches,
                             std::initializer_list<std::string> texts) {
    const double x = left_ + kMarkIndent;
    svg_.element("rect", {{"x", x - 5},
                          {"y", baseline_ - 9},
                          {"width", 10},
                          {"height", 10},
                          {"fill", fill},
                          {"stroke", "#222"},
                          {"stroke-width", 0.5}});
    for (const Hatch hatch : hatches) {
        // SVG's y grows downwards, so a rising line starts at the square's bottom edge, baseline_
        // + 1, and ends at its top, baseline_ - 9. Both hatches together make a cross.
        const bool rising = hatch == Hatch::Rising;
        SvgPath line;
        line.move_to({x - 5, rising ? baseline_ + 1 : baseline_ - 9})
            .line_to({x + 5, rising ? baseline_ - 9 : baseline_ + 1});
        svg_.element("path", {{"d", line.data()}, {"stroke", "#000"}, {"stroke-width", 0.8}});
    }
    row_text(texts);
}

void ChartLegend::mark_row(LoadMark kind, const std::string& fill, const std::string& text) {
    svg_.open("g", {{"stroke", "#222"}, {"stroke-width", 0.5}});
    draw_load_mark(svg_, kind, {left_ + kMarkIndent, baseline_ - 4}, kLargeMarkSize, fill);
    svg_.close();
    row_text({text});
}

void ChartLegend::line_row(SvgAttributes style, std::initializer_list<std::string> texts) {
    const double x = left_ + kMarkIndent;
    SvgPath sample;
    sample.move_to({x - 11, baseline_ - 1}).line_to({x + 11, baseline_ - 7});
    // The style is taken by value so that the path data and the missing fill can be added here
    // without touching the caller's.
    style.insert(style.begin(), SvgAttribute("d", sample.data()));
    style.emplace_back("fill", "none");
    svg_.element("path", style);
    row_text(texts);
}

void ChartLegend::note(const std::string& text) {
    // The first note ends the rows' group, so a row added after it would take on the notes' size
    // and colour.
    if (!in_notes_) {
        svg_.close();
        svg_.open("g", {{"font-size", kNoteFontSize}, {"fill", "#444"}});
        baseline_ += 4;
        in_notes_ = true;
    }
    svg_.text("text", {{"x", left_}, {"y", baseline_}}, text);
    baseline_ += kNoteFontSize + 5;
}

void ChartLegend::finish() {
    svg_.close();
}
