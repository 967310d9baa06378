// A whole results pass of the engine: the bounds, the calculation sequence and its faults.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string_view>
#include <vector>

#include "engine/design_state.hpp"
#include "tests/engine_test_support.hpp"
#include "tests/example_designs.hpp"

namespace {

TEST(Bounds, MoveOnlyTheParametersBelowOrAboveTheirBounds) {
    const struct {
        const char* field;
        double before;
        double after;
    } cases[] = {
        {"RIN", 0.5, 1},
        {"RIN", -10, 1},
        {"RIN", 1, 1},
        {"RIN", 200000, 200000},  // above the prompt's limit, kept
        {"AA", 1, 1.000001},
        {"AA", 1.0000005, 1.000001},
        {"AA", 1.000001, 1.000001},
        {"AA", 20, 20},
        {"AA", 25, 20},
        {"QL", 49.99, 50},
        {"QL", 50, 50},
        {"QL", 1e9, 1e9},
        {"QC", 99, 100},
        {"QC", 100, 100},
        {"QC", 1e9, 1e9},
        {"CMAX", 19.9, 20},
        {"CMAX", 20, 20},
        {"CMAX", 1e6, 1e6},
        {"F", -3, -3},
        {"F", 0, 0},
        {"RG", 1, 1},
        {"XIN", -1e6, -1e6},
        {"WATTS", -10, -10},
    };
    for (const auto& c : cases) {
        DesignState d = full_example;
        for (const NamedField& f : parameter_fields) {
            if (f.name == c.field) {
                d.*f.field = c.before;
            }
        }
        d.apply_bounds();
        for (const NamedField& f : parameter_fields) {
            const double expected = f.name == c.field ? c.after : full_example.*f.field;
            EXPECT_EQ(d.*f.field, expected) << c.field << " " << c.before << ": " << f.name;
        }
    }
}

TEST(Calculation, ReproducesTheWholeReactiveLoadDesign) {
    DesignState d = full_example;
    d.apply_bounds();
    d.calculate();
    expect_printed(
        d, {{"A", "1.5"},         {"C1", "218.7495"},    {"AN", "195.0205"},    {"C2", "224.0637"},
            {"L", "1.093928"},    {"WC1", "0.1387478"},  {"WC2", "0.326001"},   {"WL", "2.770903"},
            {"EFF", "96.76435"},  {"V1", "207.997"},     {"V2", "315.0222"},    {"VIN", "70.66897"},
            {"IIN", "1.415048"},  {"VCOIL", "163.2898"}, {"ICOIL", "3.393847"}, {"VOUT", "79.1501"},
            {"IOUT", "2.195229"}, {"RS3", "49.94104"},   {"XS3", "0.1236674"},  {"RS4", "21.1586"},
            {"XS4", "-30.68375"}});
    EXPECT_EQ(d.FLAG, 'B');
    EXPECT_TRUE(d.faults.empty());
}

// Every pass starts from the parameters alone: a state holding the results, the flag and the
// faults of some other design computes exactly what a fresh one does, and leaves AA as it is.
TEST(Calculation, DependsOnTheParametersAlone) {
    DesignState fresh = capacitor_limited;
    DesignState reused = full_example;
    reused.F = 0;
    reused.WATTS = -1;
    reused.calculate();
    for (const NamedField& f : parameter_fields) {
        reused.*f.field = fresh.*f.field;
    }
    fresh.calculate();
    reused.calculate();
    for (const NamedField& f : result_fields) {
        EXPECT_EQ(reused.*f.field, fresh.*f.field) << f.name;
    }
    EXPECT_EQ(reused.FLAG, fresh.FLAG);
    EXPECT_EQ(reused.faults, fresh.faults);
    EXPECT_EQ(fresh.AA, 1.5);
    EXPECT_GT(fresh.A, fresh.AA);  // the limit raised the working A only
}

// With both Q values at the S command's 9999999 the loss resistances vanish and the shown
// design is the lossless one: the same components, RG at the input, the load's conjugate at
// the output, no loss.
TEST(Calculation, VeryHighQReproducesTheLosslessDesign) {
    const DesignState designs[] = {
        full_example,
        resistive_load,
        negative_c2,
        {.F = 28, .RG = 75, .RIN = 300, .XIN = -150, .AA = 3, .CMAX = 500, .WATTS = 1000},
    };
    for (const DesignState& design : designs) {
        SCOPED_TRACE(::testing::Message()
                     << "F " << design.F << " load " << design.RIN << ", " << design.XIN);
        DesignState lossless = design;
        lossless.TMATCH1();
        DesignState d = design;
        d.QL = 9999999;
        d.QC = 9999999;
        d.calculate();
        EXPECT_NEAR(d.C1, lossless.C1, 1e-5 * std::fabs(lossless.C1));
        EXPECT_NEAR(d.C2, lossless.C2, 1e-5 * std::fabs(lossless.C2));
        EXPECT_NEAR(d.L, lossless.L, 1e-5 * lossless.L);
        const double load = std::hypot(d.RIN, d.XIN);
        EXPECT_NEAR(d.RS3, d.RG, 1e-5 * d.RG);
        EXPECT_NEAR(d.XS3, 0, 1e-5 * d.RG);
        EXPECT_NEAR(d.RS4, d.RIN, 1e-5 * load);
        EXPECT_NEAR(d.XS4, -d.XIN, 1e-5 * load);
        EXPECT_NEAR(d.EFF, 100, 1e-3);
        EXPECT_TRUE(d.faults.empty());
    }
}

// Each procedure writes its own fields and no other. Every computed field starts from a marker
// of its own, a plausible positive value so that each procedure computes from finite inputs;
// the fields that have left their marker afterwards are the ones the procedure wrote.
TEST(Procedures, WriteTheirOwnFieldsAndNoOther) {
    using Procedure = void (DesignState::*)();
    const struct {
        const char* name;
        Procedure procedure;
        std::set<std::string_view> written;
        bool writes_flag;
    } cases[] = {
        {"TMATCH1",
         &DesignState::TMATCH1,
         {"OMEGA", "A", "XL", "QQ", "X1", "C1", "X2", "C2", "L"},
         false},
        {"OUTPUTIMAGE", &DesignState::OUTPUTIMAGE, {"RS4", "XS4"}, false},
        {"MODIFYTERMINATIONS", &DesignState::MODIFYTERMINATIONS, {"RQ", "RP", "XP"}, false},
        // OMEGA stays as TMATCH1 left it.
        {"TMATCH2", &DesignState::TMATCH2, {"A", "XL", "QQ", "X1", "C1", "X2", "C2", "L"}, true},
        {"INPUTIMAGE", &DesignState::INPUTIMAGE, {"AC", "ZC", "RS3", "XS3"}, false},
        {"CALCLOSSES",
         &DesignState::CALCLOSSES,
         {"IIN", "WC1", "VCOIL", "ICOIL", "WL", "IOUT", "WC2", "EFF", "V1", "V2", "VIN", "VOUT"},
         false},
        {"PHASESHIFT", &DesignState::PHASESHIFT, {"AN"}, false},
    };
    DesignState marked = full_example;
    double marker = 10;
    for (const NamedField& f : result_fields) {
        marked.*f.field = marker;
        marker += 7.25;
    }
    marked.FLAG = '?';
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState d = marked;
        (d.*c.procedure)();
        std::set<std::string_view> changed;
        for (const NamedField& f : result_fields) {
            if (!(d.*f.field == marked.*f.field)) {
                changed.insert(f.name);
            }
        }
        EXPECT_EQ(changed, c.written);
        EXPECT_EQ(d.FLAG != marked.FLAG, c.writes_flag);
        for (const NamedField& f : parameter_fields) {
            EXPECT_EQ(d.*f.field, marked.*f.field) << f.name;
        }
    }
}

const std::vector<std::string_view> budget_fields = {"IIN", "ICOIL", "IOUT", "VIN", "VCOIL", "VOUT",
                                                     "WC1", "WC2",   "WL",   "EFF", "V1",    "V2"};

std::set<std::string_view> non_finite_fields(const DesignState& d) {
    std::set<std::string_view> names;
    for (const NamedField& f : result_fields) {
        if (!std::isfinite(d.*f.field)) {
            names.insert(f.name);
        }
    }
    return names;
}

FaultSet fault_set(std::initializer_list<Fault> faults) {
    FaultSet set;
    for (Fault fault : faults) {
        set.add(fault);
    }
    return set;
}

// Each fault leaves exactly the results it names without a value; everything else is computed.
TEST(Calculation, ReportsEachFaultAndLeavesOnlyItsResultsNonFinite) {
    const struct {
        const char* name;
        DesignState design;
        FaultSet faults;
        std::vector<std::string_view> non_finite;
    } cases[] = {
        {"sound design", full_example, {}, {}},
        {"very low efficiency", low_efficiency, {}, {}},
        // An efficiency below zero is a result, shown with its warning, not a fault.
        {"efficiency below zero", negative_efficiency, {}, {}},
        {"zero frequency",
         with_parameter(full_example, &DesignState::F, 0),
         fault_set({Fault::ZeroFrequency}),
         {"C1", "C2", "L"}},
        {"zero power",
         with_parameter(full_example, &DesignState::WATTS, 0),
         fault_set({Fault::PowerNotPositive}),
         {"EFF"}},
        {"negative power", with_parameter(full_example, &DesignState::WATTS, -100),
         fault_set({Fault::PowerNotPositive}), budget_fields},
        {"zero frequency and zero power",
         with_parameter(with_parameter(full_example, &DesignState::F, 0), &DesignState::WATTS, 0),
         fault_set({Fault::ZeroFrequency, Fault::PowerNotPositive}),
         {"C1", "C2", "L", "EFF"}},
        {"negative input resistance", negative_input_resistance,
         fault_set({Fault::InputResistanceNotPositive}), budget_fields},
        // A would have to grow to some 1e60 before the lossless capacitors fit.
        {"frequency far below any band",
         with_parameter(full_example, &DesignState::F, 1e-60),
         fault_set({Fault::CapacitorLimitNotMet}),
         {}},
        // 2 pi F overflows; the capacitances and the inductance divide by it and come out 0.
        {"frequency beyond the range of numbers",
         with_parameter(full_example, &DesignState::F, 1e308),
         fault_set({Fault::NonFiniteResult}),
         {"OMEGA"}},
        // The largest power: every budget field is still in range.
        {"largest power", with_parameter(full_example, &DesignState::WATTS, 1e308), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState d = c.design;
        d.apply_bounds();
        d.calculate();
        EXPECT_EQ(d.faults, c.faults);
        EXPECT_EQ(non_finite_fields(d),
                  std::set<std::string_view>(c.non_finite.begin(), c.non_finite.end()));
    }
}

// Terminations that are not numbers, after an overflow in the images of the lossless design:
// no A mends them, so the lossy scan stops on its first pass, and the fault is the overflow.
TEST(Calculation, AnOverflowIsNoCapacitorLimit) {
    const struct {
        const char* name;
        DesignState design;
    } cases[] = {
        {"input resistance", with_parameter(full_example, &DesignState::RG, 1e200)},
        {"load resistance", with_parameter(full_example, &DesignState::RIN, 1.7e308)},
        {"coil Q", with_parameter(full_example, &DesignState::QL, 1.7e308)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState d = c.design;
        d.apply_bounds();
        d.calculate();
        EXPECT_EQ(d.faults, fault_set({Fault::NonFiniteResult}));
        EXPECT_TRUE(std::isnan(d.C1) || std::isnan(d.C2));
        EXPECT_EQ(d.A, d.AA);
    }
}

// The values that do not depend on the fault are kept.
TEST(Calculation, KeepsWhatTheFaultDoesNotTouch) {
    DesignState zero_frequency = full_example;
    zero_frequency.F = 0;
    zero_frequency.calculate();
    EXPECT_EQ(zero_frequency.A, zero_frequency.AA);  // both scans ended on their first pass
    expect_printed(zero_frequency, {{"X1", "-103.9381"}, {"EFF", "96.76435"}, {"AN", "195.0205"}});

    DesignState no_power = full_example;
    no_power.WATTS = -5;
    no_power.calculate();
    expect_printed(no_power, {{"C1", "218.7495"}, {"C2", "224.0637"}, {"L", "1.093928"}});

    DesignState negative_input_resistance = ::negative_input_resistance;
    negative_input_resistance.calculate();
    expect_printed(negative_input_resistance,
                   {{"RS3", "-5.42755"}, {"C2", "-57.8279"}, {"AN", "-90.62"}});
    EXPECT_EQ(negative_input_resistance.FLAG, 'A');
}

}  // namespace
