#pragma once
// Audio sources and the listener. The windowed backend mixes them; headless
// keeps their state (what plays, where it is, how loud) so tests can read it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"

namespace rh {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    // Mono 16-bit PCM, synthesised at start-up (half the memory of the floats it is made
    // from, and what the mixer uploads as it is); empty for a clip that only keeps time
    // (headless state). The windowed mixer plays these.
    std::vector<std::int16_t> samples;
    int sample_rate = 0;
};

// Samples in −1…1 as 16-bit PCM, clamped and rounded.
std::vector<std::int16_t> to_pcm16(const std::vector<float>& samples);

class AudioClips {
public:
    // Clips live for the whole process; the pointer stays valid.
    static const AudioClip* find(std::string_view name);
    static const AudioClip& add(std::string_view name, float length);
    // A clip with sound (kept as 16-bit PCM); its length follows from the samples.
    static const AudioClip& add_samples(std::string_view name, const std::vector<float>& samples, int sample_rate);
};

// How far a placed sound carries, where a scene sets nothing else.
inline constexpr float kFullVolumeWithin = 4.0f;  // metres
inline constexpr float kSilentBeyond = 60.0f;     // metres

// How a sound placed in the world fades with its distance from the listener.
enum class Rolloff : int {
    inverse,  // -6 dB per doubling of distance from min_distance on, silent beyond max_distance
    linear,   // straight down from full volume at min_distance to silence at max_distance
};

class AudioSource : public Behaviour<AudioSource> {
public:
    static constexpr std::string_view kTypeName = "AudioSource";

    const AudioClip* clip = nullptr;
    // Fields, each declared once: type, name, initial value.
#define AUDIOSOURCE_FIELDS(X)                                                                      \
    X(float, volume, 1.0f)                                                                         \
    X(float, pitch, 1.0f) /* playback speed */                                                     \
    X(bool, loop, false)                                                                           \
    X(bool, mute, false)                                                                           \
    /* Off: heard the same in both ears wherever it is (music, clicks, the diver's own sounds). */ \
    /* On: heard from its object's world position, fading with distance from the listener, */      \
    /* from the side it is on, and through the water round the listener (see AudioListener). */    \
    X(bool, spatial, false)                                                                        \
    X(float, min_distance, kFullVolumeWithin) /* metres: full volume this close */                 \
    X(float, max_distance, kSilentBeyond)     /* metres: silent this far and beyond */             \
    X(Rolloff, rolloff, Rolloff::inverse)
    RH_LIVE_FIELDS(AUDIOSOURCE_FIELDS)
#undef AUDIOSOURCE_FIELDS

    bool play_on_awake = false;

    void play();  // from the start
    void stop();
    void pause();
    void unpause();
    void play_one_shot(const AudioClip* one_shot, float volume_scale = 1.0f);
    bool is_playing() const { return playing_; }
    bool is_paused() const { return playing_ && paused_; }
    float play_time() const { return time_; }
    const AudioClip* one_shot() const { return one_shot_; }
    // Numbers every one-shot any source starts, so a second one of the same clip is told from
    // the first (it sounds over it, as two spears hitting close together do), and a new source
    // where an old one was is never taken for it.
    std::uint32_t one_shot_serial() const { return one_shot_serial_; }

    void reflect_handlers(FieldVisitor& v);
    void Awake() override;
    void Update() override;  // audio runs in real time, whatever the time scale
    void OnDisable() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    const AudioClip* one_shot_ = nullptr;
    float one_shot_time_ = 0.0f;
    std::uint32_t one_shot_serial_ = 0;
    static inline std::uint32_t one_shots_started_ = 0;
    // What started since the last frame, for its log line.
    const AudioClip* reported_clip_ = nullptr;
    const AudioClip* reported_shot_ = nullptr;
};

// What the water round a listener does to the sounds placed in it: it dulls them (a
// low-pass on each) and rings on after them, longer and darker the deeper the listener.
struct UnderwaterAcoustics {
    bool on = false;                                  // off: placed sounds are heard as in air
    float surface = 0.0f;                             // world height of the surface; depth is measured down from it
    float muffle = 0.35f;                             // high-frequency gain of every placed sound (1: not dulled)
    float reverbShallow = 0.25f, reverbDeep = 0.45f;  // the reverb's level, at the surface and deep
    float decayShallow = 1.2f, decayDeep = 2.6f;      // seconds the ringing takes to die away
    float deepAt = 20.0f;                             // metres down where the deep values hold
};

// The ears of the scene: on the main camera. Spatial sources are heard from where
// the first active listener is and the way it faces; with none, they are silent.
// The volume is the one master volume of the whole game.
class AudioListener : public Behaviour<AudioListener> {
public:
    static constexpr std::string_view kTypeName = "AudioListener";

    // Listed as its parts (water.on as "underwater" and so on): no field holds them whole.
    UnderwaterAcoustics water;

    void reflect(FieldVisitor& v) override;

    static float volume();
    static void set_volume(float volume);  // clamped to 0…1
};

}  // namespace rh
