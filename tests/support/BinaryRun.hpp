#pragma once
// The real binary run as a user would from a shell: its exit status and everything it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace rh::test {

struct BinaryRun {
    int status = -1;  // the exit status; -1 when it did not exit (a signal)
    int signal = 0;   // the signal that ended it, if one did
    std::string output;
};

// env: assignments put before the binary ("REEFHUNT_DATA=/x").
inline BinaryRun run_binary(const std::string& args, const std::string& env = "") {
    const std::string command = env + " " + std::string(REEFHUNT_BINARY) + " " + args + " 2>&1";
    BinaryRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe) != nullptr) r.output += buf.data();
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    return r;
}

}  // namespace rh::test
