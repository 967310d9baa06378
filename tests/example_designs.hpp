#pragma once
// The example designs the engine and app tests and the benchmarks share, by name, and the way
// to write a variant: a copy of a named design with the one parameter that differs.

#include "engine/design_state.hpp"

// A copy of `design` with one parameter set to `value`.
constexpr DesignState with_parameter(DesignState design, double DesignState::*parameter,
                                     double value) {
    design.*parameter = value;
    return design;
}

// A copy of `design` with coil and capacitor Q at the S command's 9999999: the losses all but
// vanish and the lossy design approaches the lossless one.
constexpr DesignState very_high_q(DesignState design) {
    design.QL = 9999999;
    design.QC = 9999999;
    return design;
}

// 7 MHz, 50 ohm into 20 + j30 ohm with A 1.5, Q 200 and 1500, 1000 pF, 100 W: the standard
// example, one pass in each capacitor scan.
inline constexpr DesignState full_example{.F = 7,
                                          .RG = 50,
                                          .RIN = 20,
                                          .XIN = 30,
                                          .AA = 1.5,
                                          .QL = 200,
                                          .QC = 1500,
                                          .CMAX = 1000,
                                          .WATTS = 100};

// 7 MHz, 50 ohm into 50 + j0 ohm with A 1.5, Q 200 and 1500, 1000 pF, 100 W: a symmetric
// network, C1 equal to C2 in the lossless design.
inline constexpr DesignState resistive_load{.F = 7,
                                            .RG = 50,
                                            .RIN = 50,
                                            .XIN = 0,
                                            .AA = 1.5,
                                            .QL = 200,
                                            .QC = 1500,
                                            .CMAX = 1000,
                                            .WATTS = 100};

// The resistive load with at most 100 pF: both scans raise A, over 465 lossless and 455 lossy
// passes, before the capacitors fit.
inline constexpr DesignState capacitor_limited =
    with_parameter(resistive_load, &DesignState::CMAX, 100);

// 3.5 MHz, 50 ohm into 20 - j100 ohm with A 1.5, Q 200 and 1500, 1000 pF, 100 W: X2 comes out
// inductive, so C2 is negative (an inductor in that arm).
inline constexpr DesignState negative_c2{.F = 3.5,
                                         .RG = 50,
                                         .RIN = 20,
                                         .XIN = -100,
                                         .AA = 1.5,
                                         .QL = 200,
                                         .QC = 1500,
                                         .CMAX = 1000,
                                         .WATTS = 100};

// 7 MHz, 50 ohm into 100000 + j0 ohm with A 20, Q 200 and 100, 100000 pF, 100 W: the capacitor
// losses make RQ negative and the efficiency some 0.6 percent.
inline constexpr DesignState low_efficiency{.F = 7,
                                            .RG = 50,
                                            .RIN = 100000,
                                            .XIN = 0,
                                            .AA = 20,
                                            .QL = 200,
                                            .QC = 100,
                                            .CMAX = 100000,
                                            .WATTS = 100};

// 7 MHz, 30 ohm into 1 - j500 ohm with A 20, Q 50 and 100, 100000 pF, 100 W: X2 above RIN * QC
// makes RP and the input image resistance RS3 negative, and C2 negative.
inline constexpr DesignState negative_input_resistance{.F = 7,
                                                       .RG = 30,
                                                       .RIN = 1,
                                                       .XIN = -500,
                                                       .AA = 20,
                                                       .QL = 50,
                                                       .QC = 100,
                                                       .CMAX = 100000,
                                                       .WATTS = 100};

// 0.1 MHz, 30 ohm into 1 - j100000 ohm with A 10, Q 50 and 100, 1000 pF, 100 W: extreme but
// accepted, more power is lost in the network than is fed into it.
inline constexpr DesignState negative_efficiency{.F = 0.1,
                                                 .RG = 30,
                                                 .RIN = 1,
                                                 .XIN = -100000,
                                                 .AA = 10,
                                                 .QL = 50,
                                                 .QC = 100,
                                                 .CMAX = 1000,
                                                 .WATTS = 100};
