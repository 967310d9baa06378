// A cell's centre is g (2k + 1 - n) / n along each axis (see grid_reflection), so a
// reflection's cell is k = (G n / g + n - 1) / 2, a whole number at a centre.

#include "plan/picture/reach_cells.hpp"

#include <algorithm>
#include <cmath>

namespace {

// The index of the centre at `coordinate`, or -1 between centres.
int centre_index(const ReflectionGrid& grid, double coordinate) {
    const double at = (coordinate / grid.max_reflection * grid.count + grid.count - 1) / 2;
    const double index = std::round(at);
    // A load computed from the centre and back again keeps it to some 1e-12 of a cell.
    if (!(std::fabs(at - index) < 1e-6) || index < 0 || index >= grid.count) {
        return -1;
    }
    return static_cast<int>(index);
}

std::uint64_t cell_key(int column, int row) {
    return (static_cast<std::uint64_t>(column) << 32) | static_cast<std::uint64_t>(row);
}

// The cells a map holds by `of` each, by row, then column.
template <typename Cells, typename Of>
std::vector<ReachCells::Cell> by_row(const Cells& cells, Of of) {
    std::vector<ReachCells::Cell> all;
    all.reserve(cells.size());
    for (const auto& [key, held] : cells) {
        all.push_back(of(held));
    }
    std::sort(all.begin(), all.end(), [](const ReachCells::Cell& a, const ReachCells::Cell& b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    return all;
}

}  // namespace

std::optional<GridCell> grid_cell(const ReflectionGrid& grid, std::complex<double> reflection) {
    const int column = centre_index(grid, reflection.real());
    const int row = centre_index(grid, reflection.imag());
    if (column < 0 || row < 0) {
        return std::nullopt;
    }
    return GridCell{column, row};
}

ReachCells::ReachCells(const ReflectionGrid& grid)
    : grid_(grid), block_((grid.count + kMostAcross - 1) / kMostAcross) {}

namespace {

// A cell's figure with the next load's `value` counted in: the lower (`lower` says which),
// and where either has no value, the new one.
template <typename Lower>
double folded(double held, double value, Lower lower) {
    return std::isnan(held) || std::isnan(value) || lower(value, held) ? value : held;
}

// The figure `held` of the loads so far followed by `later`, the figure of further loads
// alone: `restarted` when one of those had no value, so that nothing before it counts.
template <typename Lower>
double followed(double held, double later, bool restarted, Lower lower) {
    return restarted || (!std::isnan(later) && (std::isnan(held) || lower(later, held))) ? later
                                                                                         : held;
}

const auto kLowerColour = [](double a, double b) { return a < b; };
const auto kHigherSwr = [](double a, double b) { return a > b; };

}  // namespace

bool ReachCells::take(const ChartLoad& load, double rg) {
    const std::optional<GridCell> cell = grid_cell(grid_, (load.load - rg) / (load.load + rg));
    if (!cell) {
        return false;
    }
    const int column = cell->column / block_;
    const int row = cell->row / block_;
    const bool matched = is_matched(load.mark);
    const bool short_of = falls_short(load.mark);
    const double nothing = std::nan("");
    const Cell fresh{column, row, load.mark, matched ? load.colour_pct : nothing,
                     short_of ? load.swr : nothing};
    const bool colour_restarts = matched && std::isnan(load.colour_pct);
    const bool swr_restarts = short_of && std::isnan(load.swr);
    const auto [place, inserted] =
        cells_.try_emplace(cell_key(column, row), Taken{fresh, colour_restarts, swr_restarts});
    if (inserted) {
        return true;
    }
    Taken& here = place->second;
    here.cell.mark = std::max(here.cell.mark, load.mark);
    if (matched) {
        here.cell.colour_pct = folded(here.cell.colour_pct, load.colour_pct, kLowerColour);
        here.colour_restarted = here.colour_restarted || colour_restarts;
    }
    if (short_of) {
        here.cell.swr = folded(here.cell.swr, load.swr, kHigherSwr);
        here.swr_restarted = here.swr_restarted || swr_restarts;
    }
    return true;
}

void ReachCells::add(const ReachCells& later) {
    for (const auto& [key, taken] : later.cells_) {
        const auto [place, inserted] = cells_.try_emplace(key, taken);
        if (inserted) {
            continue;
        }
        Taken& here = place->second;
        here.cell.mark = std::max(here.cell.mark, taken.cell.mark);
        here.cell.colour_pct = followed(here.cell.colour_pct, taken.cell.colour_pct,
                                        taken.colour_restarted, kLowerColour);
        here.cell.swr = followed(here.cell.swr, taken.cell.swr, taken.swr_restarted, kHigherSwr);
        here.colour_restarted = here.colour_restarted || taken.colour_restarted;
        here.swr_restarted = here.swr_restarted || taken.swr_restarted;
    }
}

std::vector<ReachCells::Cell> ReachCells::rim_cells() const {
    const double g = grid_.max_reflection;
    const double s = side();
    // The square's nearest point to the chart's centre, against the circle.
    const auto reaches_in = [&](int column, int row) {
        const auto nearest = [&](int k) {
            const double low = -g + s * k;
            return std::clamp(0.0, low, low + s);
        };
        return std::hypot(nearest(column), nearest(row)) < g;
    };
    const auto centre_beyond = [&](int column, int row) {
        return std::hypot(-g + s * (column + 0.5), -g + s * (row + 0.5)) > g;
    };
    std::unordered_map<std::uint64_t, Cell> rim;
    for (const Cell& cell : cells()) {
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                const int column = cell.column + dc;
                const int row = cell.row + dr;
                if (column < 0 || row < 0 || column >= across() || row >= across() ||
                    cells_.contains(cell_key(column, row)) || !centre_beyond(column, row) ||
                    !reaches_in(column, row)) {
                    continue;
                }
                Cell copy = cell;
                copy.column = column;
                copy.row = row;
                rim.try_emplace(cell_key(column, row), copy);
            }
        }
    }
    return by_row(rim, [](const Cell& cell) { return cell; });
}

std::vector<ReachCells::Cell> ReachCells::cells() const {
    return by_row(cells_, [](const Taken& taken) { return taken.cell; });
}
