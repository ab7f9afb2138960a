// Any script the parser accepts plays to its end against the real game, headless,
// without a crash: each line resolves what it acts on at the time it runs. Frames
// are capped per input so that long waits do not stall the search.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/Game.hpp"
#include "app/ScenarioRunner.hpp"
#include "app/ScenarioScript.hpp"
#include "engine/DebugLog.hpp"
#include "engine/StaticFields.hpp"

namespace {

namespace fs = std::filesystem;

// Ten seconds of play: enough to reach a level and act in it.
constexpr long long kFramesPerInput = 600;

fs::path scratch_parent() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// The runner prints failed lines; an input that fails is as good as one that holds.
struct QuietStdout {
    QuietStdout() {
        std::fflush(stdout);
        saved = std::freopen("/dev/null", "w", stdout) != nullptr;
    }
    ~QuietStdout() {
        if (saved) std::fflush(stdout);
    }
    bool saved = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QuietStdout quiet;
    const rh::ScenarioParse parsed = rh::parse_scenario(std::string_view(reinterpret_cast<const char*>(data), size));
    if (parsed.error || parsed.commands.empty()) return 0;

    std::string pattern = (scratch_parent() / "reefhunt-fuzz-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    {
        rh::reset_all_statics();
        rh::DebugLog::instance().clear();
        rh::GameConfig config;
        config.data_dir = pattern;
        config.scenario_mode = true;
        auto created = rh::Game::create(config);
        if (!created) {
            std::fprintf(stderr, "fuzz: the game was not made: %s\n", created.message().c_str());
            std::abort();
        }
        auto game = created.take();
        if (auto started = game->start(); !started) {
            std::fprintf(stderr, "fuzz: the game did not start: %s\n", started.message().c_str());
            std::abort();
        }
        rh::ScenarioRunner runner(*game, "fuzz.scn");
        runner.limit_frames(kFramesPerInput);
        runner.run(parsed.commands);
    }
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    return 0;
}
