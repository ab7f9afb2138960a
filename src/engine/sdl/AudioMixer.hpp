#pragma once
// Plays the world's audio sources through OpenAL Soft: each playing source with
// sampled sound is a voice on an OpenAL source. A spatial source is placed where
// its object is, and OpenAL does the rest: the fade with distance, the direction
// (through HRTF where the device allows it), and the water round the listener
// (a low-pass and a reverb by depth, see WaterAcoustics). Flat sources (music,
// clicks, the diver's own sounds) play as they are. Without a sound device the
// mix goes nowhere, at the frame's pace, so sounds still start and end in time.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/sdl/OpenAl.hpp"
#include "engine/sdl/WaterAcoustics.hpp"
#include "platform/Math.hpp"

namespace rh {
class World;
struct AudioClip;
class AudioSource;
class AudioListener;
}  // namespace rh

namespace rh::sdl {

enum class AudioOutput {
    device,    // the default sound device; silent when there is none
    silent,    // no device wanted (SDL_AUDIODRIVER=dummy, hidden windows): mixed into nothing
    loopback,  // mixed only when render() asks: tests hear exactly what OpenAL makes
};

// The output a window's game uses: silent when hidden or when SDL's audio driver is the dummy.
AudioOutput output_for(bool hidden);

class AudioMixer {
public:
    static constexpr int kVoices = 48;
    static constexpr int kLoopbackRate = 48000;

    explicit AudioMixer(AudioOutput output);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Stops every voice and lets go of the clips' sound, before the clips are destroyed;
    // update() plays nothing after.
    void close();
    // Once a frame: voices follow the sources (started, stopped, paused, placed, volume, pitch).
    void update(World& world, float real_dt);
    // A device a player hears.
    bool has_device() const { return context_ != nullptr && output_ == AudioOutput::device; }
    // OpenAL is mixing (a device, or the silent or loopback one).
    bool mixing() const { return context_ != nullptr; }
    bool hrtf() const { return hrtf_; }
    bool water_effects() const { return water_.available(); }
    // Loopback only: the next frames of the mix, interleaved left and right.
    void render(float* out, int frames);

    // What OpenAL was told of a source's voice (its clip's, else its newest one-shot's),
    // read back from OpenAL, positions in the world's coordinates; nothing without a voice.
    struct Placement {
        Vec3 position;
        bool relative = false;  // flat: heard at the listener
        float gain = 0.0f;
        float reference_distance = 0.0f, max_distance = 0.0f;
        bool filtered = false;  // through the water's low-pass
        bool reverb = false;    // sends to the water's reverb
        bool playing = false;
    };
    std::optional<Placement> placement_of(const AudioSource& source) const;
    // How many voices sound for the source (its clip and the one-shots still ringing).
    int voices_of(const AudioSource& source) const;
    // Where OpenAL's listener stands and faces, in the world's coordinates.
    Vec3 listener_position() const;
    Vec3 listener_forward() const;

private:
    struct Voice {
        const AudioSource* source = nullptr;  // the key on the game's side; never read through
        const AudioClip* clip = nullptr;
        ALuint al = 0;
        std::uint32_t shot = 0;       // the one-shot this voice plays, by the number every one-shot gets
        ALuint filter = 0, slot = 0;  // what its direct path and its send were given
        bool one_shot = false;
        bool active = false;
        bool seen = false;
        bool paused = false;
        bool water_set = false;
    };
    struct ClipBuffer {
        const AudioClip* clip = nullptr;
        const std::int16_t* samples = nullptr;  // what was uploaded, to see a clip given new sound
        std::size_t count = 0;
        ALuint al = 0;
    };

    void open(AudioOutput output);
    bool open_loopback(int rate, bool hrtf);
    bool make_context(ALCdevice* device, const ALCint* attributes);
    void choose_resampler();
    ALuint buffer_for(const AudioClip& clip);
    Voice* voice_for(const AudioSource* source, bool one_shot);
    const Voice* voice_of(const AudioSource& source) const;
    void start(Voice& v, const AudioClip& clip, float offset, bool loop);
    void free_voice(Voice& v);
    void place(Voice& v, const AudioSource& source, const AudioListener* ears, Vec3 ears_at);
    void set_water(Voice& v, ALuint filter, ALuint slot);
    void sync_held(const AudioSource& source);
    void sync_one_shot(const AudioSource& source);
    void set_listener(const AudioListener* ears);
    void render_silently(float real_dt);

    AudioOutput output_;
    AlDevice device_;
    AlContext context_;
    int rate_ = 0;
    bool hrtf_ = false;
    bool source_models_ = false;  // each source has its own distance model
    ALint resampler_ = -1;        // the sharpest resampler there is, or the default
    WaterAcoustics water_;
    std::array<Voice, kVoices> voices_{};
    std::vector<ClipBuffer> buffers_;
    std::vector<float> scratch_;  // the silent output's mix, dropped
    float silent_debt_ = 0.0f;    // frames owed to the silent output
    bool closed_ = false;
};

}  // namespace rh::sdl
