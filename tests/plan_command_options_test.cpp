// The command line read into a plan: defaults, the prompts' limits, and loads and frequencies in
// the order given.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <regex>
#include <variant>
#include <vector>

#include "plan/command/option_values.hpp"
#include "plan/command/plan_options.hpp"
#include "plan/points/cables.hpp"
#include "plan/points/loads.hpp"

namespace {

// Feeds command-line words to parse_plan_options and checks the plan that comes back: settings,
// loads, frequencies, file paths and warnings. The helper puts the program name in front, so the
// words start at argv[1] as in a real run, and takes the PlanRequest out of the returned variant.
// A variant that holds PrintAndExit instead fails the expectation, and std::get then throws. Cases
// that end in a UsageError or in text to print therefore call parse_plan_options themselves.
// Nothing is designed or written here; only the reading of the options is exercised.
PlanRequest parsed(std::initializer_list<const char*> words) {
    std::vector<const char*> argv{"volkra-plan"};
    argv.insert(argv.end(), words);
    auto result = parse_plan_options(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(std::holds_alternative<PlanRequest>(result));
    return std::get<PlanRequest>(result);
}

// One frequency and one load are given so that there is something to plan; every setting checked
// below is left to its default.
TEST(PlanOptions, DefaultsAreThePromptsHints) {
    const PlanRequest request = parsed({"--freq", "7", "--load", "20,30"});
    const PlanSettings& s = request.settings;
    EXPECT_EQ(s.rg, 50);
    EXPECT_EQ(s.a, 1.000001);  // 1, moved into the limits of "A"
    EXPECT_EQ(s.ql, 200);
    EXPECT_EQ(s.qc, 1500);
    EXPECT_EQ(s.cmax, 10000);
    EXPECT_EQ(s.power, 100);
    EXPECT_EQ(s.max_swr, 1.5);
    EXPECT_EQ(s.min_efficiency_pct, 50);
    EXPECT_FALSE(s.tuner);
    EXPECT_FALSE(request.csv_path);
    EXPECT_FALSE(request.svg_path);
}

TEST(PlanOptions, ValuesAreMovedIntoThePromptsLimits) {
    // Each value but the last lies outside its limits, so it comes back as the nearer limit and
    // not as an error: 10 becomes 30, 25 becomes 20, and 1e9 becomes 99999999.
    const PlanSettings s = parsed({"--freq", "7", "--load", "20,30", "--rg", "10", "--a", "25",
                                   "--ql", "20", "--qc", "1e9", "--cmax", "5", "--power", "-3"})
                               .settings;
    EXPECT_EQ(s.rg, 30);
    EXPECT_EQ(s.a, 20);
    EXPECT_EQ(s.ql, 50);
    EXPECT_EQ(s.qc, 99999999);
    EXPECT_EQ(s.cmax, 20);
    // The power has no limits to be moved into, so even a negative one is kept as given.
    EXPECT_EQ(s.power, -3);
}

// As the prompts read them: a number too small for a double is 0, one too large is moved to the
// limit on its side, or refused where there is none.
TEST(PlanOptions, NumbersBeyondADoubleAreReadAsThePromptsReadThem) {
    // Reading comes before limiting: 1e-400 reads as 0 and is then raised to 30, while 1e400 and
    // -1e999 go to the upper and the lower limit.
    const PlanSettings s = parsed({"--freq", "7", "--load", "20,30", "--rg", "1e-400", "--a",
                                   "1e400", "--ql", "-1e999", "--power", "1e-999"})
                               .settings;
    EXPECT_EQ(s.rg, 30);
    EXPECT_EQ(s.a, 20);
    EXPECT_EQ(s.ql, 50);
    EXPECT_EQ(s.power, 0);
    // With no limit on either side, a power beyond a double has nowhere to be moved, so both signs
    // must throw.
    for (const char* power : {"1e400", "-1e400"}) {
        std::vector<const char*> argv{"volkra-plan", "--freq",  "7",  "--load",
                                      "20,30",       "--power", power};
        EXPECT_THROW(parse_plan_options(static_cast<int>(argv.size()), argv.data()), UsageError)
            << power;
    }
}

TEST(PlanOptions, LoadsAndFrequenciesKeepTheirOrder) {
    // The options are mixed on purpose: --points and --rg stand after the bands and the SWR set
    // they affect. Loads and frequencies can thus be worked out only once all words are read, yet
    // each set must keep the place of its own option.
    const PlanRequest request =
        parsed({"--swr", "2:2", "--band", "40m", "--load", "5,-7", "--freq", "3.6", "--grid",
                "10:20:2,0:0:1", "--band", "1:3", "--points", "1", "--rg", "75"});
    // An SWR of 2 in two loads around 75 ohms gives 75 * 2 = 150 and 75 / 2 = 37.5; then comes the
    // single load, then the grid's two resistances at zero reactance. With the default of 50 the
    // first two would be 100 and 25.
    const std::vector<std::complex<double>> loads{{150, 0}, {37.5, 0}, {5, -7}, {10, 0}, {20, 0}};
    ASSERT_EQ(request.loads.size(), loads.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
        // The distance between the two complex numbers is compared, not their parts, with room for
        // the rounding of computed loads.
        EXPECT_NEAR(std::abs(request.loads[i] - loads[i]), 0, 1e-12) << i;
    }
    ASSERT_EQ(request.frequencies.size(), 3U);
    EXPECT_EQ(request.frequencies[0].band, "40m");
    // A single point falls in the middle of its band: (7.0 + 7.3) / 2 = 7.15 here, and (1 + 3) / 2
    // = 2 for the last set.
    EXPECT_EQ(request.frequencies[0].mhz, std::vector<double>{7.15});
    // A frequency given by --freq belongs to no band, so its name is empty and, as checked below,
    // it has no edges. A band given by its limits is named by the text typed, "1:3".
    EXPECT_EQ(request.frequencies[1].band, "");
    EXPECT_EQ(request.frequencies[1].mhz, std::vector<double>{3.6});
    EXPECT_EQ(request.frequencies[2].band, "1:3");
    EXPECT_EQ(request.frequencies[2].mhz, std::vector<double>{2});
    // A band keeps its edges, by which it selects a Touchstone file's points.
    ASSERT_TRUE(request.frequencies[0].edges);
    EXPECT_EQ(request.frequencies[0].edges->min, 7.0);
    EXPECT_EQ(request.frequencies[0].edges->max, 7.3);
    EXPECT_FALSE(request.frequencies[1].edges);
    EXPECT_EQ(request.frequencies[2].edges->max, 3);
}

TEST(PlanOptions, TouchstoneFilesNeedNoOtherLoadOrFrequency) {
    // The paths are given in reverse alphabetical order, so sorting them would show. The parser
    // only records them; the loads and frequencies of the request stay empty.
    const PlanRequest request = parsed({"--s1p", "b/ant.s1p", "--s1p", "a/ant.s1p"});
    EXPECT_EQ(request.s1p_paths, (std::vector<std::string>{"b/ant.s1p", "a/ant.s1p"}));
    EXPECT_TRUE(request.loads.empty());
    EXPECT_TRUE(request.frequencies.empty());
    EXPECT_FALSE(request.settings.line);
}

TEST(PlanOptions, AFeedLine) {
    // Blanks around the commas are allowed within the one argument.
    const PlanRequest request =
        parsed({"--freq", "7", "--load", "20,30", "--line", "75, 30.5 ,0.66,2.2@10"});
    ASSERT_TRUE(request.settings.line);
    const FeedLine& line = *request.settings.line;
    EXPECT_EQ(line.z0_ohm, 75);
    EXPECT_EQ(line.length_m, 30.5);
    EXPECT_EQ(line.velocity_factor, 0.66);
    EXPECT_EQ(line.loss_db_per_100m, 2.2);
    EXPECT_EQ(line.loss_at_mhz, 10);
    // A single loss figure says nothing of how the loss divides, so the dielectric's share stays
    // 0.
    EXPECT_EQ(line.dielectric_share, 0);
    EXPECT_EQ(line.name, "");
    // A velocity factor of exactly 1 and a loss of exactly 0 are both accepted.
    EXPECT_EQ(parsed({"--s1p", "a.s1p", "--line", "450,20,1,0@14"}).settings.line->loss_db_per_100m,
              0);
    // Lossless at both frequencies: nothing to share.
    EXPECT_EQ(
        parsed({"--s1p", "a.s1p", "--line", "450,20,1,0@14,0@28"}).settings.line->dielectric_share,
        0);
}

// A second figure: a sqrt(10) + 10 b = 2.2 and 10 a + 100 b = 8, so at 10 MHz the dielectric
// has 10 b of the 2.2 dB.
TEST(PlanOptions, AFeedLineOfTwoFigures) {
    const FeedLine line =
        *parsed({"--s1p", "a.s1p", "--line", "50,30,0.66,2.2@10,8@100"}).settings.line;
    // The first figure stays the line's loss and frequency; the second serves only to find the
    // share.
    EXPECT_EQ(line.loss_db_per_100m, 2.2);
    EXPECT_EQ(line.loss_at_mhz, 10);
    // Ten times the first equation less the second removes b: a (10 sqrt(10) - 10) = 22 - 8, so a
    // is about 0.647. The conductors then have about 2.05 of the 2.2 dB, and the share is about
    // 0.069.
    const double a = (22 - 8) / (10 * std::sqrt(10.0) - 10);
    EXPECT_NEAR(line.dielectric_share, (2.2 - a * std::sqrt(10.0)) / 2.2, 1e-12);
}

TEST(PlanOptions, ANamedFeedLineAndTheList) {
    // The name is typed in lower case without its hyphen but comes back as the table spells it,
    // and the impedance comes with it; only the length is the user's.
    const FeedLine line = *parsed({"--s1p", "a.s1p", "--line", "rg213, 30"}).settings.line;
    EXPECT_EQ(line.name, "RG-213");
    EXPECT_EQ(line.length_m, 30);
    EXPECT_EQ(line.z0_ohm, 50);

    // The list is asked for with no load or frequency, which must not be refused as an incomplete
    // plan.
    const char* list[] = {"volkra-plan", "--list-lines"};
    const auto shown = parse_plan_options(2, list);
    ASSERT_TRUE(std::holds_alternative<PrintAndExit>(shown));
    EXPECT_EQ(std::get<PrintAndExit>(shown).text,
              cable_table() +
                  " --line NAME,LENGTH_M takes a line by its name,\n"
                  "in either case, with or without its hyphens.\n");
}

TEST(PlanOptions, TunerRangesAndOutput) {
    // The ranges are read in the order c1, c2, l. All their limits differ, so a swap of two ranges
    // or of two ends would show.
    const PlanRequest request = parsed({"--freq", "7", "--load", "20,30", "--tuner",
                                        "10:500,20:400,0.5:30", "--csv", "-", "--svg", "plan.svg"});
    ASSERT_TRUE(request.settings.tuner);
    EXPECT_EQ(request.settings.tuner->c1.max, 500);
    EXPECT_EQ(request.settings.tuner->c2.min, 20);
    EXPECT_EQ(request.settings.tuner->l.max, 30);
    // The parser keeps "-" as it stands in the path.
    EXPECT_EQ(request.csv_path, "-");
    EXPECT_EQ(request.svg_path, "plan.svg");
    // Standard output takes the picture when the CSV goes to a file.
    const PlanRequest picture_out =
        parsed({"--freq", "7", "--load", "20,30", "--csv", "plan.csv", "--svg", "-"});
    EXPECT_EQ(picture_out.csv_path, "plan.csv");
    EXPECT_EQ(picture_out.svg_path, "-");
}

// The grid of --chart is a load set in its place among the others, and the settings keep it
// for the picture; up to an SWR, its circle is that SWR's reflection.
TEST(PlanOptions, AChartOfLoads) {
    // --rg comes last again, yet the chart's loads must be made around 75, not the default 50.
    const PlanRequest request =
        parsed({"--load", "5,-7", "--chart", "4:3", "--freq", "7", "--rg", "75"});
    ASSERT_TRUE(request.settings.chart);
    EXPECT_EQ(request.settings.chart->count, 4);
    EXPECT_DOUBLE_EQ(request.settings.chart->max_reflection, 0.5);  // (3 - 1) / (3 + 1)
    ASSERT_GT(request.loads.size(), 1U);
    EXPECT_EQ(request.loads.front(), std::complex<double>(5, -7));
    for (std::size_t i = 1; i < request.loads.size(); ++i) {
        // Turns each load back into its reflection against 75 ohms, which must lie within the
        // circle of 0.5; the small margin is for rounding. The loop starts at 1 because the first
        // load is the one given by --load.
        const std::complex<double> g = (request.loads[i] - 75.0) / (request.loads[i] + 75.0);
        EXPECT_LE(std::abs(g), 0.5 + 1e-12) << i;
    }
    // Without an SWR after the count the grid covers the whole circle, up to a reflection of 1.
    EXPECT_EQ(parsed({"--chart", "8", "--freq", "7"}).settings.chart->max_reflection, 1);
    // Limited by its loads: 3500 a side are 12.25 million cells but some 9.6 million loads.
    EXPECT_EQ(parsed({"--chart", "3500", "--freq", "7"}).loads.size(),
              reflection_grid_loads({3500, 1}, 50).size());
    EXPECT_FALSE(parsed({"--freq", "7", "--load", "20,30"}).settings.chart);
}

TEST(PlanOptions, TheLimitsOfTheStatuses) {
    const PlanSettings s =
        parsed({"--freq", "7", "--load", "20,30", "--max-swr", "2", "--min-efficiency", "80"})
            .settings;
    EXPECT_EQ(s.max_swr, 2);
    EXPECT_EQ(s.min_efficiency_pct, 80);
}

// Ratings, the duty, and a Q given at a frequency; without them none and a constant Q.
TEST(PlanOptions, RatingsDutyAndQAtAFrequency) {
    // A rating takes three figures, or four with the coil's watts; with three the watts stay
    // unset, which differs from a rating of 0.
    const PlanSettings s = parsed({"--freq", "7", "--load", "20,30", "--rating", "2500,3000,11",
                                   "--duty", "0.3", "--ql", "20@14", "--qc", "1500@7"})
                               .settings;
    ASSERT_TRUE(s.rating);
    EXPECT_EQ(s.rating->c1_v_pk, 2500);
    EXPECT_EQ(s.rating->c2_v_pk, 3000);
    EXPECT_EQ(s.rating->coil_a_rms, 11);
    EXPECT_FALSE(s.rating->coil_w);
    EXPECT_EQ(s.duty, 0.3);
    // A Q at a frequency is moved into the limits at each frequency, not as given.
    EXPECT_EQ(s.ql, 20);
    // The frequency is kept beside the Q, and the 20 stays below the limit of 50 that the same Q
    // without a frequency is raised to further down.
    EXPECT_EQ(s.ql_at_mhz, 14);
    EXPECT_EQ(s.qc, 1500);
    EXPECT_EQ(s.qc_at_mhz, 7);
    EXPECT_EQ(
        parsed({"--freq", "7", "--load", "20,30", "--rating", "1,2,3,4"}).settings.rating->coil_w,
        4);

    const PlanSettings plain = parsed({"--freq", "7", "--load", "20,30", "--ql", "20"}).settings;
    EXPECT_FALSE(plain.rating);
    EXPECT_EQ(plain.duty, 1);
    EXPECT_EQ(plain.ql, 50);
    EXPECT_FALSE(plain.ql_at_mhz);
    EXPECT_FALSE(plain.qc_at_mhz);
    // A frequency in kHz is told of, as the frequencies of the plan are.
    const PlanRequest slip = parsed({"--freq", "7", "--load", "20,30", "--ql", "200@14000"});
    // The slip is only warned of: the request is still returned. The count is asserted first
    // because the next line indexes the list.
    ASSERT_EQ(slip.warnings.size(), 1U);
    // rfind from position 0 can match only at the start, so this checks how the warning begins and
    // leaves its further wording free.
    EXPECT_EQ(slip.warnings[0].rfind("--ql: 14000 MHz", 0), 0U) << slip.warnings[0];
}

TEST(PlanOptions, TheEfficiencyScaleOfThePicture) {
    // A lower end of 0 is a value like any other; that no scale was given shows as an unset
    // optional instead.
    const PlanSettings s =
        parsed({"--freq", "7", "--load", "20,30", "--efficiency-scale", "0:97.5"}).settings;
    ASSERT_TRUE(s.efficiency_scale);
    EXPECT_EQ(s.efficiency_scale->min, 0);
    EXPECT_EQ(s.efficiency_scale->max, 97.5);
    EXPECT_FALSE(parsed({"--freq", "7", "--load", "20,30"}).settings.efficiency_scale);
}

TEST(PlanOptions, HelpAndVersionArePrinted) {
    const char* help[] = {"volkra-plan", "--help"};
    const auto shown = parse_plan_options(2, help);
    ASSERT_TRUE(std::holds_alternative<PrintAndExit>(shown));
    // A reference into the variant, so `shown` has to outlive the loop below.
    const std::string& text = std::get<PrintAndExit>(shown).text;
    // Each entry is looked for anywhere in the text, so the help may be reordered or laid out
    // anew, but an option dropped from it is noticed.
    for (const char* option : {"--rg OHMS",
                               "--a A",
                               "--ql Q",
                               "--qc Q",
                               "--cmax PF",
                               "--power W",
                               "--load R,X",
                               "--swr S[:N]",
                               "--grid",
                               "--chart N[:SMAX]",
                               "--freq MHZ",
                               "--band",
                               "--points N",
                               "--s1p FILE",
                               "--line Z0,LENGTH_M,VF,DB100@MHZ",
                               "--max-swr S",
                               "--min-efficiency PCT",
                               "NAME,LENGTH_M",
                               "--list-lines",
                               "--tuner",
                               "--csv FILE",
                               "--svg FILE",
                               "--efficiency-scale LO:HI",
                               "--version",
                               "Examples:"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    const char* version[] = {"volkra-plan", "--version"};
    // The whole text has to match, including the newline at its end; the pattern leaves the
    // numbers open so that a new version does not break the test.
    EXPECT_TRUE(std::regex_match(std::get<PrintAndExit>(parse_plan_options(2, version)).text,
                                 std::regex("volkra-plan [0-9]+\\.[0-9]+\\.[0-9]+\n")));
}

}  // namespace
