#pragma once
// Reads a scenario script whole: regular files only and at most a size cap, so a
// device (/dev/zero), a FIFO or a directory named by mistake is refused at once
// instead of read until memory runs out or taken for an empty script.
#include <cstddef>
#include <optional>
#include <string>

namespace rh {

// Hand-written scripts are a few KB; a megabyte is far beyond any of them.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;

struct ScriptText {
    std::optional<std::string> text;
    std::string error;  // "PATH: message" when there is no text
};

ScriptText read_script_file(const std::string& path, std::size_t max_bytes = kMaxScriptBytes);

}  // namespace rh
