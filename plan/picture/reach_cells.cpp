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

template <typename Cells>
std::vector<ReachCells::Cell> by_row(const Cells& cells) {
    std::vector<ReachCells::Cell> all;
    all.reserve(cells.size());
    for (const auto& [key, cell] : cells) {
        all.push_back(cell);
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

bool ReachCells::take(const ChartLoad& load, double rg) {
    const std::optional<GridCell> cell = grid_cell(grid_, (load.load - rg) / (load.load + rg));
    if (!cell) {
        return false;
    }
    const int column = cell->column / block_;
    const int row = cell->row / block_;
    const std::uint64_t key = cell_key(column, row);
    const bool matched = is_matched(load.mark);
    const double nothing = std::nan("");
    const Cell fresh{column, row, load.mark, matched ? load.colour_pct : nothing,
                     falls_short(load.mark) ? load.swr : nothing};
    const auto [place, inserted] = cells_.try_emplace(key, fresh);
    if (inserted) {
        return true;
    }
    Cell& here = place->second;
    here.mark = std::max(here.mark, load.mark);
    if (matched && (std::isnan(here.colour_pct) || is_lower(load.colour_pct, here.colour_pct))) {
        here.colour_pct = load.colour_pct;
    }
    if (falls_short(load.mark) && (std::isnan(here.swr) || is_lower(-load.swr, -here.swr))) {
        here.swr = load.swr;
    }
    return true;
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
    return by_row(rim);
}

std::vector<ReachCells::Cell> ReachCells::cells() const {
    return by_row(cells_);
}
