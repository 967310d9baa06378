#pragma once
// The loads of one chart with each place drawn once, so that a picture's size follows what it
// shows and not the number of its designs: loads that fall into one small square of
// reflection coefficient share a mark, the worst of each kind among them.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "plan/picture/chart_loads.hpp"

class DistinctMarks {
  public:
    // Squares across the chart's diameter: on the large chart a mark covers some five of them,
    // so that loads closer than a quarter of a mark look the same.
    static constexpr int kPlacesAcross = 320;

    struct Place {
        ChartLoad load;                   // the worst of its kind here
        std::complex<double> reflection;  // of that load, where its mark is drawn
        int column;                       // of the square, 0 on the left of the chart
        int row;                          // 0 at the bottom
    };

    // `load` at `reflection` (finite), kept if it is the first or the worst of its kind in its
    // square.
    void add(const ChartLoad& load, std::complex<double> reflection);
    // Takes the marks of loads that came after these, as if they had been added one by one.
    void add(const DistinctMarks& later);

    // Empties it, keeping its memory for the places it takes next.
    void clear();

    std::size_t size() const { return places_.size(); }
    bool empty() const { return places_.empty(); }

    // Kind by kind in the order of LoadMark, within a kind the best first, so that the worst
    // is drawn last, on top.
    std::vector<const Place*> in_drawing_order() const;

  private:
    // A square's entry in an open-addressed table: its key (kind, column and row), and where
    // in places_ its place is.
    struct Slot {
        std::uint64_t key;
        std::size_t place;
    };

    // Keeps `place` if it is the first of its kind in its square or worse than the one kept.
    void keep_worse(const Place& place);
    // The slot of `key`: its own, or the empty one where it would go.
    Slot& slot_of(std::uint64_t key);
    // Twice as many slots, so that at most half are taken.
    void grow();

    std::vector<Place> places_;  // in the order their squares were first taken
    std::vector<Slot> slots_;    // a power of two of them
};
