#pragma once
// The loads a plan designs for besides single ones: a circle of constant SWR around the
// transmitter's resistance, an evenly spaced grid of resistances and reactances, and a grid
// of reflection coefficients over the Smith chart.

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

// The reflection coefficient at the centre of cell (i, j) of `grid`, i counting along the real
// part and j along the imaginary part, both from 0 on the low side.
std::complex<double> grid_reflection(const ReflectionGrid& grid, int i, int j);

// The load of each cell of `grid` whose centre lies within the grid's circle and strictly
// inside the rim, Z = rg (1 + G) / (1 - G): by real part of G, then by imaginary part, both
// rising.
std::vector<std::complex<double>> reflection_grid_loads(const ReflectionGrid& grid, double rg);

// How many loads reflection_grid_loads gives for `grid`, counted without making them (in
// N log N steps for an N x N grid), so that a grid too large is told by its loads.
std::size_t reflection_grid_count(const ReflectionGrid& grid);
