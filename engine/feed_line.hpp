#pragma once
// A uniform transmission line between the tuner and its load, built from its distributed
// constants: the impedance the tuner sees at the line's near end, and the power the line loses
// on the way.

#include <complex>
#include <span>
#include <string>

// A line as its tables give it: the nominal impedance sqrt(L/C), the velocity factor
// 1 / (c sqrt(LC)), and the matched loss at one frequency, which has two causes. The
// conductors' share comes from the series resistance R, which the skin effect makes grow as
// the square root of the frequency; the dielectric's from the shunt conductance G, which grows
// as the frequency. Each share is read as the low-loss attenuation in which loss tables state
// it, alpha_c = R / (2 Z0) and alpha_d = G Z0 / 2 nepers per metre, Z0 the nominal impedance:
// so R = 2 Z0 alpha_c and G = 2 alpha_d / Z0 at every frequency. The line of R, L, G and C is
// then solved exactly. Its true matched loss, Re(gamma), falls short of the figure by a
// fraction of about (R/wL - G/wC)^2 / 8: under 0.1 % for coax on 160 m, less higher up.
struct FeedLine {
    double z0_ohm;            // nominal characteristic impedance, sqrt(L / C)
    double length_m;          // physical length
    double velocity_factor;   // in (0, 1]
    double loss_db_per_100m;  // matched loss at loss_at_mhz, both shares
    double loss_at_mhz;
    double dielectric_share = 0;  // of that loss, from 0 (all in the conductors) to 1
    std::string name{};           // the cable's name, when the line was chosen by it
};

// The matched loss the line's figures give at `freq_mhz`, dB per 100 m: each share grown from
// loss_at_mhz by its own law.
double matched_loss_db_per_100m(const FeedLine& line, double freq_mhz);

// What the line's constants per metre give at one frequency.
struct LineConstants {
    std::complex<double> characteristic_impedance;  // Zc = sqrt((R + jwL) / (G + jwC)), ohm
    std::complex<double> propagation_constant;      // alpha + j beta = sqrt((R + jwL)(G + jwC))
};

LineConstants line_constants(const FeedLine& line, double freq_mhz);

struct LineTransform {
    std::complex<double> input_impedance;  // ohm, at the near end
    double loss_db;  // 10 log10(power in / power into the load); infinite into a pure reactance
};

// The near-end impedance Zc (ZL + Zc tanh(gl)) / (Zc + ZL tanh(gl)) and the line's loss with
// that load, from the powers at its two ends. Exact for the line of these constants at any
// length: a lossless line loses exactly 0 dB, and a long lossy one shows Zc without overflow.
LineTransform transform_through_line(const FeedLine& line, double freq_mhz,
                                     std::complex<double> load);

// A matched-loss figure of a table: DB100@MHZ.
struct LossFigure {
    double db_per_100m;
    double mhz;
};

// The matched loss at one frequency, split into its two shares as FeedLine holds it.
struct FittedLoss {
    double db_per_100m;
    double dielectric_share;
};

// The loss law a sqrt(f) + b f (conductors and dielectric) that fits `figures` best, as least
// squares of the relative errors, sum ((a sqrt(f_i) + b f_i) / L_i - 1)^2, so that every
// figure counts alike however small; through two figures it passes exactly. One figure is
// taken as all the conductors'. The law is returned as the loss at `at_mhz` and the
// dielectric's share of it, which lies outside 0 to 1 when the figures grow slower than the
// square root of the frequency or faster than the frequency, as no line's loss does.
FittedLoss fit_matched_loss(std::span<const LossFigure> figures, double at_mhz);
