#pragma once
// The marks of the picture, told apart by shape so that they survive printing in grey.

#include <string_view>

#include "plot/svg_writer.hpp"

// A Ring is an open circle and a Reticle a cross whose arms stop short of the centre: both
// leave a mark beneath them visible.
enum class MarkShape { Circle, Square, Diamond, Triangle, Ring, Reticle };

// A mark of `shape` centred on `at`, `size` px across, with the given fill, stroke and other
// attributes; `tooltip`, when not empty, is its title, which viewers show on hovering.
void draw_mark(SvgWriter& svg, MarkShape shape, SvgPoint at, double size, SvgAttributes style,
               std::string_view tooltip = {});
