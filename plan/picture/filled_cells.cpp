// Row r of squares spans y from -(r + 1) to -r in the group's units, the transform turning
// those into px with the y axis downwards.

#include "plan/picture/filled_cells.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "plot/picture_text.hpp"

namespace {

// The groups of squares: the outer with `attributes`, whose clip path stays in px, the inner
// turning the squares' units into px, scaled by more digits than a coordinate is written
// with, so that the far squares keep their places; crisp edges leave no seams of background
// between neighbouring runs. Two to close.
void open_squares(SvgWriter& svg, const CellGrid& grid, const SvgAttributes& attributes) {
    svg.open("g", attributes);
    svg.open("g", {{"transform", "translate(" + compact_number(grid.corner.x) + " " +
                                     compact_number(grid.corner.y) + ") scale(" +
                                     short_number(grid.size) + ")"},
                   {"shape-rendering", "crispEdges"}});
}

}  // namespace

void draw_filled_cells(SvgWriter& svg, const CellGrid& grid, const std::vector<FilledCell>& cells,
                       const SvgAttributes& attributes) {
    if (cells.empty()) {
        return;
    }
    std::vector<std::string_view> fills;
    std::map<std::string_view, std::vector<std::pair<int, int>>> squares_of;
    for (const FilledCell& cell : cells) {
        auto [squares, inserted] = squares_of.try_emplace(cell.fill);
        if (inserted) {
            fills.push_back(cell.fill);
        }
        squares->second.emplace_back(cell.row, cell.column);
    }
    open_squares(svg, grid, attributes);
    for (const std::string_view fill : fills) {
        std::vector<std::pair<int, int>>& squares = squares_of[fill];
        std::sort(squares.begin(), squares.end());
        squares.erase(std::unique(squares.begin(), squares.end()), squares.end());
        std::string data;
        for (std::size_t i = 0; i < squares.size();) {
            const auto [row, first] = squares[i];
            std::size_t end = i + 1;
            while (end < squares.size() && squares[end].first == row &&
                   squares[end].second == squares[end - 1].second + 1) {
                ++end;
            }
            const std::string width = std::to_string(end - i);
            data += 'M' + std::to_string(first) + ' ' + std::to_string(-(row + 1)) + 'h' + width +
                    "v1h-" + width + 'z';
            i = end;
        }
        svg.element("path", {{"d", data}, {"fill", fill}});
    }
    svg.close();
    svg.close();
}

void draw_cell_hatching(SvgWriter& svg, const CellGrid& grid,
                        const std::vector<std::pair<int, int>>& squares,
                        const SvgAttributes& attributes, Hatch hatch) {
    if (squares.empty()) {
        return;
    }
    // The rising diagonals of the grid are the lines of constant column - row, the falling
    // ones of constant column + row.
    const int spacing = std::max(1, static_cast<int>(std::ceil(4 / grid.size)));
    const bool rising = hatch == Hatch::Rising;
    std::string data;
    for (const auto& [column, row] : squares) {
        if ((rising ? column - row : column + row) % spacing == 0) {
            data += 'M' + std::to_string(column) + ' ' + std::to_string(rising ? -row : -row - 1) +
                    (rising ? "l1-1" : "l1 1");
        }
    }
    if (data.empty()) {
        return;
    }
    open_squares(svg, grid, attributes);
    // 0.7 px whatever the squares' size.
    svg.element("path", {{"d", data},
                         {"fill", "none"},
                         {"stroke", "#000"},
                         {"stroke-opacity", 0.7},
                         {"stroke-width", short_number(0.7 / grid.size)}});
    svg.close();
    svg.close();
}
