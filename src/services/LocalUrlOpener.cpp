/*
 * Records each link it is given, checks it, and hands the accepted ones to a spawned xdg-open. The
 * record comes first, so refused URLs and those that fail to start are in the list too. The pid of
 * a started child is kept until reap() finds it finished; the destructor makes one last pass
 * without waiting for children that still run.
 */
#include "services/LocalUrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/LinkCheck.hpp"
#include "platform/Log.hpp"

extern char** environ;

namespace rh {

namespace {

// A refused URL is logged as one plain line, whatever control characters it carries.
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Where char is signed, UTF-8 bytes above 0x7f are negative and would pass for control
        // characters without this cast.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) c = '?';
    }
    return out;
}

}  // namespace

LocalUrlOpener::LocalUrlOpener(bool open_for_real) : open_for_real_(open_for_real) {}

LocalUrlOpener::~LocalUrlOpener() { reap(); }

bool LocalUrlOpener::allowed(std::string_view url) { return is_openable_link(url, LinkKind::any); }

void LocalUrlOpener::open_url(std::string_view url) {
    urls_.emplace_back(url);
    const std::string& text = urls_.back();
    if (const auto problem = link_problem(text, LinkKind::any)) {
        log_line("URL refused (only http, https and mailto links open): " + printable(text) + ": " + *problem);
        return;
    }
    if (!open_for_real_) {
        log_line("URL recorded, not opened: " + text);
        return;
    }
    // argv needs writable char pointers, so both strings are local copies.
    std::string program = "xdg-open";
    std::string argument = text;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, which is why rc and not errno goes to
    // strerror.
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log_line("URL not opened: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return;
    }
    children_.push_back(pid);
    log_line("URL opened: " + text);
}

void LocalUrlOpener::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child runs, which keeps its pid; an error means there is
        // nothing left to wait for, so the pid is dropped.
        return done == pid || done < 0;
    });
}

}  // namespace rh
