// Measured loads in a plan: the impedances of a Touchstone file come back in the CSV, the
// frequencies select a file's points, files are labelled apart, and a point that is not
// passive keeps its row without a design and is told of.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "plan/command/measured_files.hpp"
#include "plan/command/option_values.hpp"
#include "plan/command/plan_options.hpp"
#include "plan/design/design_all.hpp"
#include "plan/points/measured_points.hpp"
#include "plan/report/csv_writer.hpp"
#include "tests/csv_fields.hpp"
#include "tests/touchstone_known_loads.hpp"

namespace {

using Rows = std::vector<std::map<std::string, std::string>>;

// The words go behind a program name, since argument 0 is not an option. argv holds only pointers,
// so the strings must outlive the call; the tests pass literals. std::get throws
// std::bad_variant_access if the parser returned something other than a plan, which fails the test
// at once.
PlanRequest parsed(const std::vector<const char*>& words) {
    std::vector<const char*> argv{"volkra-plan"};
    argv.insert(argv.end(), words.begin(), words.end());
    return std::get<PlanRequest>(parse_plan_options(static_cast<int>(argv.size()), argv.data()));
}

// The points of a parsed command line, the files read already.
std::vector<PlanPoint> points_of(const PlanRequest& request,
                                 const std::vector<TouchstoneFile>& files) {
    // Only the frequencies and loads of the request matter here. The files come from the argument,
    // so the path after --s1p in a test just has to get past the parser, and labels follow the
    // name given to parse_touchstone.
    const PlanPoints points = measured_plan_points(request.frequencies, request.loads, files);
    std::vector<PlanPoint> all;
    for (std::size_t i = 0; i < points.size(); ++i) {
        all.push_back(points.at(i));
    }
    return all;
}

// The plan's CSV, the files read already (the paths of --s1p are not opened here).
Rows planned(const PlanRequest& request, const std::vector<TouchstoneFile>& files) {
    // The settings go to both the design and the CSV writer: the design depends on them, and so
    // does the set of columns, which gains those of the line when --line is given.
    const auto rows = design_all(request.settings, points_of(request, files));
    return csv_rows(plan_csv(rows, request.settings));
}

TEST(MeasuredPoints, KnownImpedancesComeBackInTheCsvInEveryForm) {
    for (const KnownLoadsText& c : kKnownLoadsTexts) {
        SCOPED_TRACE(c.form);
        const Rows rows =
            planned(parsed({"--s1p", "known.s1p"}), {parse_touchstone("known.s1p", c.text)});
        // Without --freq or --band every point of the file is planned, in the file's order, so row
        // i belongs to known load i.
        ASSERT_EQ(rows.size(), 3U);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& row = rows[i];
            EXPECT_EQ(row.at("band"), "known.s1p");
            // The frequency must read back as the same double, while the impedance is computed
            // from the numbers of each form and may differ by rounding.
            EXPECT_EQ(read_back(row.at("freq_mhz")), kKnownMhz[i]);
            EXPECT_NEAR(read_back(row.at("load_r")), kKnownLoads[i].real(), 1e-9);
            EXPECT_NEAR(read_back(row.at("load_x")), kKnownLoads[i].imag(), 1e-9);
            // A filled capacitor and SWR show that the point was really designed; one refused as
            // not passive would leave both empty.
            EXPECT_NE(row.at("c1_pf"), "");
            EXPECT_NE(row.at("true_swr"), "");
        }
    }
}

// 50 ohm at 7, 10, 14, 21 and 28 MHz.
const TouchstoneFile kFivePoints =
    parse_touchstone("five.s1p", "# MHz S RI\n7 0 0\n10 0 0\n14 0 0\n21 0 0\n28 0 0\n");

TEST(MeasuredPoints, BandsAndFrequenciesSelectAFilesPoints) {
    // A band keeps the points within its edges, both included, so 7:14 gives 7, 10 and 14. A
    // single frequency takes the nearest point however far off, so 1 gives 7 and 100 gives 28. A
    // point chosen twice is listed once: 13 and 14.5 are both nearest to 14. The result rises in
    // frequency whatever the order of the options, as 15m before 20m shows.
    const struct {
        std::vector<const char*> words;
        std::vector<double> mhz;
    } cases[] = {
        {{}, {7, 10, 14, 21, 28}},
        {{"--band", "40m"}, {7}},
        {{"--band", "40m", "--points", "1"}, {7}},  // the band's edges, not its samples
        {{"--band", "15m", "--band", "20m"}, {14, 21}},
        {{"--band", "hf"}, {7, 14, 21, 28}},  // 30m is 10.1 to 10.15
        {{"--band", "7:14"}, {7, 10, 14}},
        {{"--freq", "12"}, {10}},  // as near to 10 as to 14: the lower
        {{"--freq", "12.1"}, {14}},
        {{"--freq", "1"}, {7}},
        {{"--freq", "100"}, {28}},
        {{"--freq", "13", "--freq", "14.5"}, {14}},
        {{"--band", "40m", "--freq", "20"}, {7, 21}},
    };
    for (const auto& c : cases) {
        std::vector<const char*> words{"--s1p", "five.s1p"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const auto points = points_of(parsed(words), {kFivePoints});
        std::vector<double> mhz;
        for (const PlanPoint& point : points) {
            // The label is the file's even where a --band word selected the point.
            EXPECT_EQ(point.band, "five.s1p");
            EXPECT_TRUE(point.measured);
            mhz.push_back(point.freq_mhz);
        }
        // Comparing whole vectors checks order and duplicates along with the values. The first
        // case has no words, so front() must not be called on it.
        EXPECT_EQ(mhz, c.mhz) << (c.words.empty() ? "no frequency" : c.words.front());
    }
}

TEST(MeasuredPoints, GivenLoadsComeFirstAtTheGivenFrequencies) {
    // The given load is planned at 13 MHz and at the two edges of 20m. The file adds one point
    // only, since 14 MHz is both the nearest to 13 and the only one within 14 to 14.35. The load
    // comes first although --s1p is typed before it.
    const auto points = points_of(parsed({"--s1p", "five.s1p", "--load", "20,30", "--freq", "13",
                                          "--band", "20m", "--points", "2"}),
                                  {kFivePoints});
    // A reflection of 0 is the reference resistance, hence the 50 ohm of the measured point.
    const PlanPoint expected[] = {
        {"", 13, {20, 30}},
        {"20m", 14, {20, 30}},
        {"20m", 14.35, {20, 30}},
        {"five.s1p", 14, 50, true},
    };
    ASSERT_EQ(points.size(), std::size(expected));
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].band, expected[i].band) << i;
        EXPECT_EQ(points[i].freq_mhz, expected[i].freq_mhz) << i;
        EXPECT_EQ(points[i].load, expected[i].load) << i;
        EXPECT_EQ(points[i].measured, expected[i].measured) << i;
    }
}

TEST(MeasuredPoints, FilesSharingANameAreLabelledAsGiven) {
    const char* text = "# MHz\n7 0 0\n";
    // Three names end in ant.s1p, so each keeps its path as given, even the one without a folder.
    // The other two are unique and lose their folders; the tab is escaped.
    const std::vector<TouchstoneFile> files = {
        parse_touchstone("day1/ant.s1p", text), parse_touchstone("other.s1p", text),
        parse_touchstone("day2/ant.s1p", text), parse_touchstone("ant.s1p", text),
        parse_touchstone("x/tab\t.s1p", text)};
    EXPECT_EQ(measured_labels(files),
              (std::vector<std::string>{"day1/ant.s1p", "other.s1p", "day2/ant.s1p", "ant.s1p",
                                        "tab\\x09.s1p"}));
    // One --s1p word stands for five files, as the points are made from the files passed in. Each
    // has a single point, so the index of a point is also that of its file.
    const auto points = points_of(parsed({"--s1p", "files"}), files);
    ASSERT_EQ(points.size(), files.size());
    EXPECT_EQ(points[0].band, "day1/ant.s1p");
    EXPECT_EQ(points[2].band, "day2/ant.s1p");
}

// A label holds no control character and no byte that is not UTF-8, and cannot be taken for a
// band, a range, the single frequencies' row or the row of all.
TEST(MeasuredPoints, LabelsAreSafeAndNeverNameARowOfThePlan) {
    // The check is made on the name without its folder, ignoring case, and on the whole of it:
    // runs/40m becomes ./40m, while 40m.s1p and alle stay as they are. Spaces do not hide a range.
    // A lone byte e9 is not UTF-8 and is escaped, but the well-formed two-byte letters of the last
    // case pass unchanged.
    const struct {
        const char* name;
        const char* label;
    } cases[] = {
        {"runs/40m", "./40m"},
        {"40M", "./40M"},
        {"hf", "./hf"},
        {"all", "./all"},
        {"ALL", "./ALL"},
        {"freq", "./freq"},
        {"7:7.3", "./7:7.3"},
        {"dir/ 7 : 7.3", "./ 7 : 7.3"},
        {"40m.s1p", "40m.s1p"},
        {"alle", "alle"},
        {"line\nbreak.s1p", "line\\x0abreak.s1p"},
        {"\x1b[31mred.s1p", "\\x1b[31mred.s1p"},
        {"caf\xe9.s1p", "caf\\xe9.s1p"},
        {"\xd0\xb0\xd0\xbd\xd1\x82.s1p", "\xd0\xb0\xd0\xbd\xd1\x82.s1p"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(measured_labels({parse_touchstone(c.name, "# MHz\n7 0 0\n")}),
                  std::vector<std::string>{c.label})
            << c.name;
    }
    // Two files named 40m: each by its name as given, which has a folder in it or gets one.
    const std::vector<TouchstoneFile> two = {parse_touchstone("40m", "# MHz\n7 0 0\n"),
                                             parse_touchstone("old/40m", "# MHz\n7 0 0\n")};
    EXPECT_EQ(measured_labels(two), (std::vector<std::string>{"./40m", "old/40m"}));
}

// 75 ohm at 7 MHz, an open circuit at 7.1 (|S| of 1) and |S| of 1.2 at 7.2.
const TouchstoneFile kCalibrationError =
    parse_touchstone("runs/cal.s1p", "# MHz S RI R 50\n7 0.2 0\n7.1 1 0\n7.2 1.2 0\n");

TEST(MeasuredPoints, APointNotPassiveKeepsItsLoadAndNoDesign) {
    for (const bool with_line : {false, true}) {
        SCOPED_TRACE(with_line ? "through a line" : "at the tuner");
        const PlanRequest request = with_line
                                        ? parsed({"--s1p", "cal.s1p", "--line", "50,10,0.66,2@10"})
                                        : parsed({"--s1p", "cal.s1p"});
        // Both runs expect the same outcome, so a line between load and tuner must not turn a
        // point that is not passive into one that is designed.
        const Rows rows = planned(request, {kCalibrationError});
        ASSERT_EQ(rows.size(), 3U);
        EXPECT_EQ(rows[0].at("status"), "ok");
        EXPECT_NE(rows[0].at("c1_pf"), "");
        EXPECT_EQ(rows[1].at("load_r"), "");  // infinite
        // R (1 + S) / (1 - S) = -550 ohm, as the reader gives it.
        EXPECT_EQ(read_back(rows[2].at("load_r")),
                  measured_load(kCalibrationError, kCalibrationError.points[2]).real());
        // With the numbers put in, 50 * 2.2 / -0.2 = -550; the division rounds, hence the
        // tolerance.
        EXPECT_NEAR(read_back(rows[2].at("load_r")), -550, 1e-9);
        EXPECT_EQ(read_back(rows[2].at("load_x")), 0);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].at("status"), "not_passive");
            EXPECT_EQ(rows[i].at("band"), "cal.s1p");
            // Walking over all columns rather than a fixed list also covers those that only --line
            // adds, and any column added later must stay empty here or join the exceptions.
            for (const auto& [name, value] : rows[i]) {
                if (name != "band" && name != "freq_mhz" && name != "load_r" && name != "load_x" &&
                    name != "status") {
                    EXPECT_EQ(value, "") << name;
                }
            }
        }
        // The line's columns are missing altogether without a line, not merely empty, so the test
        // counts the key.
        EXPECT_EQ(rows[0].count("line_in_r"), with_line ? 1U : 0U);
    }
}

TEST(MeasuredPoints, NotesSayWhichFilesHavePointsNotDesignedOrNoneSelected) {
    const TouchstoneFile twenty = parse_touchstone("twenty.s1p", "# MHz\n14 0 0\n14.35 1 0\n");
    const std::vector<TouchstoneFile> files = {kCalibrationError, twenty};
    // At 7 MHz the nearest points are 75 ohm in one file and 50 ohm at 14 MHz in the other, both
    // passive, so there is nothing to note. The 40m band holds all three points of the first file
    // and none of the second. The notes give the path as passed in, runs/ included, unlike the
    // label.
    const struct {
        std::vector<const char*> words;
        std::vector<std::string> notes;
    } cases[] = {
        {{"--s1p", "f"},
         {"runs/cal.s1p: 2 of 3 points not designed: not passive (no positive resistance)",
          "twenty.s1p: 1 of 2 points not designed: not passive (no positive resistance)"}},
        {{"--s1p", "f", "--freq", "7"}, {}},
        {{"--s1p", "f", "--band", "40m"},
         {"runs/cal.s1p: 2 of 3 points not designed: not passive (no positive resistance)",
          "twenty.s1p: no point within the bands given (it spans 14 to 14.35 MHz)"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(measured_notes(files, measured_labels(files), points_of(parsed(c.words), files)),
                  c.notes);
    }
}

TEST(MeasuredPoints, BandsThatHoldNoPointOfAnyFileAreRefused) {
    try {
        // Both bands, 1.8 to 2 and 50 to 54 MHz, miss the file's 7 to 28. A file without a point
        // in the bands is only noted as long as another file has one; with none left the plan is
        // refused. The error must come from making the points, as the parser has not seen the
        // file's span.
        points_of(parsed({"--s1p", "five.s1p", "--band", "160m", "--band", "6m"}), {kFivePoints});
        ADD_FAILURE() << "planned";
    } catch (const UsageError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "--band: no point of the Touchstone files lies within the bands given "
                  "('five.s1p' spans 7 to 28 MHz; see --help)");
    }
}

}  // namespace
