/*
 * Starts a program with its standard output on a pipe, hands that output back line by line, and
 * collects the exit status, with a deadline on each read or wait. The object owns both the process
 * and the pipe's read end: -1 marks either as given up, and destroying an object that still has a
 * process kills and reaps it.
 */
#include "probe/ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

extern char** environ;

namespace rh::bench {

namespace {

constexpr std::size_t kMaxLine = 4096;

// Clamped at 0 because poll takes a negative timeout as "wait for ever"; a passed deadline thus
// still picks up output that is already there.
int ms_until(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

std::optional<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "no program to start";
        return std::nullopt;
    }
    int pipe_ends[2];
    // Close-on-exec keeps both original ends out of the child; the copy dup2 makes on standard
    // output lacks the flag and survives.
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        error = std::string("no pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, read would never report the end of the output.
    close(pipe_ends[1]);
    if (failed != 0) {
        close(pipe_ends[0]);
        error = "cannot start " + argv[0] + ": " + std::strerror(failed);
        return std::nullopt;
    }
    return ChildProcess(pid, pipe_ends[0]);
}

// The source is left with -1 in both fields, so its destructor neither closes the pipe nor kills
// the process.
ChildProcess::ChildProcess(ChildProcess&& o) noexcept
    : pid_(std::exchange(o.pid_, -1)), out_(std::exchange(o.out_, -1)), pending_(std::move(o.pending_)) {}

ChildProcess::~ChildProcess() {
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// Gives nullopt at the end of output, at the deadline, or once more than 4096 bytes are held
// without a newline. A partial line stays in pending_ after a timeout.
std::optional<std::string> ChildProcess::read_line(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (const auto newline = pending_.find('\n'); newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        if (out_ < 0 || pending_.size() > kMaxLine) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, ms_until(deadline)) <= 0) return std::nullopt;
        std::array<char, 1024> buffer{};
        const ssize_t got = read(out_, buffer.data(), buffer.size());
        if (got <= 0) {
            close(out_);
            out_ = -1;
            if (pending_.empty()) return std::nullopt;
            // A last line without a newline is still delivered; the next call finds nothing left
            // and gives nullopt.
            return std::exchange(pending_, {});
        }
        pending_.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

// Returns the exit code, or -1 when the child was killed by a signal, overran the deadline or was
// already reaped.
int ChildProcess::wait(std::chrono::steady_clock::time_point deadline) {
    if (pid_ <= 0) return -1;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (done < 0 || std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Once reaped, the pid may be reused by the system, so the destructor must not signal it.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string sibling_program(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path(name) : self.parent_path() / name).string();
}

}  // namespace rh::bench
