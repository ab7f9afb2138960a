// The command line as a user meets it: exit statuses and messages of the real binary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/DataDir.hpp"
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
        {"--headless --data-dir " + data + " --autoplay", 0, "autoplay: total: 8 of 8 won"},
    };
    for (const Case& c : cases) {
        const BinaryRun r = run_binary(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

// The bot hunts through the on-screen controls only; with one seed it plays the same game.
TEST(Binary, AutoplayWinsEveryShippedLevelTheSameWayEachRun) {
    const BinaryRun first = run_binary("--headless --autoplay");
    const BinaryRun again = run_binary("--headless --autoplay");
    ASSERT_EQ(first.status, 0) << first.output;
    for (int level = 1; level <= 8; ++level) {
        const std::string line = "autoplay: level " + std::to_string(level) + " won: ";
        EXPECT_NE(first.output.find(line), std::string::npos) << line << "\n" << first.output;
    }
    EXPECT_EQ(first.output.find(" lost: "), std::string::npos) << first.output;
    EXPECT_EQ(first.output, again.output);
    // Another seed is another hunt, still won.
    const BinaryRun other = run_binary("--headless --autoplay --seed 7");
    EXPECT_EQ(other.status, 0) << other.output;
}

// Not only our levels: every school moved behind the diver and off to the side, every level strict.
TEST(Binary, AutoplayWinsLevelsItHasNotSeen) {
    std::ifstream in(find_data_dir() + "/levels.toml");
    std::stringstream text;
    text << in.rdbuf();
    std::string levels = std::regex_replace(text.str(), std::regex("killOnly_currentLevelKillFishType_Bool = false"),
                                            "killOnly_currentLevelKillFishType_Bool = true");
    std::string moved;
    const std::regex centre(R"(center = \[(-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\])");
    auto from = levels.cbegin();
    for (std::sregex_iterator it(levels.begin(), levels.end(), centre), end; it != end; ++it) {
        const std::smatch& m = *it;
        moved.append(from, m[0].first);
        moved += "center = [" + std::to_string(std::stod(m[1]) - 25.0) + ", " + m[2].str() + ", " +
                 std::to_string(-std::stod(m[3])) + "]";
        from = m[0].second;
    }
    moved.append(from, levels.cend());
    test::TempDir dir;
    const std::string path = dir.path().string() + "/levels.toml";
    std::ofstream(path) << moved;
    const BinaryRun r = run_binary("--headless --autoplay --levels " + path);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: total: 8 of 8 won: 36 kills (0 wrong)"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace rh
