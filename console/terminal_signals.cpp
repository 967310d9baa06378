// Signal handling in the self-contained form that needs no care elsewhere: handlers that set
// one flag, and a wait (ppoll) that lets the signals in atomically, so none can slip in
// between the check of the flag and the wait and leave the program sleeping.

#include "console/terminal_signals.hpp"

#include <poll.h>
#include <pthread.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

volatile std::sig_atomic_t received_signal = 0;

extern "C" void record_signal(int number) {
    if (number != SIGTSTP || received_signal == 0) {
        received_signal = number;
    }
}

// The handled signals and SIGWINCH, whose handler belongs to curses: held back like the
// others, a resize too can only arrive during the wait, where it ends the wait.
sigset_t held_back_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int number : TerminalSignals::kHandled) {
        sigaddset(&set, number);
    }
    sigaddset(&set, SIGWINCH);
    return set;
}

void set_blocked(int number, int how) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, number);
    pthread_sigmask(how, &set, nullptr);
}

}  // namespace

void TerminationSignal::end_process() const {
    std::signal(number, SIG_DFL);
    set_blocked(number, SIG_UNBLOCK);
    std::raise(number);
    std::_Exit(128 + number);  // only if the default action somehow did not end the process
}

TerminalSignals::TerminalSignals() {
    const sigset_t held_back = held_back_signals();
    struct sigaction recording = {};
    recording.sa_handler = record_signal;
    recording.sa_mask = held_back;
    recording.sa_flags = 0;  // no SA_RESTART: the signal must end the wait
    for (std::size_t i = 0; i < kHandled.size(); ++i) {
        sigaction(kHandled[i], nullptr, &saved_actions_[i]);
        if (saved_actions_[i].sa_handler != SIG_IGN) {
            sigaction(kHandled[i], &recording, nullptr);
            installed_[i] = true;
        }
    }
    pthread_sigmask(SIG_BLOCK, &held_back, &saved_mask_);
    wait_mask_ = saved_mask_;
    for (const int number : kHandled) {
        sigdelset(&wait_mask_, number);
    }
    sigdelset(&wait_mask_, SIGWINCH);
    received_signal = 0;
}

TerminalSignals::~TerminalSignals() {
    for (std::size_t i = 0; i < kHandled.size(); ++i) {
        if (installed_[i]) {
            sigaction(kHandled[i], &saved_actions_[i], nullptr);
        }
    }
    pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
}

int TerminalSignals::take_received() {
    // A poll of nothing that does not wait: it lets in, atomically and only for its own
    // duration, whatever signal is held back, so that the handler records it now.
    const timespec no_wait{};
    ppoll(nullptr, 0, &no_wait, &wait_mask_);
    const int number = received_signal;
    received_signal = 0;
    return number;
}

bool TerminalSignals::wait_for_input(int file_descriptor) {
    pollfd terminal = {file_descriptor, POLLIN, 0};
    const int ready = ppoll(&terminal, 1, nullptr, &wait_mask_);
    if (ready < 0) {
        return errno == EINTR;
    }
    return (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

void TerminalSignals::stop_process() {
    struct sigaction recording;
    sigaction(SIGTSTP, nullptr, &recording);
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);
    set_blocked(SIGTSTP, SIG_UNBLOCK);  // the pending SIGTSTP stops the process here
    set_blocked(SIGTSTP, SIG_BLOCK);
    sigaction(SIGTSTP, &recording, nullptr);
}
