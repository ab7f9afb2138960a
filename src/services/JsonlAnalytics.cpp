#include "services/JsonlAnalytics.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/Log.hpp"
#include "services/JsonText.hpp"

namespace rh {

namespace {

double wall_clock_seconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The level an event belongs to is the number it ends with ("levelstarted3", "level_failed_3").
std::string level_of(std::string_view event) {
    std::size_t start = event.size();
    while (start > 0 && event[start - 1] >= '0' && event[start - 1] <= '9') --start;
    if (start == event.size() || event.size() - start > 9) return "null";
    return std::to_string(std::stoi(std::string(event.substr(start))));
}

void report(const std::string& problem) { log_line("Analytics: Error in Analytics: " + problem); }

}  // namespace

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : Clock(wall_clock_seconds)) {}

void JsonlAnalytics::log_design_event(std::string_view name) { send(name, "design"); }

void JsonlAnalytics::log_level_started(std::string_view level) {
    send("level_started_" + std::string(level), "level_started");
}

void JsonlAnalytics::log_level_failed(std::string_view level) {
    send("level_failed_" + std::string(level), "level_failed");
}

void JsonlAnalytics::log_level_completed(std::string_view level) {
    send("level_completed_" + std::string(level), "level_completed");
}

int JsonlAnalytics::count(std::string_view event) const {
    const auto it = counts_.find(event);
    return it != counts_.end() ? it->second : 0;
}

std::string JsonlAnalytics::event_line(std::string_view event, std::string_view kind, double time) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", time);
    return "{\"event\":" + json_quoted(event) + ",\"kind\":" + json_quoted(kind) + ",\"time\":" + seconds +
           ",\"level\":" + level_of(event) + "}";
}

void JsonlAnalytics::send(std::string_view event, std::string_view kind) {
    const auto it = counts_.find(event);
    if (it != counts_.end()) {
        it->second += 1;
    } else {
        counts_.emplace(std::string(event), 1);
    }
    const std::string line = event_line(event, kind, clock_()) + "\n";
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file_.c_str(), "ab"), &std::fclose);
    if (!out) {
        report("cannot open " + file_.string() + ": " + std::strerror(errno));
        return;
    }
    if (std::fwrite(line.data(), 1, line.size(), out.get()) != line.size() || std::fflush(out.get()) != 0) {
        report("cannot write " + file_.string() + ": " + std::strerror(errno));
    }
}

}  // namespace rh
