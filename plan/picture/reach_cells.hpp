#pragma once
// The cells of a grid of reflection coefficients (--chart) on one chart: for each, the worst
// verdict over the loads designed there, so that the region a tuner matches reads as an area,
// coloured by efficiency, and the rest as grey by the closest SWR the tuner reaches.

#include <complex>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "plan/picture/chart_loads.hpp"
#include "plan/points/plan_settings.hpp"

struct GridCell {
    int column;  // along the real part, 0 on the left
    int row;     // along the imaginary part, 0 at the bottom
};

// The cell of `grid` whose centre `reflection` is (to within rounding); none for one that lies
// between centres, as the loads of other options do.
std::optional<GridCell> grid_cell(const ReflectionGrid& grid, std::complex<double> reflection);

class ReachCells {
  public:
    // Cells across a chart at most: a finer grid is drawn in square blocks of its cells, each
    // the worst of the cells in it, which keeps the picture's size bounded.
    static constexpr int kMostAcross = 240;

    explicit ReachCells(const ReflectionGrid& grid);

    // Counts `load` into its cell when the antenna's own reflection against `rg` lies at a
    // cell's centre; whether it did.
    bool take(const ChartLoad& load, double rg);
    // Takes the cells of loads that came after these, as if they had been taken one by one.
    void add(const ReachCells& later);

    struct Cell {
        int column;  // of the block
        int row;
        LoadMark mark;      // the worst kind of its loads
        double colour_pct;  // the lowest figure of the colours of those matched
        double swr;         // the highest SWR of those not matched
    };

    // Every cell with a load, by row, then column.
    std::vector<Cell> cells() const;
    // The cells whose centres lie beyond the circle of max_reflection but whose squares reach
    // into it, each a copy of a neighbour with a load, so that clipped to the circle the cells
    // fill it to its rim; by row, then column.
    std::vector<Cell> rim_cells() const;
    bool empty() const { return cells_.empty(); }
    // Blocks across the chart, and the side of one in reflection coefficient; the blocks
    // start at -max_reflection on both axes.
    int across() const { return (grid_.count + block_ - 1) / block_; }
    double side() const { return 2 * grid_.max_reflection * block_ / grid_.count; }
    double max_reflection() const { return grid_.max_reflection; }

  private:
    // A cell as its loads came: whether one of them had no value for the colour, or for the
    // SWR, which the next in the cell then replaced whatever it was.
    struct Taken {
        Cell cell;
        bool colour_restarted;
        bool swr_restarted;
    };

    ReflectionGrid grid_;
    int block_;  // grid cells a side of a drawn block
    std::unordered_map<std::uint64_t, Taken> cells_;
};
