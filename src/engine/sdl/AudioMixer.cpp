#include "engine/sdl/AudioMixer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/World.hpp"
#include "platform/Audio.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"

namespace rh::sdl {

namespace {
constexpr double kResyncSeconds = 0.15;  // further apart than this, the voice jumps to the source's time
}

AudioMixer::AudioMixer(bool silent) { open_device(silent); }

void AudioMixer::open_device(bool silent) {
    if (silent) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_AudioSpec want{}, have{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::callback;
    want.userdata = this;
    for (int attempt = 0; attempt < 2 && device_ == 0; ++attempt) {
        if (attempt == 1) {
            // No sound card (a server, a container): the dummy driver keeps time silently.
            if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audio_started_ = false;
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
        audio_started_ = true;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0 && attempt == 0) {
            log_line(std::string("no audio device (") + SDL_GetError() + "); sound plays on the dummy driver");
        }
    }
    if (device_ == 0) {
        log_line("no audio at all; the game goes on without sound");
        return;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer() {
    close();
    if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::close() {
    // Closing waits for the audio thread's callback to return; none runs after.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    voices_ = {};
}

void AudioMixer::callback(void* self, std::uint8_t* stream, int length) {
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = length / static_cast<int>(sizeof(float) * 2);
    std::fill(out, out + frames * 2, 0.0f);
    static_cast<AudioMixer*>(self)->mix(out, frames);
}

void AudioMixer::mix_voice(Voice& v, float* out, int frames) {
    if (frames <= 0 || !v.active || v.clip == nullptr || v.clip->samples.empty()) return;
    const auto& s = v.clip->samples;
    const double size = static_cast<double>(s.size());
    if (v.level.left <= 0.0f && v.level.right <= 0.0f && v.target.left <= 0.0f && v.target.right <= 0.0f) {
        // Silent (too far off, no listener, volume at 0) but still playing: time runs on,
        // so a one-shot ends and gives its voice back.
        v.position += v.step * frames;
        if (v.position >= size) {
            if (v.loop) v.position = std::fmod(v.position, size);
            else if (v.one_shot) v.active = false;
        }
        return;
    }
    const float ramp_left = (v.target.left - v.level.left) / static_cast<float>(frames);
    const float ramp_right = (v.target.right - v.level.right) / static_cast<float>(frames);
    float left = v.level.left;
    float right = v.level.right;
    for (int i = 0; i < frames; ++i) {
        if (v.position >= size) {
            if (!v.loop) {
                v.active = v.one_shot ? false : v.active;
                break;
            }
            v.position = std::fmod(v.position, size);
        }
        const auto at = static_cast<std::size_t>(v.position);
        left += ramp_left;
        right += ramp_right;
        out[i * 2] += s[at] * left;
        out[i * 2 + 1] += s[at] * right;
        v.position += v.step;
    }
    v.level = v.target;
}

void AudioMixer::mix(float* out, int frames) {
    for (Voice& v : voices_) mix_voice(v, out, frames);
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

AudioMixer::Voice* AudioMixer::voice_for(const AudioSource* source, bool one_shot) {
    // A source has one voice for its clip; every one-shot takes a voice of its own, so a
    // second shot sounds over the first instead of cutting it off or being lost in it.
    if (!one_shot) {
        for (Voice& v : voices_) {
            if (v.source == source && !v.one_shot) return &v;
        }
    }
    for (Voice& v : voices_) {
        if (!v.active && !v.seen) {
            v = Voice{};
            v.source = source;
            v.one_shot = one_shot;
            return &v;
        }
    }
    return nullptr;  // every voice busy: the sound is skipped
}

StereoGain AudioMixer::level_for(const AudioSource& source, const Ears* ears) {
    const float volume = std::isfinite(source.volume) ? std::clamp(source.volume, 0.0f, 1.0f) : 0.0f;
    const float level = source.mute ? 0.0f : volume * AudioListener::volume();
    if (!source.spatial) return {level, level};
    const StereoGain placed = spatial_gain(source.transform().position(), falloff_of(source), ears);
    return {placed.left * level, placed.right * level};
}

int AudioMixer::voices_of(const AudioSource& source) const {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    const auto n = std::count_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return v.active && v.source == &source; });
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
    return static_cast<int>(n);
}

StereoGain AudioMixer::level_of(const AudioSource& source) const {
    // The audio thread ends voices as their clips run out.
    if (device_ != 0) SDL_LockAudioDevice(device_);
    const Voice* shot = nullptr;
    const Voice* held = nullptr;
    for (const Voice& v : voices_) {
        if (!v.active || v.source != &source) continue;
        if (!v.one_shot) {
            held = &v;
            break;
        }
        shot = &v;
    }
    const StereoGain level = held != nullptr ? held->target : shot != nullptr ? shot->target : StereoGain{};
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
    return level;
}

void AudioMixer::update(World& world, float real_dt) {
    if (device_ == 0) return;
    // The first active listener is the ears of every spatial source this frame.
    std::optional<Ears> ears;
    for (const auto& o : world.objects()) {
        if (o->is_template() || !o->active_in_hierarchy()) continue;
        const AudioListener* listener = o->get_component<AudioListener>();
        if (listener != nullptr && listener->enabled()) {
            ears = ears_of(*listener);
            break;
        }
    }
    const Ears* heard_by = ears ? &*ears : nullptr;
    SDL_LockAudioDevice(device_);
    for (Voice& v : voices_) v.seen = false;
    for (const auto& o : world.objects()) {
        if (o->is_template() || !o->active_in_hierarchy()) continue;
        const AudioSource* src = o->get_component<AudioSource>();
        if (src == nullptr || !src->enabled()) continue;
        const StereoGain level = level_for(*src, heard_by);
        const AudioClip* clip = src->clip;
        if (src->is_playing() && clip != nullptr && !clip->samples.empty()) {
            if (Voice* v = voice_for(src, false)) {
                const bool paused = v->last_time == src->play_time() && real_dt > 0.0f;
                const double rate_ratio = static_cast<double>(clip->sample_rate) / static_cast<double>(rate_);
                const bool fresh = v->clip != clip || !v->active;
                if (fresh || std::fabs(v->position / clip->sample_rate - src->play_time()) > kResyncSeconds) {
                    v->position = static_cast<double>(src->play_time()) * clip->sample_rate;
                }
                v->clip = clip;
                v->step = rate_ratio * std::clamp(static_cast<double>(src->pitch), 0.1, 4.0);
                v->loop = src->loop;
                v->target = paused ? StereoGain{} : level;
                if (fresh) v->level = v->target;  // a sound that starts has no level to ramp from
                v->active = true;
                v->seen = true;
                v->last_time = src->play_time();
            }
        }
        const AudioClip* shot = src->one_shot();
        if (shot != nullptr && !shot->samples.empty()) {
            Voice* v = nullptr;
            for (Voice& existing : voices_) {
                if (existing.active && existing.one_shot && existing.source == src &&
                    existing.shot == src->one_shot_serial()) {
                    v = &existing;
                }
            }
            if (v == nullptr && (v = voice_for(src, true)) != nullptr) {
                v->clip = shot;
                v->shot = src->one_shot_serial();
                v->position = 0.0;
                v->step = static_cast<double>(shot->sample_rate) / static_cast<double>(rate_);
                v->active = true;
                v->level = level;
            }
            if (v != nullptr) {
                v->target = level;
                v->seen = true;
            }
        }
    }
    // A source that stopped, went away or was switched off takes its voice with it.
    for (Voice& v : voices_) {
        if (!v.seen && !v.one_shot) v.active = false;
        if (!v.seen && v.one_shot && v.active) v.seen = true;  // a one-shot plays out
        if (!v.active) v.seen = false;
    }
    SDL_UnlockAudioDevice(device_);
}

}  // namespace rh::sdl
