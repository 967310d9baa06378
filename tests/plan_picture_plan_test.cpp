// The picture of a plan: a well-formed SVG that renders cleanly, each load marked once per band
// at the point its reflection coefficient gives with the worst of what became of it there,
// the cells of a grid over the chart and crowded loads filled where their loads lie, measured
// traces with their frequencies, and text that never overlaps.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/impedance.hpp"
#include "plan/design/design_all.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/setting_row.hpp"
#include "plan/picture/chart_loads.hpp"
#include "plan/picture/measured_trace.hpp"
#include "plan/picture/plan_picture.hpp"
#include "plan/picture/sizing_front.hpp"
#include "plan/points/bands.hpp"
#include "plan/points/evenly_spaced.hpp"
#include "plan/points/loads.hpp"
#include "plan/points/points.hpp"
#include "plot/picture_text.hpp"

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
        const std::optional<std::vector<BandSpan>> named = named_bands(word);
        for (const BandSpan& band : *named) {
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

// The dipole's sweep as the planner reads it from a file, every point passive.
std::vector<PlanPoint> dipole_points() {
    std::vector<PlanPoint> points;
    for (const double f : evenly_spaced({6.8, 7.6}, 81)) {
        points.push_back({"dipole.s1p", f, {62, 900 * (f / 7.1 - 7.1 / f)}, true});
    }
    return points;
}

// The dipole at the far end of 30 m of coax, and a vertical beside it.
PlanSettings line_settings() {
    PlanSettings settings;
    settings.line = FeedLine{50, 30, 0.66, 2.2, 10};
    return settings;
}

const std::vector<PlanRow>& through_line() {
    static const std::vector<PlanRow> rows = [] {
        std::vector<PlanPoint> points = dipole_points();
        for (const double f : evenly_spaced({7.0, 7.3}, 31)) {
            const std::complex<double> reflection = std::polar(0.6, -2.1 * f);
            points.push_back(
                {"vertical.s1p", f, 50.0 * (1.0 + reflection) / (1.0 - reflection), true});
        }
        return design_all(line_settings(), points);
    }();
    return rows;
}

// The small tuner over the whole chart on two bands, where its reach differs: the loads of a
// grid of 9 x 9 cells of reflection coefficient, and a 2:1 circle on top.
PlanSettings reach_settings() {
    PlanSettings settings = tuner_settings();
    settings.chart = ReflectionGrid{9, 1};
    return settings;
}

const std::vector<PlanRow>& reach_check() {
    static const std::vector<PlanRow> rows = [] {
        std::vector<std::complex<double>> loads =
            reflection_grid_loads(*reach_settings().chart, reach_settings().rg);
        for (const std::complex<double>& z : swr_circle(2, 12, reach_settings().rg)) {
            loads.push_back(z);
        }
        return plan_rows({"80m", "10m"}, loads, reach_settings());
    }();
    return rows;
}

// Some 64,000 loads spread over the chart at one frequency, their efficiencies rising from
// left to right: a copy of one design each, placed and coloured, as a very fine grid gives.
std::vector<PlanRow> crowded_rows() {
    const PlanSettings settings;
    const PlanRow model = design_point(settings, {"", 7.1, {50, 0}});
    std::vector<PlanRow> rows;
    for (int i = 0; i < 300; ++i) {
        for (int j = 0; j < 300; ++j) {
            const std::complex<double> g{-0.95 + 1.9 * i / 299, -0.95 + 1.9 * j / 299};
            if (std::abs(g) > 0.95) {
                continue;
            }
            PlanRow row = model;
            row.point.load = 50.0 * (1.0 + g) / (1.0 - g);
            MethodRow& method = std::get<MethodRow>(row.outcome);
            method.ends.load_ohm = row.point.load;
            method.check.design.efficiency_pct = 90 + 5 * g.real();
            rows.push_back(row);
        }
    }
    return rows;
}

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

// The chart's rim as drawn: centre and radius, px.
struct Rim {
    double cx;
    double cy;
    double radius;

    SvgPoint at(std::complex<double> reflection) const {
        return {cx + radius * reflection.real(), cy - radius * reflection.imag()};
    }
};

Rim rim_of(const std::string& svg, const std::string& suffix = "") {
    std::smatch m;
    const std::regex rim("id=\"smith-rim" + suffix +
                         R"re(" cx="([^"]+)" cy="([^"]+)" r="([^"]+)")re");
    if (!std::regex_search(svg, m, rim)) {
        ADD_FAILURE() << "no rim " << suffix;
        return {0, 0, 1};
    }
    return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3])};
}

// The ids of the chart-th of several charts end in "-chart".
std::string chart_suffix(std::size_t chart) {
    std::string suffix = std::to_string(chart);
    suffix.insert(0, 1, '-');
    return suffix;
}

std::complex<double> reflection_of(std::complex<double> z, double rg) {
    return (z - rg) / (z + rg);
}

// The squares filled in group `id` (an area of cells): their corners in px and their fill.
struct Square {
    double left, top, right, bottom;
    std::string fill;
};

std::vector<Square> squares_of(const std::string& svg, const std::string& id) {
    std::vector<Square> squares;
    const std::size_t start = svg.find("<g id=\"" + id + "\"");
    if (start == std::string::npos) {
        return squares;
    }
    const std::size_t end = svg.find("</g>", start);
    const std::string area = svg.substr(start, end - start);
    std::smatch m;
    if (!std::regex_search(
            area, m,
            std::regex(R"re(transform="translate\(([^ ]+) ([^)]+)\) scale\(([^)]+)\))re"))) {
        ADD_FAILURE() << id << " has no transform";
        return squares;
    }
    const double x0 = std::stod(m[1]);
    const double y0 = std::stod(m[2]);
    const double size = std::stod(m[3]);
    static const std::regex path(R"re(<path d="([^"]*)" fill="([^"]*)")re");
    static const std::regex run(R"re(M(-?\d+) (-?\d+)h(\d+)v1h-\d+z)re");
    for (std::sregex_iterator p(area.begin(), area.end(), path), p_end; p != p_end; ++p) {
        const std::string data = (*p)[1];
        for (std::sregex_iterator r(data.begin(), data.end(), run), r_end; r != r_end; ++r) {
            const double column = std::stod((*r)[1]);
            const double y = std::stod((*r)[2]);
            const double width = std::stod((*r)[3]);
            squares.push_back({x0 + column * size, y0 + y * size, x0 + (column + width) * size,
                               y0 + (y + 1) * size, (*p)[2]});
        }
    }
    return squares;
}

const Square* square_at(const std::vector<Square>& squares, SvgPoint at) {
    for (const Square& square : squares) {
        if (at.x >= square.left && at.x <= square.right && at.y >= square.top &&
            at.y <= square.bottom) {
            return &square;
        }
    }
    return nullptr;
}

bool is_grey(const std::string& colour) {
    return colour.size() == 7 && colour.substr(1, 2) == colour.substr(3, 2) &&
           colour.substr(3, 2) == colour.substr(5, 2);
}

// The vertices of a path's data (absolute M and L commands).
std::vector<SvgPoint> vertices_of(const std::string& data) {
    std::vector<SvgPoint> points;
    static const std::regex vertex(R"re([ML](-?[\d.]+) (-?[\d.]+))re");
    for (std::sregex_iterator it(data.begin(), data.end(), vertex), end; it != end; ++it) {
        points.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    }
    return points;
}

bool near(SvgPoint a, SvgPoint b, double tolerance) {
    return std::hypot(a.x - b.x, a.y - b.y) < tolerance;
}

// The texts of the document, content only.
std::vector<std::string> text_contents(const std::string& svg) {
    std::vector<std::string> contents;
    for (const PlacedText& text : texts_of(svg)) {
        contents.push_back(text.content);
    }
    return contents;
}

bool has_text(const std::string& svg, const std::string& wanted) {
    const std::vector<std::string> contents = text_contents(svg);
    return std::find(contents.begin(), contents.end(), wanted) != contents.end();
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

const std::vector<Example>& examples() {
    static const std::vector<Example> all = [] {
        const PlanSettings plain;
        const PlanSettings tuner = tuner_settings();
        // Parts rated below the power for some loads, on a scale that leaves some out.
        PlanSettings rated;
        rated.power = 400;
        rated.rating = PartRatings{1000, 1000, 5};
        rated.efficiency_scale = Range{99, 100};
        return std::vector<Example>{
            {"rated", plan_svg(hf_survey(rated), rated)},
            {"hf_swr3", plan_svg(hf_survey(plain), plain)},
            {"measured", plan_svg(measured_files(plain), plain, kMeasuredFiles)},
            {"tuner", plan_svg(tuner_check(), tuner)},
            {"reach", plan_svg(reach_check(), reach_settings())},
            {"line", plan_svg(through_line(), line_settings(), kMeasuredFiles)},
            {"crowded", plan_svg(crowded_rows(), plain)}};
    }();
    return all;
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
        // Small enough to commit and to mail, some 64,000 loads included.
        EXPECT_LT(example.svg.size(), 300000U) << example.name;
    }
}

// The kinds of mark a row gets, by what became of it, the worst first.
enum Kind { kDesigned, kInductor, kInexact, kOverRated, kMismatched, kUnmatched, kUndesigned };

Kind kind_of(const PlanRow& row) {
    if (row.status.no_design) {
        return kUndesigned;
    }
    if (row.status.not_matched) {
        return kUnmatched;
    }
    if (row.status.mismatched) {
        return kMismatched;
    }
    if (row.status.over_rating) {
        return kOverRated;
    }
    if (row.tuner() && !row.tuner()->exact) {
        return kInexact;
    }
    return row.status.negative_c ? kInductor : kDesigned;
}

// Each band's chart marks each of its loads once for each thing that became of it on the
// band's frequencies: the loads of a circle lie far apart, so the marks of a kind on a chart
// are the band's loads that came to that kind on some frequency.
TEST(PlanPicture, MarksEachLoadOncePerBandForEachKind) {
    const PlanSettings tuner = tuner_settings();
    const PlanSettings plain;
    // Parts rated for some of the survey's loads at 400 W, not for others.
    PlanSettings rated;
    rated.power = 400;
    rated.rating = PartRatings{1000, 1000, 5};
    for (const auto& [rows, settings] :
         {std::pair{hf_survey(plain), plain}, std::pair{tuner_check(), tuner},
          std::pair{hf_survey(rated), rated}}) {
        std::vector<std::string> bands;
        std::map<std::string, std::set<std::pair<Kind, std::complex<double>>,
                                       bool (*)(const std::pair<Kind, std::complex<double>>&,
                                                const std::pair<Kind, std::complex<double>>&)>>
            seen;
        const auto order = [](const std::pair<Kind, std::complex<double>>& a,
                              const std::pair<Kind, std::complex<double>>& b) {
            return std::tuple(a.first, a.second.real(), a.second.imag()) <
                   std::tuple(b.first, b.second.real(), b.second.imag());
        };
        for (const PlanRow& row : rows) {
            const std::string band(row.point.band);
            if (std::find(bands.begin(), bands.end(), band) == bands.end()) {
                bands.push_back(band);
                seen.emplace(band, order);
            }
            seen.at(band).insert({kind_of(row), row.point.load});
        }
        const std::string svg = plan_svg(rows, settings);
        for (std::size_t b = 0; b < bands.size(); ++b) {
            std::size_t expected[7] = {};
            for (const auto& [kind, load] : seen.at(bands[b])) {
                ++expected[kind];
            }
            const std::string k = chart_suffix(b + 1);
            EXPECT_EQ(count_of(group(svg, "designed-loads" + k), "<circle"), expected[kDesigned])
                << bands[b];
            EXPECT_EQ(count_of(group(svg, "inductor-loads" + k), "<path"), expected[kInductor])
                << bands[b];
            // One matched only within the SWR limit is a square.
            EXPECT_EQ(count_of(group(svg, "inexact-loads" + k), "<rect"), expected[kInexact])
                << bands[b];
            // One over a rating is a dot in a frame.
            EXPECT_EQ(count_of(group(svg, "overrated-loads" + k), "<circle"), expected[kOverRated])
                << bands[b];
            // A mismatched load is a dot in a ring.
            EXPECT_EQ(count_of(group(svg, "mismatched-loads" + k), "<circle"),
                      2 * expected[kMismatched])
                << bands[b];
            EXPECT_EQ(count_of(group(svg, "unmatched-loads" + k), "<path"), expected[kUnmatched])
                << bands[b];
            EXPECT_EQ(count_of(group(svg, "undesigned-loads" + k), "<path"), expected[kUndesigned])
                << bands[b];
            // Each dot on the band's own chart, where a load of the circle lies.
            const Rim rim = rim_of(svg, k);
            const double rg = settings.rg;  // clang 14 cannot capture a structured binding
            for (const SvgPoint& dot : circle_centres(group(svg, "designed-loads" + k))) {
                const bool on_a_load =
                    std::any_of(rows.begin(), rows.end(), [&](const PlanRow& row) {
                        return near(dot, rim.at(reflection_of(row.point.load, rg)), 0.011);
                    });
                EXPECT_TRUE(on_a_load) << bands[b] << ": " << dot.x << ", " << dot.y;
            }
        }
    }
    // The examples show every kind of mark somewhere.
    const std::string tuner_svg = plan_svg(tuner_check(), tuner);
    std::size_t unmatched = 0;
    for (std::size_t b = 1; b <= 4; ++b) {
        unmatched += count_of(group(tuner_svg, "unmatched-loads" + chart_suffix(b)), "<path");
    }
    EXPECT_GT(unmatched, 0U);
    std::size_t inexact = 0;
    for (std::size_t b = 1; b <= 4; ++b) {
        inexact += count_of(group(tuner_svg, "inexact-loads" + chart_suffix(b)), "<rect");
    }
    EXPECT_GT(inexact, 0U);
    const std::string rated_svg = plan_svg(hf_survey(rated), rated);
    EXPECT_GT(count_of(group(rated_svg, "overrated-loads-1"), "<circle"), 0U);
    EXPECT_GT(count_of(group(rated_svg, "designed-loads-1"), "<circle"), 0U);
    // The ratings are the limit lines of what the parts must stand.
    for (const char* text : {"rating", "C1, C2 max", "coil max"}) {
        EXPECT_TRUE(has_text(rated_svg, text)) << text;
    }
    const std::string hf_svg = plan_svg(hf_survey(plain), plain);
    EXPECT_GT(count_of(group(hf_svg, "inductor-loads-1"), "<path"), 0U);
    // The dipole's two points through the loose connector are one load in one place.
    const std::string measured_svg = plan_svg(measured_files(plain), plain, kMeasuredFiles);
    EXPECT_EQ(count_of(group(measured_svg, "undesigned-loads"), "<path"), 1U);
}

// Loads that fall on one place share a mark, which tells the worst of them: one load at three
// frequencies and a second a hair's breadth beside it are one dot with the lowest of their
// four efficiencies; a load elsewhere keeps its own.
TEST(PlanPicture, ShowsTheWorstOfTheLoadsInOnePlace) {
    const PlanSettings settings;
    const std::complex<double> here{30, 20};
    const struct {
        double mhz;
        std::complex<double> load;
        double efficiency_pct;
    } loads[] = {{7.0, here, 97.0},
                 {7.15, here, 95.5},
                 {7.3, here, 96.2},
                 {7.1, here * (1 + 1e-5), 95.9},
                 {7.1, {120, -40}, 92.0}};
    std::vector<PlanRow> rows;
    for (const auto& load : loads) {
        rows.push_back(design_point(settings, {"40m", load.mhz, load.load}));
        rows.back().status = {};
        std::get<MethodRow>(rows.back().outcome).check.design.efficiency_pct = load.efficiency_pct;
    }
    const std::string svg = plan_svg(rows, settings);
    const std::string dots = group(svg, "designed-loads");
    EXPECT_EQ(count_of(dots, "<circle"), 2U);
    EXPECT_EQ(count_of(dots, ", tuner 95.5 %</title>"), 1U);
    EXPECT_EQ(count_of(dots, ", tuner 92.0 %</title>"), 1U);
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
    const Rim rim = rim_of(svg);
    const std::vector<SvgPoint> dots = circle_centres(group(svg, "designed-loads"));
    ASSERT_EQ(dots.size(), std::size(cases));
    for (const auto& c : cases) {
        const SvgPoint expected = rim.at(reflection_of(c.line_input.value_or(c.load), 75));
        const bool found = std::any_of(dots.begin(), dots.end(), [&](const SvgPoint& dot) {
            return near(dot, expected, 0.011);
        });
        EXPECT_TRUE(found) << "load " << c.load << ": expected at " << expected.x << ", "
                           << expected.y;
    }
}

// The grid over the chart is an area of cells on each band's chart: every load's cell filled
// where its reflection coefficient lies, grey where the tuner fails it on some frequency of
// the band and coloured where it matches it on all; the circle's loads stay marks on top.
TEST(PlanPicture, FillsTheCellsOfTheChartWhereTheTunerMatches) {
    const PlanSettings settings = reach_settings();
    const std::vector<PlanRow>& rows = reach_check();
    const std::string svg = plan_svg(rows, settings);
    const std::vector<std::complex<double>> grid = reflection_grid_loads(*settings.chart, 50);
    std::size_t greys = 0;
    std::size_t colours = 0;
    const char* bands[] = {"80m", "10m"};
    for (std::size_t b = 0; b < 2; ++b) {
        const std::string k = chart_suffix(b + 1);
        const Rim rim = rim_of(svg, k);
        const std::vector<Square> squares = squares_of(svg, "chart-cells" + k);
        for (const std::complex<double>& load : grid) {
            bool failed = false;
            for (const PlanRow& row : rows) {
                if (row.point.band == bands[b] && std::abs(row.point.load - load) < 1e-9) {
                    failed = failed || row.status.not_matched || row.status.mismatched ||
                             row.status.no_design;
                }
            }
            const Square* square = square_at(squares, rim.at(reflection_of(load, 50)));
            ASSERT_NE(square, nullptr) << bands[b] << " " << load;
            EXPECT_EQ(is_grey(square->fill), failed)
                << bands[b] << " " << load << " " << square->fill;
            (failed ? greys : colours) += 1;
        }
        // The circle's loads, each once for each kind it came to on the band.
        std::set<std::tuple<Kind, double, double>> circle_marks;
        for (const std::complex<double>& load : swr_circle(2, 12, 50)) {
            for (const PlanRow& row : rows) {
                if (row.point.band == bands[b] && std::abs(row.point.load - load) < 1e-9) {
                    circle_marks.insert({kind_of(row), load.real(), load.imag()});
                }
            }
        }
        EXPECT_EQ(count_of(group(svg, "designed-loads" + k), "<circle") +
                      count_of(group(svg, "inductor-loads" + k), "<path") +
                      count_of(group(svg, "inexact-loads" + k), "<rect") +
                      count_of(group(svg, "mismatched-loads" + k), "<circle") / 2 +
                      count_of(group(svg, "unmatched-loads" + k), "<path") +
                      count_of(group(svg, "undesigned-loads" + k), "<path"),
                  circle_marks.size())
            << bands[b];
    }
    // The small tuner matches some of the chart and not the rest.
    EXPECT_GT(greys, 0U);
    EXPECT_GT(colours, 0U);
    // Filled out to the rim, where the cells whose centres lie beyond it still reach in.
    for (std::size_t b = 0; b < 2; ++b) {
        const std::string k = chart_suffix(b + 1);
        const Rim rim = rim_of(svg, k);
        const std::vector<Square> squares = squares_of(svg, "chart-cells" + k);
        for (int degrees = 0; degrees < 360; degrees += 3) {
            const std::complex<double> edge = std::polar(0.995, degrees * std::acos(-1.0) / 180);
            EXPECT_NE(square_at(squares, rim.at(edge)), nullptr) << bands[b] << " " << degrees;
        }
    }
}

// The grey of a colour "#vvvvvv", 0 to 255.
int grey_level(const std::string& colour) {
    return std::stoi(colour.substr(1, 2), nullptr, 16);
}

// A load the tuner does not match is filled with the grey of the closest SWR its settings
// reach, darker as that SWR rises, on the scale the legend shows.
TEST(PlanPicture, GradesTheLoadsNotMatchedByTheirClosestSwr) {
    const std::string svg = plan_svg(tuner_check(), tuner_settings());
    std::vector<std::pair<double, int>> graded;  // closest SWR, grey level
    static const std::regex mark(
        R"re(<circle [^>]*fill="(#[0-9a-f]{6})"[^>]*>\s*<title>[^<]*closest SWR ([0-9.]+)</title>)re");
    for (std::size_t chart = 1; chart <= 4; ++chart) {
        const std::string marks = group(svg, "unmatched-loads" + chart_suffix(chart));
        for (std::sregex_iterator it(marks.begin(), marks.end(), mark), end; it != end; ++it) {
            ASSERT_TRUE(is_grey((*it)[1])) << (*it)[1];
            graded.emplace_back(std::stod((*it)[2]), grey_level((*it)[1]));
        }
    }
    std::size_t not_matched = 0;
    for (const PlanRow& row : tuner_check()) {
        not_matched += row.status.not_matched;
    }
    ASSERT_GT(not_matched, 0U);
    ASSERT_FALSE(graded.empty());
    std::sort(graded.begin(), graded.end());
    std::set<int> shades;
    for (std::size_t i = 0; i < graded.size(); ++i) {
        shades.insert(graded[i].second);
        if (i > 0) {
            EXPECT_LE(graded[i].second, graded[i - 1].second) << graded[i].first;
        }
    }
    EXPECT_GE(shades.size(), 3U);
    EXPECT_TRUE(has_text(svg, "Closest SWR the tuner reaches"));
}

// Through a line the colours show the share of the power into the tuner that reaches the
// antenna: the tuner's true efficiency less the line's loss, as the tooltips say beside the
// tuner's own efficiency, the lower share the darker; the scale is titled so.
TEST(PlanPicture, ThroughALineColoursByThePowerAtTheAntenna) {
    const std::vector<PlanRow>& rows = through_line();
    const std::string svg = plan_svg(rows, line_settings(), kMeasuredFiles);
    std::vector<std::pair<double, std::string>> shares;  // in the tooltips, with the fill
    static const std::regex dot(
        R"re(<circle [^>]*fill="(#[0-9a-f]{6})"[^>]*>\s*<title>[^<]*tuner ([0-9.]+) %, ([0-9.]+) % of the power at the antenna</title>)re");
    const std::string dots = group(svg, "designed-loads");
    for (std::sregex_iterator it(dots.begin(), dots.end(), dot), end; it != end; ++it) {
        const double tuner = std::stod((*it)[2]);
        const double share = std::stod((*it)[3]);
        const bool a_row = std::any_of(rows.begin(), rows.end(), [&](const PlanRow& row) {
            if (!row.check() || !row.line) {
                return false;
            }
            const double efficiency = row.check()->design.efficiency_pct;
            const double oracle = efficiency * std::pow(10, -row.line->loss_db / 10);
            return std::fabs(efficiency - tuner) < 0.051 && std::fabs(oracle - share) < 0.051;
        });
        EXPECT_TRUE(a_row) << tuner << " " << share;
        EXPECT_LT(share, tuner);
        shares.emplace_back(share, (*it)[1]);
    }
    ASSERT_GE(shares.size(), 10U);
    std::sort(shares.begin(), shares.end());
    // Viridis grows lighter all the way, its green rising with the share, and not with the
    // tuner's efficiency alone, which the line's loss reorders.
    const auto green = [](const std::string& colour) {
        return std::stoi(colour.substr(3, 2), nullptr, 16);
    };
    for (std::size_t i = 1; i < shares.size(); ++i) {
        // Shares of one rounded tooltip may differ by a little.
        EXPECT_GE(green(shares[i].second) + 2, green(shares[i - 1].second)) << shares[i].first;
    }
    EXPECT_LT(green(shares.front().second), green(shares.back().second));
    EXPECT_TRUE(has_text(svg, "Power reaching the antenna, % of the power into the tuner"));
    EXPECT_EQ(svg.find("not included"), std::string::npos);
}

// Loads too many to mark one by one are drawn as small squares where they lie, bounded in
// number by the chart, not by the loads.
TEST(PlanPicture, DrawsCrowdedLoadsAsSquaresWhereTheyLie) {
    const std::vector<PlanRow> rows = crowded_rows();
    const std::string svg = plan_svg(rows, PlanSettings{});
    EXPECT_EQ(group(svg, "designed-loads"), "");
    const std::vector<Square> squares = squares_of(svg, "crowded-loads");
    ASSERT_FALSE(squares.empty());
    const Rim rim = rim_of(svg);
    for (std::size_t i = 0; i < rows.size(); i += 97) {
        const SvgPoint at = rim.at(reflection_of(rows[i].point.load, 50));
        EXPECT_NE(square_at(squares, at), nullptr) << rows[i].point.load;
    }
    EXPECT_NE(svg.find("each small square shows the worst of those in it"), std::string::npos);
}

// Rows taken in chunks, as the planner hands them over, draw the same picture as all at once.
TEST(PlanPicture, TakenInChunksIsTheSamePicture) {
    const PlanSettings settings = reach_settings();
    const std::vector<PlanRow>& rows = reach_check();
    PictureSketch sketch(settings);
    for (std::size_t at = 0; at < rows.size(); at += 37) {
        sketch.take(std::span(rows).subspan(at, std::min<std::size_t>(37, rows.size() - at)));
    }
    EXPECT_EQ(sketch.svg(), plan_svg(rows, settings));
}

// A grid of loads at 7.1 and 7.2 MHz, more at each than the curves keep a sample of, in
// some ten chunks of the planner's.
PlanPoints beyond_the_sample_points() {
    std::vector<std::complex<double>> loads;
    for (int r = 1; r <= 70; ++r) {
        for (int x = -35; x < 35; ++x) {
            loads.emplace_back(7.0 * r, 13.0 * x);
        }
    }
    EXPECT_GT(loads.size(), ValueSpread::kSample);
    return PlanPoints({{"40m", {7.1, 7.2}}}, loads);
}

std::vector<PlanRow> beyond_the_sample() {
    return design_all(PlanSettings{}, beyond_the_sample_points());
}

// The one-frequency example: its curves run against the loads.
std::vector<PlanRow> one_frequency() {
    return design_all(PlanSettings{}, PlanPoints({{"", {7.1}}}, swr_circle(3, 36, 50)));
}

// Rows tallied a chunk at a time apart, some chunks in a spent part's memory, and the parts
// merged in the plan's order draw what one sketch draws that takes the rows one by one: for
// chunks of any size, on every kind of plan.
TEST(PlanPicture, PartsMergedInOrderDrawWhatOneSketchDraws) {
    const PlanSettings plain;
    const struct {
        const char* name;
        std::vector<PlanRow> rows;
        PlanSettings settings;
        BandNames measured;
    } cases[] = {
        {"survey", hf_survey(plain), plain, {}},
        {"tuner", tuner_check(), tuner_settings(), {}},
        {"line", through_line(), line_settings(), kMeasuredFiles},
        {"measured", measured_files(plain), plain, kMeasuredFiles},
        {"reach", reach_check(), reach_settings(), {}},
        {"one frequency", one_frequency(), plain, {}},
        {"beyond the sample", beyond_the_sample(), plain, {}},
    };
    for (const auto& c : cases) {
        PictureSketch one(c.settings, c.measured);
        for (const PlanRow& row : c.rows) {
            one.take(std::span(&row, 1));
        }
        const std::string expected = one.svg();
        for (const std::size_t size : {1U, 3U, 17U}) {
            PictureSketch merged(c.settings, c.measured);
            std::unique_ptr<TallySink::Part> spent;
            for (std::size_t at = 0; at < c.rows.size(); at += size) {
                const auto chunk =
                    std::span(c.rows).subspan(at, std::min(size, c.rows.size() - at));
                std::unique_ptr<TallySink::Part> part =
                    (at / size) % 2 == 1 ? merged.part_from(std::move(spent)) : merged.part();
                // A few rows at a time, as the designing threads tally them.
                merged.tally(*part, chunk.first(chunk.size() / 2));
                merged.tally(*part, chunk.subspan(chunk.size() / 2));
                merged.merge(*part);
                spent = std::move(part);
            }
            EXPECT_EQ(merged.svg(), expected) << c.name << " in chunks of " << size;
        }
    }
}

// Told that the plan designs at several frequencies, a sketch draws what one that finds it out
// draws, though it never gathers the figures against the loads.
TEST(PlanPicture, ToldOfSeveralFrequenciesDrawsTheSame) {
    const PlanSettings settings;
    for (const std::vector<PlanRow>& rows : {hf_survey(settings), beyond_the_sample()}) {
        PictureSketch told(settings, {}, true);
        told.take(rows);
        EXPECT_EQ(told.svg(), plan_svg(rows, settings));
    }
}

// Designed over the threads, the picture gathered on them is the one of the rows in order.
TEST(PlanPicture, GatheredOnTheDesigningThreadsIsThePictureOfTheRows) {
    const PlanSettings settings;
    const PlanPoints points = beyond_the_sample_points();
    PictureSketch sketch(settings);
    design_all(settings, points, {.tallies = {&sketch}});
    EXPECT_EQ(sketch.svg(), plan_svg(beyond_the_sample(), settings));
}

// On a chart of several bands each titles its band with how the tuner did there, counted
// from the rows: all matched, none, or how many.
TEST(PlanPicture, TitlesEachBandsChartWithHowTheTunerDid) {
    std::map<std::string, std::pair<std::size_t, std::size_t>> matched_of;  // matched, points
    for (const PlanRow& row : tuner_check()) {
        auto& [matched, points] = matched_of[std::string(row.point.band)];
        matched += !row.status.not_matched && !row.status.mismatched && !row.status.no_design;
        ++points;
    }
    const std::string svg = plan_svg(tuner_check(), tuner_settings());
    std::set<std::string> verdicts;
    for (const auto& [band, counts] : matched_of) {
        const auto [matched, points] = counts;
        const std::string n = std::to_string(points);
        const std::string verdict = matched == points ? "all " + n + " matched"
                                    : matched == 0
                                        ? "none of " + n + " matched"
                                        : std::to_string(matched) + " of " + n + " matched";
        EXPECT_TRUE(has_text(svg, band)) << band;
        EXPECT_TRUE(has_text(svg, verdict)) << band << ": " << verdict;
        verdicts.insert(verdict.substr(0, 4));
    }
    EXPECT_GT(verdicts.size(), 1U) << "the example's bands all went alike";
}

TEST(PlanPicture, NoTwoTextsOverlap) {
    for (const Example& example : examples()) {
        struct Box {
            double left, top, right, bottom;
            std::string text;
        };
        std::smatch height;
        ASSERT_TRUE(std::regex_search(example.svg, height, std::regex(R"re(height="([^"]+)")re")));
        const double bottom = std::stod(height[1]);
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
            EXPECT_LE(a.bottom, bottom) << example.name << ": " << a.text;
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

// Along a measured trace its first and last frequencies and the round ones between are dots
// where the sweep passes them, G of the load there (between two points, the point between
// their G), each labelled.
TEST(PlanPicture, MarksTheFrequenciesAlongATrace) {
    const PlanSettings settings;
    const std::vector<PlanRow> rows = design_all(settings, dipole_points());
    const std::string svg = plan_svg(rows, settings, {"dipole.s1p"});
    const Rim rim = rim_of(svg);
    const auto dipole = [](double f) {
        return std::complex<double>{62, 900 * (f / 7.1 - 7.1 / f)};
    };
    // The labels along the trace, told from the axes' by their size.
    std::vector<std::string> labels;
    for (const PlacedText& text : texts_of(svg)) {
        if (text.attributes.contains("font-size") && text.attributes.at("font-size") == "9.5") {
            labels.push_back(text.content);
        }
    }
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"6.8", "7", "7.5", "7.6"}));
    for (const double mhz : {6.8, 7.0, 7.5, 7.6}) {
        const SvgPoint expected = rim.at(reflection_of(dipole(mhz), 50));
        bool found = false;
        for (const SvgPoint& centre : circle_centres(svg)) {
            found = found || near(centre, expected, 0.5);
        }
        EXPECT_TRUE(found) << mhz;
    }
}

// A sweep of 1 kHz steps names its ends with the three decimals that tell them from their
// neighbours: 18.085, not 18.09, which is the name of the sixth point.
TEST(PlanPicture, NamesTheEndsOfAFineSweepApart) {
    const PlanSettings settings;
    std::vector<PlanPoint> points;
    std::vector<double> sweep;
    for (int k = 0; k <= 30; ++k) {
        const double f = (18085 + k) / 1000.0;
        sweep.push_back(f);
        points.push_back({"loop.s1p", f, {3, 400 * (f / 18.1 - 18.1 / f) + 60}, true});
    }
    const std::string svg = plan_svg(design_all(settings, points), settings, {"loop.s1p"});
    std::vector<std::string> labels;
    for (const PlacedText& text : texts_of(svg)) {
        if (text.attributes.contains("font-size") && text.attributes.at("font-size") == "9.5") {
            labels.push_back(text.content);
        }
    }
    for (const char* wanted : {"18.085", "18.115"}) {
        EXPECT_EQ(std::count(labels.begin(), labels.end(), wanted), 1) << wanted;
    }
    // Every label names one point of the sweep, within half a step, in at most three decimals.
    for (const std::string& label : labels) {
        const double mhz = std::stod(label);
        const auto named = std::count_if(sweep.begin(), sweep.end(),
                                         [&](double f) { return std::abs(f - mhz) < 0.0005; });
        EXPECT_EQ(named, 1) << label;
        EXPECT_LE(label.size() - label.find('.'), 4U) << label;
    }
}

// The texts of `svg` in a font of `size` px, with the box each takes: glyphs of sans-serif
// digits no wider than 0.62 of the size, from 0.75 of it above the baseline to 0.22 below.
std::vector<std::pair<std::string, std::array<double, 4>>> text_boxes(const std::string& svg,
                                                                      const std::string& size) {
    std::vector<std::pair<std::string, std::array<double, 4>>> boxes;
    for (const PlacedText& text : texts_of(svg)) {
        if (!text.attributes.contains("font-size") || text.attributes.at("font-size") != size) {
            continue;
        }
        const double font = std::stod(size);
        const double width = 0.62 * font * static_cast<double>(text.content.size());
        const double x = std::stod(text.attributes.at("x"));
        const double y = std::stod(text.attributes.at("y"));
        const std::string anchor =
            text.attributes.contains("text-anchor") ? text.attributes.at("text-anchor") : "start";
        const double left = anchor == "middle" ? x - width / 2 : anchor == "end" ? x - width : x;
        boxes.push_back({text.content, {left, y - 0.75 * font, left + width, y + 0.22 * font}});
    }
    return boxes;
}

bool inside(SvgPoint p, const std::array<double, 4>& box) {
    return p.x >= box[0] && p.x <= box[2] && p.y >= box[1] && p.y <= box[3];
}

// The front of a sizing as the bands from 80 m to 10 m give it: a steep fall from 250 to
// 500 pF, then flat, 750 and 1000 pF alike in every figure, and three sizes that serve no
// plan. Every size's mark gets its number, clear of the front, of the marks and of each other.
TEST(PlanPicture, NumbersTheSizesClearOfTheFront) {
    const PlanSettings settings;
    const PlanPoint binding{"80m", 3.5, {150, 0}};
    std::vector<TunerSize> sizes;
    for (const double c : {100.0, 150.0, 200.0}) {
        sizes.push_back({c, {}, {}, {}, 16, {binding}});
    }
    const std::pair<double, double> served[] = {{250, 5.83}, {300, 5.07}, {400, 4.25},
                                                {500, 3.94}, {750, 3.93}, {1000, 3.93}};
    for (const auto& [c, l] : served) {
        sizes.push_back({c, l, binding, SizeRatings{95.7, 274, 333, 3.68, 3.8}});
    }
    const std::string svg = sizing_front_svg(settings, {}, 540, sizes);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        svg, m, std::regex(R"re(<path d="([^"]*)" fill="none" stroke="#0072b2")re")));
    const std::vector<SvgPoint> front = vertices_of(m[1]);
    ASSERT_EQ(front.size(), 6U);
    const auto boxes = text_boxes(svg, "10");
    std::vector<std::string> numbers;
    for (const auto& [number, box] : boxes) {
        numbers.push_back(number);
        for (std::size_t k = 1; k < front.size(); ++k) {
            for (int t = 0; t <= 400; ++t) {
                const double part = t / 400.0;
                const SvgPoint p{front[k - 1].x + (front[k].x - front[k - 1].x) * part,
                                 front[k - 1].y + (front[k].y - front[k - 1].y) * part};
                EXPECT_FALSE(inside(p, box)) << number << " crossed by segment " << k;
            }
        }
        for (const SvgPoint& mark : circle_centres(svg)) {
            EXPECT_FALSE(inside(mark, box)) << number;
        }
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            const auto& p = boxes[a].second;
            const auto& q = boxes[b].second;
            EXPECT_TRUE(p[2] < q[0] || q[2] < p[0] || p[3] < q[1] || q[3] < p[1])
                << boxes[a].first << " and " << boxes[b].first;
        }
    }
    // The title as the plan picture sets it, bold; the ratings in the list beneath.
    const auto texts = texts_of(svg);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const PlacedText& t) {
        return t.content.starts_with("volkra-plan: ") && t.attributes.contains("font-weight") &&
               t.attributes.at("font-weight") == "bold";
    }));
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const PlacedText& t) {
                                return t.content.find("C1 274 V pk, C2 333 V pk") !=
                                       std::string::npos;
                            }),
              6);
    // When no size serves, nothing explains marks that are not there.
    const std::vector<TunerSize> none(sizes.begin(), sizes.begin() + 3);
    const std::string empty = sizing_front_svg(settings, {}, 540, none);
    EXPECT_TRUE(has_text(empty, "No size serves every point"));
    EXPECT_EQ(empty.find("circle"), std::string::npos);
}

// A size names the point that sets its coil as the summary does, with the decimals the point
// needs: 5.3515 MHz, not 5.352; 3.5 MHz, not 3.500.
TEST(PlanPicture, NamesTheSizesPointsAsTheSummaryDoes) {
    const SizeRatings ratings{95.7, 274, 333, 3.68, 3.8};
    const std::vector<TunerSize> sizes{{250, 5.8, PlanPoint{"60m", 5.3515, {150, 0}}, ratings},
                                       {500, 3.9, PlanPoint{"80m", 3.5, {150, 0}}, ratings}};
    const std::string svg = sizing_front_svg(PlanSettings{}, {}, 540, sizes);
    EXPECT_NE(svg.find("set by 60m 5.3515 MHz, "), std::string::npos) << svg;
    EXPECT_NE(svg.find("set by 80m 3.5 MHz, "), std::string::npos) << svg;
}

// Through a line the chart shows the antenna's own trace beside the line input's (each
// vertex at the G of an antenna load, from the first to the last), and the sheet the line's
// loss and SWR against frequency.
TEST(PlanPicture, ThroughALineShowsTheAntennaAndTheLine) {
    const std::vector<PlanRow>& rows = through_line();
    const std::string svg = plan_svg(rows, line_settings(), kMeasuredFiles);
    const Rim rim = rim_of(svg);
    std::smatch m;
    const std::string traces = group(svg, "measured-traces");
    ASSERT_TRUE(std::regex_search(
        traces, m,
        std::regex(R"re(<path d="([^"]*)" stroke=")re" + std::string(kAntennaColour) + "\"")));
    const std::vector<SvgPoint> antenna = vertices_of(m[1]);
    ASSERT_GE(antenna.size(), 10U);
    for (const SvgPoint& vertex : antenna) {
        const bool on_a_load = std::any_of(rows.begin(), rows.end(), [&](const PlanRow& row) {
            return near(vertex, rim.at(reflection_of(row.point.load, 50)), 0.011);
        });
        EXPECT_TRUE(on_a_load) << vertex.x << ", " << vertex.y;
    }
    EXPECT_TRUE(near(antenna.front(), rim.at(reflection_of(rows.front().point.load, 50)), 0.011));
    // Each trace's joins to its inputs few, and never closer than 2 px of the input's trace.
    static const std::regex joins_path(R"re(<path d="([^"]*)" stroke="#cdbbdd")re");
    static const std::regex seen_path(R"re(<path d="([^"]*)" stroke="#333")re");
    std::vector<std::size_t> joins;
    std::vector<double> lengths;
    for (std::sregex_iterator it(traces.begin(), traces.end(), joins_path), end; it != end; ++it) {
        joins.push_back(count_of((*it)[1], "M"));
    }
    for (std::sregex_iterator it(traces.begin(), traces.end(), seen_path), end; it != end; ++it) {
        const std::vector<SvgPoint> seen = vertices_of((*it)[1]);
        double length = 0;
        for (std::size_t i = 1; i < seen.size(); ++i) {
            length += std::hypot(seen[i].x - seen[i - 1].x, seen[i].y - seen[i - 1].y);
        }
        lengths.push_back(length);
    }
    ASSERT_EQ(joins.size(), 2U);
    ASSERT_EQ(lengths.size(), 2U);
    for (std::size_t t = 0; t < 2; ++t) {
        EXPECT_GE(joins[t], 2U);
        EXPECT_LE(joins[t], 24U);
        EXPECT_LE(static_cast<double>(joins[t] - 1) * 2, lengths[t]);
    }
    for (const char* title : {"The feed line", "Line loss (dB)", "SWR on the line"}) {
        EXPECT_TRUE(has_text(svg, title)) << title;
    }
    EXPECT_FALSE(has_text(plan_svg(measured_files({}), {}, kMeasuredFiles), "The feed line"));
}

// Two files are told apart: each named in the chart's legend and under the plots, their
// traces dashed differently.
TEST(PlanPicture, TellsMeasuredFilesApart) {
    const std::string svg = plan_svg(through_line(), line_settings(), kMeasuredFiles);
    const std::vector<std::string> texts = text_contents(svg);
    for (const std::string file : {"dipole.s1p", "vertical.s1p"}) {
        const auto named = [&](const std::string& text) { return text.starts_with(file); };
        // In the chart's legend and in the notes under the plots.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), named), 2) << file;
    }
    std::set<std::string> dashes;
    const std::string traces = group(svg, "measured-traces");
    static const std::regex seen(
        R"re(<path d="[^"]*" stroke="#333" stroke-width="[^"]*"(?: stroke-dasharray="([^"]*)")?)re");
    for (std::sregex_iterator it(traces.begin(), traces.end(), seen), end; it != end; ++it) {
        dashes.insert((*it)[1]);
    }
    EXPECT_EQ(dashes.size(), 2U);
}

TEST(PlanPicture, AnEmptyPlanIsStillAPicture) {
    const std::string svg = plan_svg({measured_row({}, {"x.s1p", 7, {-5, 0}})}, PlanSettings{});
    EXPECT_NE(svg.find("volkra-plan: no designs"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    for (const char* bad : {"nan", "inf"}) {
        EXPECT_EQ(svg.find(bad), std::string::npos) << bad;
    }
}

// The subtitle says what the plan is: its parameters, in tuner mode the tuner's ranges instead
// of "A" and the capacitor limit the search does not use, the line, the grid over the chart
// and the measured files.
TEST(PlanPicture, TitlesThePlanItDraws) {
    PlanSettings settings = tuner_settings();
    settings.rg = 75;
    settings.a = 1.5;
    settings.power = 400;
    settings.line = FeedLine{50, 30, 0.66, 2.2, 10};
    settings.chart = ReflectionGrid{41, 0.5};
    const std::string svg = plan_svg({design_point(settings, {"40m", 7.1, {20, 30}}),
                                      design_point(settings, {"a.s1p", 7.1, {20, 30}})},
                                     settings, {"a.s1p"});
    // The settings in the words of the summary's title, each item set apart.
    EXPECT_NE(svg.find("RG 75 ohm  \u00b7  coil Q 200  \u00b7  capacitor Q 1500  \u00b7  400 W  "
                       "\u00b7  tuner C1 10 to 200 pF  \u00b7  C2 10 to 200 pF  \u00b7  L 0.5 to 5 "
                       "uH  \u00b7  feed line 50 ohm, 30 m, VF 0.66, 2.2 dB/100 m at 10 MHz"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("loads on a 41 x 41 grid over the chart up to SWR 3"), std::string::npos);
    EXPECT_NE(svg.find("measured a.s1p"), std::string::npos);
    EXPECT_NE(svg.find("What the parts must stand at 400 W"), std::string::npos);
    EXPECT_NE(svg.find("volkra-plan: 2 settings at 7.1 MHz"), std::string::npos);
    // One setting for every point: the rows are points analysed with it.
    PlanSettings fixed;
    fixed.setting = PartValues{300, 250, 1.2};
    const std::string analysed = plan_svg({fixed_setting_row(fixed, {"40m", 7.1, {20, 30}}, {}),
                                           fixed_setting_row(fixed, {"40m", 7.2, {20, 30}}, {})},
                                          fixed);
    EXPECT_NE(analysed.find("volkra-plan: 2 points analysed with the setting at 2 frequencies"),
              std::string::npos);
    EXPECT_NE(analysed.find("the loads analysed with the setting"), std::string::npos);
    EXPECT_EQ(analysed.find("as designed"), std::string::npos);
    // Nor is anything designed in tuner mode: the loads are the ones the tuner is set for.
    const PlanSettings tuner = tuner_settings();
    const std::string tuned = plan_svg({design_point(tuner, {"40m", 7.1, {20, 30}})}, tuner);
    EXPECT_NE(tuned.find("the loads the tuner is set for"), std::string::npos) << tuned;
    EXPECT_EQ(tuned.find("as designed"), std::string::npos);
    for (const char* absent : {"CMAX", "  A "}) {
        EXPECT_EQ(svg.find(absent), std::string::npos) << absent;
    }
    const std::string plain = plan_svg({design_point({}, {"40m", 7.1, {20, 30}})}, {});
    EXPECT_NE(plain.find("RG 50 ohm  \u00b7  coil Q 200  \u00b7  capacitor Q 1500  \u00b7  100 W  "
                         "\u00b7  A 1  \u00b7  CMAX 10000 pF"),
              std::string::npos)
        << plain;
    EXPECT_NE(plain.find("volkra-plan: 1 design at 7.1 MHz"), std::string::npos);
    // A line's figures as typed, as the summary gives them.
    PlanSettings long_line;
    long_line.line = FeedLine{50.123456, 25.987654, 0.66, 2.2, 10};
    EXPECT_NE(plan_svg({design_point(long_line, {"40m", 7.1, {20, 30}})}, long_line)
                  .find("line 50.123456 ohm, 25.987654 m, VF 0.66"),
              std::string::npos);
}

// The title's numbers: counts with their thousands marked, a band's edge as the band table
// gives it, another frequency with the decimals that tell the plan's frequencies apart and
// never more than four; the settings as the summary gives them.
TEST(PlanPicture, RoundsTheNumbersOfItsTitle) {
    PlanSettings settings;
    settings.a = 1.000001;
    const struct {
        std::vector<double> mhz;
        std::string band;
        std::string title;
    } cases[] = {
        // 491 frequencies 0.055 MHz apart, the last a little short of 30 MHz.
        {evenly_spaced({3, 29.999784}, 491), "3:30",
         "491 designs at 491 frequencies from 3 to 30 MHz"},
        {{5.3515, 5.359, 5.3665}, "60m", "3 designs at 3 frequencies from 5.3515 to 5.3665 MHz"},
        {{7.123456789}, "", "1 design at 7.1235 MHz"},
        {evenly_spaced({7, 7.2}, 1001), "40m",
         "1,001 designs at 1,001 frequencies from 7 to 7.2 MHz"},
    };
    for (const auto& c : cases) {
        std::vector<PlanRow> rows;
        for (const double f : c.mhz) {
            rows.push_back(design_point(settings, {c.band, f, {50, 0}}));
        }
        const std::string svg = plan_svg(rows, settings);
        EXPECT_NE(svg.find("volkra-plan: " + c.title + "</text>"), std::string::npos) << c.title;
        // The settings as the summary gives them, "A" as it is; no other number of a title
        // or caption with more than four decimals.
        EXPECT_NE(svg.find("  \u00b7  A 1.000001  \u00b7"), std::string::npos);
        for (const std::string& text : text_contents(svg)) {
            if (!text.starts_with("RG ")) {
                EXPECT_FALSE(std::regex_search(text, std::regex(R"(\d\.\d{5})"))) << text;
            }
        }
    }
}

// The labels under the colour bar of efficiency, left to right.
std::vector<std::string> efficiency_bar_labels(const std::string& svg) {
    const std::size_t bar = svg.find("url(#efficiency-colours)");
    const std::size_t end = svg.find("</g>", bar);
    std::vector<std::string> labels;
    static const std::regex label(R"re(<text x="[^"]*" y="[^"]*">([^<]*)</text>)re");
    const std::string ticks = svg.substr(bar, end - bar);
    for (std::sregex_iterator it(ticks.begin(), ticks.end(), label), stop; it != stop; ++it) {
        labels.push_back((*it)[1]);
    }
    return labels;
}

// A fixed scale is the same bar for every plan, from its low end to its high one; a load
// beyond it takes the colour of the end it lies beyond, and the legend says so.
TEST(PlanPicture, AFixedEfficiencyScaleIsTheSameForEveryPlan) {
    PlanSettings settings;
    settings.a = 1.5;
    settings.cmax = 500;
    PlanSettings fitted = settings;
    settings.efficiency_scale = Range{60, 100};
    const std::string survey = plan_svg(hf_survey(settings), settings);
    const std::string one_band =
        plan_svg(plan_rows({"40m"}, swr_circle(1.5, 12, 50), settings), settings);
    const std::vector<std::string> sixty_to_100{"60", "70", "80", "90", "100"};
    EXPECT_EQ(efficiency_bar_labels(survey), sixty_to_100);
    EXPECT_EQ(efficiency_bar_labels(one_band), sixty_to_100);
    // Fitted, the two differ.
    EXPECT_NE(efficiency_bar_labels(plan_svg(hf_survey(fitted), fitted)),
              efficiency_bar_labels(
                  plan_svg(plan_rows({"40m"}, swr_circle(1.5, 12, 50), fitted), fitted)));

    // 160m's worst lies below a scale from 95 %: the darkest colour, and said so.
    settings.efficiency_scale = Range{95, 100};
    const std::vector<PlanRow> rows = hf_survey(settings);
    double lowest = INFINITY;
    for (const PlanRow& row : rows) {
        lowest = std::min(lowest, row.check()->design.efficiency_pct);
    }
    ASSERT_LT(lowest, 95);
    const std::string below = plan_svg(rows, settings);
    EXPECT_TRUE(has_text(below, "The lowest true efficiency, " + fixed_number(lowest, 1) +
                                    " %, lies beyond the scale: drawn as 95 %."));
    EXPECT_NE(group(below, "designed-loads-1").find("fill=\"#440154\""), std::string::npos);
    EXPECT_EQ(below.find("lies beyond the scale: drawn as 100"), std::string::npos);
}

// The most vertices of a median line (a solid line of the widest stroke) of the plot whose
// y title is `title`: its lines follow that title, up to the next plot's.
std::size_t median_vertices(const std::string& svg, const std::string& title) {
    const std::size_t at = svg.find(">" + title + "</text>");
    if (at == std::string::npos) {
        return 0;
    }
    const std::size_t end = svg.find("rotate(-90", at);
    std::size_t most = 0;
    static const std::regex median(
        R"re(<path d="([^"]*)" fill="none" stroke="[^"]*" stroke-width="1.8")re");
    const std::string plot = svg.substr(at, end == std::string::npos ? end : end - at);
    for (std::sregex_iterator it(plot.begin(), plot.end(), median), stop; it != stop; ++it) {
        most = std::max(most, vertices_of((*it)[1]).size());
    }
    return most;
}

// A plan of one frequency has no frequency axis to draw on: its figures spread over its loads,
// against their SWR where those differ, against the angle of their reflection where they do
// not (a circle's).
TEST(PlanPicture, APlanOfOneFrequencySpreadsOverItsLoads) {
    const PlanSettings settings;
    const std::vector<std::complex<double>> grid = load_grid({{5, 500}, 12, {-400, 400}, 12});
    const struct {
        std::vector<std::complex<double>> loads;
        std::string axis;
        std::string panel;
    } cases[] = {
        {grid, "SWR of the load against RG", "Parts against the load's SWR"},
        {swr_circle(3, 36, 50), "Angle of the load's reflection coefficient (degrees)",
         "Parts against the load's reflection angle"},
    };
    for (const auto& c : cases) {
        std::vector<PlanPoint> points;
        for (const std::complex<double>& load : c.loads) {
            points.push_back({"", 7, load});
        }
        const std::string svg = plan_svg(design_all(settings, points), settings);
        EXPECT_FALSE(has_text(svg, "Frequency (MHz)")) << c.axis;
        const std::vector<std::string> texts = text_contents(svg);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), c.axis), 4);
        EXPECT_TRUE(has_text(svg, c.panel));
        // The coil's current is a curve over the spread, not one bar.
        EXPECT_GE(median_vertices(svg, "Coil current (A rms)"), 8U) << c.axis;
    }
    // Over several frequencies, the frequency again.
    const std::string survey = plan_svg(hf_survey(settings), settings);
    EXPECT_TRUE(has_text(survey, "Frequency (MHz)"));
    EXPECT_TRUE(has_text(survey, "Parts against frequency"));
}

// What the parts must stand reads as how much of it there is: on a linear axis the volts and
// the coil current start from 0, as the 3:1 circle's, which span less than a factor of ten,
// do; the parts' own values keep an axis fitted to them.
TEST(PlanPicture, StartsTheStressesFromZero) {
    PlanSettings settings;
    settings.a = 1.5;
    settings.cmax = 500;
    const std::string svg = plan_svg(hf_survey(settings), settings);
    // The y tick labels of a plot: right-aligned just left of it, within its height.
    const auto lowest_label = [&](double plot_left, double plot_top) {
        double lowest = INFINITY;
        for (const PlacedText& text : texts_of(svg)) {
            const auto x = text.attributes.find("x");
            const auto y = text.attributes.find("y");
            if (x == text.attributes.end() || y == text.attributes.end() ||
                text.attributes.count("text-anchor") == 0 ||
                text.attributes.at("text-anchor") != "end" ||
                std::fabs(std::stod(x->second) - (plot_left - 6)) > 0.01 ||
                std::stod(y->second) < plot_top || std::stod(y->second) > plot_top + 280) {
                continue;
            }
            lowest = std::min(lowest, std::stod(text.content));
        }
        return lowest;
    };
    EXPECT_EQ(lowest_label(682, 514), 0);   // peak volts
    EXPECT_EQ(lowest_label(1072, 514), 0);  // coil current
    EXPECT_GT(lowest_label(1072, 132), 0);  // L, on a logarithmic axis
}

// Under the plots the bands of the plan are named, each once per plot, 160m too where the
// small tuner matches nothing and no curve is drawn.
TEST(PlanPicture, NamesTheBandsUnderThePlots) {
    const std::vector<PlanRow> rows =
        plan_rows({"160m", "40m"}, swr_circle(2, 4, 50), tuner_settings());
    ASSERT_TRUE(std::all_of(rows.begin(), rows.end(), [](const PlanRow& row) {
        return row.point.band != "160m" || row.status.not_matched;
    }));
    const std::vector<std::string> texts = text_contents(plan_svg(rows, tuner_settings()));
    for (const char* band : {"160m", "40m"}) {
        // Once over the band's chart, once under each of the four plots.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), band), 5) << band;
    }
}

}  // namespace
