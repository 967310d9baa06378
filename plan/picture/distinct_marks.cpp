// Squares of reflection coefficient as keys: kind, column and row packed into one number.

#include "plan/picture/distinct_marks.hpp"

#include <algorithm>
#include <cmath>

namespace {

int square_of(double coordinate) {
    const double at = std::floor((coordinate + 1) / 2 * DistinctMarks::kPlacesAcross);
    return static_cast<int>(std::clamp(at, 0.0, DistinctMarks::kPlacesAcross - 1.0));
}

}  // namespace

void DistinctMarks::add(const ChartLoad& load, std::complex<double> reflection) {
    const int column = square_of(reflection.real());
    const int row = square_of(reflection.imag());
    const std::uint64_t key = (static_cast<std::uint64_t>(load.mark) << 32) |
                              (static_cast<std::uint64_t>(column) << 16) |
                              static_cast<std::uint64_t>(row);
    keep_worse(key, Place{load, reflection, column, row});
}

void DistinctMarks::add(const DistinctMarks& later) {
    for (const auto& [key, place] : later.places_) {
        keep_worse(key, place);
    }
}

void DistinctMarks::clear() {
    while (!places_.empty()) {
        spare_.push_back(places_.extract(places_.begin()));
    }
}

void DistinctMarks::keep_worse(std::uint64_t key, const Place& place) {
    const auto here = places_.find(key);
    if (here != places_.end()) {
        if (is_worse(place.load, here->second.load)) {
            here->second.load = place.load;
            here->second.reflection = place.reflection;
        }
    } else if (spare_.empty()) {
        places_.emplace(key, place);
    } else {
        Places::node_type node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = key;
        node.mapped() = place;
        places_.insert(std::move(node));
    }
}

std::vector<const DistinctMarks::Place*> DistinctMarks::in_drawing_order() const {
    std::vector<const Place*> order;
    order.reserve(places_.size());
    for (const auto& [key, place] : places_) {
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
        return std::pair(a->column, a->row) < std::pair(b->column, b->row);
    });
    return order;
}
