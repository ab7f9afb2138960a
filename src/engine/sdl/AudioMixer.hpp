#pragma once
// Plays the world's audio sources through SDL audio: each playing source with
// sampled sound is a voice, mixed under the listener volume; a spatial source is
// placed by where it is from the listener. Without a sound device the dummy
// driver keeps the game going silently.
#include <array>
#include <cstdint>

#include "engine/SpatialAudio.hpp"

namespace rh {
class World;
struct AudioClip;
class AudioSource;
}  // namespace rh

namespace rh::sdl {

class AudioMixer {
public:
    // silent: no sound card is wanted (offscreen runs); the dummy driver keeps time.
    explicit AudioMixer(bool silent);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Stops the device and lets every voice go, before the clips they read are destroyed;
    // update() plays nothing after.
    void close();
    // Once a frame: voices follow the sources (started, stopped, paused, volume, pitch).
    void update(World& world, float real_dt);
    bool has_device() const { return device_ != 0; }
    // The level each ear of the source's voice is heading for (its one-shot's when it
    // plays nothing else); silent when it has no voice.
    StereoGain level_of(const AudioSource& source) const;
    // How many voices sound for the source (its clip and the one-shots still ringing).
    int voices_of(const AudioSource& source) const;

    struct Voice {
        const AudioSource* source = nullptr;  // the key on the game's side; never read by the mixer
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in the clip's samples
        double step = 1.0;
        // Each ear's level: where the last mixed sample left it, and where update() wants
        // it. The mixer ramps from one to the other over a buffer, so a moving source or a
        // volume change never steps the wave (which is heard as a click).
        StereoGain level;
        StereoGain target;
        bool loop = false;
        bool one_shot = false;
        std::uint32_t shot = 0;  // the one-shot this voice plays, by the number every one-shot gets
        bool active = false;
        bool seen = false;
        float last_time = -1.0f;
    };
    // Adds one voice's next frames to a stereo buffer (interleaved left, right).
    static void mix_voice(Voice& v, float* out, int frames);

private:
    static void callback(void* self, std::uint8_t* stream, int length);
    void mix(float* out, int frames);
    Voice* voice_for(const AudioSource* source, bool one_shot);
    static StereoGain level_for(const AudioSource& source, const Ears* ears);
    void open_device(bool silent);

    std::uint32_t device_ = 0;  // SDL_AudioDeviceID, kept out of this header so tests need no SDL
    bool audio_started_ = false;
    int rate_ = 48000;
    std::array<Voice, 48> voices_{};
};

}  // namespace rh::sdl
