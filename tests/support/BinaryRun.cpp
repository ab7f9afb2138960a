/*
 * Starts the binary as a child process, looks up in /proc whether it handles a signal, and waits
 * for it within a time limit. The process id from spawn_binary feeds the other two; wait_binary
 * collects the child, so the id is spent once it returns.
 */
#include "support/BinaryRun.hpp"

#include <fcntl.h>
#include <spawn.h>

#include <chrono>
#include <fstream>
#include <thread>

extern char** environ;

namespace rh::test {

pid_t spawn_binary(const std::vector<std::string>& args, const std::string& output_file) {
    std::vector<std::string> words = {REEFHUNT_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into words, which must stay unchanged until the spawn.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Runs after the open, so stderr joins the file stdout already points to.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

bool catches_signal(pid_t pid, int sig) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        // Bit 0 stands for signal 1, so SIGTERM (15) is bit 14.
        return ((mask >> (sig - 1)) & 1ULL) != 0;
    }
    return false;
}

BinaryRun wait_binary(pid_t pid, double seconds) {
    BinaryRun r;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int raw = 0;
    while (waitpid(pid, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            // Collects the killed child so that no zombie stays behind.
            waitpid(pid, &raw, 0);
            r.status = -2;
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    return r;
}

}  // namespace rh::test
