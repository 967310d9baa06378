// The designing threads take chunks of points from one counter, each into a slot of a window
// a few chunks per thread wide; the calling thread hands the chunks to the sinks in the plan's
// order as they are done, which frees their slots. Each row depends on its point alone, so the
// rows are the same however the work is spread.

#include "plan/design/design_all.hpp"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "engine/feed_line.hpp"
#include "plan/design/cpu_count.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/tuner_search.hpp"
#include "touchstone/touchstone.hpp"

namespace {

// A measured load without positive resistance has no network to match it: its row keeps the
// load alone. Any other load is designed for what the tuner sees, through the line if there
// is one.
PlanRow plan_row(const PlanSettings& settings, const PlanPoint& point) {
    if (point.measured && !is_passive(point.load)) {
        PlanRow row{.point = point};
        row.status.not_passive = true;
        return row;
    }
    std::optional<LineTransform> line;
    if (settings.line) {
        line = transform_through_line(*settings.line, point.freq_mhz, point.load);
    }
    return settings.tuner ? search_tuner(settings, point, line)
                          : design_point(settings, point, line);
}

// The rows of one chunk and the text each text sink made of them.
struct Chunk {
    std::vector<PlanPoint> points;
    std::vector<PlanRow> rows;
    std::vector<std::string> texts;
};

class Stream {
  public:
    Stream(const PlanSettings& settings, const PlanPoints& points, const PlanSinks& sinks,
           ProgressMeter* progress, std::size_t threads)
        : settings_(settings),
          points_(points),
          sinks_(sinks),
          progress_(progress),
          // A tuner-mode point is some 3,000 designs, an ordinary one a single design: a
          // chunk is enough work to outweigh handing it out, and small enough that a few in
          // hand per thread stay a few megabytes.
          chunk_size_(settings.tuner ? 1 : 1024),
          chunk_count_((points.size() + chunk_size_ - 1) / chunk_size_),
          slots_(std::min(chunk_count_, 3 * threads)),
          ready_(slots_.size(), false) {}

    std::size_t chunk_count() const { return chunk_count_; }

    // What each designing thread runs until no chunk is left or a thread has failed.
    void design() noexcept {
        try {
            std::size_t index = 0;
            while (claim(index)) {
                make(index);
            }
        } catch (...) {
            fail(std::current_exception());
        }
    }

    // What the calling thread runs: it hands the chunks on in order as they are done, and
    // designs them itself when `designing_threads` is 0 (none could be started).
    void hand_on_all(std::size_t designing_threads) noexcept {
        try {
            std::unique_lock lock(mutex_);
            while (!stopped_ && next_to_hand_ < chunk_count_) {
                Chunk& next = slots_[next_to_hand_ % slots_.size()];
                if (ready_[next_to_hand_ % slots_.size()]) {
                    lock.unlock();
                    hand_on(next);
                    lock.lock();
                    ready_[next_to_hand_ % slots_.size()] = false;
                    ++next_to_hand_;
                    window_moved_.notify_one();  // one slot is free, for one thread
                } else if (designing_threads == 0) {
                    const std::size_t index = next_to_make_++;
                    lock.unlock();
                    make(index);
                    lock.lock();
                } else {
                    next_made_.wait(lock);
                }
            }
        } catch (...) {
            fail(std::current_exception());
        }
    }

    // What a thread failed with, once all have stopped.
    void rethrow_failure() const {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

  private:
    // The next chunk to make, once the chunk a window's width before it has been handed on,
    // so that its slot is free; false when there is none left or a thread failed.
    bool claim(std::size_t& index) {
        std::unique_lock lock(mutex_);
        window_moved_.wait(lock, [this] {
            return stopped_ || next_to_make_ >= chunk_count_ ||
                   next_to_make_ < next_to_hand_ + slots_.size();
        });
        if (stopped_ || next_to_make_ >= chunk_count_) {
            return false;
        }
        index = next_to_make_++;
        if (next_to_make_ == chunk_count_) {
            window_moved_.notify_all();  // the threads still waiting have nothing left to do
        }
        return true;
    }

    void make(std::size_t index) {
        Chunk& chunk = slots_[index % slots_.size()];
        const std::size_t begin = index * chunk_size_;
        const std::size_t end = std::min(points_.size(), begin + chunk_size_);
        chunk.points.clear();
        for (std::size_t i = begin; i < end; ++i) {
            chunk.points.push_back(points_.at(i));
        }
        count(&ProgressMeter::made, chunk.points.size());
        chunk.rows.clear();
        for (const PlanPoint& point : chunk.points) {
            chunk.rows.push_back(plan_row(settings_, point));
        }
        count(&ProgressMeter::designed, chunk.rows.size());
        chunk.texts.resize(sinks_.texts.size());
        for (std::size_t t = 0; t < sinks_.texts.size(); ++t) {
            chunk.texts[t].clear();
            sinks_.texts[t]->format(chunk.rows, chunk.texts[t]);
        }
        const std::lock_guard lock(mutex_);
        ready_[index % slots_.size()] = true;
        if (index == next_to_hand_) {
            next_made_.notify_one();
        }
    }

    void hand_on(const Chunk& chunk) const {
        for (RowSink* sink : sinks_.rows) {
            sink->take(chunk.rows);
        }
        for (std::size_t t = 0; t < sinks_.texts.size(); ++t) {
            sinks_.texts[t]->write(chunk.texts[t]);
        }
        count(&ProgressMeter::written, chunk.rows.size());
    }

    void count(void (ProgressMeter::*counter)(std::size_t), std::size_t points) const {
        if (progress_ != nullptr) {
            (progress_->*counter)(points);
        }
    }

    // The first failure is the one told; the other threads stop at their next chunk.
    void fail(std::exception_ptr failure) noexcept {
        const std::lock_guard lock(mutex_);
        if (!failure_) {
            failure_ = std::move(failure);
        }
        stopped_ = true;
        window_moved_.notify_all();
        next_made_.notify_all();
    }

    const PlanSettings& settings_;
    const PlanPoints& points_;
    const PlanSinks& sinks_;
    ProgressMeter* progress_;
    const std::size_t chunk_size_;
    const std::size_t chunk_count_;

    std::vector<Chunk> slots_;  // chunk i in slot i % size, the size being the window's width
    std::mutex mutex_;
    std::condition_variable window_moved_;  // a chunk was handed on: its slot is free
    std::condition_variable next_made_;     // the chunk next in order is done
    std::vector<bool> ready_;               // per slot: its chunk is made and not yet handed on
    std::size_t next_to_make_ = 0;
    std::size_t next_to_hand_ = 0;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

// The rows of a small plan, kept.
class RowCollector : public RowSink {
  public:
    void take(std::span<const PlanRow> rows) override {
        rows_.insert(rows_.end(), rows.begin(), rows.end());
    }
    std::vector<PlanRow> rows() && { return std::move(rows_); }

  private:
    std::vector<PlanRow> rows_;
};

}  // namespace

void design_all(const PlanSettings& settings, const PlanPoints& points, const PlanSinks& sinks,
                ProgressMeter* progress) {
    // A designing thread for every processor, and this one handing the chunks on: it mostly
    // waits, or writes.
    const std::size_t cpus = usable_cpu_count();
    Stream stream(settings, points, sinks, progress, cpus);
    std::vector<std::thread> designers;
    while (designers.size() < std::min(cpus, stream.chunk_count())) {
        try {
            designers.emplace_back([&stream] { stream.design(); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had (a limit on them): the ones started do the work
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    stream.hand_on_all(designers.size());
    for (std::thread& designer : designers) {
        designer.join();
    }
    stream.rethrow_failure();
}

std::vector<PlanRow> design_all(const PlanSettings& settings, const PlanPoints& points) {
    RowCollector collector;
    design_all(settings, points, {.rows = {&collector}});
    return std::move(collector).rows();
}
