// Squares of reflection coefficient as keys: kind, column and row packed into one number.

#include "plan/picture/distinct_marks.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Maps -1..1 onto squares 0 to 319: 0 gives floor(0.5 * 320) = 160, while 1 gives 320 and is
// clamped to 319. Clamping comes before the cast, so that a far outlier lands in an edge square
// instead of overflowing the int.
int square_of(double coordinate) {
    const double at = std::floor((coordinate + 1) / 2 * DistinctMarks::kPlacesAcross);
    return static_cast<int>(std::clamp(at, 0.0, DistinctMarks::kPlacesAcross - 1.0));
}

}  // namespace

void DistinctMarks::add(const ChartLoad& load, std::complex<double> reflection) {
    const int column = square_of(reflection.real());
    const int row = square_of(reflection.imag());
    // Column and row stay below 320, well within their 16 bits, so no two squares of a kind share
    // a key.
    const std::uint64_t key = (static_cast<std::uint64_t>(load.mark) << 32) |
                              (static_cast<std::uint64_t>(column) << 16) |
                              static_cast<std::uint64_t>(row);
    const auto [place, inserted] = places_.try_emplace(key, Place{load, reflection, column, row});
    // Column and row need no update, since an equal key means the same square.
    if (!inserted && is_worse(load, place->second.load)) {
        place->second.load = load;
        place->second.reflection = reflection;
    }
}

std::vector<const DistinctMarks::Place*> DistinctMarks::in_drawing_order() const {
    std::vector<const Place*> order;
    order.reserve(places_.size());
    for (const auto& [key, place] : places_) {
        // Rehashing leaves these pointers valid, but they must not outlive this object.
        order.push_back(&place);
    }
    std::sort(order.begin(), order.end(), [](const Place* a, const Place* b) {
        if (a->load.mark != b->load.mark) {
            return a->load.mark < b->load.mark;
        }
        if (is_worse(b->load, a->load)) {
            return true;
        }
        if (is_worse(a->load, b->load)) {
            return false;
        }
        // Hash order is unspecified; the square, unique within a kind, settles ties so that the
        // order is repeatable.
        return std::pair(a->column, a->row) < std::pair(b->column, b->row);
    });
    return order;
}
