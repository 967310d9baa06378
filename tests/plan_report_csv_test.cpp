// The CSV of a plan: each field of a row is the value of the same design computed directly,
// written so that it reads back exactly; values without meaning are empty fields.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/design_state.hpp"
#include "engine/exact_circuit.hpp"
#include "engine/method_design.hpp"
#include "plan/design/design_all.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/tuner_search.hpp"
#include "plan/report/csv_writer.hpp"
#include "tests/built_network.hpp"
#include "tests/csv_fields.hpp"
#include "tests/example_designs.hpp"

namespace {

// The header's names with the fields of the first row.
std::map<std::string, std::string> first_row(const std::string& csv) {
    const auto rows = csv_rows(csv);
    EXPECT_FALSE(rows.empty());
    return rows.empty() ? std::map<std::string, std::string>{} : rows.front();
}

PlanSettings settings_of(const DesignState& d) {
    return {.rg = d.RG, .a = d.AA, .ql = d.QL, .qc = d.QC, .cmax = d.CMAX, .power = d.WATTS};
}

DesignState computed(DesignState d) {
    d.apply_bounds();
    d.calculate();
    return d;
}

ExactCheck check_of(const DesignState& d) {
    return check_exactly(ends_of(d), method_design(d).network);
}

// A plan without and with a feed line; the line's figures of a row come with the row.
const PlanSettings kPlain{};
const PlanSettings kWithLine{.line = FeedLine{50, 10, 0.66, 1, 10}};

struct Column {
    const char* name;
    double value;
};

TEST(PlanCsv, ARowIsTheDesignComputedDirectlyInFullPrecision) {
    const DesignState d = computed(with_parameter(full_example, &DesignState::F, 7.15));
    const ExactCheck check = check_of(d);
    const PlanRow row = design_point(settings_of(d), {"40m", 7.15, {20, 30}});
    auto fields = first_row(plan_csv({row}, kPlain));

    EXPECT_EQ(fields["band"], "40m");
    EXPECT_EQ(fields["status"], "ok");
    const Column columns[] = {
        {"freq_mhz", 7.15},
        {"load_r", 20},
        {"load_x", 30},
        {"design_r", 20},
        {"a", d.A},
        {"c1_pf", d.C1},
        {"c2_pf", d.C2},
        {"l_uh", d.L},
        {"loss_c1_w", d.WC1},
        {"loss_c2_w", d.WC2},
        {"loss_coil_w", d.WL},
        {"efficiency_pct", d.EFF},
        {"loss_db", total_loss_db(d)},
        {"v_c1_pk", d.V1},
        {"v_c2_pk", d.V2},
        {"i_in_rms", d.IIN},
        {"i_coil_rms", d.ICOIL},
        {"i_out_rms", d.IOUT},
        {"v_in_rms", d.VIN},
        {"v_coil_rms", d.VCOIL},
        {"v_out_rms", d.VOUT},
        {"phase_deg", d.AN},
        {"zin_r", d.RS3},
        {"zin_x", d.XS3},
        {"zout_r", d.RS4},
        {"zout_x", d.XS4},
        {"true_swr", check.design.swr},
        {"true_efficiency_pct", check.design.efficiency_pct},
        {"true_swr_shown", check.swr_shown.value()},
        {"true_v_c1_pk", check.stresses.v_c1_pk_v},
        {"true_v_c2_pk", check.stresses.v_c2_pk_v},
        {"true_v_coil_rms", check.stresses.v_coil_rms_v},
        {"true_i_in_rms", check.stresses.i_in_rms_a},
        {"true_i_coil_rms", check.stresses.i_coil_rms_a},
        {"true_i_out_rms", check.stresses.i_out_rms_a},
        {"true_loss_coil_w", check.stresses.loss_coil_w},
    };
    for (const Column& column : columns) {
        EXPECT_EQ(read_back(fields[column.name]), column.value) << column.name;
    }
    // The loss of the built network: 10 log10(100 / 96.763 %).
    EXPECT_NEAR(read_back(fields["true_loss_db"]),
                10 * std::log10(100 / check.design.efficiency_pct), 1e-12);
    EXPECT_NEAR(read_back(fields["true_loss_db"]), 0.1429, 1e-4);
    EXPECT_EQ(fields.size(), std::size(columns) + 3);
}

// A resistance below 1 ohm is designed as 1 ohm; the row keeps the load as it was given.
TEST(PlanCsv, TheLoadIsAsGivenAndTheResistanceDesignedBesideIt) {
    const PlanRow row = design_point(settings_of(full_example), {"", 7, {0.25, -10}});
    auto fields = first_row(plan_csv({row}, kPlain));
    EXPECT_EQ(fields["band"], "");
    EXPECT_EQ(fields["load_r"], "0.25");
    EXPECT_EQ(fields["load_x"], "-10");
    EXPECT_EQ(fields["design_r"], "1");
}

TEST(PlanCsv, ADesignWithoutRealInputCurrentHasNoPowerBudget) {
    const DesignState d = computed(negative_input_resistance);
    ASSERT_TRUE(d.faults.has(Fault::InputResistanceNotPositive));
    const PlanRow row = design_point(settings_of(d), {"", d.F, {d.RIN, d.XIN}});
    auto fields = first_row(plan_csv({row}, kPlain));
    EXPECT_EQ(fields["status"], "negative_c;mismatched;low_efficiency;no_design");
    for (const char* name : {"loss_c1_w", "loss_c2_w", "loss_coil_w", "efficiency_pct", "loss_db",
                             "v_c1_pk", "v_c2_pk", "i_in_rms", "i_coil_rms", "i_out_rms",
                             "v_in_rms", "v_coil_rms", "v_out_rms"}) {
        EXPECT_EQ(fields[name], "") << name;
    }
    EXPECT_EQ(read_back(fields["c2_pf"]), d.C2);
    EXPECT_EQ(read_back(fields["zin_r"]), d.RS3);
}

TEST(PlanCsv, AValueThatIsNotANumberIsAnEmptyField) {
    // No power: the method's efficiency has no value, its budget's zero currents are real
    // zeros; the built network's stresses have none, but the design stands.
    const PlanRow row = design_point(
        settings_of(with_parameter(full_example, &DesignState::WATTS, 0)), {"", 7, {20, 30}});
    auto fields = first_row(plan_csv({row}, kPlain));
    EXPECT_EQ(fields["efficiency_pct"], "");
    EXPECT_EQ(fields["i_in_rms"], "0");
    EXPECT_EQ(fields["true_v_c1_pk"], "");
    EXPECT_NE(fields["true_efficiency_pct"], "");
    EXPECT_EQ(fields["status"], "ok");
}

TEST(PlanCsv, AMeasuredPointNotDesignedKeepsItsLoadAndStatus) {
    PlanRow row{.point = {"ant, roof.s1p", 7, {-3, 12}}};
    row.status.not_passive = true;
    const std::string csv = plan_csv({row}, kPlain);
    const std::string line = csv.substr(csv.find('\n') + 1);
    EXPECT_EQ(line, "\"ant, roof.s1p\",7,-3,12" + std::string(23, ',') + ",not_passive" +
                        std::string(11, ',') + "\n");
}

// The far end as given, the line's input as the line gives it, the resistance the design
// used where the line's input is below 1 ohm, and the network built into the input as it is.
TEST(PlanCsv, AFeedLineAddsItsColumnsAfterTheLoad) {
    const PlanRow row = design_point(settings_of(full_example), {"40m", 7, {100, 0}},
                                     LineTransform{{0.5, 30}, 0.5});
    const std::string csv = plan_csv({row}, kWithLine);
    EXPECT_EQ(csv.substr(0, csv.find(",a,")),
              "band,freq_mhz,load_r,load_x,line_in_r,line_in_x,line_loss_db,load_power_w,"
              "total_loss_db,design_r");
    auto fields = first_row(csv);
    EXPECT_EQ(fields["load_r"], "100");
    EXPECT_EQ(fields["line_in_r"], "0.5");
    EXPECT_EQ(fields["line_in_x"], "30");
    EXPECT_EQ(fields["line_loss_db"], "0.5");
    EXPECT_EQ(fields["design_r"], "1");
    // The tuner is designed for the line's input, raised to 1 ohm.
    EXPECT_EQ(read_back(fields["c1_pf"]),
              computed(with_parameter(full_example, &DesignState::RIN, 1)).C1);
    // Of the 100 W into the tuner, what its network built into the line's input as it is,
    // 0.5 + j30 ohm, passes on reaches the line, which passes 10^(-0.05) of that to the load.
    DesignState into_line = computed(with_parameter(full_example, &DesignState::RIN, 1));
    into_line.RIN = 0.5;
    into_line.XIN = 30;
    const double tuner = solve_built_network(into_line).efficiency_pct / 100;
    EXPECT_NEAR(read_back(fields["true_efficiency_pct"]), 100 * tuner, 1e-9);
    EXPECT_NEAR(read_back(fields["load_power_w"]), 100 * tuner * std::pow(10, -0.05), 1e-12);
    EXPECT_NEAR(read_back(fields["total_loss_db"]), 0.5 - 10 * std::log10(tuner), 1e-12);
    // Without a design nothing reaches the load that a row could tell.
    PlanRow not_designed{.point = {"ant.s1p", 7, {-3, 12}}, .line = LineTransform{{20, 30}, 0.5}};
    not_designed.status.not_passive = true;
    const auto empty = first_row(plan_csv({not_designed}, kWithLine));
    EXPECT_EQ(empty.at("load_power_w"), "");
    EXPECT_EQ(empty.at("total_loss_db"), "");
}

// The numbers are written as they always were, by fmt's "{}": the shortest digits that read
// back, written out in full below 1e16 and down to 1e-4 (where std::to_chars would often
// choose an exponent), in exponent form beyond.
TEST(PlanCsv, NumbersAreTheShortestDigitsThatReadBackInTheirOneForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {7, "7"},
        {7.15, "7.15"},
        {0.1, "0.1"},
        {0.30000000000000004, "0.30000000000000004"},
        {-0.0, "-0"},
        {1e10, "10000000000"},
        {123456789012345.6, "123456789012345.6"},
        {1e15, "1000000000000000"},
        {9007199254740993.0, "9007199254740992"},
        {1e16, "1e+16"},
        {1.2345678901234567e16, "1.2345678901234568e+16"},
        {1e21, "1e+21"},
        {1e-4, "0.0001"},
        {1.5e-4, "0.00015"},
        {1e-5, "1e-05"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-96.92525685361194, "-96.92525685361194"},
    };
    for (const auto& c : cases) {
        PlanRow row{.point = {"b", c.value, {c.value, -c.value}}};
        row.status.not_passive = true;  // a row whose numbers are its point's alone
        const auto fields =
            split_csv_line(plan_csv({row}, kPlain).substr(CsvLayout(kPlain).header().size() + 1));
        EXPECT_EQ(fields[1], c.text) << c.text;
        EXPECT_EQ(fields[1], fmt::format("{}", c.value)) << c.text;
        EXPECT_EQ(fields[3], fmt::format("{}", -c.value)) << c.text;
    }
}

TEST(PlanCsv, RowsFormattedInChunksMakeTheSameText) {
    std::vector<PlanPoint> points;
    for (int r = 1; r <= 30; ++r) {
        points.push_back({"40m", 7.0 + r * 0.01, {5.0 * r, 40.0 - 3 * r}});
    }
    points.push_back({"ant.s1p", 7.2, {-1, 5}, true});
    const std::vector<PlanRow> rows = design_all(settings_of(full_example), points);
    for (const PlanSettings& settings : {kPlain, kWithLine}) {
        const CsvLayout layout(settings);
        std::string chunked = layout.header() + "\n";
        const std::span<const PlanRow> all(rows);
        layout.append_rows(all.first(7), chunked);
        layout.append_rows(all.subspan(7, 1), chunked);
        layout.append_rows(all.subspan(8), chunked);
        EXPECT_EQ(chunked, plan_csv(rows, settings));
    }
}

// A tuner row holds a setting, not a design of the method: the method's columns are empty, and
// a point the tuner does not match exactly says the lowest SWR it reaches in its own column.
TEST(PlanCsv, TunerModeLeavesTheMethodsColumnsEmptyAndAddsTheClosestSwr) {
    const PlanSettings settings{.tuner = TunerRanges{{15, 250}, {15, 250}, {0.3, 12}}};
    const PlanRow matched = search_tuner(settings, {"40m", 7, {20, 30}});
    const PlanRow closest = search_tuner(settings, {"160m", 1.8, {150, 0}});
    const std::string csv = plan_csv({matched, closest}, settings);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              CsvLayout(kPlain).header() +
                  ",closest_swr,at_limits,holds_from_mhz,holds_to_mhz,holds_cut");
    const auto rows = csv_rows(csv);
    ASSERT_EQ(rows.size(), 2U);
    for (const auto& fields : rows) {
        for (const char* method : {"a", "efficiency_pct", "loss_db", "phase_deg", "zin_r", "zin_x",
                                   "zout_r", "zout_x"}) {
            EXPECT_EQ(fields.at(method), "") << method;
        }
    }
    EXPECT_EQ(rows[0].at("status"), "ok");
    EXPECT_EQ(rows[0].at("closest_swr"), "");
    EXPECT_EQ(read_back(rows[0].at("c1_pf")), matched.network()->c1_pf);
    EXPECT_EQ(read_back(rows[0].at("v_c2_pk")), matched.check()->stresses.v_c2_pk_v);
    EXPECT_EQ(rows[1].at("status"), "not_matched");
    EXPECT_EQ(read_back(rows[1].at("closest_swr")), closest.check()->design.swr);
    EXPECT_EQ(rows[1].at("closest_swr"), rows[1].at("true_swr"));
    EXPECT_EQ(read_back(rows[1].at("l_uh")), closest.network()->l_uh);
}

// The lines of the manual page.
std::vector<std::string> manual_lines() {
    std::ifstream in(VOLKRA_SOURCE_DIR "/docs/volkra-plan.1");
    EXPECT_TRUE(in) << "docs/volkra-plan.1";
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The names of a tagged paragraph's tag: ".B name" or ".BR name ", " name ...".
std::vector<std::string> tag_names(const std::string& tag) {
    std::vector<std::string> names;
    std::istringstream words(tag.substr(tag.find(' ') + 1));
    for (std::string word; words >> word;) {
        if (!word.starts_with('"')) {  // the separators ", " between the names
            names.push_back(word);
        }
    }
    return names;
}

std::vector<std::string> names_of(const PlanSettings& settings, bool every_column) {
    std::vector<std::string> names;
    for (const CsvColumn& column : csv_columns()) {
        if (every_column || !column.shown || column.shown(settings)) {
            names.emplace_back(column.name);
        }
    }
    return names;
}

// The manual page lists the columns every plan has, then describes each column in its order,
// those of some plans only among them, to the end of its section.
TEST(PlanCsv, TheManualPageNamesTheColumnsInTheirOrder) {
    const std::vector<std::string> lines = manual_lines();
    const auto list = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("band, freq_mhz, ");
    });
    ASSERT_NE(list, lines.end());
    std::string listed;
    auto line = list;
    for (; line != lines.end() && *line != ".RE"; ++line) {
        listed += *line + ' ';
    }
    std::vector<std::string> always;
    std::istringstream words(listed);
    for (std::string word; words >> word;) {
        always.push_back(word.substr(0, word.find(',')));
    }
    EXPECT_EQ(always, names_of(kPlain, false));

    // The paragraphs of the columns, not those indented within one (the statuses').
    std::vector<std::string> described;
    int indented = 0;
    for (++line; line + 1 < lines.end(); ++line) {
        indented += (*line == ".RS") - (*line == ".RE");
        if (indented == 0 && *line == ".TP" &&
            (line[1].starts_with(".B ") || line[1].starts_with(".BR "))) {
            for (const std::string& name : tag_names(line[1])) {
                described.push_back(name);
            }
        }
        if (line->starts_with(".SH")) {  // the next section
            break;
        }
    }
    EXPECT_EQ(described, names_of(kPlain, true));
    std::string header;
    for (const std::string& name : always) {
        header += (header.empty() ? "" : ",") + name;
    }
    EXPECT_EQ(CsvLayout(kPlain).header(), header);
}

TEST(PlanCsv, StatusesJoinInOneOrder) {
    EXPECT_EQ(status_text({}), "ok");
    EXPECT_EQ(status_text({.negative_c = true, .not_matched = true}), "negative_c;not_matched");
    EXPECT_EQ(status_text({.mismatched = true, .low_efficiency = true, .not_matched = true}),
              "mismatched;low_efficiency;not_matched");
    EXPECT_EQ(status_text({.low_efficiency = true, .no_design = true, .not_passive = true}),
              "low_efficiency;no_design;not_passive");
}

// With ratings the two columns of the rating come after the last, then the Qs that grow with
// the frequency; a row over its rating says so, and a row without stresses has none.
TEST(PlanCsv, RatingsAndQsThatGrowComeAfterTheLastColumn) {
    PlanSettings settings{.ql = 200,
                          .qc = 1500,
                          .ql_at_mhz = 14,
                          .qc_at_mhz = 14,
                          .power = 400,
                          .tuner = TunerRanges{{15, 250}, {15, 250}, {0.3, 12}}};
    settings.rating = PartRatings{2500, 2500, 11, 120};
    const PlanRow rated = search_tuner(settings, {"40m", 7, {20, 30}});
    PlanSettings weak = settings;
    weak.rating = PartRatings{100, 2500, 11};
    const PlanRow over = search_tuner(weak, {"40m", 7, {20, 30}});
    const PlanRow unrated{.point = {"", 7, {-5, 0}}, .status = {.not_passive = true}};
    const std::string csv = plan_csv({rated, over, unrated}, settings);
    const std::string tuner_header = CsvLayout(PlanSettings{.tuner = settings.tuner}).header();
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              tuner_header + ",max_power_w,limited_by,coil_q,capacitor_q");
    const auto rows = csv_rows(csv);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].at("status"), "ok");
    EXPECT_EQ(read_back(rows[0].at("max_power_w")), rated.rating->max_power_w);
    EXPECT_EQ(rows[0].at("limited_by"), rated_figure_name(rated.rating->limited_by));
    EXPECT_EQ(read_back(rows[0].at("coil_q")), 200 * std::sqrt(0.5));
    EXPECT_EQ(read_back(rows[0].at("capacitor_q")), 1500 * std::sqrt(0.5));
    EXPECT_EQ(rows[1].at("status"), "over_rating");
    EXPECT_EQ(rows[1].at("limited_by"), "c1_v");
    EXPECT_LT(read_back(rows[1].at("max_power_w")), 400);
    EXPECT_EQ(rows[2].at("status"), "not_passive");
    for (const char* empty : {"max_power_w", "limited_by", "coil_q", "capacitor_q"}) {
        EXPECT_EQ(rows[2].at(empty), "") << empty;
    }
    // Without ratings or such Qs the columns are as they were.
    EXPECT_TRUE(tuner_header.ends_with(",holds_cut")) << tuner_header;
}

// A text field as a spreadsheet program reads it: quoted where it must be, and never a formula.
TEST(CsvTextField, IsQuotedWhereItMustBeAndNeverAFormula) {
    const struct {
        std::string_view text;
        std::string_view field;
    } cases[] = {
        {"40m", "40m"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"=1+1", "'=1+1"},
        {"+1", "'+1"},
        {"-2.s1p", "'-2.s1p"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"a=b", "a=b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csv_text_field(c.text), c.field) << c.text;
    }
}

}  // namespace
