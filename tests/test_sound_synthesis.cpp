// The clips' sound is made on a worker: the names and lengths are there at once, the
// samples arrive between frames, and a clip that has its sound keeps it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/Game.hpp"
#include "platform/Audio.hpp"
#include "scenes/SoundBank.hpp"
#include "audio/SoundSynth.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

// Settings that list a single clip, so a test waits for that one sound and not for a whole bank.
GameSettings bank(std::string name, float length) {
    GameSettings settings;
    settings.sounds = {{std::move(name), length}};
    return settings;
}

TEST(SoundSynthesis, TheClipIsRegisteredAtOnceAndGetsTheSameSamplesLater) {
    const GameSettings settings = bank("click", 0.12f);
    register_sound_clips(settings);
    ASSERT_NE(AudioClips::find("click"), nullptr);
    SoundSynthesis synthesis;
    synthesis.start(settings);
    // After this call the samples are in the clip, with no game frame needed to bring them in.
    synthesis.finish();
    const AudioClip* clip = AudioClips::find("click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples, to_pcm16(synthesise_clip("click", 0.12f)))
        << "the worker makes what the main thread would";
    EXPECT_EQ(clip->sample_rate, kSynthRate);
    EXPECT_TRUE(synthesis.install_when_ready()) << "nothing left pending";
}

TEST(SoundSynthesis, AClipThatHasItsSoundKeepsIt) {
    // The clip has two samples before the settings ask for two seconds under the same name.
    // Neither registering nor synthesis may replace them or stretch the length.
    AudioClips::add_samples("test_kept", {0.5f, 0.25f}, kSynthRate);
    const GameSettings settings = bank("test_kept", 2.0f);
    register_sound_clips(settings);
    SoundSynthesis synthesis;
    synthesis.start(settings);
    synthesis.finish();
    const AudioClip* clip = AudioClips::find("test_kept");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples, to_pcm16({0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(clip->length, 2.0f / static_cast<float>(kSynthRate)) << "the length of the sound it has";
}

TEST(SoundSynthesis, AGameWithSoundGetsTheMenuMusicWhileItRuns) {
    test::TempDir dir;
    GameConfig config;
    // Nothing is put in this new directory, so the music cannot have been read from there.
    config.data_dir = dir.path().string();
    config.scenario_mode = true;
    config.with_sound = true;
    config.start_scene = "Menu";
    auto created = Game::create(config);
    ASSERT_TRUE(created) << created.failure().message;
    const std::unique_ptr<Game> game = created.take();
    ASSERT_TRUE(game->start());
    // The pointer is kept across the frames below, so the samples have to arrive in this same clip
    // object.
    const AudioClip* music = AudioClips::find("menu_music");
    ASSERT_NE(music, nullptr);
    // The sleep gives the worker real time, and the frames let its samples in. 2000 rounds of 5 ms
    // wait for at least ten seconds before the test gives up.
    for (int i = 0; i < 2000 && music->samples.empty(); ++i) {
        game->frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(music->samples.empty());
}

}  // namespace
}  // namespace rh
