#pragma once
// The debug log: plain lines kept in a ring for tests and scenarios, echoed to stderr
// when verbose.
#include <string_view>

namespace rh {

void log_line(std::string_view line);

}  // namespace rh
