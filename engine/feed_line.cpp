// The uniform line solved exactly at one frequency: its constants from the loss figures, the
// near-end impedance from the load, and the loss from the powers the waves carry at both ends.

#include "engine/feed_line.hpp"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using Complex = std::complex<double>;

constexpr double kSpeedOfLight = 299792458;  // m/s

// Power ratios in decibels per neper of amplitude: 20 log10(e).
constexpr double kDecibelsPerNeper = 20 / std::numbers::ln10;

// The matched loss at `freq_mhz` by its causes, in nepers per metre.
struct Attenuation {
    double conductors;
    double dielectric;
};

Attenuation attenuation_at(const FeedLine& line, double freq_mhz) {
    const double ratio = freq_mhz / line.loss_at_mhz;
    const double per_metre = line.loss_db_per_100m / 100 / kDecibelsPerNeper;
    return {per_metre * (1 - line.dielectric_share) * std::sqrt(ratio),
            per_metre * line.dielectric_share * ratio};
}

// e^z - 1, without the cancellation of forming e^z first when z is small:
// e^x cos y - 1 = (e^x - 1) cos y - 2 sin^2(y / 2).
Complex expm1(Complex z) {
    const double half_sine = std::sin(z.imag() / 2);
    return {std::expm1(z.real()) * std::cos(z.imag()) - 2 * half_sine * half_sine,
            std::exp(z.real()) * std::sin(z.imag())};
}

}  // namespace

double matched_loss_db_per_100m(const FeedLine& line, double freq_mhz) {
    const double ratio = freq_mhz / line.loss_at_mhz;
    return line.loss_db_per_100m *
           ((1 - line.dielectric_share) * std::sqrt(ratio) + line.dielectric_share * ratio);
}

LineConstants line_constants(const FeedLine& line, double freq_mhz) {
    const double omega_rad_s = 2 * std::numbers::pi * freq_mhz * 1e6;
    const double speed = line.velocity_factor * kSpeedOfLight;
    const double inductance = line.z0_ohm / speed;
    const double capacitance = 1 / (line.z0_ohm * speed);
    const Attenuation attenuation = attenuation_at(line, freq_mhz);
    const double resistance = 2 * line.z0_ohm * attenuation.conductors;
    const double conductance = 2 * attenuation.dielectric / line.z0_ohm;

    // R + jwL = jwL (1 - jr) and G + jwC = jwC (1 - jg) with r = R / wL and g = G / wC, so
    // Zc = Z0 sqrt((1 - jr) / (1 - jg)) and gamma = j beta0 sqrt((1 - jr)(1 - jg)). The
    // principal roots then give Re Zc > 0 and alpha, beta >= 0 however lossy the line, and a
    // lossless line exactly Z0 and j beta0.
    const Complex series{1, -resistance / (omega_rad_s * inductance)};
    const Complex shunt{1, -conductance / (omega_rad_s * capacitance)};
    return {line.z0_ohm * std::sqrt(series / shunt),
            Complex{0, omega_rad_s / speed} * std::sqrt(series * shunt)};
}

LineTransform transform_through_line(const FeedLine& line, double freq_mhz, Complex load) {
    const LineConstants constants = line_constants(line, freq_mhz);
    const Complex zc = constants.characteristic_impedance;
    const Complex gl = constants.propagation_constant * line.length_m;

    // Everything follows from E - 1 = e^(-2 gamma l) - 1, which neither overflows on a long
    // lossy line (E tends to 0, and tanh(gl) = (1 - E) / (1 + E) to 1, which shows Zc) nor
    // cancels on a short one, where the load itself comes back without the loss of digits that
    // going through a reflection coefficient near 1 would bring.
    const Complex e_minus_1 = expm1(-2.0 * gl);
    const Complex t = -e_minus_1 / (2.0 + e_minus_1);
    const Complex input_impedance = zc * (load + zc * t) / (zc + load * t);

    // A load without resistance takes no power.
    if (!(load.real() > 0)) {
        return {input_impedance, std::numeric_limits<double>::infinity()};
    }
    // At a point where the forward wave is a and the reflection rho, V = a (1 + rho) and
    // I = a (1 - rho) Yc, Yc = 1 / Zc = Gc + jBc, so the power through it is
    //   |a|^2 (Gc (1 - |rho|^2) + 2 Bc Im rho):
    // with Zc complex the two waves do not carry power independently. At the load rho is
    // rho_L = (ZL - Zc) / (ZL + Zc) and the power 4 RL / |ZL + Zc|^2 (per |a|^2 there);
    // towards the near end |a|^2 grows by e^(2 alpha l) and rho becomes rho_L E, with
    // E = e^(-2 gamma l). So
    //   P near / P load = e^(2 alpha l) (1 + excess / (4 RL / |ZL + Zc|^2)),
    //   excess = -Gc |rho_L|^2 (e^(-4 alpha l) - 1) + 2 Bc Im(rho_L (E - 1)),
    // which is exact, needs no hyperbolic function that would overflow on a long line, and
    // gives exactly 0 dB on a lossless line, where alpha and Bc are 0.
    const double alpha_l = gl.real();
    const Complex reflection = (load - zc) / (load + zc);
    const Complex yc = 1.0 / zc;
    const double excess = -yc.real() * std::norm(reflection) * std::expm1(-4 * alpha_l) +
                          2 * yc.imag() * (reflection * e_minus_1).imag();
    const double into_load = 4 * load.real() / std::norm(load + zc);
    const double loss_db =
        kDecibelsPerNeper * alpha_l + 10 * std::log1p(excess / into_load) / std::numbers::ln10;
    return {input_impedance, loss_db};
}

FittedLoss fit_matched_loss(std::span<const LossFigure> figures, double at_mhz) {
    if (figures.size() == 1) {
        const LossFigure& figure = figures.front();
        return {figure.db_per_100m * std::sqrt(at_mhz / figure.mhz), 0};
    }
    // The normal equations of the least squares over a and b of (a u_i + b w_i - 1)^2, with
    // u_i = sqrt(f_i) / L_i and w_i = f_i / L_i.
    double uu = 0, uw = 0, ww = 0, u = 0, w = 0;
    for (const LossFigure& figure : figures) {
        const double u_i = std::sqrt(figure.mhz) / figure.db_per_100m;
        const double w_i = figure.mhz / figure.db_per_100m;
        uu += u_i * u_i;
        uw += u_i * w_i;
        ww += w_i * w_i;
        u += u_i;
        w += w_i;
    }
    const double determinant = uu * ww - uw * uw;
    const double conductors = (u * ww - w * uw) / determinant * std::sqrt(at_mhz);
    const double dielectric = (uu * w - uw * u) / determinant * at_mhz;
    return {conductors + dielectric, dielectric / (conductors + dielectric)};
}
