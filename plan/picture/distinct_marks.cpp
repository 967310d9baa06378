// Squares of reflection coefficient as keys: kind, column and row packed into one number, in
// a table of slots probed one after another.

#include "plan/picture/distinct_marks.hpp"

#include <algorithm>
#include <cmath>

namespace {

// No key equals it: rows stop at 319, so a key's low 16 bits are never all ones.
constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
constexpr std::size_t kFewestSlots = 1024;

// -1 falls in square 0 and 0 in 160; 1 would give 320, which the clamp brings back to 319.
int square_of(double coordinate) {
    const double at = std::floor((coordinate + 1) / 2 * DistinctMarks::kPlacesAcross);
    return static_cast<int>(std::clamp(at, 0.0, DistinctMarks::kPlacesAcross - 1.0));
}

std::uint64_t key_of(const DistinctMarks::Place& place) {
    return (static_cast<std::uint64_t>(place.load.mark) << 32) |
           (static_cast<std::uint64_t>(place.column) << 16) | static_cast<std::uint64_t>(place.row);
}

}  // namespace

void DistinctMarks::add(const ChartLoad& load, std::complex<double> reflection) {
    keep_worse({load, reflection, square_of(reflection.real()), square_of(reflection.imag())});
}

void DistinctMarks::add(const DistinctMarks& later) {
    for (const Place& place : later.places_) {
        keep_worse(place);
    }
}

// The table keeps its size, but its keys must go, as they would point at places no longer there.
void DistinctMarks::clear() {
    places_.clear();
    std::fill(slots_.begin(), slots_.end(), Slot{kEmpty, 0});
}

void DistinctMarks::keep_worse(const Place& place) {
    // Grown before the slot is sought, since growing would invalidate the reference to it. An
    // empty table gets its 1024 slots here; the 513th place doubles them.
    if (2 * (places_.size() + 1) > slots_.size()) {
        grow();
    }
    Slot& slot = slot_of(key_of(place));
    if (slot.key == kEmpty) {
        slot = {key_of(place), places_.size()};
        places_.push_back(place);
    } else if (is_worse(place.load, places_[slot.place].load)) {
        // Column and row stay, being part of the key.
        places_[slot.place].load = place.load;
        places_[slot.place].reflection = place.reflection;
    }
}

DistinctMarks::Slot& DistinctMarks::slot_of(std::uint64_t key) {
    // Fibonacci hashing spreads keys that differ in a few low bits over the whole table.
    const std::size_t mask = slots_.size() - 1;
    // The product's low bits depend only on the key's low bits, the row, so higher ones are taken.
    std::size_t at = static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> 20) & mask;
    // Ends because at least half the slots are empty.
    while (slots_[at].key != kEmpty && slots_[at].key != key) {
        at = (at + 1) & mask;
    }
    return slots_[at];
}

void DistinctMarks::grow() {
    // Doubling from 1024 keeps the power of two that the mask in slot_of needs.
    slots_.assign(std::max(kFewestSlots, 2 * slots_.size()), Slot{kEmpty, 0});
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const std::uint64_t key = key_of(places_[i]);
        slot_of(key) = {key, i};
    }
}

// The pointers hold until the next add or clear.
std::vector<const DistinctMarks::Place*> DistinctMarks::in_drawing_order() const {
    std::vector<const Place*> order;
    order.reserve(places_.size());
    for (const Place& place : places_) {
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
        // No two places share kind, column and row, so ties never depend on the order of adding.
        return std::pair(a->column, a->row) < std::pair(b->column, b->row);
    });
    return order;
}
