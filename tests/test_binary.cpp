// The command line as a user meets it: exit statuses and messages of the real binary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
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
        SCOPED_TRACE(c.args);
        const BinaryRun r = run_binary(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(Binary, AStoreThatIsNoFileStopsStartUpWithItsReason) {
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path& store);
        std::string says;
    };
    const Case cases[] = {
        {"directory", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         "prefs.sqlite3: it is a directory, not a file"},
        {"dangling symlink",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/nonexistent/reefhunt/prefs", f); },
         "prefs.sqlite3: it is a symbolic link to /nonexistent/reefhunt/prefs, which does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        c.make(dir.path() / "prefs.sqlite3");
        const BinaryRun r = run_binary("--headless --data-dir " + dir.path().string() + " --autoplay");
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("reefhunt: cannot use the preference store " + dir.path().string() + "/" + c.says),
                  std::string::npos)
            << r.output;
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "prefs.sqlite3") ||
                    std::filesystem::is_directory(dir.path() / "prefs.sqlite3"))
            << "left as it was";
    }
}

}  // namespace
}  // namespace rh
