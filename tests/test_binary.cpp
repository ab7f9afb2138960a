// The command line as a user meets it: exit statuses and messages of the real binary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/TestSupport.hpp"

namespace rh {
namespace {

struct BinaryRun {
    int status = -1;
    std::string output;
};

// prefix: put in front of the binary (an env line).
BinaryRun run_binary(const std::string& args, const std::string& prefix = "") {
    const std::string command = prefix + " " + std::string(REEFHUNT_BINARY) + " " + args + " 2>&1";
    BinaryRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe) != nullptr) r.output += buf.data();
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

TEST(Binary, CommandLineOutcomes) {
    test::TempDir dir;
    const std::string data = dir.path().string();
    const std::string file = data + "/plain-file";
    std::ofstream(file) << "not a directory";
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--help", 0, "usage: reefhunt"},
        {"--version", 0, "reefhunt 0.1.0"},
        {"--frobnicate", 2, "unknown option: --frobnicate"},
        {"--seed", 2, "--seed needs a value"},
        {"--headless --data-dir " + file + "/sub --script x.scn", 2, "cannot create data directory"},
        {"--headless --data-dir " + file + " --script x.scn", 2, "Not a directory"},
        {"--headless --data-dir " + data + " --script " + data + "/missing.scn", 2, "expected a readable file"},
        {"--headless --data-dir " + data + " --scene Nowhere --script x.scn", 2, "no scene Nowhere"},
        {"--headless --data-dir " + data + " --autoplay", 0, "autoplay: all eight levels complete"},
    };
    for (const Case& c : cases) {
        const BinaryRun r = run_binary(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

}  // namespace
}  // namespace rh

namespace rh {
namespace {

TEST(Binary, WithoutADisplay) {
    test::TempDir dir;
    const std::string data = dir.path().string();
    const std::string shot = data + "/menu.png";
    // A screenshot still renders, offscreen.
    BinaryRun r = run_binary("--data-dir " + data + "/a --scene Menu --screenshot " + shot, "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream png(shot, std::ios::binary);
    char signature[4] = {};
    png.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << r.output;
    // A player asking for the game gets one line and the bot, headless.
    r = run_binary("--data-dir " + data + "/b", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("reefhunt: no window (no display); the autoplay bot plays headless instead"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("autoplay: all eight levels complete"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace rh
