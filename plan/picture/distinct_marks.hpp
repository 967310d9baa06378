#pragma once
// The loads of one chart with each place drawn once, so that a picture's size follows what it
// shows and not the number of its designs: loads that fall into one small square of
// reflection coefficient share a mark, the worst of each kind among them.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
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

    DistinctMarks() = default;
    // A copy has the places, not the memory kept for more.
    DistinctMarks(const DistinctMarks& other) : places_(other.places_) {}
    DistinctMarks& operator=(const DistinctMarks& other) {
        places_ = other.places_;
        return *this;
    }
    DistinctMarks(DistinctMarks&&) = default;
    DistinctMarks& operator=(DistinctMarks&&) = default;
    ~DistinctMarks() = default;

    // `load` at `reflection` (finite), kept if it is the first or the worst of its kind in its
    // square.
    void add(const ChartLoad& load, std::complex<double> reflection);
    // Takes the marks of loads that came after these, as if they had been added one by one.
    void add(const DistinctMarks& later);

    // Empties it; the memory of its places serves those it takes next.
    void clear();

    std::size_t size() const { return places_.size(); }
    bool empty() const { return places_.empty(); }

    // Kind by kind in the order of LoadMark, within a kind the best first, so that the worst
    // is drawn last, on top.
    std::vector<const Place*> in_drawing_order() const;

  private:
    using Places = std::unordered_map<std::uint64_t, Place>;

    // Where the worse of `place` and the one at `key` is kept, the earlier if neither is.
    void keep_worse(std::uint64_t key, const Place& place);

    Places places_;
    std::vector<Places::node_type> spare_;  // emptied, for the next places
};
