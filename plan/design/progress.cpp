// The progress line, written by a thread of its own so that the designing threads only count.

#include "plan/design/progress.hpp"

#include <fmt/format.h>

#include <system_error>

std::string progress_line(const ProgressCounts& counts, std::size_t total) {
    const std::size_t percent = total == 0 ? 100 : counts.written * 100 / total;
    return fmt::format("volkra-plan: {} points: {} made, {} designed, {} written ({} %)", total,
                       counts.made, counts.designed, counts.written, percent);
}

ProgressMeter::ProgressMeter(std::size_t total, std::FILE* terminal,
                             std::chrono::milliseconds delay)
    : total_(total), terminal_(terminal) {
    if (terminal_ == nullptr) {
        return;
    }
    try {
        reporter_ = std::thread([this, delay] {
            try {
                report(delay);
            } catch (...) {
                // A line that cannot be made (no memory left for it) is no reason to end a run.
            }
        });
    } catch (const std::system_error&) {
        // No thread to spare for the line (a limit on threads): the run goes on without it.
    }
}

ProgressMeter::~ProgressMeter() {
    finish();
}

void ProgressMeter::finish() {
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    wake_.notify_all();
    if (reporter_.joinable()) {
        reporter_.join();
    }
}

void ProgressMeter::report(std::chrono::milliseconds delay) {
    constexpr auto kInterval = std::chrono::milliseconds(200);
    std::unique_lock lock(mutex_);
    const auto finished = [this] { return finished_; };
    if (wake_.wait_for(lock, delay, finished)) {
        return;
    }
    do {
        // Carriage return and erase to the end of the line: the line is rewritten in place.
        // A terminal that cannot be written to loses only the line.
        const std::string line = fmt::format("\r{}\x1b[K", progress_line(counts(), total_));
        std::fputs(line.c_str(), terminal_);
        std::fflush(terminal_);
    } while (!wake_.wait_for(lock, kInterval, finished));
    std::fputs("\r\x1b[K", terminal_);
    std::fflush(terminal_);
}
