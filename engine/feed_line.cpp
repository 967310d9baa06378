// The uniform line solved exactly at one frequency: the near-end impedance from the load and
// the propagation constant, the loss from the powers of the two travelling waves.

#include "engine/feed_line.hpp"

#include <cmath>
#include <numbers>

namespace {

using Complex = std::complex<double>;

constexpr double kSpeedOfLight = 299792458;  // m/s

// Power ratios in decibels per neper of amplitude: 20 log10(e).
constexpr double kDecibelsPerNeper = 20 / std::numbers::ln10;

}  // namespace

LineTransform transform_through_line(const FeedLine& line, double freq_mhz, Complex load) {
    const double matched_loss_db =
        line.loss_db_per_100m * (line.length_m / 100) * std::sqrt(freq_mhz / line.loss_at_mhz);
    const double attenuation = matched_loss_db / kDecibelsPerNeper;  // alpha l, Np
    const double phase = 2 * std::numbers::pi * freq_mhz * 1e6 /
                         (line.velocity_factor * kSpeedOfLight) * line.length_m;  // beta l, rad

    // The complex tanh tends to 1 without overflow on a long lossy line, which then shows Z0;
    // on a short line this form returns the load itself, without the cancellation that going
    // through a reflection coefficient near 1 would bring.
    const Complex t = std::tanh(Complex{attenuation, phase});
    const double z0 = line.z0_ohm;
    const Complex input_impedance = z0 * (load + z0 * t) / (z0 + load * t);

    // With Z0 real, the power through any point of the line is (|V+|^2 - |V-|^2) / Z0: the
    // forward and reflected waves carry power independently. From the load to the near end
    // the forward wave grows by e^(2 alpha l) in power and the reflected one falls by as much,
    // so, with G the load's reflection coefficient,
    //   P near / P load = e^(2 alpha l) (1 - |G|^2 e^(-4 alpha l)) / (1 - |G|^2)
    //                   = e^(2 alpha l) (1 + |ZL - Z0|^2 (1 - e^(-4 alpha l)) / (4 RL Z0)),
    // which is exact, needs no hyperbolic function that would overflow on a long line, gives
    // the matched loss for a matched load and exactly 0 dB for a lossless line. A load without
    // resistance takes no power: an infinite loss.
    const double mismatch =
        std::norm(load - z0) * -std::expm1(-4 * attenuation) / (4 * load.real() * z0);
    const double loss_db = matched_loss_db + 10 * std::log1p(mismatch) / std::numbers::ln10;
    return {input_impedance, loss_db};
}
