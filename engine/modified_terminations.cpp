// The loss resistances of the lossless design moved out of the network into its two ends, so
// that a lossless match between the modified ends (TMATCH2) accounts for them.

#include "engine/design_state.hpp"

// C1's loss resistance -X1 / QC is in series with the input: the rest of the network must show
// RG less it. The output image RS4 + jXS4 of the lossless design already holds all three loss
// resistances as seen from the output, C2's among them; C2's is added once more here. XP, the
// output image reactance, stands for -XIN (the load's conjugate for loss-free parts).
void DesignState::MODIFYTERMINATIONS() {
    RQ = RG + X1 / QC;
    RP = RS4 - X2 / QC;
    XP = XS4;
}
