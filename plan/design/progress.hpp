#pragma once
// Tells a person at a terminal how far a long run has come: from about a second after it
// starts, one line rewritten five times a second, no wider than the terminal (whose width is
// asked at every redraw, so a resize is followed at once), cleared when the run ends. A run
// that ends sooner, or one with no terminal to write to, shows nothing.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

// How many of a plan's points have been made, designed and written (handed to the outputs).
struct ProgressCounts {
    std::size_t made = 0;
    std::size_t designed = 0;
    std::size_t written = 0;
};

// The line after `elapsed_s` seconds, in fewer than `width` columns: "volkra-plan: 1024 of 5000
// points written (20 %), 2.1 k/s, 2 s left; 3072 made, 2048 designed", dropping the counts of
// made and designed points, then the program's name and the rate, then more, where the width
// is too small for them. The share, the rate and the time left are of the points written.
std::string progress_line(const ProgressCounts& counts, std::size_t total, double elapsed_s,
                          std::size_t width);

// The columns of `terminal`, or 80 where it tells none.
std::size_t terminal_width(std::FILE* terminal);

class ProgressMeter {
  public:
    // `terminal` is where the line goes, or null for none (stderr is not a terminal).
    ProgressMeter(std::size_t total, std::FILE* terminal,
                  std::chrono::milliseconds delay = std::chrono::seconds(1));
    ~ProgressMeter();
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;

    // Count `count` more points as made, designed or written; from any thread.
    void made(std::size_t count) { made_ += count; }
    void designed(std::size_t count) { designed_ += count; }
    void written(std::size_t count) { written_ += count; }

    ProgressCounts counts() const { return {made_, designed_, written_}; }

    // Stops the line and clears it if it was shown.
    void finish();

  private:
    void redraw_until_finished(std::chrono::milliseconds delay);

    std::size_t total_;
    std::FILE* terminal_;
    std::atomic<std::size_t> made_{0};
    std::atomic<std::size_t> designed_{0};
    std::atomic<std::size_t> written_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool finished_ = false;
    std::thread reporter_;
};
