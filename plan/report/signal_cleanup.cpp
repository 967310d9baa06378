// A fixed table the handler can read without allocating or locking: each slot's name is
// written before its directory is published, and the handler only unlinks what is published.

#include "plan/report/signal_cleanup.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU};

struct Slot {
    std::atomic<int> directory_fd{-1};  // -1: free
    char name[NAME_MAX + 1] = {};
};

std::array<Slot, 8> slots;
std::mutex slots_mutex;  // between registrations; the handler takes no lock

std::atomic<int> line_fd{-1};

static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void remove_and_end(int signal_number) {
    const int saved_errno = errno;
    if (const int fd = line_fd.load(); fd >= 0) {
        // Carriage return and erase to the end of the line; a terminal that takes none of it
        // keeps the line, and nothing else changes.
        constexpr char kClear[] = "\r\x1b[K";
        [[maybe_unused]] const ssize_t written = ::write(fd, kClear, sizeof kClear - 1);
    }
    for (Slot& slot : slots) {
        const int directory_fd = slot.directory_fd.load();
        if (directory_fd >= 0) {
            ::unlinkat(directory_fd, slot.name, 0);
        }
    }
    errno = saved_errno;
    // The handler was installed to reset itself on entry and not to hold the signal back, so
    // this ends the program as the signal would have.
    ::raise(signal_number);
}

void install_handlers() {
    for (const int signal_number : kSignals) {
        struct sigaction previous {};
        if (::sigaction(signal_number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = remove_and_end;
        sigemptyset(&action.sa_mask);
        action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
        ::sigaction(signal_number, &action, nullptr);
    }
}

std::once_flag installed;

}  // namespace

int remove_on_signal(int directory_fd, std::string_view name) {
    std::call_once(installed, install_handlers);
    const std::lock_guard lock(slots_mutex);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (slot.directory_fd.load() < 0 && name.size() < sizeof slot.name) {
            std::fill(std::begin(slot.name), std::end(slot.name), '\0');
            std::copy(name.begin(), name.end(), slot.name);
            slot.directory_fd.store(directory_fd);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void clear_line_on_signal(int fd) {
    std::call_once(installed, install_handlers);
    line_fd.store(fd);
}

void forget_on_signal(int slot) {
    if (slot >= 0) {
        slots[static_cast<std::size_t>(slot)].directory_fd.store(-1);
    }
}

SignalsHeldBack::SignalsHeldBack() {
    sigset_t held;
    sigfillset(&held);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeldBack::~SignalsHeldBack() {
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}
