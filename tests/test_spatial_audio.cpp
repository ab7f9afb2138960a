// Sounds placed in the reef: how loud each ear hears them from where the listener
// stands and faces, and the mixer giving each voice that level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/SpatialAudio.hpp"
#include "engine/World.hpp"
#include "engine/sdl/AudioMixer.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

namespace rh {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// At the origin, right along +x, facing +z; pan 0.6, 0.75 behind.
const Ears kEars{};
const Falloff kInverse{4.0f, 60.0f, Rolloff::inverse};
const Falloff kLinear{4.0f, 60.0f, Rolloff::linear};

TEST(SpatialGain, EachEarHearsBySideAndDistance) {
    struct Case {
        const char* name;
        Vec3 source;
        Falloff falloff;
        Ears ears;
        float left, right;
    };
    Ears no_right = kEars;
    no_right.right = Vec3{};
    Ears turned = kEars;  // facing -x: its right is +z
    turned.right = kWorldForward;
    turned.forward = -kWorldRight;
    Ears flat = kEars;
    flat.pan = 0.0f;
    flat.behind = 1.0f;
    const float inverse_at_8 = (4.0f / 8.0f - 4.0f / 60.0f) / (1.0f - 4.0f / 60.0f);
    const std::vector<Case> cases = {
        {"at the listener", {0, 0, 0}, kInverse, kEars, 1.0f, 1.0f},
        {"at min distance ahead", {0, 0, 4}, kInverse, kEars, 1.0f, 1.0f},
        {"at min distance to the right", {4, 0, 0}, kInverse, kEars, 0.4f, 1.0f},
        {"at min distance to the left", {-4, 0, 0}, kInverse, kEars, 1.0f, 0.4f},
        {"straight behind", {0, 0, -4}, kInverse, kEars, 0.75f, 0.75f},
        {"straight above", {0, 4, 0}, kInverse, kEars, 1.0f, 1.0f},
        {"twice min distance, inverse", {0, 0, 8}, kInverse, kEars, inverse_at_8, inverse_at_8},
        {"halfway, linear", {0, 0, 32}, kLinear, kEars, 0.5f, 0.5f},
        {"at max distance", {0, 0, 60}, kInverse, kEars, 0.0f, 0.0f},
        {"beyond max distance", {0, 0, 61}, kInverse, kEars, 0.0f, 0.0f},
        {"beyond max distance, linear", {0, 0, 500}, kLinear, kEars, 0.0f, 0.0f},
        // Right in the head the direction means nothing: the lean eases out.
        {"a hand's width to the right", {0.1f, 0, 0}, kInverse, kEars, 0.88f, 1.0f},
        {"turned: ahead is now to the right", {0, 0, 4}, kInverse, turned, 0.4f, 1.0f},
        {"no pan, nothing behind", {-3, 0, -1}, kInverse, flat, 1.0f, 1.0f},
        {"a listener without a right vector does not pan", {4, 0, 0}, kInverse, no_right, 1.0f, 1.0f},
        {"no min distance, inverse", {0, 0, 0.25f}, {0.0f, 60.0f, Rolloff::inverse}, kEars, 1.0f, 1.0f},
        {"max inside min: silent beyond max", {0, 0, 3}, {4.0f, 2.0f, Rolloff::inverse}, kEars, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const StereoGain g = spatial_gain(c.source, c.falloff, &c.ears);
        EXPECT_NEAR(g.left, c.left, 1e-5f) << c.name;
        EXPECT_NEAR(g.right, c.right, 1e-5f) << c.name;
    }
}

TEST(SpatialGain, NoListenerOrAnythingNotFiniteIsSilentNeverNaN) {
    Ears nan_ears = kEars;
    nan_ears.position = {kNaN, 0, 0};
    Ears odd_ears = kEars;  // broken settings fall back to no lean and no rear drop
    odd_ears.pan = kNaN;
    odd_ears.behind = kInf;
    odd_ears.right = {kNaN, kNaN, kNaN};
    struct Case {
        const char* name;
        Vec3 source;
        Falloff falloff;
        const Ears* ears;
        float expected;  // both ears
    };
    const std::vector<Case> cases = {
        {"no listener (no camera in the scene)", {0, 0, 1}, kInverse, nullptr, 0.0f},
        {"NaN position", {kNaN, 0, 0}, kInverse, &kEars, 0.0f},
        {"infinite position", {0, kInf, 0}, kInverse, &kEars, 0.0f},
        {"so far the distance overflows", {3e38f, 3e38f, 0}, kInverse, &kEars, 0.0f},
        {"listener at NaN", {0, 0, 1}, kInverse, &nan_ears, 0.0f},
        {"NaN min distance", {0, 0, 1}, {kNaN, 60.0f, Rolloff::inverse}, &kEars, 0.0f},
        {"infinite max distance", {0, 0, 1}, {4.0f, kInf, Rolloff::inverse}, &kEars, 0.0f},
        {"NaN pan, infinite rear, NaN right", {-4, 0, -4}, kInverse, &odd_ears, distance_gain(std::sqrt(32.0f), kInverse)},
    };
    for (const Case& c : cases) {
        const StereoGain g = spatial_gain(c.source, c.falloff, c.ears);
        EXPECT_NEAR(g.left, c.expected, 1e-6f) << c.name;
        EXPECT_NEAR(g.right, c.expected, 1e-6f) << c.name;
    }
}

TEST(SpatialGain, FartherIsNeverLouderAndEveryLevelIsBetweenSilenceAndFull) {
    for (const Falloff& f : {kInverse, kLinear}) {
        float last = 1.0f;
        for (float d = 0.0f; d <= 70.0f; d += 0.25f) {
            for (const Vec3& dir : {kWorldForward, kWorldRight, -kWorldRight, -kWorldForward}) {
                const StereoGain g = spatial_gain(dir * d, f, &kEars);
                ASSERT_TRUE(g.left >= 0.0f && g.left <= 1.0f && g.right >= 0.0f && g.right <= 1.0f) << d;
            }
            const float ahead = spatial_gain(kWorldForward * d, f, &kEars).left;
            EXPECT_LE(ahead, last) << d;
            last = ahead;
        }
    }
}

// A voice whose level changes glides there over the buffer: a fish swimming past or a
// volume slider moved never steps the wave (a step is heard as a click).
TEST(SpatialMixing, AVoiceGlidesToItsNewLevelOverOneBuffer) {
    const AudioClip& tone = AudioClips::add_samples("test_flat_tone", std::vector<float>(4800, 0.5f), 48000);
    sdl::AudioMixer::Voice v;
    v.clip = &tone;
    v.active = true;
    v.loop = true;
    v.level = {1.0f, 0.2f};
    v.target = {0.0f, 0.6f};
    constexpr int kFrames = 256;
    std::vector<float> out(kFrames * 2, 0.0f);
    sdl::AudioMixer::mix_voice(v, out.data(), kFrames);
    float last_left = 0.5f, last_right = 0.1f;  // the tone at the old level
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_LT(std::fabs(out[i * 2] - last_left), 0.5f / kFrames + 1e-5f) << i;
        EXPECT_LT(std::fabs(out[i * 2 + 1] - last_right), 0.2f / kFrames + 1e-5f) << i;
        last_left = out[i * 2];
        last_right = out[i * 2 + 1];
    }
    EXPECT_NEAR(last_left, 0.0f, 1e-5f) << "there by the end of the buffer";
    EXPECT_NEAR(last_right, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(v.level.left, 0.0f);
    EXPECT_FLOAT_EQ(v.level.right, 0.6f);
    // The next buffer holds the new level.
    std::fill(out.begin(), out.end(), 0.0f);
    sdl::AudioMixer::mix_voice(v, out.data(), kFrames);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[kFrames * 2 - 1], 0.3f);
}

// A one-shot too far off to be heard still runs its course and frees its voice; held
// forever, a few dozen of them would leave no voice for any sound after.
TEST(SpatialMixing, ASilentOneShotEndsAndGivesItsVoiceBack) {
    const AudioClip& click = AudioClips::add_samples("test_short_click", std::vector<float>(480, 0.5f), 48000);
    sdl::AudioMixer::Voice v;
    v.clip = &click;
    v.active = true;
    v.one_shot = true;
    constexpr int kFrames = 256;
    std::vector<float> out(kFrames * 2, 0.0f);
    sdl::AudioMixer::mix_voice(v, out.data(), kFrames);
    EXPECT_TRUE(v.active) << "half the clip is left";
    sdl::AudioMixer::mix_voice(v, out.data(), kFrames);
    EXPECT_FALSE(v.active);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return x == 0.0f; })) << "and nothing was heard";
}

// The mixer with SDL's dummy driver: the levels it gives the voices it keeps.
class SpatialMixer : public ::testing::Test {
protected:
    void SetUp() override {
        mixer_ = std::make_unique<sdl::AudioMixer>(true);
        if (!mixer_->has_device()) GTEST_SKIP() << "no dummy audio driver";
        clip_ = &AudioClips::add_samples("test_spatial_tone", std::vector<float>(4800, 0.5f), 48000);
        world_.register_scene("s", [] {
            GameObject& ears = create_object("Ears");
            ears.add_component<AudioListener>();
        });
        world_.load_now(0);
        listener_ = world_.find("Ears")->get_component<AudioListener>();
    }
    AudioSource& source(Vec3 at, bool spatial) {
        GameObject& o = create_object("Sound");
        o.transform().set_position(at);
        AudioSource& s = o.add_component<AudioSource>();
        s.clip = clip_;
        s.loop = true;
        s.spatial = spatial;
        s.play();
        return s;
    }
    // One frame: the sources' clocks move on (a clock that stands still is a paused source).
    StereoGain mixed(const AudioSource& s) {
        world_.step(1.0 / 60.0);
        mixer_->update(world_, 1.0f / 60.0f);
        return mixer_->level_of(s);
    }

    World world_;
    std::unique_ptr<sdl::AudioMixer> mixer_;
    const AudioClip* clip_ = nullptr;
    AudioListener* listener_ = nullptr;
};

TEST_F(SpatialMixer, AFarSourceIsQuieterThanANearOneAndLeansToItsSide) {
    const AudioSource& near = source({0, 0, 2}, true);
    const AudioSource& far = source({0, 0, 30}, true);
    const AudioSource& right = source({6, 0, 0}, true);
    EXPECT_FLOAT_EQ(mixed(near).left, 1.0f);
    EXPECT_GT(mixer_->level_of(far).left, 0.0f);
    EXPECT_LT(mixer_->level_of(far).left, 0.5f * mixer_->level_of(near).left);
    EXPECT_GT(mixer_->level_of(right).right, mixer_->level_of(right).left);
}

TEST_F(SpatialMixer, AFlatSourceKeepsItsPlainVolumeWhereverItIs) {
    AudioSource& flat = source({0, 0, 500}, false);
    flat.volume = 0.5f;
    AudioListener::set_volume(0.8f);
    const StereoGain g = mixed(flat);
    AudioListener::set_volume(1.0f);
    EXPECT_FLOAT_EQ(g.left, 0.4f);
    EXPECT_FLOAT_EQ(g.right, 0.4f);
    // A volume that is no number is silence, not a NaN spread over the whole mix.
    flat.volume = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(mixed(flat).left, 0.0f);
    EXPECT_EQ(mixed(flat).right, 0.0f);
}

TEST_F(SpatialMixer, ThePlacedLevelFollowsTheListenerAndGoesSilentWithoutOne) {
    AudioSource& s = source({10, 0, 0}, true);
    const StereoGain before = mixed(s);
    listener_->transform().set_position({10, 0, -2});  // swum up to it
    const StereoGain after = mixed(s);
    EXPECT_GT(after.left, before.left);
    listener_->game_object().set_active(false);
    EXPECT_EQ(mixed(s).left, 0.0f);
    EXPECT_EQ(mixed(s).right, 0.0f);
}

TEST_F(SpatialMixer, ASecondOneShotSoundsOverTheFirstInsteadOfBeingLostInIt) {
    const AudioClip& hit = AudioClips::add_samples("test_long_hit", std::vector<float>(48000, 0.5f), 48000);
    GameObject& o = create_object("Spear");
    AudioSource& s = o.add_component<AudioSource>();
    s.play_one_shot(&hit);
    mixed(s);
    EXPECT_EQ(mixer_->voices_of(s), 1);
    s.play_one_shot(&hit);  // the next spear hits while the first hit still rings
    mixed(s);
    EXPECT_EQ(mixer_->voices_of(s), 2);
    mixed(s);
    EXPECT_EQ(mixer_->voices_of(s), 2) << "a frame later it is still the same two sounds";
}

}  // namespace
}  // namespace rh
