// Whole processes, as a player starts them: the game to its first menu frame against a
// bare window to its first swap, timed from the launch; and what a process holds in each
// shipped level against the minimal renderer of that level's models, the reference scene
// and a bare window. Every measurement is a reefhunt_probe (built beside this) of its own,
// so one measurement's memory or warm caches never reach the next. Needs a display.
// "…/cold" is meant as the first run after the display starts (./scripts/bench starts one
// for it); the warm ones launch once unmeasured, then count each launch as a repetition of
// its own, so a launch slowed by something else on the machine moves their median little.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "probe/ChildProcess.hpp"
#include "support/TestSupport.hpp"
#include "views/LevelView.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kProbeTimeLimit = std::chrono::seconds(120);
constexpr double kMiB = 1024.0 * 1024.0;
constexpr int kWarmLaunches = 7;

struct ProbeRun {
    std::map<std::string, double> figures;  // its "probe KEY VALUE" lines
    double first_frame_seconds = 0.0;       // from the launch to its "probe first_frame" line
};

// Runs the probe with args to its end; nullopt with a reason when it fails.
std::optional<ProbeRun> run_probe(const std::vector<std::string>& args, std::string& error) {
    std::vector<std::string> argv{rh::bench::sibling_program("reefhunt_probe")};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto launched = Clock::now();
    const auto deadline = launched + kProbeTimeLimit;
    auto child = rh::bench::ChildProcess::start(argv, error);
    if (!child) return std::nullopt;
    ProbeRun run;
    while (const auto line = child->read_line(deadline)) {
        if (line->rfind("probe ", 0) != 0) continue;  // the game's own log lines
        const auto space = line->find(' ', 6);
        const std::string key = line->substr(6, space == std::string::npos ? std::string::npos : space - 6);
        if (key == "first_frame")
            run.first_frame_seconds = std::chrono::duration<double>(Clock::now() - launched).count();
        run.figures[key] = space == std::string::npos ? 0.0 : std::strtod(line->c_str() + space + 1, nullptr);
    }
    if (const int status = child->wait(deadline); status != 0) {
        error = "reefhunt_probe " + args.front() + " ended with status " + std::to_string(status);
        return std::nullopt;
    }
    return run;
}

// The game's start-up ("menu") or a bare window's ("bare"), launched fresh each iteration.
void BM_Startup(benchmark::State& state, const std::string& kind, bool cold) {
    rh::test::TempDir dir;
    const std::vector<std::string> args = kind == "menu"
                                              ? std::vector<std::string>{"startup", "menu", dir.path().string()}
                                              : std::vector<std::string>{"startup", "bare"};
    std::string error;
    if (kind == "menu" && !run_probe({"prepare", dir.path().string()}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    static bool warmed_up[2] = {false, false};
    if (bool& warm = warmed_up[kind == "menu" ? 0 : 1]; !cold && !warm) {
        if (!run_probe(args, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        warm = true;
    }
    double in_process_ms = 0;
    for (auto _ : state) {
        const auto run = run_probe(args, error);
        if (!run || run->figures.count("first_frame") == 0) {
            state.SkipWithError(error.empty() ? "no first frame" : error.c_str());
            return;
        }
        state.SetIterationTime(run->first_frame_seconds);
        in_process_ms += run->figures.at("first_frame");
    }
    // The part after main() began: the rest is loading the program and its libraries.
    state.counters["in_process_ms"] = in_process_ms / static_cast<double>(state.iterations());
}

// One probe's memory census, in MiB (and counts for the "_count" figures).
void BM_Memory(benchmark::State& state, const std::vector<std::string>& args) {
    std::vector<std::string> all{"memory"};
    all.insert(all.end(), args.begin(), args.end());
    for (auto _ : state) {
        std::string error;
        const auto run = run_probe(all, error);
        if (!run || run->figures.count("rss") == 0) {
            state.SkipWithError(error.empty() ? "no census" : error.c_str());
            return;
        }
        for (const auto& [key, value] : run->figures) {
            const bool count = key.size() > 6 && key.compare(key.size() - 6, 6, "_count") == 0;
            state.counters[count ? key : key + "_MiB"] = count ? value : value / kMiB;
        }
    }
}

const bool g_registered = [] {
    for (const char* kind : {"menu", "bare"}) {
        benchmark::RegisterBenchmark((std::string("Startup/") + kind + "/cold").c_str(), BM_Startup, kind, true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseManualTime();
    }
    for (const char* kind : {"menu", "bare"}) {
        benchmark::RegisterBenchmark((std::string("Startup/") + kind).c_str(), BM_Startup, kind, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(kWarmLaunches)
            ->UseManualTime();
    }
    auto memory = [](const std::string& name, std::vector<std::string> args) {
        benchmark::RegisterBenchmark(("Memory/" + name).c_str(), BM_Memory, std::move(args))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    };
    for (int level = 1; level <= rh::bench::shipped_level_count(); ++level) {
        memory("level/" + std::to_string(level), {"level", std::to_string(level)});
        memory("baseline/" + std::to_string(level), {"baseline", std::to_string(level)});
    }
    memory("reference", {"reference"});
    memory("bare", {"bare"});
    return true;
}();

}  // namespace
