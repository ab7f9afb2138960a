/*
 * Turns the argument list into an Options value, driven by two tables that pair an option's
 * spelling with the Options member it sets. Parsing stops at the first argument it cannot accept
 * and returns an error text without options; a repeated option is no error, and the later value
 * wins. The usage text is written by hand, so a new table row needs its line there too. The
 * default data directory is worked out apart from this, from the environment and the password
 * database: parsing leaves data_dir empty when --data-dir is absent.
 */
#include "app/CommandLine.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace rh {

namespace {

// The pointer to member lets a single loop set whichever bool the matching row names.
struct Flag {
    std::string_view name;
    bool Options::*field;
};

// Options whose next argument is kept as text. --seed has no row because its field is a number;
// the parser handles it by name.
struct Valued {
    std::string_view name;
    std::string Options::*field;
};

constexpr Flag kFlags[] = {
    {"--headless", &Options::headless},
    {"--autoplay", &Options::autoplay},
    {"--fps", &Options::show_fps},
    {"--check-data", &Options::check_data},
    {"--notifications", &Options::list_notifications},
    {"--records", &Options::list_records},
    {"--catch-log", &Options::list_catch_log},
    {"--verbose", &Options::verbose},
    {"--help", &Options::help},
    {"--version", &Options::version},
};

// clang-format off
constexpr Valued kValued[] = {
    {"--script", &Options::script},
    {"--levels", &Options::levels_file},
    {"--data-dir", &Options::data_dir},
    {"--scene", &Options::scene},
    {"--screenshot", &Options::screenshot},
};
// clang-format on

}  // namespace

ParsedCommandLine parse_command_line(const std::vector<std::string_view>& args) {
    Options opts;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        bool matched = false;
        for (const Flag& f : kFlags) {
            if (arg == f.name) {
                opts.*f.field = true;
                matched = true;
            }
        }
        // A flag stands alone, so the next argument is left for the next turn of the loop.
        if (matched) continue;
        const bool wants_value = arg == "--seed" || std::any_of(std::begin(kValued), std::end(kValued),
                                                                [&](const Valued& v) { return v.name == arg; });
        if (!wants_value) return {std::nullopt, "unknown option: " + std::string(arg)};
        // An empty value counts as a missing one, so an empty string field goes on meaning "not
        // given". The value is not compared with the option names: "--script --fps" takes "--fps"
        // as the file.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            return {std::nullopt, std::string(arg) + " needs a value"};
        }
        const std::string_view value = args[++i];
        if (arg == "--seed") {
            std::uint64_t seed = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // from_chars stops at the first character it cannot use, so the end is checked as
            // well: "12abc" yields 12 with "abc" left over and is refused. A minus sign does not
            // parse for an unsigned type, and a number beyond 64 bits sets ec.
            if (ec != std::errc{} || end != value.data() + value.size()) {
                return {std::nullopt, "--seed needs a whole number, got " + std::string(value)};
            }
            opts.seed = seed;
            continue;
        }
        for (const Valued& v : kValued) {
            if (arg == v.name) opts.*v.field = std::string(value);
        }
    }
    return {opts, {}};
}

std::string usage_text() {
    return "usage: reefhunt [--headless] [--script FILE] [--autoplay] [--levels FILE]\n"
           "                [--data-dir DIR] [--scene NAME|N] [--seed N] [--fps] [--screenshot FILE]\n"
           "                [--check-data] [--notifications] [--records] [--catch-log]\n"
           "                [--verbose] [--help] [--version]\n"
           "\n"
           "  --headless         run without a window (frames of 1/60 s, as fast as the CPU allows)\n"
           "  --script FILE      play a scenario script and exit 0 when every line holds\n"
           "  --autoplay         let the bot play all eight levels\n"
           "  --levels FILE      use these level definitions instead of data/levels.toml\n"
           "  --data-dir DIR     where preferences and analytics are kept\n"
           "                     (default $XDG_DATA_HOME/reefhunt or ~/.local/share/reefhunt)\n"
           "  --scene NAME|N     start in that scene instead of the splash\n"
           "  --seed N           seed of the random generator\n"
           "  --fps              show the frame rate\n"
           "  --screenshot FILE  write the first rendered frame as PNG (windowed only)\n"
           "  --check-data       validate the data files and exit\n"
           "  --notifications    list the scheduled reminders and exit\n"
           "  --records          list each level's best stars, time left and accuracy, and the coins, and exit\n"
           "  --catch-log        list the fish speared, by kind, and exit\n"
           "  --verbose          echo the debug log to stderr\n"
           "  --help             show this text\n"
           "  --version          show the version\n";
}

namespace {

// An environment variable that names an absolute path, or nothing.
std::string absolute_from(const char* variable) {
    const char* value = std::getenv(variable);
    // The test on the first character drops an empty value too, since that character is then the
    // terminator.
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

Result<std::string> default_data_dir() {
    if (const std::string xdg = absolute_from("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/reefhunt";
    std::string home = absolute_from("HOME");
    if (home.empty()) {
        // getpwuid may return static storage that a later call overwrites, so the path is copied
        // into home at once.
        if (const passwd* user = getpwuid(getuid());
            user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') {
            home = user->pw_dir;
        }
    }
    if (home.empty()) {
        return fail(
            "cannot tell where to keep progress: HOME is not set to a directory and the user has no home "
            "in the password database; name one with --data-dir DIR");
    }
    return home + "/.local/share/reefhunt";
}

}  // namespace rh
