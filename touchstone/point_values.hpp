#pragma once
// The points of a file as written (a frequency in the file's unit, a pair in its format)
// turned into frequencies in MHz and values, checked as a whole: each frequency above 0, held
// by a double in MHz, and above the one before.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "touchstone/line_scan.hpp"
#include "touchstone/touchstone.hpp"

enum class FrequencyUnit { Hz, kHz, MHz, GHz };
enum class PairFormat { MA, DB, RI };

// What the option line says, or its defaults.
struct PointOptions {
    FrequencyUnit unit = FrequencyUnit::GHz;
    TouchstoneParameter parameter = TouchstoneParameter::S;
    PairFormat format = PairFormat::MA;
    double reference_ohm = 50;
};

// The points of a file as written, in its order: in blocks, each the points of a stretch of
// lines (their lines counted from the stretch's) or points added one by one.
class WrittenPoints {
  public:
    std::size_t size() const { return size_; }
    const WrittenPoint& first_point() const { return blocks_.front().points.front(); }

    // A point whose line is counted from the file's first.
    void add(WrittenPoint point);
    // The points of a stretch of lines that follows the `line_base` lines before it.
    void add_block(long long line_base, std::vector<WrittenPoint>&& points);
    // Copies the frequencies' words of the points added since the last call, which lie in the
    // text read, into storage of their own, before that text goes.
    void keep_words();
    // `word` in that storage.
    std::string_view kept(std::string_view word);

    struct Block {
        long long line_base;
        std::vector<WrittenPoint> points;
        bool of_stretch;  // a stretch's, to which no point is added
    };
    const std::vector<Block>& blocks() const { return blocks_; }

  private:
    std::vector<Block> blocks_;
    std::size_t size_ = 0;
    std::size_t kept_ = 0;  // the points whose words are kept, or need not be
    // The words kept, one after another in pieces that never move; the last is filled to
    // last_used_.
    std::vector<std::unique_ptr<char[]>> word_pieces_;
    std::size_t last_size_ = 0;
    std::size_t last_used_ = 0;
};

// The first point refused, and why.
struct PointFault {
    long long line;
    std::string what;
};

// The values of `written`, worked out on up to `threads` threads; empty with `fault` set at the
// first point refused (the same whatever the threads).
std::vector<TouchstonePoint> point_values(const WrittenPoints& written, const PointOptions& options,
                                          std::size_t threads, std::optional<PointFault>& fault);
