// The designing threads take chunks of points from one counter, each into a slot of a window
// a few chunks per thread wide; the rows of each chunk go to the row and tally sinks in the
// plan's order as they are done, from the thread that finished the chunk next in order or the
// calling thread, one at a time, and a thread of its own hands their text to the text sinks,
// which frees their slots. Each row depends on its point alone, so the rows are the
// same however the work is spread.

#include "plan/design/design_all.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <string>
#include <system_error>
#include <thread>

#include "engine/feed_line.hpp"
#include "engine/impedance.hpp"
#include "plan/design/cpu_count.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/held_run.hpp"
#include "plan/design/setting_row.hpp"
#include "plan/design/tuner_search.hpp"

namespace {

// A load without positive resistance, measured or given, has no network to match it: its row
// keeps the load alone. Any other load is designed for what the tuner sees, through the line
// if there is one.
PlanRow designed_row(const PlanSettings& settings, const PlanPoint& point) {
    if (!is_passive(point.load)) {
        PlanRow row{.point = point};
        row.status.not_passive = true;
        return row;
    }
    std::optional<LineTransform> line;
    if (settings.line) {
        line = transform_through_line(*settings.line, point.freq_mhz, point.load);
    }
    if (settings.setting) {
        return fixed_setting_row(settings, point, line);
    }
    return settings.tuner ? search_tuner(settings, point, line)
                          : design_point(settings, point, line);
}

// The row of the point at `index`; in tuner mode, a matched point of a measured file with how
// far its setting holds.
PlanRow plan_row(const PlanSettings& settings, const PlanPoints& points, std::size_t index) {
    PlanRow row = designed_row(settings, points.at(index));
    const MeasuredStretch* stretch = points.stretch_of(index);
    auto* tuner = std::get_if<TunerRow>(&row.outcome);
    if (settings.tuner && stretch != nullptr && tuner != nullptr && !row.status.not_matched) {
        const TeeNetwork& parts = tuner->setting;
        tuner->holds = held_run(
            settings, stretch->end - stretch->begin,
            [&](std::size_t i) { return held_point(settings, points.at(stretch->begin + i)); },
            index - stretch->begin, {parts.c1_pf, parts.c2_pf, parts.l_uh});
    }
    return row;
}

// A chunk's rows are made a few at a time into a batch that stays in the designing core's
// cache, and tallied and made text at once: writing every row of every chunk in hand out to
// memory and reading it back cost the designing threads a third more time than one thread
// alone takes.
constexpr std::size_t kBatchRows = 32;

// What one chunk came to: how many rows, the text each text sink made of them and the part
// each tally did; the rows themselves only where there are row sinks to take them.
struct Chunk {
    std::size_t size = 0;
    std::vector<PlanRow> rows;
    std::vector<std::string> texts;
    std::vector<TallySink::Part*> parts;
};

using Parts = std::vector<std::unique_ptr<TallySink::Part>>;

// The parts one thread tallied, kept until they are merged and then emptied for chunks that
// thread makes later: their memory serves chunk after chunk, and threads do not wait on each
// other's heaps.
class MadeParts {
  public:
    void keep(std::size_t chunk, Parts parts) { kept_.emplace_back(chunk, std::move(parts)); }

    // The parts of the first chunk kept if it is before `merged`; else none.
    Parts spent(std::size_t merged) {
        Parts parts;
        if (!kept_.empty() && kept_.front().first < merged) {
            parts = std::move(kept_.front().second);
            kept_.pop_front();
        }
        return parts;
    }

  private:
    std::deque<std::pair<std::size_t, Parts>> kept_;  // by chunk, in rising order
};

// The two ways the chunks are handed on, each in the plan's order: the rows to the row sinks,
// and the texts to the text sinks. Each may have a thread of its own, so that the summary's
// tally and the writing of a large CSV go on side by side.
enum Track : std::size_t { kRowTrack, kTextTrack, kTrackCount };
constexpr Track kRowsAlone[] = {kRowTrack};
constexpr Track kTextAlone[] = {kTextTrack};
constexpr Track kBothTracks[] = {kRowTrack, kTextTrack};

class Stream {
  public:
    Stream(const PlanSettings& settings, const PlanPoints& points, const PlanSinks& sinks,
           ProgressMeter* progress, std::size_t threads)
        : settings_(settings),
          points_(points),
          sinks_(sinks),
          progress_(progress),
          // A tuner-mode point is a search over some hundreds of settings, an ordinary one a
          // single design: a chunk is enough work to outweigh handing it out, and small enough
          // that a few in hand per thread stay a few megabytes.
          chunk_size_(settings.tuner ? 64 : 1024),
          chunk_count_((points.size() + chunk_size_ - 1) / chunk_size_),
          // The text track is done at once when there is no text to write.
          tracks_in_use_(sinks.texts.empty() ? 1 : 2),
          slots_(std::min(chunk_count_, 3 * threads)),
          made_(slots_.size(), kNone),
          passed_(slots_.size(), 0),
          made_parts_(threads + 1) {
        next_to_hand_[kRowTrack] = 0;
        next_to_hand_[kTextTrack] = sinks.texts.empty() ? chunk_count_ : 0;
    }

    std::size_t chunk_count() const { return chunk_count_; }
    bool has_text() const { return tracks_in_use_ == 2; }

    // What the `designer`-th designing thread (from 1) runs until no chunk is left or a thread
    // has failed.
    void design(std::size_t designer) noexcept {
        try {
            std::vector<PlanRow> batch;
            MadeParts& parts = made_parts_.at(designer);
            std::size_t index = 0;
            std::size_t merged = 0;
            while (claim(index, merged)) {
                make(index, merged, batch, parts);
            }
        } catch (...) {
            fail(std::current_exception());
        }
    }

    // Hands the chunks on along `tracks`, each in order as the chunks are done, until all are
    // handed on or a thread has failed; designs them too when `designing_threads` is 0 (none
    // could be started).
    void hand_on(std::span<const Track> tracks, std::size_t designing_threads) noexcept {
        try {
            std::vector<PlanRow> batch;
            std::unique_lock lock(mutex_);
            for (;;) {
                bool handed = false;
                for (const Track track : tracks) {
                    handed = hand_on_done(track, lock) || handed;
                }
                const bool done = std::ranges::all_of(
                    tracks, [this](Track track) { return next_to_hand_[track] >= chunk_count_; });
                if (stopped_ || done) {
                    return;
                }
                if (handed) {
                    continue;
                }
                if (designing_threads == 0 && next_to_make_ < chunk_count_ && window_open()) {
                    const std::size_t index = next_to_make_++;
                    const std::size_t merged = next_to_hand_[kRowTrack];
                    lock.unlock();
                    make(index, merged, batch, made_parts_[0]);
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
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t slot(std::size_t index) const { return index % slots_.size(); }

    // Whether the next chunk to make has a free slot: the chunk a window's width before it
    // has been handed on along every track.
    bool window_open() const {
        return next_to_make_ <
               std::min(next_to_hand_[kRowTrack], next_to_hand_[kTextTrack]) + slots_.size();
    }

    // The next chunk to make, once it has a free slot, and how many have been merged; false
    // when there is none left or a thread failed.
    bool claim(std::size_t& index, std::size_t& merged) {
        std::unique_lock lock(mutex_);
        window_moved_.wait(
            lock, [this] { return stopped_ || next_to_make_ >= chunk_count_ || window_open(); });
        if (stopped_ || next_to_make_ >= chunk_count_) {
            return false;
        }
        index = next_to_make_++;
        merged = next_to_hand_[kRowTrack];
        if (next_to_make_ == chunk_count_) {
            window_moved_.notify_all();  // the threads still waiting have nothing left to do
        }
        return true;
    }

    // Makes chunk `index`, its parts in those `made` of chunks before `merged` where it can.
    void make(std::size_t index, std::size_t merged, std::vector<PlanRow>& batch, MadeParts& made) {
        Chunk& chunk = slots_[slot(index)];
        const std::size_t begin = index * chunk_size_;
        const std::size_t end = std::min(points_.size(), begin + chunk_size_);
        count(&ProgressMeter::made, end - begin);
        Parts parts = made.spent(merged);
        start(chunk, parts);
        made.keep(index, std::move(parts));
        for (std::size_t first = begin; first < end; first += kBatchRows) {
            batch.clear();
            for (std::size_t i = first; i < std::min(end, first + kBatchRows); ++i) {
                batch.push_back(plan_row(settings_, points_, i));
            }
            add(chunk, batch);
        }
        chunk.size = end - begin;
        count(&ProgressMeter::designed, chunk.size);
        std::unique_lock lock(mutex_);
        made_[slot(index)] = index;
        // The rows go on from whichever thread is running when their turn comes, so that a
        // handing thread that waits for a processor holds up no one.
        hand_on_done(kRowTrack, lock);
        if (index == next_to_hand_[kTextTrack]) {
            next_made_.notify_all();
        }
    }

    // Hands on along `track` in order the chunks done so far, unless another thread is doing
    // so; `lock` is held, and let go while a chunk is handed on. Whether it handed any on.
    bool hand_on_done(Track track, std::unique_lock<std::mutex>& lock) {
        if (handing_[track]) {
            return false;
        }
        handing_[track] = true;
        bool handed = false;
        for (std::size_t index = next_to_hand_[track];
             !stopped_ && index < chunk_count_ && made_[slot(index)] == index;
             index = next_to_hand_[track]) {
            lock.unlock();
            hand_on(track, slots_[slot(index)]);
            lock.lock();
            pass(track, index);
            handed = true;
        }
        handing_[track] = false;
        return handed;
    }

    // An empty chunk, each tally's part begun: in `parts`, spent ones of an earlier chunk's
    // where there are.
    void start(Chunk& chunk, Parts& parts) const {
        chunk.rows.clear();
        chunk.texts.resize(sinks_.texts.size());
        for (std::string& text : chunk.texts) {
            text.clear();
        }
        parts.resize(sinks_.tallies.size());
        chunk.parts.clear();
        for (std::size_t t = 0; t < sinks_.tallies.size(); ++t) {
            parts[t] = parts[t] ? sinks_.tallies[t]->part_from(std::move(parts[t]))
                                : sinks_.tallies[t]->part();
            chunk.parts.push_back(parts[t].get());
        }
    }

    // The next rows of a chunk, made text and tallied, and kept for the row sinks if any.
    void add(Chunk& chunk, std::span<const PlanRow> batch) const {
        for (std::size_t t = 0; t < sinks_.texts.size(); ++t) {
            sinks_.texts[t]->format(batch, chunk.texts[t]);
        }
        for (std::size_t t = 0; t < sinks_.tallies.size(); ++t) {
            sinks_.tallies[t]->tally(*chunk.parts[t], batch);
        }
        if (!sinks_.rows.empty()) {
            chunk.rows.insert(chunk.rows.end(), batch.begin(), batch.end());
        }
    }

    void hand_on(Track track, const Chunk& chunk) const {
        if (track == kRowTrack) {
            for (RowSink* sink : sinks_.rows) {
                sink->take(chunk.rows);
            }
            for (std::size_t t = 0; t < sinks_.tallies.size(); ++t) {
                sinks_.tallies[t]->merge(*chunk.parts[t]);
            }
        } else {
            for (std::size_t t = 0; t < sinks_.texts.size(); ++t) {
                sinks_.texts[t]->write(chunk.texts[t]);
            }
        }
    }

    // Chunk `index` has been handed on along `track`; once along every track, its slot is free.
    void pass(Track track, std::size_t index) {
        ++next_to_hand_[track];
        if (++passed_[slot(index)] == tracks_in_use_) {
            passed_[slot(index)] = 0;
            made_[slot(index)] = kNone;
            count(&ProgressMeter::written, slots_[slot(index)].size);
            window_moved_.notify_one();  // one slot is free, for one designing thread
            next_made_.notify_all();     // or for a handing thread that designs
        }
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
    const std::size_t tracks_in_use_;

    std::vector<Chunk> slots_;  // chunk i in slot i % size, the size being the window's width
    std::mutex mutex_;
    std::condition_variable window_moved_;  // a slot is free
    std::condition_variable next_made_;     // a chunk next in order along a track is done
    std::vector<std::size_t> made_;         // per slot: the chunk made in it, or kNone
    std::vector<std::size_t> passed_;       // per slot: along how many tracks it was handed on
    std::size_t next_to_make_ = 0;
    std::size_t next_to_hand_[kTrackCount];
    bool handing_[kTrackCount] = {false, false};  // a thread is handing chunks on along it
    bool stopped_ = false;
    std::exception_ptr failure_;
    // Per thread, the handing one first: what they tallied. Those not yet emptied when the
    // threads end go with the stream.
    std::vector<MadeParts> made_parts_;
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
    // A designing thread for every processor; this one waits for them, handing rows on when
    // it can, and the text has a thread of its own, which mostly waits or writes.
    const std::size_t cpus = usable_cpu_count();
    Stream stream(settings, points, sinks, progress, cpus);
    // Threads that cannot be started (a limit on them) leave the work to those that could.
    const auto start = [](std::vector<std::thread>& threads, auto&& work) {
        try {
            threads.emplace_back(work);
            return true;
        } catch (const std::system_error&) {
            return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
    };
    std::vector<std::thread> threads;
    const bool text_apart =
        stream.has_text() && start(threads, [&stream] { stream.hand_on(kTextAlone, 1); });
    std::size_t designers = 0;
    while (designers < std::min(cpus, stream.chunk_count()) &&
           start(threads, [&stream, designers] { stream.design(designers + 1); })) {
        ++designers;
    }
    stream.hand_on(text_apart || !stream.has_text() ? std::span<const Track>(kRowsAlone)
                                                    : std::span<const Track>(kBothTracks),
                   designers);
    for (std::thread& thread : threads) {
        thread.join();
    }
    stream.rethrow_failure();
}

std::vector<PlanRow> design_all(const PlanSettings& settings, const PlanPoints& points) {
    RowCollector collector;
    design_all(settings, points, {.rows = {&collector}});
    return std::move(collector).rows();
}
