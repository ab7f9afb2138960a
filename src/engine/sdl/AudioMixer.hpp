#pragma once
// Plays the world's audio sources through SDL audio: each playing source with
// sampled sound is a voice, mixed under the listener volume. Without a sound
// device the dummy driver keeps the game going silently.
#include <SDL.h>

#include <array>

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

    // Once a frame: voices follow the sources (started, stopped, paused, volume, pitch).
    void update(World& world, float real_dt);
    bool has_device() const { return device_ != 0; }

private:
    struct Voice {
        const AudioSource* source = nullptr;  // the key on the game's side; never read by the mixer
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in the clip's samples
        double step = 1.0;
        float gain = 0.0f;
        bool loop = false;
        bool one_shot = false;
        bool active = false;
        bool seen = false;
        float last_time = -1.0f;
    };
    static void callback(void* self, Uint8* stream, int length);
    void mix(float* out, int frames);
    Voice* voice_for(const AudioSource* source, bool one_shot);
    void open_device(bool silent);

    SDL_AudioDeviceID device_ = 0;
    bool audio_started_ = false;
    int rate_ = 48000;
    std::array<Voice, 48> voices_{};
};

}  // namespace rh::sdl
