#pragma once
// The analytics sink: one JSON object per event appended to a file
// ({"event":…,"kind":…,"time":…,"level":…}), and a count per event name kept in
// memory. A file that cannot be written costs the event, never the game.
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

    explicit JsonlAnalytics(std::filesystem::path file, Clock clock = {});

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

    std::filesystem::path file_;
    Clock clock_;
    std::map<std::string, int, std::less<>> counts_;
};

}  // namespace rh
