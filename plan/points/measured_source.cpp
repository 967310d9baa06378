// A point made from the file's parameter as it is asked for.

#include "plan/points/measured_source.hpp"

#include <algorithm>
#include <future>

#include "engine/impedance.hpp"

// Turns a file's stored parameters into loads on demand, keeping only a pointer to the file and,
// for a selection, the indices picked. Both the making of a point and the passive count look the
// point up through the pick list and convert it here, so they judge the same load. The count
// splits the points into runs that share nothing but read-only data.
std::complex<double> measured_load(const TouchstoneFile& file, const TouchstonePoint& point) {
    switch (file.parameter) {
        case TouchstoneParameter::S:
            return impedance_of_reflection(point.value, file.reference_ohm);
        case TouchstoneParameter::Z:
            return impedance_of_impedance(point.value, file.reference_ohm);
        case TouchstoneParameter::Y:
            return impedance_of_admittance(point.value, file.reference_ohm);
    }
    return {};
}

PlanPoint MeasuredSource::at(std::size_t index) const {
    const TouchstonePoint& point = point_of(index);
    return {label_, point.freq_mhz, measured_load(*file_, point), true,
            picked_ ? (*picked_)[index].edges : std::nullopt};
}

// Without picks no point has edges, so all match; with picks, index 0 would read before the list.
bool MeasuredSource::same_edges_as_before(std::size_t index) const {
    return !picked_ || (*picked_)[index - 1].edges == (*picked_)[index].edges;
}

std::size_t MeasuredSource::not_passive_count(std::size_t threads) const {
    const auto count_in = [this](std::size_t begin, std::size_t end) {
        std::size_t count = 0;
        for (std::size_t i = begin; i < end; ++i) {
            count += !is_passive(measured_load(*file_, point_of(i)));
        }
        return count;
    };
    // A run is worth a thread when it has some tens of thousands of points.
    constexpr std::size_t kLeastRun = 1 << 15;
    // 100000 points on 8 threads give 100000 / 32768 = 3 runs. The inner max keeps the clamp's
    // bounds in order for 0 threads.
    const std::size_t runs =
        std::clamp<std::size_t>(size() / kLeastRun, 1, std::max<std::size_t>(threads, 1));
    std::vector<std::future<std::size_t>> counts;
    for (std::size_t run = 1; run < runs; ++run) {
        // Each run ends where the next begins, so rounding neither drops nor repeats a point.
        counts.push_back(std::async(std::launch::async | std::launch::deferred, count_in,
                                    size() * run / runs, size() * (run + 1) / runs));
    }
    std::size_t count = count_in(0, size() / runs);
    for (auto& run_count : counts) {
        count += run_count.get();
    }
    return count;
}
