// The SVG element writer: compact numbers, escaping, nesting, path data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "plot/plot_axis.hpp"
#include "plot/svg_writer.hpp"

namespace {

TEST(CompactNumber, WritesAtMostTwoDecimalsWithoutTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {-0.004, "0"},
        {12.5, "12.5"},
        {12.345, "12.35"},
        {-3, "-3"},
        {-3.10, "-3.1"},
        {0.999, "1"},
        {1400, "1400"},
        {1e6, "1000000"},
        {123.456789, "123.46"},
        {0.05, "0.05"},
        {2e15, "2000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compact_number(c.value), c.text) << c.value;
    }
    // NaN and infinity have no decimal digits to write, so they must throw rather than reach a
    // document as text.
    EXPECT_THROW(compact_number(NAN), std::domain_error);
    EXPECT_THROW(compact_number(INFINITY), std::domain_error);
}

TEST(EscapeXml, EscapesTheFiveSpecialCharacters) {
    EXPECT_EQ(escape_xml("a<b>&\"c\"'d'"), "a&lt;b&gt;&amp;&quot;c&quot;&apos;d&apos;");
    // A character outside the five passes through unchanged and is not turned into a numeric
    // reference.
    EXPECT_EQ(escape_xml("\u00b5H 50 ohm"), "\u00b5H 50 ohm");
}

TEST(SvgWriter, NestsElementsAndEscapesTextAndAttributes) {
    SvgWriter svg(100.5, 80, {{"font-family", "sans-serif"}});
    // Text values are escaped and numbers rounded as they are written: "a&b" becomes a&amp;b and
    // 0.333 becomes 0.33.
    svg.open("g", {{"id", "a&b"}, {"stroke-width", 0.333}});
    svg.element("circle", {{"cx", 1.0}, {"cy", -2.499}, {"r", 3}});
    svg.text("text", {{"x", 5}}, "C1 < 10 pF & \"more\"");
    // The group is still open here: finish() closes it and then the root, which is why the
    // expected text ends with both end tags. It is called on an rvalue, so the writer is not used
    // again afterwards.
    std::string document = std::move(svg).finish();
    EXPECT_EQ(document,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100.5\" height=\"80\" "
              "viewBox=\"0 0 100.5 80\" font-family=\"sans-serif\">\n"
              "<g id=\"a&amp;b\" stroke-width=\"0.33\">\n"
              "<circle cx=\"1\" cy=\"-2.5\" r=\"3\"/>\n"
              "<text x=\"5\">C1 &lt; 10 pF &amp; &quot;more&quot;</text>\n"
              "</g>\n"
              "</svg>\n");
}

TEST(SvgWriter, RefusesToCloseMoreThanItOpened) {
    SvgWriter svg(10, 10);
    // The constructor has already opened the root, so one close() without any open() is valid and
    // the next has nothing left to close.
    svg.close();  // the root
    EXPECT_THROW(svg.close(), std::logic_error);
}

TEST(SvgPath, WritesAbsoluteCommandsCompactly) {
    SvgPath path;
    // A minus sign separates two numbers by itself, hence "20L-3.5" with no blanks around the
    // command. The arc's one radius is written for both axes with a rotation of 0, and its two
    // flags become 0 and 1.
    path.move_to({10, 20.004}).line_to({-3.5, 4}).arc_to(5.25, false, true, {1, 2}).close();
    EXPECT_EQ(path.data(), "M10 20L-3.5 4A5.25 5.25 0 0 1 1 2Z");
}

TEST(PlotAxis, LinearTicksAreRoundAndCoverTheValues) {
    const struct {
        double low, high;
        double first, last, step;
        const char* second_label;
    } cases[] = {
        {0.3, 9.7, 0, 10, 2, "2"},
        {7.0, 7.3, 7.0, 7.3, 0.05, "7.05"},
        {83.2, 99.6, 80, 100, 5, "85"},
        {-12, 3, -15, 5, 5, "-10"},
        {42, 42, 37.5, 46.5, 1.5, ""},  // one value: a span around it
        // Equal but for rounding, as a coil current over the frequencies of one load.
        {3.393847, 3.3938470000000004, 3, 3.8, 0.1, "3.1"},
    };
    for (const auto& c : cases) {
        // The 5 is a wish for the number of ticks, not a cap: 7.0 to 7.3 in steps of 0.05 gives
        // seven.
        const PlotAxis axis = PlotAxis::linear(c.low, c.high, 5);
        // Fatal on failure, because the checks below read the second tick.
        ASSERT_GE(axis.ticks().size(), 2U);
        EXPECT_LE(axis.ticks().size(), 12U);
        EXPECT_LE(axis.low(), c.low);
        EXPECT_GE(axis.high(), c.high);
        // An empty label marks the row whose ends and step are not compared; it must still cover
        // its value and run from 0 to 1.
        if (c.second_label[0] != '\0') {
            EXPECT_DOUBLE_EQ(axis.low(), c.first) << c.low;
            EXPECT_DOUBLE_EQ(axis.high(), c.last) << c.low;
            EXPECT_NEAR(axis.ticks()[1].value - axis.ticks()[0].value, c.step, 1e-12);
            EXPECT_EQ(axis.ticks()[1].label, c.second_label);
        }
        EXPECT_DOUBLE_EQ(axis.fraction(axis.low()), 0);
        EXPECT_DOUBLE_EQ(axis.fraction(axis.high()), 1);
    }
}

// Ends anywhere in the doubles' range, and beyond it as padding takes them: the axis's ends
// and ticks are finite, a handful of ticks, and every value given lies on the axis.
TEST(PlotAxis, LinearOverAnyEnds) {
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The rows aim at arithmetic that leaves the doubles: 1e308 - (-1e308) overflows to infinity,
    // and half of the smallest denormal rounds to 0.
    const struct {
        double low, high;
    } cases[] = {{kTiny, kTiny},    {kTiny, 2 * kTiny}, {1e-310, 3e-310}, {-1e308, 1e308},
                 {-kMax, kMax},     {1.7e308, 1.7e308}, {kMax, kMax},     {-kMax, -kMax},
                 {1e308, 1.79e308}, {-kInf, kInf},      {0, kInf}};
    for (const auto& c : cases) {
        const PlotAxis axis = PlotAxis::linear(c.low, c.high, 6);
        EXPECT_TRUE(std::isfinite(axis.low()) && std::isfinite(axis.high()))
            << c.low << " " << c.high;
        // A single value must still get a span, since a place on an axis of zero width would be a
        // division by zero.
        EXPECT_LT(axis.low(), axis.high()) << c.low << " " << c.high;
        ASSERT_GE(axis.ticks().size(), 2U) << c.low << " " << c.high;
        EXPECT_LE(axis.ticks().size(), 12U) << c.low << " " << c.high;
        for (const AxisTick& tick : axis.ticks()) {
            const double at = axis.fraction(tick.value);
            EXPECT_TRUE(std::isfinite(tick.value) && at >= 0 && at <= 1) << tick.value;
        }
        for (const double value : {c.low, c.high}) {
            // An infinite end cannot lie on a finite axis, so it is looked up at the largest
            // double instead; finite ends pass through the clamp unchanged.
            const double at = axis.fraction(std::clamp(value, -kMax, kMax));
            EXPECT_TRUE(at >= 0 && at <= 1) << value << " at " << at;
        }
    }
    // A logarithmic axis padded beyond the range: taken at its edges, worked in decades.
    const PlotAxis padded = PlotAxis::logarithmic(0, kInf);
    ASSERT_FALSE(padded.ticks().empty());
    for (const AxisTick& tick : padded.ticks()) {
        const double at = padded.fraction(tick.value);
        EXPECT_TRUE(at >= 0 && at <= 1) << tick.value;
    }
    // In decades the doubles reach about as far below 1 as above it, roughly 308 each way, so 1
    // falls near the middle. The tolerance leaves room for the denormals, which stretch the lower
    // side to about 323.
    EXPECT_NEAR(padded.fraction(1), 0.5, 0.05);
}

// The third argument is the ratio of the ends beyond which the axis turns logarithmic: 20 / 7 is
// about 2.9 and stays linear, 29.7 / 1.8 is 16.5 and does not. A low end of -1 has no logarithm,
// so that axis stays linear whatever its span.
TEST(PlotAxis, TurnsLogarithmicBeyondTheFactorAndLabelsDecades) {
    EXPECT_FALSE(PlotAxis::fitted(7, 20, 3, 6).is_logarithmic());
    EXPECT_FALSE(PlotAxis::fitted(-1, 200, 3, 6).is_logarithmic());
    const PlotAxis hf = PlotAxis::fitted(1.8, 29.7, 3, 6);
    ASSERT_TRUE(hf.is_logarithmic());
    EXPECT_LT(hf.low(), 1.8);
    EXPECT_GT(hf.high(), 29.7);
    std::vector<std::string> labels;
    for (const AxisTick& tick : hf.ticks()) {
        // Ticks may carry no label, so the labelled ones are gathered apart.
        if (!tick.label.empty()) {
            labels.push_back(tick.label);
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"2", "5", "10", "20"}));
    // On a logarithmic axis the geometric mean of the ends lies halfway.
    EXPECT_NEAR(hf.fraction(std::sqrt(hf.low() * hf.high())), 0.5, 1e-12);

    // Over nearly five decades just the powers of ten are labelled, where the shorter axis above
    // also names 2, 5 and 20.
    const PlotAxis wide = PlotAxis::logarithmic(0.05, 3000);
    labels.clear();
    for (const AxisTick& tick : wide.ticks()) {
        if (!tick.label.empty()) {
            labels.push_back(tick.label);
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0.1", "1", "10", "100", "1000"}));
}

// Frequencies from 1e-300 to 1e300 MHz are a plan like any other: their ratio is no double,
// and the axis still places every value and every tick inside it.
TEST(PlotAxis, SpansMoreDecadesThanADoubleRatioHolds) {
    for (const auto& [low, high] : {std::pair{1e-300, 1e300}, std::pair{4.5e-296, 3142.0},
                                    std::pair{1e300, 1e301}, std::pair{2.5e-308, 1e-300}}) {
        const PlotAxis axis = PlotAxis::logarithmic(low, high);
        // Strictly inside, not on the edge: the axis is padded past both values, even where the
        // low one is close to the smallest normal double.
        EXPECT_GT(axis.fraction(low), 0) << low;
        EXPECT_LT(axis.fraction(high), 1) << high;
        // The roots are taken before multiplying, as 1e300 x 1e301 would overflow and 2.5e-308 x
        // 1e-300 would underflow to 0.
        EXPECT_NEAR(axis.fraction(std::sqrt(low) * std::sqrt(high)), 0.5, 1e-9) << low;
        EXPECT_FALSE(axis.ticks().empty()) << low;
        for (const AxisTick& tick : axis.ticks()) {
            const double at = axis.fraction(tick.value);
            EXPECT_TRUE(at >= 0 && at <= 1) << tick.value;
        }
    }
}

}  // namespace
