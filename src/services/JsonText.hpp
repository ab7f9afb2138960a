#pragma once
// JSON string literals for the services' line-oriented logs.
#include <string>
#include <string_view>

namespace rh {

// text as a quoted JSON string: quotes, backslashes and control characters
// escaped, valid UTF-8 kept as it is, and any malformed byte replaced by U+FFFD
// so every line stays valid JSON.
std::string json_quoted(std::string_view text);

}  // namespace rh
