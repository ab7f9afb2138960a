#pragma once
// The real binary run as a user would from a shell: its exit status and everything it printed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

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

// The binary started in the background with args, its output (stdout and stderr) going to
// output_file; its process id, or -1.
pid_t spawn_binary(const std::vector<std::string>& args, const std::string& output_file);

// Whether the process has installed a handler for sig (it catches it rather than dying of it).
bool catches_signal(pid_t pid, int sig);

// Waits up to seconds for the process to end; the run's status and signal, status -2 when it
// had to be killed for taking too long.
BinaryRun wait_binary(pid_t pid, double seconds);

}  // namespace rh::test
