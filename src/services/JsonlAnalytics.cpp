#include "services/JsonlAnalytics.hpp"
#include "engine/FileDescriptor.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/Log.hpp"

namespace rh {

namespace {

// text as a quoted JSON string: valid UTF-8 kept as it is, a malformed byte replaced by
// U+FFFD, so every line stays valid JSON whatever name an event was given.
std::string json_quoted(std::string_view text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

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

// Where the file's last whole line ends: its size when it ends in a newline (or is empty),
// else just past the last newline (0 when there is none). -1 when it cannot be read.
off_t end_of_last_line(int fd) {
    off_t end = ::lseek(fd, 0, SEEK_END);
    if (end <= 0) return end;
    std::array<char, 512> chunk{};
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(chunk.size()) ? end - static_cast<off_t>(chunk.size()) : 0;
        const auto size = static_cast<std::size_t>(end - start);
        if (::pread(fd, chunk.data(), size, start) != static_cast<ssize_t>(size)) return -1;
        for (std::size_t i = size; i > 0; --i) {
            if (chunk[i - 1] == '\n') return start + static_cast<off_t>(i);
        }
        end = start;
    }
    return 0;
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, Clock clock, Hooks hooks)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : Clock(wall_clock_seconds)), hooks_(std::move(hooks)) {
    if (!hooks_.write)
        hooks_.write = [](int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); };
}

void JsonlAnalytics::report(const std::string& problem) const {
    const std::string line = "Analytics: Error in Analytics: " + problem;
    if (hooks_.log) {
        hooks_.log(line);
    } else {
        log_line(line);
    }
}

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
    const FileDescriptor fd(::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        report("cannot open " + file_.string() + ": " + std::strerror(errno));
        return;
    }
    // A line cut short earlier (a crash, a fault we could not mend) would swallow this one.
    const off_t whole = end_of_last_line(fd.get());
    if (whole < 0 || (whole < ::lseek(fd.get(), 0, SEEK_END) && ::ftruncate(fd.get(), whole) != 0)) {
        report("cannot mend a cut line in " + file_.string() + ": " + std::strerror(errno));
        return;
    }
    // One write call, so the line lands whole or is cut back to where it began.
    errno = 0;
    const ssize_t written = hooks_.write(fd.get(), line.data(), line.size());
    if (written == static_cast<ssize_t>(line.size())) return;
    const int error = written < 0 ? errno : ENOSPC;  // a short write is a full disk or a quota
    std::string problem = "cannot write " + file_.string() + ": " + std::strerror(error);
    if (::ftruncate(fd.get(), whole) != 0) problem += "; the cut line stays until the next event";
    report(problem);
}

}  // namespace rh
