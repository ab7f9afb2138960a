#include <cstdio>
#include <string_view>
#include <vector>

#include "app/CommandLine.hpp"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const rh::ParsedCommandLine parsed = rh::parse_command_line(args);
    if (!parsed.options) {
        std::fprintf(stderr, "reefhunt: %s\n%s", parsed.error.c_str(), rh::usage_text().c_str());
        return 2;
    }
    std::fputs(rh::usage_text().c_str(), stdout);
    return 0;
}
