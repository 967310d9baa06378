// The progress line, written by a thread of its own so that the designing threads only count.

#include "plan/design/progress.hpp"

#include <fmt/format.h>

std::string progress_line(std::size_t done, std::size_t total) {
    const std::size_t percent = total == 0 ? 100 : done * 100 / total;
    return fmt::format("volkra-plan: {} of {} points designed ({} %)", done, total, percent);
}

ProgressMeter::ProgressMeter(std::size_t total, std::FILE* terminal,
                             std::chrono::milliseconds delay)
    : total_(total), terminal_(terminal) {
    if (terminal_ != nullptr) {
        reporter_ = std::thread([this, delay] { report(delay); });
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
        fmt::print(terminal_, "\r{}\x1b[K", progress_line(done_, total_));
        std::fflush(terminal_);
    } while (!wake_.wait_for(lock, kInterval, finished));
    std::fputs("\r\x1b[K", terminal_);
    std::fflush(terminal_);
}
