// The input and output image impedances of the lossy T, and the coil node between them.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/design_state.hpp"
#include "tests/engine_test_support.hpp"
#include "tests/example_designs.hpp"

namespace {

// Checks the image impedances RS3, XS3, RS4 and XS4 against printed digits and against the
// symmetry of the network. A table case pairs a design with the fields to compare; the test works
// on a copy of the design and passes it to expect_printed, which accepts half a unit in the last
// printed digit. The image procedures read the reactances already in the state, so TMATCH1 or
// calculate has to run before them. The last two tests compare images with each other by exact
// equality.
struct ImageCase {
    const char* name;
    DesignState design;
    std::vector<Printed> expected;
};

TEST(OutputImage, OfTheLosslessDesignIsTheStartOfTheLossyOne) {
    const ImageCase cases[] = {
        {"reactive load",
         full_example,
         {{"X1", "-103.3359"},
          {"X2", "-99.79484"},
          {"XL", "47.43416"},
          {"RS4", "20.53880"},
          {"XS4", "-30.32207"}}},
        {"resistive load", resistive_load, {{"RS4", "51.06454"}, {"XS4", "-0.959649"}}},
        {"C2 needs an inductor",
         negative_input_resistance,
         {{"X2", "370.4805"}, {"RS4", "0.591320"}}},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState d = c.design;
        // Stopping after these two steps keeps X1, X2 and XL at their lossless values. A full
        // calculate() goes on to the lossy match and moves RS4 of the reactive load from 20.53880
        // to 21.15860.
        d.TMATCH1();
        d.OUTPUTIMAGE();
        expect_printed(d, c.expected);
    }
}

TEST(ImageImpedances, OfTheFinalDesign) {
    const ImageCase cases[] = {
        {"reactive load",
         full_example,
         {{"X1", "-103.9381"},
          {"X2", "-101.473"},
          {"XL", "48.11347"},
          {"AC", "1.123885"},
          {"ZC", "115.3952"},
          {"RS3", "49.94104"},
          {"XS3", "0.1236674"},
          {"RS4", "21.15860"},
          {"XS4", "-30.68375"}}},
        // The input image tends to RG and the output image to the conjugate of the load.
        {"very high Q",
         very_high_q(full_example),
         {{"RS3", "49.99999"}, {"XS3", "0.0000248"}, {"RS4", "20.00005"}, {"XS4", "-30.00002"}}},
        // X2 above RIN * QC makes the load branch resistance negative; the signs run through.
        {"negative load-branch resistance",
         negative_input_resistance,
         {{"X1", "-626.5897"},
          {"X2", "393.1742"},
          {"XL", "168.9217"},
          {"AC", "1.530569"},
          {"ZC", "290.7624"},
          {"RS3", "-5.42755"},
          {"XS3", "-917.1169"},
          {"RS4", "7.282881"},
          {"XS4", "623.7398"}}},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState d = c.design;
        d.calculate();
        expect_printed(d, c.expected);
    }
}

TEST(ImageImpedances, SymmetricNetworkLooksTheSameFromBothEnds) {
    DesignState d = resistive_load;
    d.TMATCH1();  // X1 = X2 = -130.9017, XL = 75
    d.INPUTIMAGE();
    d.OUTPUTIMAGE();
    expect_printed(
        d, {{"RS3", "51.06454"}, {"XS3", "-0.9596487"}, {"AC", "1.196939"}, {"ZC", "139.5837"}});
    // Exact equality holds only while both image procedures round alike, so reordering the
    // arithmetic in just one of them can fail here by a last bit.
    EXPECT_EQ(d.RS3, d.RS4);
    EXPECT_EQ(d.XS3, d.XS4);
}

TEST(ImageImpedances, ExchangingTheArmsExchangesTheImages) {
    DesignState d = resistive_load;
    d.calculate();
    // With equal arms the swap would change nothing, and the test would only repeat the symmetric
    // case.
    ASSERT_NE(d.X1, d.X2);
    DesignState exchanged = d;
    std::swap(exchanged.X1, exchanged.X2);
    exchanged.INPUTIMAGE();
    exchanged.OUTPUTIMAGE();
    EXPECT_EQ(exchanged.RS3, d.RS4);
    EXPECT_EQ(exchanged.XS3, d.XS4);
    EXPECT_EQ(exchanged.RS4, d.RS3);
    EXPECT_EQ(exchanged.XS4, d.XS3);
}

}  // namespace
