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

bool ReachCells::take(const ChartLoad& load, double rg) {
    const std::optional<GridCell> cell = grid_cell(grid_, (load.load - rg) / (load.load + rg));
    if (!cell) {
        return false;
    }
    const int column = cell->column / block_;
    const int row = cell->row / block_;
    const std::uint64_t key =
        (static_cast<std::uint64_t>(column) << 32) | static_cast<std::uint64_t>(row);
    const bool matched = is_matched(load.mark);
    const double nothing = std::nan("");
    const Cell fresh{column, row, load.mark, matched ? load.efficiency_pct : nothing,
                     falls_short(load.mark) ? load.swr : nothing};
    const auto [place, inserted] = cells_.try_emplace(key, fresh);
    if (inserted) {
        return true;
    }
    Cell& here = place->second;
    here.mark = std::max(here.mark, load.mark);
    if (matched &&
        (std::isnan(here.efficiency_pct) || is_lower(load.efficiency_pct, here.efficiency_pct))) {
        here.efficiency_pct = load.efficiency_pct;
    }
    if (falls_short(load.mark) && (std::isnan(here.swr) || is_lower(-load.swr, -here.swr))) {
        here.swr = load.swr;
    }
    return true;
}

std::vector<ReachCells::Cell> ReachCells::cells() const {
    std::vector<Cell> all;
    all.reserve(cells_.size());
    for (const auto& [key, cell] : cells_) {
        all.push_back(cell);
    }
    std::sort(all.begin(), all.end(), [](const Cell& a, const Cell& b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    return all;
}
