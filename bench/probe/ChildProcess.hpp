#pragma once
// A program started without a shell, its standard output read line by line through a
// pipe, with a time limit: a child that hangs is killed, never waited on for ever.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace rh::bench {

class ChildProcess {
public:
    // argv[0] is the program's path; nullopt with a reason when it cannot be started.
    static std::optional<ChildProcess> start(const std::vector<std::string>& argv, std::string& error);
    ChildProcess(ChildProcess&& o) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();  // kills a child still running

    // The next line it writes (without the newline); nullopt at its end or after the deadline.
    std::optional<std::string> read_line(std::chrono::steady_clock::time_point deadline);
    // Its exit status once it ends; -1 when a signal (or the deadline, by a kill) ended it.
    int wait(std::chrono::steady_clock::time_point deadline);

private:
    ChildProcess(pid_t pid, int out) : pid_(pid), out_(out) {}
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

// The path of a program built beside this one.
std::string sibling_program(const std::string& name);

}  // namespace rh::bench
