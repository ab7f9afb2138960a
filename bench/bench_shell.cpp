// The app shell's speed: the menu scene from load request to its first
// interactive frame (consent answered, splash off), decoding a splash video, fitting a
// huge policy text to its box.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/DataDir.hpp"
#include "app/Game.hpp"
#include "engine/TextFit.hpp"
#include "platform/PrefStore.hpp"
#include "platform/Scene.hpp"
#include "platform/Video.hpp"
#include "content/GameContent.hpp"
#include "audio/SoundSynth.hpp"
#include "shell/SplashVideo.hpp"
#include "support/TestGame.hpp"

namespace {

// Consent answered, so the menu comes up as it does for a returning player.
std::unique_ptr<rh::Game> menu_game(rh::test::TempDir& dir) {
    auto game = rh::test::make_test_game(dir);
    game->prefs().set_int("ConsentValue", 2);
    game->prefs().set_int("GDRPEnable", 1);
    return game;
}

void BM_MenuSceneLoadToInteractive(benchmark::State& state) {
    rh::test::TempDir dir;
    auto game = menu_game(dir);
    rh::World& world = game->world();
    const int menu = *world.scene_index("Menu");
    world.load_now(menu);
    game->frame();
    for (auto _ : state) {
        world.request_load(menu);
        game->frame();  // the load at the end of this frame
        game->frame();  // Start: music, volumes, consent hidden, the overlay up
    }
}
BENCHMARK(BM_MenuSceneLoadToInteractive)->Unit(benchmark::kMillisecond);

void BM_SplashVideoDecode(benchmark::State& state) {
    rh::test::TempDir dir;
    auto game = menu_game(dir);
    game->world().load_now(*game->world().scene_index("AdTest"));
    rh::GameObject& holder = rh::create_object("Video");
    rh::VideoPlayer& player = holder.add_component<rh::VideoPlayer>();
    player.playOnAwake = false;
    player.url = rh::find_video_dir() + "/" + std::string(rh::SplashVideo::kVideoFiles[1]);
    std::uint64_t decoded = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        if (!player.play()) {
            state.SkipWithError("cannot play the splash video");
            return;
        }
        const std::uint64_t first = player.frame().serial;
        const auto start = std::chrono::steady_clock::now();
        while (player.is_playing()) game->frame();  // includes the small test scene's own frame
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        decoded += player.frame().serial - first;
    }
    state.counters["ms_per_video_frame"] = decoded > 0 ? 1000.0 * seconds / static_cast<double>(decoded) : 0.0;
}
BENCHMARK(BM_SplashVideoDecode)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Start-up cost of the windowed game's sounds: every clip of game.toml synthesised.
void BM_SynthesiseGameSounds(benchmark::State& state) {
    const rh::GameContent content = rh::load_game_content(rh::find_data_dir(), "");
    for (auto _ : state) {
        for (const auto& [name, length] : content.settings.sounds) {
            benchmark::DoNotOptimize(rh::synthesise_clip(name, length));
        }
    }
}
BENCHMARK(BM_SynthesiseGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Fitting the consent screen's longest policy text (13,000 lines, under the fetch's 64 KB
// cap) to a box of ten lines: what a label costs before anything of it is rendered.
void BM_FitPolicyTextToItsBox(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 13000; ++i) text += std::to_string(1000 + i % 9000) + "\n";
    const rh::FitsWidth fits = [](std::string_view line) { return std::min<std::size_t>(line.size(), 60); };
    for (auto _ : state) benchmark::DoNotOptimize(rh::fit_text(text, rh::TextBox{10, 240}, fits));
}
BENCHMARK(BM_FitPolicyTextToItsBox)->Unit(benchmark::kMicrosecond);

}  // namespace
