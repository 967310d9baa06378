#pragma once
// The loads a plan designs for besides single ones: a circle of constant SWR around the
// transmitter's resistance, and an evenly spaced grid of resistances and reactances.

#include <complex>
#include <vector>

#include "plan/points/plan_settings.hpp"

// `count` loads with SWR `swr` against `rg`, at reflection angles k x 360 / count degrees for
// k = 0 .. count - 1: the first is swr x rg + j0, and the angles grow counter-clockwise on
// the Smith chart (the second load is inductive).
std::vector<std::complex<double>> swr_circle(double swr, int count, double rg);

// Every resistance of `r_count` evenly spaced over `r` with every reactance of `x_count`
// evenly spaced over `x`, both ends included, resistance by resistance.
struct LoadGrid {
    Range r;
    int r_count;
    Range x;
    int x_count;
};
std::vector<std::complex<double>> load_grid(const LoadGrid& grid);
