// The Touchstone reader against small files written by hand: three known impedances in every
// form, the units, the defaults, the layouts the format allows, every refusal with its line,
// and measured loads that are not passive.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>

#include "tests/touchstone_known_loads.hpp"
#include "touchstone/file_reads.hpp"
#include "touchstone/touchstone.hpp"

namespace {

using Load = std::complex<double>;

// The message a file is refused with, or a failure when it is read.
std::string refusal(const std::string& name, const std::string& text) {
    // Only a TouchstoneError counts as a refusal; another exception leaves the helper and fails
    // the test that called it. ADD_FAILURE does not stop the test, so the caller's loop goes on to
    // its next case.
    try {
        parse_touchstone(name, text);
    } catch (const TouchstoneError& error) {
        return error.what();
    }
    ADD_FAILURE() << name << " was read: " << text;
    return "";
}

// The load a point of `file` stands for, as the parameter it gives defines it: R (1 + S) / (1 - S)
// for a reflection, R Z or R / Y for values in units of R.
Load load_of(const TouchstoneFile& file, std::size_t i) {
    const Load value = file.points.at(i).value;
    const double r = file.reference_ohm;
    switch (file.parameter) {
        case TouchstoneParameter::S:
            return r * (1.0 + value) / (1.0 - value);
        case TouchstoneParameter::Z:
            return r * value;
        case TouchstoneParameter::Y:
            return r / value;
    }
    return {};
}

// Resistance and reactance are checked apart, each within an absolute tolerance in ohms, so a
// failure shows which of the two is off.
void expect_load(const Load& actual, const Load& expected, double tolerance) {
    EXPECT_NEAR(actual.real(), expected.real(), tolerance);
    EXPECT_NEAR(actual.imag(), expected.imag(), tolerance);
}

TEST(Touchstone, GivesBackKnownImpedancesInEveryForm) {
    for (const KnownLoadsText& c : kKnownLoadsTexts) {
        SCOPED_TRACE(c.form);
        const TouchstoneFile file = parse_touchstone("known.s1p", c.text);
        ASSERT_EQ(file.points.size(), 3u);
        EXPECT_TRUE(file.warnings.empty());
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(file.points[i].freq_mhz, kKnownMhz[i]);
            expect_load(load_of(file, i), kKnownLoads[i], 1e-9);
        }
    }
}

TEST(Touchstone, ConvertsEveryUnitToMegahertz) {
    // The unit is matched without regard to case and may follow the # without a blank, as in
    // "#Hz". The rows scale both ways: 50 kHz is 0.05 MHz and 1 GHz is 1000 MHz.
    const struct {
        const char* option_line;
        const char* frequency;
        double mhz;
    } cases[] = {
        {"# Hz", "7150000", 7.15},  {"# kHz", "7150", 7.15}, {"# MHz", "7.15", 7.15},
        {"# GHz", "0.00715", 7.15}, {"# hz", "1.8e6", 1.8},  {"# KHZ", "50", 0.05},
        {"# gHz", "1", 1000},       {"#Hz", "28000000", 28},
    };
    for (const auto& c : cases) {
        // The pair 0 0 is a perfect match in S, which keeps the load harmless here; the frequency
        // is what this test checks.
        const std::string text = std::string(c.option_line) + " RI\n" + c.frequency + " 0 0\n";
        const TouchstoneFile file = parse_touchstone("unit.s1p", text);
        ASSERT_EQ(file.points.size(), 1u) << text;
        // EXPECT_DOUBLE_EQ allows a few units in the last place, which scaling a decimal such as
        // 0.00715 by 1000 may need.
        EXPECT_DOUBLE_EQ(file.points[0].freq_mhz, c.mhz) << text;
    }
}

// S = 0.2 at angle 0 is 75 ohm on 50 ohm, and 112.5 ohm on 75 ohm; as Z normalised to 75 it
// is 15 ohm.
TEST(Touchstone, TakesTheDefaultsForWhatTheOptionLineLeavesOut) {
    const struct {
        const char* text;
        double mhz;
        Load load;
    } cases[] = {
        {"#\n0.00715 0.2 0\n", 7.15, {75, 0}},
        {"# MHz\n7.15 0.2 0\n", 7.15, {75, 0}},
        {"# RI\n0.00715 0.2 0\n", 7.15, {75, 0}},
        {"# R 75\n0.00715 0.2 0\n", 7.15, {112.5, 0}},
        {"# r 75.0 ri Z mhz\n7.15 0.2 0\n", 7.15, {15, 0}},
        {"  \t# MHz ! blanks before the option line\n7.15 0.2 0\n", 7.15, {75, 0}},
        // Only the first option line counts, wherever it stands.
        {"# MHz RI\n# Hz MA R 75\n7.15 0.2 0\n", 7.15, {75, 0}},
        {"7.15 0.2 0\n# MHz\n", 7.15, {75, 0}},
    };
    for (const auto& c : cases) {
        const TouchstoneFile file = parse_touchstone("options.s1p", c.text);
        ASSERT_EQ(file.points.size(), 1u) << c.text;
        EXPECT_DOUBLE_EQ(file.points[0].freq_mhz, c.mhz) << c.text;
        expect_load(load_of(file, 0), c.load, 1e-12);
        EXPECT_TRUE(file.warnings.empty()) << c.text;
    }
}

TEST(Touchstone, WithoutAnOptionLineReadsTheDefaultsAndWarns) {
    const TouchstoneFile file = parse_touchstone("data/nanovna.s1p", "7150000 0.2 0\n");
    ASSERT_EQ(file.points.size(), 1u);
    EXPECT_DOUBLE_EQ(file.points[0].freq_mhz, 7.15e6 * 1e3);  // Hz read as GHz
    expect_load(load_of(file, 0), {75, 0}, 1e-12);
    ASSERT_EQ(file.warnings.size(), 2u);
    EXPECT_EQ(file.warnings[0],
              "data/nanovna.s1p: no option line; read as GHz, S parameters in "
              "MA, R 50");
    EXPECT_EQ(file.warnings[1],
              "data/nanovna.s1p: read as GHz, but its first frequency, 7150000, looks like Hz; "
              "the option line names the unit (# Hz ...)");
}

// Frequencies of a terahertz or more read as GHz were written in Hz; those below are GHz.
TEST(Touchstone, GigahertzThatLookLikeHertzAreToldOnce) {
    const struct {
        const char* text;
        std::size_t warnings;
    } cases[] = {
        {"# GHz S RI\n7000000 0.1 0\n7100000 0.1 0\n", 1},
        {"# GHz S RI\n1000 0.1 0\n", 1},
        {"# GHz S RI\n999 0.1 0\n", 0},
        {"# Hz S RI\n7000000 0.1 0\n", 0},
        {"# MHz S RI\n7000 0.1 0\n", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_touchstone("a.s1p", c.text).warnings.size(), c.warnings) << c.text;
    }
}

// Every text holds 75 ohm at 7 MHz and 30 + j40 ohm at 14 MHz.
TEST(Touchstone, AcceptsTheLayoutsTheFormatAllows) {
    const struct {
        const char* layout;
        const char* text;
    } cases[] = {
        {"plain", "# MHz S RI R 50\n7 0.2 0\n14 0 0.5\n"},
        {"comments, blank lines, tabs",
         "! header\n!\n  # MHz S RI R 50 ! option line\n\n7 0.2 0 ! first\n\t \n14\t0\t0.5\n"},
        {"CR LF", "# MHz S RI R 50\r\n7 0.2 0\r\n14 0 0.5\r\n"},
        {"CR", "# MHz S RI R 50\r7 0.2 0\r14 0 0.5\r"},
        {"no line end at the end", "# MHz S RI R 50\n7 0.2 0\n14 0 0.5"},
        {"pair split over lines", "# MHz S RI R 50\n7 0.2\n0\n14\n0 0.5\n"},
        {"split with a comment between", "# MHz S RI R 50\n7\n! the pair\n0.2\n\n0\n14 0 0.5\n"},
        {"a byte order mark", "\xEF\xBB\xBF! saved as UTF-8\n# MHz S RI R 50\n7 0.2 0\n14 0 0.5\n"},
        {"number forms", "# MHz S RI R 50\n+7 .2 -0.\n1.4E1 0e0 5e-1\n"},
        {"version 2 with everything optional",
         "! comment before the version\n"
         "[version] 2.0\n"
         "# MHz S RI R 75\n"
         "[NUMBER OF PORTS] 1\n"
         "[Begin Information]\n"
         "antenna: 20 m dipole ! not data\n"
         "1 2\n"
         "[End Information]\n"
         "[Number of Frequencies] 2\n"
         "[Reference]\n"
         "50\n"
         "[Matrix Format] Full\n"
         "[Network Data]\n"
         "7 0.2 0\n"
         "[Begin Information]\n"
         "[End Information]\n"
         "14 0 0.5\n"
         "[End]\n"
         "anything after the end\n"},
        {"version 2 without [End]",
         "[Version] 2.1\n# MHz S RI R 50\n[Number of Ports] 1\n[Number of Frequencies] 2\n"
         "[Network Data]\n7 0.2 0\n14 0 0.5\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const TouchstoneFile file = parse_touchstone("layout.s1p", c.text);
        ASSERT_EQ(file.points.size(), 2u);
        EXPECT_EQ(file.points[0].freq_mhz, 7);
        EXPECT_EQ(file.points[1].freq_mhz, 14);
        expect_load(load_of(file, 0), {75, 0}, 1e-12);
        expect_load(load_of(file, 1), {30, 40}, 1e-12);
        EXPECT_TRUE(file.warnings.empty());
    }
}

TEST(Touchstone, RefusesWithTheFileTheLineAndWhatWasExpected) {
    const std::string v2 = "[Version] 2.0\n# MHz S RI\n[Number of Ports] 1\n";  // lines 1-3
    const struct {
        std::string name;
        std::string text;
        std::string message;
    } cases[] = {
        // More than one port.
        {"two.s2p", "# MHz S RI\n7 0 0\n",
         "two.s2p: expected a one-port file (.s1p), found a file named for 2 ports"},
        {"dir/four.S4P", "",
         "dir/four.S4P: expected a one-port file (.s1p), found a file named "
         "for 4 ports"},
        {"a.ts", "[Version] 2.0\n# MHz S RI\n[Number of Ports] 2\n",
         "a.ts:3: expected [Number of Ports] 1 (a one-port file), found '2'"},
        {"a.s1p", "# MHz S RI\n7 0.1 0 0.2 0 0.2 0 0.1 0\n",
         "a.s1p:2: expected 3 values (a frequency and a pair), found 9"},
        // H or G parameters.
        {"a.s1p", "# MHz H RI\n7 0 0\n",
         "a.s1p:1: expected S, Y or Z parameters (of a one-port load), found 'H'"},
        {"a.s1p", "! g\n# g\n",
         "a.s1p:2: expected S, Y or Z parameters (of a one-port load), "
         "found 'g'"},
        // A data line with the wrong number of values.
        {"a.s1p", "# MHz RI\n7 0.2 0\n14 0.5\n21 0 0\n",
         "a.s1p:3: expected 3 values (a frequency and a pair), found 2"},
        {"a.s1p", "# MHz RI\n7 0.2 0 1\n",
         "a.s1p:2: expected 3 values (a frequency and a pair), found 4"},
        {"a.s1p", "# MHz RI\n7 0.2\n0 1\n",
         "a.s1p:3: expected 1 more value for the point begun on line 2, found 2"},
        {"a.s1p", "# MHz RI\n7 0.2 0\n14\n",
         "a.s1p:3: expected 3 values (a frequency and a pair), "
         "found 1"},
        {"a.ts", v2 + "[Number of Frequencies] 1\n[Network Data]\n7 0.2\n[End]\n",
         "a.ts:6: expected 3 values (a frequency and a pair), found 2"},
        // A number that does not read.
        {"a.s1p", "# MHz RI\n7 0.2 abc\n", "a.s1p:2: expected a number, found 'abc'"},
        {"a.s1p", "# MHz RI\n7 inf 0\n", "a.s1p:2: expected a number, found 'inf'"},
        {"a.s1p", "# MHz RI\nnan 0 0\n", "a.s1p:2: expected a number, found 'nan'"},
        {"a.s1p", "# MHz RI\n7 0x1p3 0\n", "a.s1p:2: expected a number, found '0x1p3'"},
        {"a.s1p", "# MHz RI\n7 1e999 0\n", "a.s1p:2: expected a number, found '1e999'"},
        {"a.s1p", "# MHz RI\n7 0,5 0\n", "a.s1p:2: expected a number, found '0,5'"},
        {"a.s1p", "# MHz RI\n7 +-1 0\n", "a.s1p:2: expected a number, found '+-1'"},
        {"a.s1p", "# MHz RI\n7 1e 0\n", "a.s1p:2: expected a number, found '1e'"},
        {"a.s1p", "# MHz RI\n7 . 0\n", "a.s1p:2: expected a number, found '.'"},
        {"a.s1p", "# MHz RI\n7 0 \x1b[2J\n", "a.s1p:2: expected a number, found '\\x1b[2J'"},
        {"a.s1p", "# MHz RI\n7 0 " + std::string(60, '9') + "x\n",
         "a.s1p:2: expected a number, found '" + std::string(57, '9') + "...'"},
        // Frequencies not strictly increasing.
        {"a.s1p", "# MHz RI\n7 0 0\n7 0 0\n",
         "a.s1p:3: expected a frequency above '7' of line 2 (frequencies increase), found '7'"},
        {"a.s1p", "# MHz RI\n14 0 0\n! falls\n7 0 0\n",
         "a.s1p:4: expected a frequency above '14' of line 2 (frequencies increase), found '7'"},
        // A frequency that underflows: 0 MHz once converted, or a subnormal without its digits.
        {"a.s1p", "# Hz RI\n1e-320 0 0\n2e-320 0 0\n",
         "a.s1p:2: expected a frequency that a double holds in MHz, found '1e-320'"},
        {"a.s1p", "# MHz RI\n7 0 0\n1e-310 0 0\n",
         "a.s1p:3: expected a frequency that a double holds in MHz, found '1e-310'"},
        {"a.s1p", "# GHz RI\n1e306 0 0\n",
         "a.s1p:2: expected a frequency that a double holds in MHz, found '1e306'"},
        // A frequency of 0 or below.
        {"a.s1p", "# MHz RI\n0 0.2 0\n7 0 0\n", "a.s1p:2: expected a frequency above 0, found '0'"},
        {"a.s1p", "# Hz RI\n-7e6 0.2 0\n", "a.s1p:2: expected a frequency above 0, found '-7e6'"},
        {"a.s1p", "# GHz RI\n-0.0 0 0\n", "a.s1p:2: expected a frequency above 0, found '-0.0'"},
        {"a.s1p", "# MHz RI\n-1e306 0 0\n",
         "a.s1p:2: expected a frequency above 0, found '-1e306'"},
        {"a.ts", v2 + "[Number of Frequencies] 1\n[Network Data]\n-7 0.2\n0\n[End]\n",
         "a.ts:6: expected a frequency above 0, found '-7'"},
        // A reference resistance of 0 or below.
        {"a.s1p", "# MHz R 0\n7 0 0\n",
         "a.s1p:1: expected a reference resistance above 0 ohm, found '0'"},
        {"a.s1p", "# R -50 MHz\n7 0 0\n",
         "a.s1p:1: expected a reference resistance above 0 ohm, found '-50'"},
        {"a.s1p", "# MHz R\n", "a.s1p:1: expected a number after R, found nothing"},
        {"a.s1p", "# R MHz\n", "a.s1p:1: expected a number after R, found 'MHz'"},
        {"a.ts", v2 + "[Reference] 0\n",
         "a.ts:4: expected a reference resistance above 0 ohm, found '0'"},
        {"a.ts", v2 + "[Reference]\n\n-1\n",
         "a.ts:6: expected a reference resistance above 0 ohm, found '-1'"},
        {"a.ts", v2 + "[Reference] 50 ohm\n",
         "a.ts:4: expected one reference resistance (one port), found '50 ohm'"},
        {"a.ts", v2 + "[Reference] fifty\n",
         "a.ts:4: expected a number for [Reference], found 'fifty'"},
        {"a.ts", v2 + "[Reference]\n[Network Data]\n",
         "a.ts:5: expected one reference resistance (one port), found '[Network Data]'"},
        {"a.ts", v2 + "[Reference]\n",
         "a.ts:4: expected the reference resistance after [Reference], found the end of the "
         "file"},
        // An unknown or repeated option word.
        {"a.s1p", "# MHz S RI R 50 dBm\n",
         "a.s1p:1: expected an option word (Hz, kHz, MHz, GHz, S, Y, Z, MA, DB, RI or R and a "
         "number), found 'dBm'"},
        {"a.s1p", "# MHz kHz\n", "a.s1p:1: expected one frequency unit, found 'kHz' after 'MHz'"},
        {"a.s1p", "# s Z\n", "a.s1p:1: expected one kind of parameter, found 'Z' after 's'"},
        {"a.s1p", "# MA ri\n", "a.s1p:1: expected one data format, found 'ri' after 'MA'"},
        {"a.s1p", "# MA MA\n", "a.s1p:1: expected one data format, found 'MA' after 'MA'"},
        {"a.s1p", "# R 50 R 75\n",
         "a.s1p:1: expected one reference resistance, found 'R' after 'R'"},
        // No data at all.
        {"a.s1p", "", "a.s1p:1: expected data lines (a frequency and a pair), found none"},
        {"a.s1p", "! only a comment\n# MHz\n\n",
         "a.s1p:3: expected data lines (a frequency and a pair), found none"},
        {"a.ts", v2 + "[Number of Frequencies] 1\n[Network Data]\n[End]\n",
         "a.ts:6: expected data lines (a frequency and a pair), found none"},
        // The keywords of version 2.
        {"a.ts", "[Version] 1.0\n", "a.ts:1: expected [Version] 2.0, found '1.0'"},
        {"a.ts", "# MHz\n[Version] 2.0\n",
         "a.ts:2: expected a data line or the option line, found '[Version]' (keywords follow "
         "[Version] 2.0 on the first line)"},
        {"a.s1p", "# MHz\n[Number of Ports] 1\n7 0 0\n",
         "a.s1p:2: expected a data line or the option line, found '[Number of Ports]' (keywords "
         "follow [Version] 2.0 on the first line)"},
        {"a.ts", "[Version 2.0\n", "a.ts:1: expected a keyword in brackets, found '[Version 2.0'"},
        {"a.ts", v2 + "[Number of Frequencies] 2\n[Network Data]\n7 0 0\n[End]\n",
         "a.ts:4: expected 2 frequencies, as [Number of Frequencies] says, found 1"},
        {"a.ts", v2 + "[Number of Frequencies] 1\n[Network Data]\n7 0 0\n14 0 0\n",
         "a.ts:4: expected 1 frequencies, as [Number of Frequencies] says, found 2"},
        {"a.ts", v2 + "[Number of Frequencies] 0\n",
         "a.ts:4: expected a whole number above 0 after [Number of Frequencies], found '0'"},
        {"a.ts", v2 + "[Number of Frequencies] 2.5\n",
         "a.ts:4: expected a whole number above 0 after [Number of Frequencies], found '2.5'"},
        {"a.ts", v2 + "[Number of Frequencies] 1\n7 0 0\n",
         "a.ts:5: expected [Network Data] before the data, found '7 0 0'"},
        {"a.ts", "[Version] 2.0\n[Number of Frequencies] 1\n[Network Data]\n",
         "a.ts:3: expected [Number of Ports] 1 before [Network Data]"},
        {"a.ts", v2 + "[Network Data]\n",
         "a.ts:4: expected [Number of Frequencies] before [Network Data]"},
        {"a.ts", v2 + "[Number of Ports] 1\n",
         "a.ts:4: expected [Number of Ports] once, found it again (first on line 3)"},
        {"a.ts", v2 + "[Two-Port Data Order] 12_21\n",
         "a.ts:4: expected a keyword of a one-port file, found '[Two-Port Data Order]'"},
        {"a.ts", v2 + "[Number of Frequencies] 1\n[Network Data]\n7 0 0\n[Noise Data]\n",
         "a.ts:7: expected [End] after the network data, found '[Noise Data]'"},
        {"a.ts", v2 + "[Begin Information]\n[Number of Frequencies] 1\n",
         "a.ts:4: expected [End Information] to close [Begin Information], found the end of the "
         "file"},
        // Names are shown as given, control characters escaped.
        {"bad\nname.s1p", "",
         "bad\\x0aname.s1p:1: expected data lines (a frequency and a pair), "
         "found none"},
        // Bytes that are not UTF-8, C1 controls and backslashes, in names and in the file.
        {"caf\xe9\\1.s1p", "",
         "caf\\xe9\\\\1.s1p:1: expected data lines (a frequency and a pair), found none"},
        {"\xd0\xb0.s1p", "# MHz RI\n7 0 caf\xe9\n",
         "\xd0\xb0.s1p:2: expected a number, found 'caf\\xe9'"},
        {"a.s1p",
         "# MHz RI\n7 0 \xc2\x9b"
         "2J\n",
         "a.s1p:2: expected a number, found '\\xc2\\x9b2J'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(c.name, c.text), c.message) << c.text;
    }
}

// A load a network can take power into: a positive, finite resistance and a finite reactance.
bool takes_power(Load load) {
    return std::isfinite(load.real()) && std::isfinite(load.imag()) && load.real() > 0;
}

TEST(Touchstone, ReturnsLoadsWithoutPositiveResistanceForTheCallerToReport) {
    const TouchstoneFile file =
        parse_touchstone("cal.s1p", "# MHz S RI R 50\n1 1 0\n2 -1 0\n3 2 0\n4 0.999 0\n5 0.2 0\n");
    ASSERT_EQ(file.points.size(), 5u);
    EXPECT_FALSE(std::isfinite(load_of(file, 0).real()));  // S = 1: an open circuit
    EXPECT_EQ(load_of(file, 1), Load(0, 0));               // S = -1: a short circuit
    EXPECT_EQ(load_of(file, 2), Load(-150, 0));            // |S| above 1
    const bool passive[] = {false, false, false, true, true};
    for (std::size_t i = 0; i < file.points.size(); ++i) {
        EXPECT_EQ(takes_power(load_of(file, i)), passive[i]) << "point " << i;
    }

    const TouchstoneFile z = parse_touchstone("z.s1p", "# MHz Z RI R 50\n7 -0.5 1\n8 0 0\n");
    EXPECT_EQ(load_of(z, 0), Load(-25, 50));
    EXPECT_FALSE(takes_power(load_of(z, 0)));
    EXPECT_FALSE(takes_power(load_of(z, 1)));
    const TouchstoneFile y = parse_touchstone("y.s1p", "# MHz Y RI R 50\n7 0 0\n");
    EXPECT_FALSE(takes_power(load_of(y, 0)));  // no admittance: no finite impedance
}

TEST(Touchstone, KeepsTheFileNameAsGiven) {
    EXPECT_EQ(parse_touchstone("runs/40m/dipole.s1p", "7 0 0\n").name, "runs/40m/dipole.s1p");
    EXPECT_EQ(parse_touchstone("a\tb.s1p", "7 0 0\n").name, "a\tb.s1p");
    EXPECT_EQ(refusal("runs/40m/dipole.s1p", "# MHz\n7 0\n"),
              "runs/40m/dipole.s1p:2: expected 3 values (a frequency and a pair), found 2");
}

// Any file is read or refused in bounded time and memory: a line, and the number of points,
// have limits.
TEST(Touchstone, RefusesALineOrAFileBeyondItsLimits) {
    const TouchstoneLimits small{.longest_line = 12, .most_lines = 6, .most_points = 2};
    const std::string v2 = "[Version] 2.0\n# MHz RI\n[Number of Ports] 1\n";
    const struct {
        std::string text;
        TouchstoneLimits limits;
        std::string message;
    } cases[] = {
        {std::string(70000, '0'),
         {},
         "z.s1p:1: expected a line of at most 65536 bytes, found a longer one"},
        {"# MHz RI\n" + std::string(65537, ' ') + "\n",
         {},
         "z.s1p:2: expected a line of at most 65536 bytes, found a longer one"},
        {"# MHz RI\n7 0 0 ! thirteen\n", small,
         "z.s1p:2: expected a line of at most 12 bytes, found a longer one"},
        {"# MHz RI\n7 0 0\n8 0 0\n9 0 0\n", small,
         "z.s1p:4: expected at most 2 points, found more"},
        {"# MHz RI\n7 0 0\n8 0\n0\n9\n", small, "z.s1p:5: expected at most 2 points, found more"},
        {v2 + "[Number of Frequencies] 3\n",
         {.most_points = 2},
         "z.s1p:4: expected at most 2 frequencies, found '3'"},
        // Lines of any kind count: blank ones, comments, and a last one without its end.
        {"# MHz RI\n7 0 0\n\n! note\n\n\n\n", small,
         "z.s1p:7: expected at most 6 lines, found more"},
        {"# MHz RI\n7 0 0\n\n\n\n\n!", small, "z.s1p:7: expected at most 6 lines, found more"},
    };
    for (const auto& c : cases) {
        try {
            parse_touchstone("z.s1p", c.text, c.limits);
            ADD_FAILURE() << c.text.substr(0, 40) << " was read";
        } catch (const TouchstoneError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // Lines of exactly the limit, the line ends not counted, and as many points as allowed.
    const std::string twelve = "# MHz RI  \r\n7 0 0 ! abcd\r\n8 0 0\r\n";
    EXPECT_EQ(parse_touchstone("z.s1p", twelve, small).points.size(), 2U);
    EXPECT_EQ(parse_touchstone("z.s1p", twelve + "\n\n\n", small).points.size(), 2U);
    // The default: 10^8 lines, whatever they hold.
    EXPECT_EQ(TouchstoneLimits{}.most_lines, 100'000'000);
    // What follows [End] is not read at all.
    EXPECT_EQ(
        parse_touchstone("z.ts", v2 + "[Number of Frequencies] 1\n[Network Data]\n7 0 0\n[End]\n" +
                                     std::string(1 << 20, '\0'))
            .points.size(),
        1U);
}

// A folder of its own under the system's temporary one, removed at the end.
class TouchstoneFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "touchstone.XXXXXX").string();
        // mkdtemp writes the real name over the six X's in place, so it needs the string's own
        // writable buffer. The folder is remembered only after that has worked.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    // remove_all deletes a symbolic link itself, not the file it points to, so the links made by
    // the tests are no danger to it.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string write(const std::string& name, const std::string& contents) {
        const std::string path = (folder_ / name).string();
        // Binary mode keeps CR LF and the byte positions as given. The temporary stream is closed
        // at the end of this statement, so the file is complete before its path is returned, and a
        // second write under the same name replaces the first.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    std::filesystem::path folder_;
};

// Read from its path the file comes in pieces of 64 KiB: a line, or a CR LF, across the end of
// a piece reads as it does in one piece, and the lines are counted alike.
TEST_F(TouchstoneFiles, AFileReadInPiecesReadsAsAWhole) {
    constexpr std::size_t kPiece = 1 << 16;
    for (const std::size_t cut : {kPiece - 1, kPiece - 2, kPiece - 5, kPiece + 1}) {
        // Comment lines of 99 bytes and a CR LF, then one that ends at `cut`.
        std::string text = "# MHz RI\r\n";
        std::size_t lines = 1;
        while (text.size() + 101 < cut - 120) {
            text += "!" + std::string(98, 'c') + "\r\n";
            ++lines;
        }
        text += '!';
        text.append(cut - text.size(), 'c');
        // The line that straddles (or, at kPiece - 1, ends with a CR that does) the cut.
        text += "\r\n7 0.2 0\r\n14 0 0.5\r\n14 0 0\r\n";
        lines += 4;
        const std::string path = write("pieces.s1p", text);
        try {
            read_touchstone(path);
            ADD_FAILURE() << "a file with falling frequencies was read";
        } catch (const TouchstoneError& error) {
            EXPECT_EQ(std::string(error.what()), path + ":" + std::to_string(lines) +
                                                     ": expected a frequency above '14' of line " +
                                                     std::to_string(lines - 1) +
                                                     " (frequencies increase), found '14'")
                << cut;
        }
        text.resize(text.size() - 8);  // without its last line
        const TouchstoneFile file = read_touchstone(write("pieces.s1p", text));
        ASSERT_EQ(file.points.size(), 2U) << cut;
        expect_load(load_of(file, 0), {75, 0}, 1e-12);
        expect_load(load_of(file, 1), {30, 40}, 1e-12);
    }
}

// One file under two paths is one file; two files with the same contents are two.
TEST_F(TouchstoneFiles, AFileIsKnownByItsIdentityNotItsPath) {
    const std::string path = write("a.s1p", "# MHz RI\n7 0 0\n");
    const std::string twin = write("b.s1p", "# MHz RI\n7 0 0\n");
    // A relative link target is looked up from the link's own folder, so the bare name is enough.
    std::filesystem::create_symlink("a.s1p", folder_ / "link.s1p");
    std::filesystem::create_hard_link(path, folder_ / "hard.s1p");
    const auto identity = read_touchstone(path).identity;
    // Needed first: two missing identities could compare equal, and the checks below would then
    // prove nothing.
    ASSERT_TRUE(identity);
    for (const std::filesystem::path& other :
         {folder_ / "." / "a.s1p", folder_ / "link.s1p", folder_ / "hard.s1p"}) {
        EXPECT_EQ(read_touchstone(other.string()).identity, identity) << other;
    }
    EXPECT_NE(read_touchstone(twin).identity, identity);
    // Parsed text has no file behind it, so it has no identity, even under a name that exists
    // elsewhere.
    EXPECT_FALSE(parse_touchstone("a.s1p", "# MHz RI\n7 0 0\n").identity);
}

// Bytes that differ from place to place, so that a piece read at the wrong place shows.
std::string varied_bytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 2654435761U) >> 13);
    }
    return bytes;
}

// An open descriptor, closed at the end.
class Descriptor {
  public:
    Descriptor(const std::string& path, int flags) : fd_(::open(path.c_str(), flags)) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

// Ten megabytes and some: with four megabytes a piece at least, three pieces on three threads.
constexpr std::size_t kWholeFileSize = (10 << 20) + 12345;

TEST_F(TouchstoneFiles, AFileIsReadWholeAtTheSizeItHadOnAnyThreads) {
    const std::string bytes = varied_bytes(kWholeFileSize);
    const std::string path = write("whole.s1p", bytes);
    const Descriptor file(path, O_RDONLY);
    ASSERT_GE(file.fd(), 0);
    for (const std::size_t threads : {1U, 3U, 16U}) {
        SCOPED_TRACE(threads);
        const auto read = read_whole_file(file.fd(), bytes.size(), threads, path);
        EXPECT_TRUE(std::string(read.get(), bytes.size()) == bytes);
    }
    // Grown after its size was taken, it is read to that size.
    std::ofstream(path, std::ios::binary | std::ios::app) << "7 0 0\n";
    const auto read = read_whole_file(file.fd(), bytes.size(), 3, path);
    EXPECT_TRUE(std::string(read.get(), bytes.size()) == bytes);
}

// The size taken, then the file cut shorter (in its first piece, in its last, by one byte):
// the file is refused, nothing of it given.
TEST_F(TouchstoneFiles, AFileThatBecameShorterOrCannotBeReadIsRefused) {
    const std::string path = write("short.s1p", varied_bytes(kWholeFileSize));
    const std::string shorter = path + ": cannot be read: it became shorter while it was read";
    const struct {
        std::size_t cut_to;
        std::size_t threads;
    } cases[] = {{0, 1},
                 {1000, 3},
                 {kWholeFileSize / 2, 3},
                 {kWholeFileSize - 1, 3},
                 {kWholeFileSize - 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut_to);
        write("short.s1p", varied_bytes(kWholeFileSize));
        const Descriptor file(path, O_RDONLY);
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.cut_to)), 0);
        try {
            read_whole_file(file.fd(), kWholeFileSize, c.threads, path);
            ADD_FAILURE() << "read whole";
        } catch (const TouchstoneError& error) {
            EXPECT_EQ(std::string(error.what()), shorter);
        }
    }
    // A descriptor open for writing alone cannot be read from.
    const Descriptor written(path, O_WRONLY);
    try {
        read_whole_file(written.fd(), 100, 1, path);
        ADD_FAILURE() << "read from a descriptor for writing";
    } catch (const TouchstoneError& error) {
        EXPECT_EQ(std::string(error.what()), path + ": cannot be read: Bad file descriptor");
    }
}

// While the file is read again and again, another thread cuts it to half its lines and writes
// them back. Each read gives the points of the file as it stood (all but the last of them whole),
// or refuses the file; the reader never stops the process.
TEST_F(TouchstoneFiles, AFileCutWhileItIsReadIsReadOrRefused) {
    constexpr std::size_t kPoints = 200'000;
    std::string text = "# MHz S RI\n";
    std::size_t half = 0;
    for (std::size_t i = 1; i <= kPoints; ++i) {
        text += std::to_string(i) + " 0.5 0.25\n";
        if (i == kPoints / 2) {
            half = text.size();
        }
    }
    const std::string path = write("cut.s1p", text);
    std::atomic<bool> done{false};
    std::thread cutter([&] {
        const Descriptor file(path, O_WRONLY);
        while (!done) {
            EXPECT_EQ(::ftruncate(file.fd(), static_cast<off_t>(half)), 0);
            const std::string_view rest = std::string_view(text).substr(half);
            EXPECT_EQ(::pwrite(file.fd(), rest.data(), rest.size(), static_cast<off_t>(half)),
                      static_cast<ssize_t>(rest.size()));
        }
    });
    for (int run = 0; run < 200; ++run) {
        try {
            const TouchstoneFile file = read_touchstone(path, {}, 4);
            ASSERT_GE(file.points.size(), kPoints / 2);
            ASSERT_LE(file.points.size(), kPoints);
            for (std::size_t i = 0; i + 1 < file.points.size(); ++i) {
                ASSERT_EQ(file.points[i].freq_mhz, static_cast<double>(i + 1));
                ASSERT_EQ(file.points[i].value, std::complex<double>(0.5, 0.25));
            }
            EXPECT_EQ(file.points.back().freq_mhz, static_cast<double>(file.points.size()));
        } catch (const TouchstoneError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(path + ":", 0), 0U) << error.what();
        }
    }
    done = true;
    cutter.join();
}

// A file far larger than the memory, all of it one line of zero bytes (a hole that takes no
// room on the disk), is refused at its first line without being read whole.
TEST_F(TouchstoneFiles, AFileLargerThanTheMemoryIsReadAsAStream) {
    const std::string path = write("hole.s1p", "");
    ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 36), 0);
    try {
        read_touchstone(path);
        ADD_FAILURE() << "read";
    } catch (const TouchstoneError& error) {
        EXPECT_EQ(std::string(error.what()),
                  path + ":1: expected a line of at most 65536 bytes, found a longer one");
    }
}

TEST(Touchstone, ReadsAFileFromItsPath) {
    const std::string path = VOLKRA_SOURCE_DIR "/tests/fixtures/dipole_20m.s1p";
    const TouchstoneFile file = read_touchstone(path);
    EXPECT_EQ(file.name, path);
    EXPECT_TRUE(file.warnings.empty());
    ASSERT_EQ(file.points.size(), 7u);
    EXPECT_EQ(file.points[0].freq_mhz, 13.9);
    expect_load(load_of(file, 0), {62, -26.526}, 1e-3);  // written to six decimals of S
    expect_load(load_of(file, 3), {62, 5.249}, 1e-3);
    EXPECT_EQ(file.points[6].freq_mhz, 14.4);
    EXPECT_FALSE(takes_power(load_of(file, 6)));  // |S| of 1.004, a calibration error
}

TEST(Touchstone, SaysWhenAFileCannotBeRead) {
    // Nothing was read in either case, so the messages name the path without a line number.
    const std::string missing = VOLKRA_BINARY_DIR "/no such file.s1p";
    // On POSIX systems a folder can be opened for reading and fails only when it is read, so
    // checking the open alone would not catch this case.
    const std::string folder = VOLKRA_SOURCE_DIR "/tests/fixtures";
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {missing, missing + ": cannot be read: No such file or directory"},
        {folder, folder + ": cannot be read: Is a directory"},
    };
    for (const auto& c : cases) {
        try {
            read_touchstone(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const TouchstoneError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

}  // namespace
