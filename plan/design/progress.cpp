// The progress line, written by a thread of its own so that the designing threads only count.

#include "plan/design/progress.hpp"

#include <fmt/format.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

// "850", "12.3 k", "1.2 M", "3.4 G": a rate in three figures at most.
std::string short_count(double per_second) {
    constexpr std::pair<double, const char*> kPrefixes[] = {{1e9, " G"}, {1e6, " M"}, {1e3, " k"}};
    for (const auto& [scale, prefix] : kPrefixes) {
        if (per_second >= scale) {
            return fmt::format("{:.{}f}{}", per_second / scale, per_second / scale < 10 ? 1 : 0,
                               prefix);
        }
    }
    return fmt::format("{:.0f} ", per_second);
}

// "45 s", "12 min 5 s", "3 h 20 min", "41 days".
std::string duration(double seconds) {
    const auto whole = static_cast<long long>(std::min(seconds, 1e15) + 0.5);
    if (whole < 60) {
        return fmt::format("{} s", whole);
    }
    if (whole < 3600) {
        return fmt::format("{} min {} s", whole / 60, whole % 60);
    }
    if (whole < 86400) {
        return fmt::format("{} h {} min", whole / 3600, whole % 3600 / 60);
    }
    return fmt::format("{} days", whole / 86400);
}

}  // namespace

std::string progress_line(const ProgressCounts& counts, std::size_t total, double elapsed_s,
                          std::size_t width) {
    const std::size_t percent = total == 0 ? 100 : counts.written * 100 / total;
    const double rate = elapsed_s > 0 ? static_cast<double>(counts.written) / elapsed_s : 0;
    std::string pace;
    std::string left;
    if (rate > 0) {
        pace = fmt::format(", {}/s", short_count(rate));
        left = fmt::format(
            ", {} left",
            duration(static_cast<double>(total - std::min(total, counts.written)) / rate));
    }
    const std::string done = fmt::format("{} of {}", counts.written, total);
    const std::string forms[] = {
        fmt::format("volkra-plan: {} points written ({} %){}{}; {} made, {} designed", done,
                    percent, pace, left, counts.made, counts.designed),
        fmt::format("volkra-plan: {} points written ({} %){}{}", done, percent, pace, left),
        fmt::format("{} points ({} %){}{}", done, percent, pace, left),
        fmt::format("{} % written{}", percent, left),
        fmt::format("{} %{}", percent, left),
        fmt::format("{} %", percent),
    };
    // The last column is left free: a line that filled it would move the cursor to the next.
    for (const std::string& form : forms) {
        if (form.size() < width) {
            return form;
        }
    }
    return forms[std::size(forms) - 1].substr(0, width > 0 ? width - 1 : 0);
}

std::size_t terminal_width(std::FILE* terminal) {
    struct winsize size {};
    if (::ioctl(::fileno(terminal), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 80;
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
                redraw_until_finished(delay);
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

void ProgressMeter::redraw_until_finished(std::chrono::milliseconds delay) {
    constexpr auto kInterval = std::chrono::milliseconds(200);
    const auto started = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    const auto finished = [this] { return finished_; };
    if (wake_.wait_for(lock, delay, finished)) {
        return;
    }
    do {
        // Carriage return and erase to the end of the line: the line is rewritten in place.
        // A terminal that cannot be written to loses only the line.
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string line = fmt::format(
            "\r{}\x1b[K", progress_line(counts(), total_, elapsed, terminal_width(terminal_)));
        std::fputs(line.c_str(), terminal_);
        std::fflush(terminal_);
    } while (!wake_.wait_for(lock, kInterval, finished));
    std::fputs("\r\x1b[K", terminal_);
    std::fflush(terminal_);
}
