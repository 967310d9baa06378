#pragma once
// Temporary files that a signal ending the program (SIGINT, SIGTERM, SIGHUP, SIGPIPE) removes
// before the program ends with that signal's own status, as it would have without them. A
// signal the program was started ignoring (as nohup starts it) stays ignored.

#include <csignal>
#include <string_view>

// Registers the file `name` (a short name, at most 15 bytes) in the directory open as
// `directory_fd`; returns its slot, or -1 when all slots are taken. The handlers are installed
// at the first registration.
int remove_on_signal(int directory_fd, std::string_view name);

// The file of `slot` is no longer for a signal to remove (it was renamed or removed).
void forget_on_signal(int slot);

// Holds the signals back while it lives, on the calling thread: what is done meanwhile (the
// renaming of every output) is done whole, and a signal that came is acted on afterwards.
class SignalsHeldBack {
  public:
    SignalsHeldBack();
    ~SignalsHeldBack();
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

  private:
    sigset_t previous_;
};
