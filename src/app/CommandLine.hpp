#pragma once
// reefhunt's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/Result.hpp"

namespace rh {

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool show_fps = false;
    bool check_data = false;
    bool list_notifications = false;
    bool list_records = false;
    bool list_catch_log = false;
    bool verbose = false;
    bool help = false;
    bool version = false;
    std::string script;
    std::string levels_file;
    std::string data_dir;  // empty: the default under XDG_DATA_HOME
    std::string scene;     // empty: scene 0
    std::string screenshot;
    std::optional<std::uint64_t> seed;
};

struct ParsedCommandLine {
    std::optional<Options> options;  // empty on a usage error
    std::string error;
};

ParsedCommandLine parse_command_line(const std::vector<std::string_view>& args);
std::string usage_text();
// Where progress is kept without --data-dir: $XDG_DATA_HOME/reefhunt, else
// ~/.local/share/reefhunt, the home from HOME or else the password database. A relative
// XDG_DATA_HOME or HOME names no place (the working directory is no home) and is passed over;
// with no home at all, the failure says so.
Result<std::string> default_data_dir();

}  // namespace rh
