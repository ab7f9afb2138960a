#include <gtest/gtest.h>

#include "app/CommandLine.hpp"

namespace rh {
namespace {

TEST(CommandLine, AcceptsEveryDocumentedOption) {
    const auto parsed = parse_command_line({"--headless", "--script", "a.scn", "--autoplay", "--levels", "l.toml",
                                            "--data-dir", "/tmp/x", "--scene", "Level1", "--seed", "42", "--fps",
                                            "--screenshot", "s.png", "--check-data", "--notifications",
                                            "--verbose"});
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

TEST(CommandLine, RejectsBadInput) {
    const std::vector<std::vector<std::string_view>> cases = {
        {"--frobnicate"}, {"--script"}, {"--seed", "x"}, {"--seed", "-1"}, {"--seed", "12x"}, {"headless"},
        {"--data-dir", ""},
    };
    for (const auto& args : cases) {
        const auto parsed = parse_command_line(args);
        EXPECT_FALSE(parsed.options) << args[0];
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(CommandLine, DefaultDataDirFollowsXdg) {
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(default_data_dir(), "/data/home/reefhunt");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(default_data_dir(), "/home/p/.local/share/reefhunt");
}

}  // namespace
}  // namespace rh
