#pragma once
// Areas made of small squares on a grid, each filled: drawn as runs of neighbouring squares of
// one fill, one path per fill, in whole numbers of squares under one transform, so that an
// area of many thousand squares takes a few bytes a run.

#include <string>
#include <utility>
#include <vector>

#include "plot/svg_writer.hpp"

struct CellGrid {
    SvgPoint corner;  // px, the lower left corner of square (0, 0)
    double size;      // px, the side of a square; columns grow rightwards, rows upwards
};

struct FilledCell {
    int column;
    int row;
    std::string fill;  // a colour, or a pattern's url(#id)
};

// The squares in a group with `attributes` (an id, a clip path), the fills in the order they
// first occur in `cells`, so that a later fill lies on top of an earlier one.
void draw_filled_cells(SvgWriter& svg, const CellGrid& grid, const std::vector<FilledCell>& cells,
                       const SvgAttributes& attributes);

// Hatching over the squares (column, row): a dark diagonal across each square on every
// diagonal of the grid some 4 px from the last, rising to the right or falling, in a group
// with `attributes`.
enum class Hatch { Rising, Falling };
void draw_cell_hatching(SvgWriter& svg, const CellGrid& grid,
                        const std::vector<std::pair<int, int>>& squares,
                        const SvgAttributes& attributes, Hatch hatch = Hatch::Rising);
