#pragma once
// A sizing as CSV: a header, then one row per size in the order of the sizes, numbers as the
// plan's CSV writes them and empty fields where a size cannot serve every point.

#include <string>
#include <vector>

#include "plan/design/tuner_sizing.hpp"

// cmax_pf,lmax_uh,cmin_pf,lmin_uh,worst_true_efficiency_pct,true_v_c1_pk,true_v_c2_pk,
// true_i_coil_rms,true_loss_coil_w, then the point that sets the coil maximum (band,freq_mhz,
// load_r,load_x) and unserved_points, each line ending in "\n".
std::string sizing_csv(const SizingRequest& request, const std::vector<TunerSize>& sizes);
