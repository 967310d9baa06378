// The named feed lines: each one's loss law meets its published table, a name is found in any
// spelling and an unknown one is not, and the list shows every line.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/feed_line.hpp"
#include "plan/points/cables.hpp"

namespace {

// The loss of `length_m` of the line ending in its own Zc, as the planner computes it.
double matched_loss_db(const NamedCable& cable, double length_m, double mhz) {
    const FeedLine line = cable_line(cable, length_m);
    return transform_through_line(line, mhz, line_constants(line, mhz).characteristic_impedance)
        .loss_db;
}

TEST(Cables, EachLinesMatchedLossMeetsItsTableWithin5Percent) {
    for (const NamedCable& cable : named_cables()) {
        SCOPED_TRACE(std::string(cable.name));
        ASSERT_GE(cable.figures.size(), 2U);
        const FeedLine line = cable_line(cable, 100);
        EXPECT_GE(line.dielectric_share, 0);
        EXPECT_LE(line.dielectric_share, 1);
        for (const LossFigure& figure : cable.figures) {
            EXPECT_NEAR(matched_loss_db(cable, 100, figure.mhz), figure.db_per_100m,
                        0.05 * figure.db_per_100m)
                << figure.mhz << " MHz";
        }
    }
}

// The tables are in dB per 100 ft: 30.48 m of RG-213 lose 2.2 dB at 100 MHz, of 450 ohm
// window line 0.08 dB at 10 MHz.
TEST(Cables, TheFiguresAreThoseOfTablesInFeet) {
    EXPECT_NEAR(matched_loss_db(*find_cable("RG-213"), 30.48, 100), 2.2, 0.05 * 2.2);
    EXPECT_NEAR(matched_loss_db(*find_cable("window-450"), 30.48, 10), 0.08, 0.05 * 0.08);
}

TEST(Cables, ANameIsFoundInAnySpelling) {
    const struct {
        const char* word;
        const char* name;  // nullptr: unknown
    } cases[] = {
        {"RG-213", "RG-213"},
        {"rg213", "RG-213"},
        {"Rg-213", "RG-213"},
        {"rg-8x", "RG-8X"},
        {"RG8X", "RG-8X"},
        {"rg58", "RG-58"},
        {"lmr400", "LMR-400"},
        {"TwinLead300", "twinlead-300"},
        {"window450", "window-450"},
        {"OPENWIRE-600", "openwire-600"},
        {"rg59", nullptr},
        {"rg2130", nullptr},
        {"rg 213", nullptr},
        {"50", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const NamedCable* found = find_cable(c.word);
        if (c.name == nullptr) {
            EXPECT_EQ(found, nullptr) << c.word;
        } else {
            ASSERT_NE(found, nullptr) << c.word;
            EXPECT_EQ(found->name, c.name) << c.word;
        }
    }
}

TEST(Cables, ALineOfACableKeepsItsNameAndLength) {
    const FeedLine line = cable_line(*find_cable("rg58"), 27.5);
    EXPECT_EQ(line.name, "RG-58");
    EXPECT_EQ(line.z0_ohm, 50);
    EXPECT_EQ(line.velocity_factor, 0.66);
    EXPECT_EQ(line.length_m, 27.5);
    EXPECT_EQ(known_cable_names(),
              "RG-58 RG-8X RG-213 LMR-400 twinlead-300 window-450 openwire-600");
}

// A line given by its figures as typed; a named one by its name, its loss as fitted; either
// with its dielectric share when it has one.
TEST(Cables, ALineIsDescribedAsItWasGiven) {
    EXPECT_EQ(describe_feed_line({50, 30, 0.66, 2.2, 10}),
              "50 ohm, 30 m, VF 0.66, 2.2 dB/100 m at 10 MHz");
    EXPECT_EQ(describe_feed_line({450, 40.5, 0.91, 0.3, 14, 0.125}),
              "450 ohm, 40.5 m, VF 0.91, 0.3 dB/100 m at 14 MHz, 12 % of it in the dielectric");
    const FeedLine rg213 = cable_line(*find_cable("rg213"), 30);
    EXPECT_EQ(describe_feed_line(rg213),
              fmt::format("RG-213, 30 m: 50 ohm, VF 0.66, {:.3g} dB/100 m at 10 MHz, {:.2g} % of "
                          "it in the dielectric",
                          matched_loss_db_per_100m(rg213, 10), 100 * rg213.dielectric_share));
}

// A rule naming the loss columns, a header of the frequencies, a row for each line, its name
// first, and the note; nothing wider than a terminal of 80 columns.
TEST(Cables, TheListShowsEveryLine) {
    std::istringstream list(cable_table());
    std::vector<std::string> lines;
    for (std::string line; std::getline(list, line);) {
        EXPECT_LE(line.size(), 80U) << line;
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 2 + named_cables().size() + 2);
    EXPECT_NE(lines[0].find("- matched loss in dB per 100 m at MHz -"), std::string::npos);
    EXPECT_EQ(lines[1].rfind("line ", 0), 0U) << lines[1];
    EXPECT_NE(lines[1].find("  1.8  "), std::string::npos) << lines[1];
    for (std::size_t i = 0; i < named_cables().size(); ++i) {
        EXPECT_EQ(lines[2 + i].rfind(std::string(named_cables()[i].name) + " ", 0), 0U)
            << lines[2 + i];
    }
    EXPECT_EQ(lines[2 + named_cables().size()].rfind("Z0 in ohms.", 0), 0U);
}

}  // namespace
