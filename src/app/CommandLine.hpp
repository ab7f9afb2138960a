#pragma once
// reefhunt's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool show_fps = false;
    bool check_data = false;
    bool list_notifications = false;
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
// $XDG_DATA_HOME/reefhunt, else ~/.local/share/reefhunt.
std::string default_data_dir();

}  // namespace rh
