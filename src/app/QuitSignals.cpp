#include "app/QuitSignals.hpp"

#include <csignal>

namespace rh {

namespace {

volatile std::sig_atomic_t g_signalled = 0;

void on_quit_signal(int) { g_signalled = 1; }

}  // namespace

void install_quit_signals() {
    struct sigaction action {};
    action.sa_handler = &on_quit_signal;
    sigemptyset(&action.sa_mask);
    // Restarted calls, so no read or write breaks off half-done; the default comes back for
    // the second signal.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool quit_signalled() { return g_signalled != 0; }

}  // namespace rh
