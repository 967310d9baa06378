#pragma once
// Temporary files that a signal ending the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM,
// SIGUSR1, SIGUSR2, SIGXCPU) removes before the program ends with that signal's own status, as
// it would have without them. A signal the program was started ignoring (as nohup starts it)
// stays ignored. SIGPIPE and SIGXFSZ are no such signals here: the program ignores them and
// takes their failures as errors of the file written (see standard_streams.hpp).

#include <csignal>
#include <string_view>

// Registers the file `name` (a name of at most 255 bytes) in the directory open as
// `directory_fd`; returns its slot, or -1 when all slots are taken. The handlers are installed
// at the first registration.
int remove_on_signal(int directory_fd, std::string_view name);

// The file of `slot` is no longer for a signal to remove (it was renamed or removed).
void forget_on_signal(int slot);

// While a line that is rewritten in place (the progress line) may stand on the terminal open
// as `fd`, a signal that ends the program clears it first, so that the shell's prompt comes on
// a clean line; -1 for none. The handlers are installed at the first call.
void clear_line_on_signal(int fd);

// Holds back every signal that can be held while it lives, on the calling thread: what is done
// meanwhile (the renaming of every output) is done whole, and a signal that came is acted on
// afterwards. Only SIGKILL (and SIGSTOP) can still come between.
class SignalsHeldBack {
  public:
    SignalsHeldBack();
    ~SignalsHeldBack();
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

  private:
    sigset_t previous_;
};
