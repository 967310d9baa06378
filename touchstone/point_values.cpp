// The points are cut into as many runs as there are threads; each run is worked out and
// checked on its own (its first point against the last one of the run before), and of the
// runs' faults the first in the file's order is the one told.

#include "touchstone/point_values.hpp"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <numbers>

#include "touchstone/line_scan.hpp"
#include "touchstone/quoting.hpp"

namespace {

// Division, not multiplication by a reciprocal, so that a frequency written in Hz or kHz
// becomes the double nearest its value in MHz.
double in_mhz(double frequency, FrequencyUnit unit) {
    switch (unit) {
        case FrequencyUnit::Hz:
            return frequency / 1e6;
        case FrequencyUnit::kHz:
            return frequency / 1e3;
        case FrequencyUnit::MHz:
            return frequency;
        case FrequencyUnit::GHz:
            return frequency * 1e3;
    }
    return frequency;
}

std::complex<double> pair_value(PairFormat format, double first, double second) {
    const double radians = second * (std::numbers::pi / 180);
    switch (format) {
        case PairFormat::MA:
            return first * std::complex<double>(std::cos(radians), std::sin(radians));
        case PairFormat::DB:
            return std::pow(10.0, first / 20) *
                   std::complex<double>(std::cos(radians), std::sin(radians));
        case PairFormat::RI:
            return {first, second};
    }
    return {first, second};
}

// Why `point` is refused, if it is: `freq_mhz` is its frequency in MHz, `before` the point
// before it, on line `before_line`, if there is one.
std::optional<std::string> fault_of(const WrittenPoint& point, double freq_mhz,
                                    const WrittenPoint* before, long long before_line,
                                    FrequencyUnit unit) {
    // Nothing is measured at 0 Hz or below; checked as written, which the conversion only
    // scales.
    if (!(point.frequency > 0)) {
        return "expected a frequency above 0, found " + in_quotes(frequency_word(point.text));
    }
    // Too large for a double, or so small that it is 0 or has lost its digits (1e-320 Hz).
    if (!std::isfinite(freq_mhz) || freq_mhz < std::numeric_limits<double>::min()) {
        return "expected a frequency that a double holds in MHz, found " +
               in_quotes(frequency_word(point.text));
    }
    // Compared in MHz, so that two frequencies the conversion merges are refused too.
    if (before != nullptr && !(freq_mhz > in_mhz(before->frequency, unit))) {
        return "expected a frequency above " + in_quotes(frequency_word(before->text)) +
               " of line " + std::to_string(before_line) + " (frequencies increase), found " +
               in_quotes(frequency_word(point.text));
    }
    return std::nullopt;
}

// A point among the blocks.
struct Place {
    std::size_t block;
    std::size_t index;
};

Place place_of(const WrittenPoints& written, std::size_t index) {
    Place place{0, index};
    while (place.index >= written.blocks()[place.block].points.size()) {
        place.index -= written.blocks()[place.block].points.size();
        ++place.block;
    }
    return place;
}

// Works out the `count` points from the `first` one on into `out`; the first refused, if any.
std::optional<PointFault> work_out(const WrittenPoints& written, const PointOptions& options,
                                   std::size_t first, std::size_t count, TouchstonePoint* out) {
    const auto& blocks = written.blocks();
    const WrittenPoint* before = nullptr;
    long long before_line = 0;
    if (first > 0) {
        const Place place = place_of(written, first - 1);
        before = &blocks[place.block].points[place.index];
        before_line = blocks[place.block].line_base + before->line;
    }
    Place place = place_of(written, first);
    for (std::size_t done = 0; done < count; ++done, ++place.index) {
        if (place.index == blocks[place.block].points.size()) {
            place = {place.block + 1, 0};
        }
        const WrittenPoints::Block& block = blocks[place.block];
        const WrittenPoint& point = block.points[place.index];
        const long long line = block.line_base + point.line;
        const double freq_mhz = in_mhz(point.frequency, options.unit);
        if (auto what = fault_of(point, freq_mhz, before, before_line, options.unit)) {
            return PointFault{line, std::move(*what)};
        }
        out[done] = {freq_mhz, pair_value(options.format, point.first, point.second)};
        before = &point;
        before_line = line;
    }
    return std::nullopt;
}

}  // namespace

void WrittenPoints::add(WrittenPoint point) {
    if (blocks_.empty() || blocks_.back().of_stretch) {
        blocks_.push_back({0, {}, false});
    }
    blocks_.back().points.push_back(std::move(point));
    ++size_;
}

void WrittenPoints::keep_words() {
    std::size_t skipped = 0;
    for (Block& block : blocks_) {
        const std::size_t from =
            kept_ > skipped ? std::min(kept_ - skipped, block.points.size()) : 0;
        for (std::size_t i = from; i < block.points.size(); ++i) {
            block.points[i].text = kept(frequency_word(block.points[i].text));
        }
        skipped += block.points.size();
    }
    kept_ = size_;
}

std::string_view WrittenPoints::kept(std::string_view word) {
    constexpr std::size_t kPieceSize = 1 << 16;
    if (word_pieces_.empty() || last_size_ - last_used_ < word.size()) {
        last_size_ = std::max(kPieceSize, word.size());
        word_pieces_.push_back(std::unique_ptr<char[]>(new char[last_size_]));
        last_used_ = 0;
    }
    char* const at = word_pieces_.back().get() + last_used_;
    std::copy(word.begin(), word.end(), at);
    last_used_ += word.size();
    return {at, word.size()};
}

void WrittenPoints::add_block(long long line_base, std::vector<WrittenPoint>&& points) {
    if (!points.empty()) {
        size_ += points.size();
        blocks_.push_back({line_base, std::move(points), true});
    }
}

std::vector<TouchstonePoint> point_values(const WrittenPoints& written, const PointOptions& options,
                                          std::size_t threads, std::optional<PointFault>& fault) {
    // A run is worth a thread when it has some tens of thousands of points.
    constexpr std::size_t kLeastRun = 1 << 15;
    const std::size_t size = written.size();
    const std::size_t runs = std::max<std::size_t>(1, std::min(threads, size / kLeastRun));
    std::vector<TouchstonePoint> points(size);
    const auto run = [&](std::size_t r) {
        const std::size_t first = size * r / runs;
        return work_out(written, options, first, size * (r + 1) / runs - first,
                        points.data() + first);
    };
    std::vector<std::future<std::optional<PointFault>>> faults;
    for (std::size_t r = 1; r < runs; ++r) {
        faults.push_back(std::async(std::launch::async | std::launch::deferred, run, r));
    }
    fault = run(0);
    for (auto& run_fault : faults) {
        auto found = run_fault.get();
        if (!fault) {
            fault = std::move(found);
        }
    }
    if (fault) {
        points.clear();
    }
    return points;
}
