// The picture of a plan: a well-formed SVG that renders cleanly, one mark per designed load at
// the point its reflection coefficient gives, text that never overlaps, and curves that leave
// out what has no value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "plan/design/design_all.hpp"
#include "plan/design/design_point.hpp"
#include "plan/picture/chart_loads.hpp"
#include "plan/picture/frequency_plot.hpp"
#include "plan/picture/picture_text.hpp"
#include "plan/picture/plan_picture.hpp"
#include "plan/points/bands.hpp"
#include "plan/points/evenly_spaced.hpp"
#include "plan/points/loads.hpp"
#include "plan/points/points.hpp"
#include "touchstone/touchstone.hpp"

namespace {

namespace fs = std::filesystem;

// --- The example plans ----------------------------------------------------------------------

// The rows of `bands` (as --band names them) at three frequencies each, every load at each
// frequency: the points and designs of volkra-plan itself, tuner mode when the settings have
// a tuner.
std::vector<PlanRow> plan_rows(std::initializer_list<std::string_view> bands,
                               const std::vector<std::complex<double>>& loads,
                               const PlanSettings& settings) {
    std::vector<FrequencySet> frequencies;
    for (const std::string_view word : bands) {
        for (const BandSpan& band : parse_band(word)) {
            frequencies.push_back({band.label, sample_band(band, 3)});
        }
    }
    return design_all(settings, PlanPoints(frequencies, loads));
}

// Every band from 160 m to 10 m at three frequencies, 36 loads on the 3:1 SWR circle.
std::vector<PlanRow> hf_survey(const PlanSettings& settings) {
    return plan_rows({"hf"}, swr_circle(3, 36, settings.rg), settings);
}

PlanSettings tuner_settings() {
    PlanSettings settings;
    settings.tuner = TunerRanges{{10, 200}, {10, 200}, {0.5, 5}};
    return settings;
}

// A small tuner on four bands and the 3:1 circle, which it does not match everywhere; searched
// once, for some 1.3 million designs.
const std::vector<PlanRow>& tuner_check() {
    static const std::vector<PlanRow> rows = plan_rows(
        {"80m", "40m", "20m", "10m"}, swr_circle(3, 36, tuner_settings().rg), tuner_settings());
    return rows;
}

// A measured point as the planner takes it: designed when the load is passive, else carried
// without a design.
PlanRow measured_row(const PlanSettings& settings, const PlanPoint& point) {
    if (is_passive(point.load)) {
        return design_point(settings, point);
    }
    PlanRow row{.point = point};
    row.status.not_passive = true;
    return row;
}

// Two measured antennas: a vertical whose file was cut to three bands, its loads turning on a
// spiral as the frequency rises (the first points beyond the rim, as calibration error
// leaves them), and a dipole through its resonance near 7.1 MHz, two of whose points a loose
// connector turned into a nearly open, capacitive load that no network matches.
std::vector<PlanRow> measured_files(const PlanSettings& settings) {
    std::vector<PlanRow> rows;
    const Range cuts[] = {{3.5, 4.0}, {7.0, 7.3}, {14.0, 14.35}};
    for (const Range& cut : cuts) {
        const int points = static_cast<int>(std::lround((cut.max - cut.min) / 0.01)) + 1;
        for (const double f : evenly_spaced(cut, points)) {
            const double magnitude = f < 3.53 ? 1.01 : 0.9 - 0.028 * f;
            const std::complex<double> reflection = std::polar(magnitude, -2.1 * f);
            rows.push_back(measured_row(
                settings,
                {"vertical.s1p", f, settings.rg * (1.0 + reflection) / (1.0 - reflection)}));
        }
    }
    for (const double f : evenly_spaced({6.8, 7.6}, 81)) {
        const double resonance = 7.1;
        const bool loose = f > 7.395 && f < 7.415;
        const std::complex<double> load =
            loose ? std::complex<double>{1, -2000}
                  : std::complex<double>{62, 900 * (f / resonance - resonance / f)};
        rows.push_back(measured_row(settings, {"dipole.s1p", f, load}));
    }
    return rows;
}

const BandNames kMeasuredFiles{"vertical.s1p", "dipole.s1p"};

// --- Reading the SVG back ---------------------------------------------------------------------

std::string unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), plain);
        }
    }
    return text;
}

using Attributes = std::map<std::string, std::string>;

Attributes attributes_of(const std::string& tag_body) {
    Attributes attributes;
    static const std::regex attribute(R"re(([\w:-]+)="([^"]*)")re");
    for (std::sregex_iterator it(tag_body.begin(), tag_body.end(), attribute), end; it != end;
         ++it) {
        attributes[(*it)[1]] = unescaped((*it)[2]);
    }
    return attributes;
}

// A text element with the attributes it has or inherits from its groups.
struct PlacedText {
    Attributes attributes;
    std::string content;
};

std::vector<PlacedText> texts_of(const std::string& svg) {
    std::vector<PlacedText> texts;
    std::vector<Attributes> open;
    static const std::regex tag(R"re(<(/?)([\w:-]+)([^>]*?)(/?)>)re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), tag), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (m[1] == "/") {
            if (!open.empty()) {
                open.pop_back();
            }
            continue;
        }
        Attributes attributes = open.empty() ? Attributes{} : open.back();
        for (const auto& [name, value] : attributes_of(m[3])) {
            attributes[name] = value;
        }
        if (m[2] == "text") {
            const std::size_t content_start = static_cast<std::size_t>(m.position(0) + m.length(0));
            const std::size_t content_end = svg.find("</text>", content_start);
            texts.push_back(
                {attributes, unescaped(svg.substr(content_start, content_end - content_start))});
        }
        if (m[4] != "/") {
            attributes.erase("id");
            attributes.erase("transform");
            open.push_back(attributes);
        }
    }
    return texts;
}

// The part of the document between the opening of group `id` and its end (its marks hold
// titles, not groups).
std::string group(const std::string& svg, const std::string& id) {
    const std::size_t start = svg.find("<g id=\"" + id + "\"");
    if (start == std::string::npos) {
        return "";
    }
    return svg.substr(start, svg.find("</g>", start) - start);
}

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

std::vector<SvgPoint> circle_centres(const std::string& text) {
    std::vector<SvgPoint> centres;
    static const std::regex circle(R"re(<circle cx="([^"]+)" cy="([^"]+)")re");
    for (std::sregex_iterator it(text.begin(), text.end(), circle), end; it != end; ++it) {
        centres.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    }
    return centres;
}

// --- The tools ------------------------------------------------------------------------------

// Whether `tool` is on the PATH; in CI its absence is a failure, elsewhere a skip.
#define REQUIRE_TOOL(tool)                                             \
    do {                                                               \
        if (std::system("command -v " tool " >/dev/null 2>&1") != 0) { \
            const char* ci = std::getenv("CI");                        \
            if (ci != nullptr && std::string(ci) == "true") {          \
                FAIL() << tool " is missing, and CI needs this test";  \
            }                                                          \
            GTEST_SKIP() << tool " is missing";                        \
        }                                                              \
    } while (false)

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where the example pictures stay for people to look at.
fs::path picture_folder() {
    const fs::path folder = fs::path(VOLKRA_BINARY_DIR) / "tests" / "plan_pictures";
    fs::create_directories(folder);
    return folder;
}

struct Example {
    const char* name;
    std::string svg;
};

std::vector<Example> examples() {
    const PlanSettings plain;
    const PlanSettings tuner = tuner_settings();
    return {{"hf_swr3", plan_svg(hf_survey(plain), plain)},
            {"measured", plan_svg(measured_files(plain), plain, kMeasuredFiles)},
            {"tuner", plan_svg(tuner_check(), tuner)}};
}

// --- The tests ------------------------------------------------------------------------------

TEST(PlanPicture, IsWellFormedAndRendersWithoutWarnings) {
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("rsvg-convert");
    for (const Example& example : examples()) {
        const fs::path svg = picture_folder() / (std::string(example.name) + ".svg");
        const fs::path png = picture_folder() / (std::string(example.name) + ".png");
        const fs::path errors = picture_folder() / (std::string(example.name) + ".stderr");
        std::ofstream(svg, std::ios::binary) << example.svg;
        const std::string quiet = " 2>'" + errors.string() + "'";
        EXPECT_EQ(std::system(("xmllint --noout '" + svg.string() + "'" + quiet).c_str()), 0)
            << example.name;
        EXPECT_EQ(read_file(errors), "") << example.name << ": xmllint";
        EXPECT_EQ(
            std::system(
                ("rsvg-convert -o '" + png.string() + "' '" + svg.string() + "'" + quiet).c_str()),
            0)
            << example.name;
        EXPECT_EQ(read_file(errors), "") << example.name << ": rsvg-convert";
        EXPECT_GT(fs::file_size(png), 10000U) << example.name;
        // Small enough to commit and to mail: well under a few hundred KB for ~1000 loads.
        EXPECT_LT(example.svg.size(), 300000U) << example.name;
    }
}

TEST(PlanPicture, DrawsOneMarkPerDesignedLoadOfItsKind) {
    const PlanSettings tuner = tuner_settings();
    const PlanSettings plain;
    for (const auto& [rows, settings, measured] :
         {std::tuple{hf_survey(plain), plain, BandNames{}},
          std::tuple{tuner_check(), tuner, BandNames{}},
          std::tuple{measured_files(plain), plain, kMeasuredFiles}}) {
        std::size_t designed = 0, inductor = 0, unmatched = 0, undesigned = 0;
        for (const PlanRow& row : rows) {
            if (!row.design) {
                continue;
            }
            const bool none = row.status.no_design;
            undesigned += none;
            unmatched += !none && row.status.not_matched;
            inductor += !none && !row.status.not_matched && row.status.negative_c;
            designed += !none && !row.status.not_matched && !row.status.negative_c;
        }
        const std::string svg = plan_svg(rows, settings, measured);
        EXPECT_EQ(count_of(group(svg, "designed-loads"), "<circle"), designed);
        EXPECT_EQ(count_of(group(svg, "inductor-loads"), "<path"), inductor);
        EXPECT_EQ(count_of(group(svg, "unmatched-loads"), "<path"), unmatched);
        EXPECT_EQ(count_of(group(svg, "undesigned-loads"), "<path"), undesigned);
        EXPECT_GT(designed, 0U);
    }
    // The examples show every kind of mark somewhere.
    const std::string tuner_svg = plan_svg(tuner_check(), tuner);
    EXPECT_GT(count_of(group(tuner_svg, "unmatched-loads"), "<path"), 0U);
    const std::string hf_svg = plan_svg(hf_survey(plain), plain);
    EXPECT_GT(count_of(group(hf_svg, "inductor-loads"), "<path"), 0U);
    const std::string measured_svg = plan_svg(measured_files(plain), plain, kMeasuredFiles);
    EXPECT_EQ(count_of(group(measured_svg, "undesigned-loads"), "<path"), 2U);
}

// Each load lies at its reflection coefficient G = (Z - RG) / (Z + RG), measured against the
// rim of the chart as the SVG draws it; through a line, at the line's input.
TEST(PlanPicture, PlacesEachLoadAtItsReflectionCoefficient) {
    PlanSettings settings;
    settings.rg = 75;
    const struct {
        std::complex<double> load;
        std::optional<std::complex<double>> line_input;
    } cases[] = {
        {{75, 0}, {}},   {{225, 0}, {}},   {{75, 75}, {}},
        {{10, -25}, {}}, {{3000, 40}, {}}, {{20, 30}, {{40, -35}}},
    };
    std::vector<PlanRow> rows;
    for (const auto& c : cases) {
        std::optional<LineTransform> line;
        if (c.line_input) {
            line = LineTransform{*c.line_input, 0.5};
        }
        rows.push_back(design_point(settings, {"40m", 7.1, c.load}, line));
        rows.back().status = {};  // a dot for each, whatever the design
    }
    const std::string svg = plan_svg(rows, settings);
    const std::smatch rim = [&svg] {
        std::smatch m;
        std::regex_search(
            svg, m, std::regex(R"re(id="smith-rim" cx="([^"]+)" cy="([^"]+)" r="([^"]+)")re"));
        return m;
    }();
    ASSERT_EQ(rim.size(), 4U);
    const double cx = std::stod(rim[1]);
    const double cy = std::stod(rim[2]);
    const double radius = std::stod(rim[3]);
    const std::vector<SvgPoint> dots = circle_centres(group(svg, "designed-loads"));
    ASSERT_EQ(dots.size(), std::size(cases));
    for (const auto& c : cases) {
        const std::complex<double> z = c.line_input.value_or(c.load);
        const std::complex<double> g = (z - 75.0) / (z + 75.0);
        const SvgPoint expected{cx + radius * g.real(), cy - radius * g.imag()};
        const bool found = std::any_of(dots.begin(), dots.end(), [&](const SvgPoint& dot) {
            return std::hypot(dot.x - expected.x, dot.y - expected.y) < 0.011;
        });
        EXPECT_TRUE(found) << "load " << c.load << ": expected at " << expected.x << ", "
                           << expected.y;
    }
}

TEST(PlanPicture, NoTwoTextsOverlap) {
    for (const Example& example : examples()) {
        struct Box {
            double left, top, right, bottom;
            std::string text;
        };
        std::vector<Box> boxes;
        for (const PlacedText& text : texts_of(example.svg)) {
            const Attributes& a = text.attributes;
            const double size = a.contains("font-size") ? std::stod(a.at("font-size")) : 16;
            const double width = text_width(text.content, size);
            const std::string anchor = a.contains("text-anchor") ? a.at("text-anchor") : "start";
            const double start = anchor == "middle" ? -width / 2 : anchor == "end" ? -width : 0;
            const double x = std::stod(a.at("x"));
            const double y = std::stod(a.at("y"));
            if (a.contains("transform")) {  // turned a quarter anticlockwise about (x, y)
                boxes.push_back(
                    {x - 0.8 * size, y - start - width, x + 0.2 * size, y - start, text.content});
            } else {
                boxes.push_back(
                    {x + start, y - 0.75 * size, x + start + width, y + 0.22 * size, text.content});
            }
        }
        EXPECT_GT(boxes.size(), 60U);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& a = boxes[i];
            EXPECT_GE(a.left, 0) << example.name << ": " << a.text;
            EXPECT_LE(a.right, 1400) << example.name << ": " << a.text;
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& b = boxes[j];
                const bool overlap =
                    a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
                EXPECT_FALSE(overlap)
                    << example.name << ": \"" << a.text << "\" and \"" << b.text << "\"";
            }
        }
    }
}

TEST(PlanPicture, EscapesTheNamesItWrites) {
    PlanSettings settings;
    const std::string name = "ant <roof> & \"mast\".s1p";
    std::vector<PlanRow> rows;
    for (const double f : {7.0, 7.1, 7.2}) {
        rows.push_back(design_point(settings, {name, f, {30, 20 * f - 140}}));
    }
    const std::string svg = plan_svg(rows, settings, {name});
    EXPECT_EQ(svg.find(name), std::string::npos);
    EXPECT_NE(svg.find("ant &lt;roof&gt; &amp; &quot;mast&quot;.s1p: 7.000 to 7.200 MHz"),
              std::string::npos);
    EXPECT_EQ(count_of(group(svg, "measured-traces"), "<path"), 1U);
}

// A measured file cut into bands is three traces, not one that bridges the cuts; a file's
// points that are not passive are counted in a note, not drawn.
TEST(PlanPicture, JoinsAMeasuredFileBetweenItsCuts) {
    const PlanSettings settings;
    const std::string svg = plan_svg(measured_files(settings), settings, kMeasuredFiles);
    const std::string traces = group(svg, "measured-traces");
    EXPECT_EQ(count_of(traces, "<path"), 2U);  // one path per file
    const std::size_t vertical = traces.find("vertical.s1p");
    ASSERT_NE(vertical, std::string::npos);
    const std::size_t path = traces.rfind("<path d=\"", vertical);
    EXPECT_EQ(count_of(traces.substr(path, vertical - path), "M"), 3U);
    EXPECT_NE(svg.find("3 measured loads without positive resistance, not drawn."),
              std::string::npos);
    // Without the file named as measured, its loads are dots alone.
    EXPECT_EQ(group(plan_svg(measured_files(settings), settings), "measured-traces"), "");
}

TEST(PlanPicture, AnEmptyPlanIsStillAPicture) {
    const std::string svg = plan_svg({measured_row({}, {"x.s1p", 7, {-5, 0}})}, PlanSettings{});
    EXPECT_NE(svg.find("volkra-plan: no designs"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    for (const char* bad : {"nan", "inf"}) {
        EXPECT_EQ(svg.find(bad), std::string::npos) << bad;
    }
}

TEST(PlanPicture, TitlesTheParametersTheTunerAndTheLine) {
    PlanSettings settings = tuner_settings();
    settings.rg = 75;
    settings.a = 1.5;
    settings.power = 400;
    settings.line = FeedLine{50, 30, 0.66, 2.2, 10};
    const std::string svg = plan_svg({design_point(settings, {"40m", 7.1, {20, 30}})}, settings);
    EXPECT_NE(
        svg.find("RG 75 ohm  \u00b7  &quot;A&quot; 1.5  \u00b7  QL 200  \u00b7  QC 1500  \u00b7  "
                 "tuner C1 10 to 200 pF, C2 10 to 200 pF, L 0.5 to 5 \u00b5H  \u00b7  400 W  "
                 "\u00b7  line 50 ohm, 30 m, VF 0.66, 2.2 dB/100 m at 10 MHz"),
        std::string::npos);
    EXPECT_NE(svg.find("What the parts must stand at 400 W"), std::string::npos);
    EXPECT_NE(svg.find("the line&apos;s loss not included"), std::string::npos);
    EXPECT_EQ(svg.find("CMAX"), std::string::npos);
}

// --- The curves' values ---------------------------------------------------------------------

FrequencySeries series_of(double DesignState::*field, double DesignState::*capacitor) {
    return {"x", field, capacitor, {"#000", "", MarkShape::Circle}, std::nullopt};
}

std::vector<const PlanRow*> pointers(const std::vector<PlanRow>& rows) {
    std::vector<const PlanRow*> all;
    for (const PlanRow& row : rows) {
        all.push_back(&row);
    }
    return all;
}

// The range and median over the loads at each frequency; a value without a number, or a
// capacitance that is an inductor, counts for nothing, and a frequency left without values
// ends the run instead of being drawn as zero.
TEST(FrequencyStats, LeaveOutWhatHasNoValue) {
    const PlanSettings settings;
    std::vector<PlanRow> rows;
    for (const double f : {7.0, 7.1, 7.2, 7.3}) {
        for (const double r : {10.0, 50.0, 150.0, 400.0}) {
            rows.push_back(design_point(settings, {"40m", f, {r, 0}}));
        }
    }
    rows[1].design->C1 = std::nan("");  // 7.0 MHz: three values left
    rows[2].design->C1 = -150;          // an inductor: left out as well
    for (std::size_t i = 4; i < 8; ++i) {
        rows[i].design->C1 = INFINITY;  // 7.1 MHz: none left
    }
    rows.push_back(measured_row(settings, {"40m", 7.2, {-3, 1}}));

    const auto runs =
        frequency_stats(pointers(rows), series_of(&DesignState::C1, &DesignState::C1), {});
    ASSERT_EQ(runs.size(), 2U);
    ASSERT_EQ(runs[0].size(), 1U);
    EXPECT_EQ(runs[0][0].freq_mhz, 7.0);
    const double kept[] = {rows[0].design->C1, rows[3].design->C1};
    EXPECT_EQ(runs[0][0].low, std::min(kept[0], kept[1]));
    EXPECT_EQ(runs[0][0].high, std::max(kept[0], kept[1]));
    EXPECT_EQ(runs[0][0].median, (kept[0] + kept[1]) / 2);
    ASSERT_EQ(runs[1].size(), 2U);
    EXPECT_EQ(runs[1][0].freq_mhz, 7.2);
    EXPECT_EQ(runs[1][1].freq_mhz, 7.3);
    std::vector<double> at_7_3{rows[12].design->C1, rows[13].design->C1, rows[14].design->C1,
                               rows[15].design->C1};
    std::sort(at_7_3.begin(), at_7_3.end());
    EXPECT_EQ(runs[1][1].median, (at_7_3[1] + at_7_3[2]) / 2);
    EXPECT_EQ(runs[1][1].low, at_7_3.front());

    // The volts across C1 are left out where C1 is an inductor or has no value, not where
    // only C1's value is too large to be a number.
    const auto volts =
        frequency_stats(pointers(rows), series_of(&DesignState::V1, &DesignState::C1), {});
    ASSERT_EQ(volts.size(), 1U);
    EXPECT_EQ(volts[0].size(), 4U);
    EXPECT_EQ(volts[0][0].high, std::max(rows[0].design->V1, rows[3].design->V1));
}

// The points of a survey make one curve across its bands; a measured file is a curve of its
// own, broken where a band filter cut its sweep.
TEST(FrequencyStats, JoinSurveysAcrossBandsAndMeasuredFilesWithinTheirCuts) {
    const PlanSettings settings;
    std::vector<PlanRow> rows;
    for (const double f : {7.0, 7.15, 7.3}) {
        rows.push_back(design_point(settings, {"40m", f, {30, 10}}));
    }
    rows.push_back(design_point(settings, {"20m", 14.1, {30, 10}}));
    for (const double f : {3.5, 3.6, 3.7, 7.0, 7.1, 7.2}) {
        rows.push_back(design_point(settings, {"v.s1p", f, {80, -40}}));
    }
    const FrequencySeries coil = series_of(&DesignState::L, nullptr);
    const auto runs = frequency_stats(pointers(rows), coil, {"v.s1p"});
    std::vector<std::size_t> sizes;
    for (const auto& run : runs) {
        sizes.push_back(run.size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 3, 3}));  // the survey, the file's two cuts
    EXPECT_EQ(runs[1].front().low, rows[4].design->L);
    // Not named as measured, the file's points join the survey's at 7.0 MHz.
    EXPECT_EQ(frequency_stats(pointers(rows), coil, {}).front().size(), 9U);
}

}  // namespace
