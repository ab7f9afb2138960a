#pragma once
// The analytics sink: one JSON object per event appended to a file
// ({"event":…,"kind":…,"time":…,"level":…}), and a count per event name kept in
// memory. A file that cannot be written costs the event, never the game, and never
// leaves half a line: every line of the file is a whole event.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Analytics.hpp"

namespace rh {

class JsonlAnalytics final : public Analytics {
public:
    // Seconds since the Unix epoch, for the "time" field.
    using Clock = std::function<double()>;

    struct Hooks {
        // Where error lines go ("Analytics: Error in Analytics: …"); empty: the debug log.
        std::function<void(const std::string&)> log;
        // write(2) as the sink calls it, so tests can fail or shorten a write; empty: ::write.
        std::function<ssize_t(int fd, const void* bytes, std::size_t size)> write;
    };

    explicit JsonlAnalytics(std::filesystem::path file, Clock clock = {}, Hooks hooks = {});

    void log_design_event(std::string_view name) override;
    void log_level_started(std::string_view level) override;
    void log_level_failed(std::string_view level) override;
    void log_level_completed(std::string_view level) override;

    int count(std::string_view event) const;
    const std::filesystem::path& file() const { return file_; }

    // The line written for one event, without its newline.
    static std::string event_line(std::string_view event, std::string_view kind, double time);

private:
    void send(std::string_view event, std::string_view kind);
    void report(const std::string& problem) const;

    std::filesystem::path file_;
    Clock clock_;
    Hooks hooks_;
    std::map<std::string, int, std::less<>> counts_;
};

}  // namespace rh
