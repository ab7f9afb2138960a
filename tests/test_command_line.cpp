/*
 * Checks how arguments become options or an error, and which directory the saves go to when none
 * is given. The parser tests pass their argument lists straight in and need no set-up. The
 * directory test changes the process environment through a scoped helper that puts back the old
 * values, so the cases do not affect each other.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/CommandLine.hpp"

namespace rh {
namespace {

// Flags and options with values are mixed in one list, so a flag that swallowed its neighbour, or
// an option that left its value behind, would upset what follows.
TEST(CommandLine, AcceptsEveryDocumentedOption) {
    const auto parsed = parse_command_line({"--headless", "--script", "a.scn", "--autoplay", "--levels", "l.toml",
                                            "--data-dir", "/tmp/x", "--scene", "Level1", "--seed", "42", "--fps",
                                            "--screenshot", "s.png", "--check-data", "--notifications", "--verbose"});
    // Must be an assertion, since the options are dereferenced next.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const Options& o = *parsed.options;
    EXPECT_TRUE(o.headless && o.autoplay && o.show_fps && o.check_data && o.list_notifications && o.verbose);
    EXPECT_EQ(o.script, "a.scn");
    EXPECT_EQ(o.levels_file, "l.toml");
    EXPECT_EQ(o.data_dir, "/tmp/x");
    EXPECT_EQ(o.scene, "Level1");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.seed, 42u);
}

// The seed has to be a whole non-negative number, so 12x must not pass as 12. An option at the end
// without its value, a word without dashes and an empty directory are errors too.
TEST(CommandLine, RejectsBadInput) {
    // clang-format off
    const std::vector<std::vector<std::string_view>> cases = {
        {"--frobnicate"}, {"--script"}, {"--seed", "x"}, {"--seed", "-1"}, {"--seed", "12x"}, {"headless"},
        {"--data-dir", ""},
    };
    // clang-format on
    for (const auto& args : cases) {
        const auto parsed = parse_command_line(args);
        EXPECT_FALSE(parsed.options) << args[0];
        EXPECT_FALSE(parsed.error.empty());
    }
}

// Sets (or, with nullptr, unsets) an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable was not set, which differs from set but empty, so it is
    // unset again.
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    // A copy would restore the variable a second time, at the wrong moment.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Not copied, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(CommandLine, DefaultDataDirFollowsXdgAndNeverTheWorkingDirectory) {
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    // Copied into a string at once, as getpwuid returns storage that a later call may overwrite.
    const std::string from_passwd = std::string(user->pw_dir) + "/.local/share/reefhunt";
    struct Case {
        const char* what;
        const char* xdg;
        const char* home;
        std::string dir;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", "/data/home", "/home/p", "/data/home/reefhunt"},
        {"HOME", nullptr, "/home/p", "/home/p/.local/share/reefhunt"},
        {"an empty XDG_DATA_HOME", "", "/home/p", "/home/p/.local/share/reefhunt"},
        {"a relative XDG_DATA_HOME is ignored", "data", "/home/p", "/home/p/.local/share/reefhunt"},
        {"no HOME: the password database's home", nullptr, nullptr, from_passwd},
        {"a relative HOME is no home", nullptr, "somewhere", from_passwd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both variables are restored at the end of each pass, so a case that unsets HOME leaves
        // it intact for the next.
        const EnvVar xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        const Result<std::string> dir = default_data_dir();
        ASSERT_TRUE(dir) << dir.message();
        EXPECT_EQ(dir.value(), c.dir);
    }
}

}  // namespace
}  // namespace rh
