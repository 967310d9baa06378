#pragma once
// What the parts of a T-network carry with a given power fed into it: the figures a builder
// rates the parts by. The design method gives one from its folded loss resistances, the exact
// analysis another from the network built of real parts.

#include <cmath>

struct PowerBudget {
    double i_in_rms_a;    // into the network
    double i_coil_rms_a;  // through the shunt arm
    double i_out_rms_a;   // into the load
    double v_in_rms_v;    // at the input
    double v_coil_rms_v;  // across the shunt arm
    double v_out_rms_v;   // across the load
    double v_c1_pk_v;     // across the input arm
    double v_c2_pk_v;     // across the output arm
    double loss_c1_w;     // lost in the input arm's loss resistance
    double loss_c2_w;     // lost in the output arm's
    double loss_coil_w;   // lost in the shunt arm's

    bool operator==(const PowerBudget&) const = default;
};

// Whether every figure of `budget` is a finite number.
inline bool all_finite(const PowerBudget& b) {
    for (const double value :
         {b.i_in_rms_a, b.i_coil_rms_a, b.i_out_rms_a, b.v_in_rms_v, b.v_coil_rms_v, b.v_out_rms_v,
          b.v_c1_pk_v, b.v_c2_pk_v, b.loss_c1_w, b.loss_c2_w, b.loss_coil_w}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}
