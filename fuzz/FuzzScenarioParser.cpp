// Any text handed to the scenario parser yields commands or one error, never a
// crash, and every accepted line is one this build can run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/ScenarioScript.hpp"
#include "app/ScenarioVocabulary.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const rh::ScenarioParse parsed = rh::parse_scenario(text);
    int last_line = 0;
    for (const rh::ScenarioCommand& c : parsed.commands) {
        if (c.definition == nullptr || !c.definition->run || c.line <= last_line) std::abort();
        last_line = c.line;
    }
    if (parsed.error) {
        if (parsed.error->line <= 0 || parsed.error->format("f.scn").empty()) std::abort();
    }
    return 0;
}
