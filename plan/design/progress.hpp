#pragma once
// Tells a person at a terminal how far a long run has come: from about a second after it
// starts, one line rewritten a few times a second, cleared when the run ends. A run that ends
// sooner, or one with no terminal to write to, shows nothing.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

// "volkra-plan: 1234 of 5000 points designed (24 %)".
std::string progress_line(std::size_t done, std::size_t total);

class ProgressMeter {
  public:
    // `terminal` is where the line goes, or null for none (stderr is not a terminal).
    ProgressMeter(std::size_t total, std::FILE* terminal,
                  std::chrono::milliseconds delay = std::chrono::seconds(1));
    ~ProgressMeter();
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;

    // Counts `count` more points as done; from any thread.
    void advance(std::size_t count) { done_ += count; }

    // Stops the line and clears it if it was shown.
    void finish();

  private:
    void report(std::chrono::milliseconds delay);

    std::size_t total_;
    std::FILE* terminal_;
    std::atomic<std::size_t> done_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool finished_ = false;
    std::thread reporter_;
};
