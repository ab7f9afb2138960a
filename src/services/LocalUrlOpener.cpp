#include "services/LocalUrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Log.hpp"

extern char** environ;

namespace rh {

namespace {

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

LocalUrlOpener::LocalUrlOpener(bool open_for_real) : open_for_real_(open_for_real) {}

LocalUrlOpener::~LocalUrlOpener() { reap(); }

bool LocalUrlOpener::allowed(std::string_view url) {
    const bool scheme = starts_with_nocase(url, "http://") || starts_with_nocase(url, "https://") ||
                        starts_with_nocase(url, "mailto:");
    if (!scheme) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b <= 0x20 || b == 0x7f;
    });
}

void LocalUrlOpener::open_url(std::string_view url) {
    urls_.emplace_back(url);
    const std::string& text = urls_.back();
    if (!allowed(text)) {
        log_line("URL refused (only http, https and mailto links open): " + text);
        return;
    }
    if (!open_for_real_) {
        log_line("URL recorded, not opened: " + text);
        return;
    }
    std::string program = "xdg-open";
    std::string argument = text;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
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
        return done == pid || done < 0;
    });
}

}  // namespace rh
