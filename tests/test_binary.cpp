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

BinaryRun run_binary(const std::string& args) {
    const std::string command = std::string(REEFHUNT_BINARY) + " " + args + " 2>&1";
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
    const std::string dive = data + "/dive.scn";
    std::ofstream(dive) << "pref set ConsentValue int 2\npref set GDRPEnable int 1\nwait-until scene Menu max 4\n"
                           "wait 5.1\npress Menus_Script_Handler.playButton\npress Menus_Script_Handler.PlayLevel\n";
    const std::string ad_test = data + "/adtest.scn";
    std::ofstream(ad_test) << "expect scene AdTest\npress Demo.showInter\nexpect interstitials 2\n";
    const std::string reminders = data + "/reminders";
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--notifications --data-dir " + reminders, 0, "no reminders scheduled"},
        {"--headless --data-dir " + reminders + " --script " + dive, 0, ""},
        {"--notifications --data-dir " + reminders, 0, "1234  due "},
        {"--headless --data-dir " + data + " --scene AdTest --script " + ad_test, 0, ""},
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
