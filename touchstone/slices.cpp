// Each slice has a slot in a ring as wide as the threads; a slice is scanned into its slot on a
// thread of its own, and the slot is given the slice that many places on once the reader has
// taken it.

#include "touchstone/slices.hpp"

#include <algorithm>
#include <future>

#include "touchstone/line_scan.hpp"

std::vector<std::size_t> slice_cuts(std::string_view text, std::size_t threads) {
    // A slice is about a megabyte, so that the lines scanned ahead of the reader stay a few
    // megabytes (one thread too scans a slice at a time); smaller for a small text, so that
    // every thread has some.
    constexpr std::size_t kLargest = 1 << 20;
    constexpr std::size_t kSmallest = 1 << 16;
    std::vector<std::size_t> cuts;
    const std::size_t size =
        std::clamp(text.size() / std::max<std::size_t>(threads, 1), kSmallest, kLargest);
    for (std::size_t at = line_start_from(text, size); at < text.size();
         at = line_start_from(text, at + size)) {
        cuts.push_back(at);
    }
    return cuts;
}

bool take_in_slices(LineReader& reader, std::string_view text, std::vector<std::size_t> cuts,
                    bool opens_file, std::size_t longest_line, std::size_t threads) {
    std::vector<std::size_t> bounds{0};
    for (const std::size_t cut : cuts) {
        const std::size_t at = line_start_from(text, cut);
        if (at > bounds.back() && at < text.size()) {
            bounds.push_back(at);
        }
    }
    bounds.push_back(text.size());
    const std::size_t slices = bounds.size() - 1;
    const std::size_t ring = std::clamp<std::size_t>(threads, 1, slices);
    std::vector<ScannedStretch> slots(ring);
    const auto scan = [&](std::size_t slice) {
        scan_lines(text.substr(bounds[slice], bounds[slice + 1] - bounds[slice]),
                   opens_file && slice == 0, longest_line, slots[slice % ring]);
    };
    if (ring == 1) {
        for (std::size_t slice = 0; slice < slices; ++slice) {
            scan(slice);
            if (!reader.take(slots[0])) {
                return false;
            }
        }
        return true;
    }
    // Declared after the slots, so that a scan still running when the reader refuses the file
    // is waited for before its slot goes.
    std::vector<std::future<void>> scans(ring);
    for (std::size_t slice = 0; slice < ring; ++slice) {
        scans[slice] = std::async(std::launch::async | std::launch::deferred, scan, slice);
    }
    for (std::size_t slice = 0; slice < slices; ++slice) {
        scans[slice % ring].get();
        if (!reader.take(slots[slice % ring])) {
            return false;
        }
        if (slice + ring < slices) {
            scans[slice % ring] =
                std::async(std::launch::async | std::launch::deferred, scan, slice + ring);
        }
    }
    return true;
}

bool take_text(LineReader& reader, std::string_view text, bool opens_file, std::size_t longest_line,
               std::size_t threads) {
    return take_in_slices(reader, text, slice_cuts(text, threads), opens_file, longest_line,
                          threads);
}

bool take_window(LineReader& reader, std::string_view lines, bool opens_stream,
                 std::size_t longest_line, std::size_t threads) {
    const bool more = take_text(reader, lines, opens_stream, longest_line, threads);
    reader.keep_words();
    return more;
}
