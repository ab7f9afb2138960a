// Sounds placed in the reef, as OpenAL Soft hears them: what the mixer hands OpenAL
// (where each sound is, where the listener stands and faces, the water round it) and
// what comes out, through OpenAL Soft's loopback device, so no sound card is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "audio/SoundSynth.hpp"
#include "engine/DebugLog.hpp"
#include "engine/SoundReport.hpp"
#include "engine/World.hpp"
#include "engine/sdl/AudioMixer.hpp"
#include "platform/Audio.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "support/Spectrum.hpp"

namespace rh {
namespace {

// The table goes round the compass in steps of 45° and then tries height. A little sideways offset
// does not hide "above", while at (1, 1, 1) the height is less than the level distance of about
// 1.41 and the level direction wins. An offset that is very short or not a number has no direction
// and reads "here".
TEST(SoundLines, SayWhichWayASoundIsFromTheListener) {
    struct Case {
        Vec3 offset;
        const char* word;
    };
    // Facing +z with +x to the right.
    const Case cases[] = {
        {{0, 0, 5}, "ahead"},
        {{3, 0, 3}, "ahead right"},
        {{5, 0, 0}, "right"},
        {{3, 0, -3}, "behind right"},
        {{0, 0, -5}, "behind"},
        {{-3, 0, -3}, "behind left"},
        {{-5, 0, 0}, "left"},
        {{-3, 0, 3}, "ahead left"},
        {{0.5f, 6, 0}, "above"},
        {{0, -6, 1}, "below"},
        {{0, 0.1f, 0}, "here"},
        {{1, 1, 1}, "ahead right"},
        {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, "here"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(direction_word(c.offset, kWorldRight, kWorldForward), c.word)
            << c.offset.x << "," << c.offset.y << "," << c.offset.z;
    }
    // Turned to face -x: what lies at +z is now on the right.
    EXPECT_EQ(direction_word({0, 0, 5}, kWorldForward, -kWorldRight), "right");
}

class SoundLine : public ::testing::Test {
protected:
    // An empty scene is loaded so that the objects a test creates have one to live in, with
    // nothing else in it to make a sound.
    void SetUp() override {
        world_.register_scene("s", [] {});
        world_.load_now(0);
    }
    // The string is built from the length the formatter returns, so that count is tested along
    // with the characters. A null listener is passed on as it is.
    std::string line(const AudioClip& clip, const AudioSource& source, const AudioListener* ears) {
        char out[128];
        const std::size_t n = format_sound_line(out, sizeof out, clip, source, ears);
        return std::string(out, n);
    }
    // create_object is not told which world to use, so this one has to live as long as the test
    // does.
    World world_;
};

TEST_F(SoundLine, APlacedSoundSaysHowFarAndWhichWayAFlatOneOnlyItsName) {
    const AudioClip& bite = AudioClips::add("test_bite", 0.5f);
    GameObject& ears = create_object("Ears");
    ears.transform().set_position({1, 0, 1});
    const AudioListener& listener = ears.add_component<AudioListener>();
    GameObject& shark = create_object("Shark");
    shark.transform().set_position({-2.2f, 0, 1});
    AudioSource& jaws = shark.add_component<AudioSource>();
    jaws.spatial = true;
    // The listener is at x 1 and the shark at x -2.2 on the same z, hence 3.2 m. The listener is
    // not turned and faces +z, which puts -x on its left.
    EXPECT_EQ(line(bite, jaws, &listener), "sound: test_bite at 3.2 m left");
    EXPECT_EQ(line(bite, jaws, nullptr), "sound: test_bite unheard");
    // A flat sound has no place, so distance and direction drop out even though there is a
    // listener.
    jaws.spatial = false;
    EXPECT_EQ(line(bite, jaws, &listener), "sound: test_bite");
}

TEST_F(SoundLine, EverySoundThatStartsIsLogged) {
    const AudioClip& hit = AudioClips::add("test_logged_hit", 0.3f);
    GameObject& ears = create_object("Ears");
    ears.add_component<AudioListener>();
    GameObject& fish = create_object("Fish");
    fish.transform().set_position({0, 0, 7});
    AudioSource& voice = fish.add_component<AudioSource>();
    voice.spatial = true;
    voice.play_one_shot(&hit);
    fish.transform().set_position({-4, 0, 0});  // moved in the frame it began: heard from where it ends up
    // The line is looked for after the step. Had it been made when the sound was asked for, it
    // would say 7.0 m ahead.
    world_.step(1.0 / 60.0);
    EXPECT_EQ(DebugLog::instance().last(), "sound: test_logged_hit at 4.0 m left");
    // The same clip now goes through play() instead of play_one_shot(), as both ways of starting a
    // sound have to be logged.
    voice.clip = &hit;
    voice.spatial = false;
    voice.play();
    world_.step(1.0 / 60.0);
    EXPECT_EQ(DebugLog::instance().last(), "sound: test_logged_hit");
}

TEST(WaterReverb, RingsLongerAndDarkerTheDeeperTheListener) {
    UnderwaterAcoustics water{true};
    const sdl::Reverb top = sdl::reverb_at(water, 0.0f);
    // Half of deepAt has to fall strictly between the two ends, while three times deepAt has to
    // stop at the deep values instead of running on past them.
    const sdl::Reverb mid = sdl::reverb_at(water, water.deepAt * 0.5f);
    const sdl::Reverb deep = sdl::reverb_at(water, water.deepAt * 3.0f);
    EXPECT_FLOAT_EQ(top.decay, water.decayShallow);
    EXPECT_FLOAT_EQ(deep.decay, water.decayDeep) << "no longer below deep_at";
    EXPECT_GT(mid.decay, top.decay);
    EXPECT_LT(mid.decay, deep.decay);
    // A lower decay_hf makes the high notes die away sooner than the rest, which is the "darker"
    // in the test's name.
    EXPECT_LT(deep.decay_hf, top.decay_hf);
    EXPECT_FLOAT_EQ(deep.gain, water.reverbDeep);
    // Above the surface, or at no number at all, it is the shallow water's.
    EXPECT_FLOAT_EQ(sdl::reverb_at(water, -5.0f).decay, water.decayShallow);
    EXPECT_FLOAT_EQ(sdl::reverb_at(water, std::numeric_limits<float>::quiet_NaN()).decay, water.decayShallow);
}

// The mixer on OpenAL Soft's loopback device: it mixes only when asked, into our buffer.
class PlacedSound : public ::testing::Test {
protected:
    void SetUp() override {
        mixer_ = std::make_unique<sdl::AudioMixer>(sdl::AudioOutput::loopback);
        // A skip in SetUp keeps the test body from running, so the tests can use the mixer, the
        // clip and the listener without checking for null.
        if (!mixer_->mixing()) GTEST_SKIP() << "no OpenAL loopback device";
        // One second holds exactly 440 cycles, so the looped tone joins end to start without a
        // click that would upset the loudness measured.
        std::vector<float> tone(48000);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * std::sin(2.0f * kPi * 440.0f * static_cast<float>(i) / 48000.0f);
        clip_ = &AudioClips::add_samples("test_placed_tone", tone, 48000);
        world_.register_scene("s", [] {
            GameObject& ears = create_object("Ears");
            ears.add_component<AudioListener>();
        });
        world_.load_now(0);
        listener_ = world_.find("Ears")->get_component<AudioListener>();
    }
    // The listener's volume is static, and one test lowers it to 0.8; put back here, it does not
    // reach the tests that follow.
    void TearDown() override { AudioListener::set_volume(1.0f); }
    // The sound loops, so it cannot run out in the middle of a test. The mixer learns of it at the
    // next frame(), so a test calls that before asking for a placement or listening.
    AudioSource& source(Vec3 at, bool spatial = true) {
        GameObject& o = create_object("Sound");
        o.transform().set_position(at);
        AudioSource& s = o.add_component<AudioSource>();
        s.clip = clip_;
        s.loop = true;
        s.spatial = spatial;
        s.play();
        return s;
    }
    // The world steps first, so the mixer sees where things stand at the end of the frame.
    void frame() {
        world_.step(1.0 / 60.0);
        mixer_->update(world_, 1.0f / 60.0f);
    }
    // Each ear's loudness (RMS) over a tenth of a second of the mix.
    std::pair<double, double> heard() {
        std::vector<float> out(4800 * 2);
        // These 2400 frames are overwritten by the next call and not measured.
        mixer_->render(out.data(), 2400);  // past the ramps a change of level takes
        mixer_->render(out.data(), 4800);
        double l = 0, r = 0;
        // The mix is interleaved, left then right. The sums are divided by 4800, the number of
        // samples each ear gets.
        for (int i = 0; i < 4800; ++i) {
            l += out[i * 2] * out[i * 2];
            r += out[i * 2 + 1] * out[i * 2 + 1];
        }
        return {std::sqrt(l / 4800), std::sqrt(r / 4800)};
    }

    // Declared before the mixer and so destroyed after it: the mixer goes while the world and its
    // sources still exist.
    World world_;
    std::unique_ptr<sdl::AudioMixer> mixer_;
    const AudioClip* clip_ = nullptr;
    AudioListener* listener_ = nullptr;
};

TEST_F(PlacedSound, OpenAlIsToldWhereEachSoundAndTheListenerAre) {
    listener_->transform().set_position({2, -5, 3});
    listener_->transform().set_euler_angles({0, 90, 0});  // facing +x
    listener_->water = {true, 0.0f};
    AudioSource& fish = source({7.5f, -4, -1.25f});
    fish.min_distance = 3.0f;
    fish.max_distance = 45.0f;
    AudioSource& music = source({100, 100, 100}, false);
    frame();
    const Vec3 ears = mixer_->listener_position();
    EXPECT_NEAR(ears.x, 2, 1e-4f);
    EXPECT_NEAR(ears.y, -5, 1e-4f);
    EXPECT_NEAR(ears.z, 3, 1e-4f);
    const Vec3 facing = mixer_->listener_forward();
    EXPECT_NEAR(facing.x, 1, 1e-4f);
    EXPECT_NEAR(facing.z, 0, 1e-4f);
    // The placement is optional, so it is checked before the lines below reach into it.
    const auto placed = mixer_->placement_of(fish);
    ASSERT_TRUE(placed);
    EXPECT_FALSE(placed->relative);
    EXPECT_NEAR(placed->position.x, 7.5f, 1e-4f);
    EXPECT_NEAR(placed->position.y, -4.0f, 1e-4f);
    EXPECT_NEAR(placed->position.z, -1.25f, 1e-4f);
    EXPECT_FLOAT_EQ(placed->reference_distance, 3.0f);
    EXPECT_FLOAT_EQ(placed->max_distance, 45.0f);
    EXPECT_TRUE(placed->playing);
    // Filter and reverb are expected just where the mixer reports that it has water effects, so
    // the test also holds without them.
    if (mixer_->water_effects()) {
        EXPECT_TRUE(placed->filtered) << "dulled by the water";
        EXPECT_TRUE(placed->reverb);
    }
    const auto flat = mixer_->placement_of(music);
    ASSERT_TRUE(flat);
    EXPECT_TRUE(flat->relative) << "music is heard at the listener, wherever its object is";
    EXPECT_FALSE(flat->filtered);
    // It follows the fish as it swims.
    fish.transform().set_position({9, -4, 0});
    // A move reaches OpenAL at the next update, so the frame has to come before the new position
    // is read.
    frame();
    EXPECT_NEAR(mixer_->placement_of(fish)->position.x, 9.0f, 1e-4f);
}

TEST_F(PlacedSound, ASoundIsHeardFromItsSideAndFadesWithDistance) {
    AudioSource& left = source({-3, 0, 0.5f});
    frame();
    const auto [l, r] = heard();
    EXPECT_GT(l, 1.5 * r) << "a sound on the left is louder in the left ear";
    left.transform().set_position({3, 0, 0.5f});
    frame();
    const auto [l2, r2] = heard();
    EXPECT_GT(r2, 1.5 * l2);
    // From here on the sound is straight ahead and distance alone changes, so one ear is enough to
    // compare.
    left.transform().set_position({0, 0, 4});
    frame();
    const double near = heard().first;
    left.transform().set_position({0, 0, 30});
    frame();
    const double far = heard().first;
    EXPECT_LT(far, 0.5 * near);
    // Fading is not cutting off: at 30 m there still has to be something to hear.
    EXPECT_GT(far, 0.0);
    left.transform().set_position({0, 0, 61});
    frame();
    EXPECT_LT(heard().first, 1e-4) << "silent beyond the distance it carries";
}

TEST_F(PlacedSound, NoListenerOrNoNumberIsSilenceAndAFlatSoundKeepsItsVolume) {
    AudioSource& flat = source({0, 0, 500}, false);
    flat.volume = 0.5f;
    AudioListener::set_volume(0.8f);
    frame();
    // The listener's 0.8 is not multiplied into the source's own gain, which would give 0.4 here.
    EXPECT_FLOAT_EQ(mixer_->placement_of(flat)->gain, 0.5f);
    flat.volume = std::numeric_limits<float>::quiet_NaN();
    frame();
    EXPECT_FLOAT_EQ(mixer_->placement_of(flat)->gain, 0.0f) << "silence, not a NaN spread over the whole mix";
    flat.stop();
    AudioSource& placed = source({0, 0, 3});
    frame();
    // The placed sound is heard first, so that the silence below is known to come from the missing
    // listener.
    EXPECT_GT(heard().first, 1e-3);
    listener_->game_object().set_active(false);
    frame();
    EXPECT_FLOAT_EQ(mixer_->placement_of(placed)->gain, 0.0f);
    EXPECT_LT(heard().first, 1e-4);
    placed.transform().set_position({std::numeric_limits<float>::infinity(), 0, 0});
    // The listener is back before the infinite position is tried, so the zero gain can come from
    // the position alone.
    listener_->game_object().set_active(true);
    frame();
    EXPECT_FLOAT_EQ(mixer_->placement_of(placed)->gain, 0.0f) << "from nowhere";
}

TEST_F(PlacedSound, ASecondOneShotSoundsOverTheFirstAndAFinishedOneGivesItsVoiceBack) {
    // Half a second of sound at 48 kHz, long enough to be ringing still when the second one starts
    // a frame later.
    const AudioClip& hit = AudioClips::add_samples("test_long_hit", std::vector<float>(24000, 0.5f), 48000);
    GameObject& o = create_object("Spear");
    AudioSource& s = o.add_component<AudioSource>();
    s.play_one_shot(&hit);
    frame();
    EXPECT_EQ(mixer_->voices_of(s), 1);
    s.play_one_shot(&hit);  // the next spear hits while the first hit still rings
    frame();
    EXPECT_EQ(mixer_->voices_of(s), 2);
    frame();
    EXPECT_EQ(mixer_->voices_of(s), 2) << "a frame later it is still the same two sounds";
    std::vector<float> out(48000 * 2);
    // One second is rendered, past the end of both half-second hits. The loopback device moves on
    // just when it is rendered, so frames alone would not bring the sounds to their end.
    mixer_->render(out.data(), 48000);
    // The voices are given back in the mixer's updates, so some have to run after the sound has
    // ended.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(mixer_->voices_of(s), 0);
}

TEST_F(PlacedSound, HrtfIsOnWhereTheDeviceAllowsIt) {
    // The loopback device is stereo at 48 kHz, for which OpenAL Soft has its data set.
    EXPECT_TRUE(mixer_->hrtf());
}

// The music as mixed: band-limited where it is made, and resampled to the device's rate
// without mirror images of it above the clip's own upper limit.
TEST_F(PlacedSound, TheMusicAsMixedHasNothingAboveItsBand) {
    const std::vector<float> made = synthesise_clip("level_music", 9.6f);
    // The clip is measured before it is mixed, which tells a fault in the synthesis from one in
    // the resampling.
    EXPECT_LT(test::db_above(test::power_spectrum(made), kSynthRate, 7000.0), -120.0) << "made band-limited";
    const AudioClip& music = AudioClips::add_samples("test_level_music", made, kSynthRate);
    GameObject& o = create_object("Music");
    AudioSource& s = o.add_component<AudioSource>();
    s.clip = &music;
    s.play();
    frame();
    std::vector<float> stereo(48000 * 2 * 4);
    mixer_->render(stereo.data(), 48000 * 4);
    std::vector<float> left(48000 * 4);
    // The left channel alone goes into the spectrum: the interleaved pairs would not be one signal
    // at 48 kHz.
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[i * 2];
    const std::vector<double> p = test::power_spectrum(left);
    EXPECT_LT(test::db_above(p, 48000, 7500.0), -80.0);
    // A nearest-sample resampler left them at -34 dB all the way up; what is left is float noise.
    EXPECT_LT(test::db_above(p, 48000, kSynthRate / 2.0), -80.0) << "no images above the clip's band";
}

// Nobody listens (a dummy driver, a hidden window): sounds still run their course.
TEST(SilentMix, OneShotsEndAndGiveTheirVoicesBack) {
    sdl::AudioMixer mixer(sdl::AudioOutput::silent);
    if (!mixer.mixing()) GTEST_SKIP() << "no OpenAL";
    // The mixer can be mixing and yet have no device: voices are kept and run, with nowhere for
    // the sound to go.
    EXPECT_FALSE(mixer.has_device());
    World world;
    world.register_scene("s", [] {});
    world.load_now(0);
    // 2205 samples at 22050 Hz last a tenth of a second, well within the half second that the 30
    // frames below make up.
    const AudioClip& hit = AudioClips::add_samples("test_silent_hit", std::vector<float>(2205, 0.5f), 22050);
    AudioSource& s = create_object("Fish").add_component<AudioSource>();
    s.play_one_shot(&hit);
    world.step(1.0 / 60.0);
    mixer.update(world, 1.0f / 60.0f);
    EXPECT_EQ(mixer.voices_of(s), 1);
    // Nothing is rendered here, so the updates have to carry the sound to its end and free the
    // voice by themselves.
    for (int i = 0; i < 30; ++i) {
        world.step(1.0 / 60.0);
        mixer.update(world, 1.0f / 60.0f);
    }
    EXPECT_EQ(mixer.voices_of(s), 0);
}

}  // namespace
}  // namespace rh
