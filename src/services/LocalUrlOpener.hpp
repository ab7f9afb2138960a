#pragma once
// Opens links with the desktop's handler (xdg-open, started without a shell),
// for the http, https and mailto links that pass the game's link check. Every URL handed over is recorded; in
// scenario mode nothing is ever opened.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/NativeUtils.hpp"

namespace rh {

class LocalUrlOpener final : public UrlOpener {
public:
    explicit LocalUrlOpener(bool open_for_real);
    ~LocalUrlOpener() override;
    LocalUrlOpener(const LocalUrlOpener&) = delete;
    LocalUrlOpener& operator=(const LocalUrlOpener&) = delete;

    void open_url(std::string_view url) override;
    // Collects handlers that have finished, without waiting for the others.
    void reap();

    const std::vector<std::string>& urls() const { return urls_; }
    std::string last_url() const { return urls_.empty() ? std::string() : urls_.back(); }

    // The game's link check (engine/LinkCheck.hpp) for any kind of link.
    static bool allowed(std::string_view url);

private:
    bool open_for_real_;
    std::vector<std::string> urls_;
    std::vector<pid_t> children_;
};

}  // namespace rh
