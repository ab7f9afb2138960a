#include "engine/sdl/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/SoundReport.hpp"
#include "engine/World.hpp"
#include "platform/Audio.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"

namespace rh::sdl {

namespace {
constexpr float kResyncSeconds = 0.15f;  // further apart than this, the voice jumps to the source's time
constexpr float kEndSlack = 0.1f;        // seconds: a clip this near its end is let go, not restarted
constexpr int kSilentRate = 22050;       // nobody hears the silent mix; it only keeps time
constexpr float kSilentCatchUp = 0.25f;  // seconds of silent mix owed at most (a stall is forgiven)
constexpr int kScratchFrames = 1024;
constexpr float kSpeedOfSoundInWater = 1480.0f;  // metres per second
constexpr float kClosest = 0.01f;                // metres: OpenAL needs a reference distance above 0

std::string hrtf_status(ALCdevice* device) {
    ALCint status = ALC_HRTF_DISABLED_SOFT;
    alcGetIntegerv(device, ALC_HRTF_STATUS_SOFT, 1, &status);
    switch (status) {
        case ALC_HRTF_ENABLED_SOFT: return "HRTF on";
        case ALC_HRTF_HEADPHONES_DETECTED_SOFT: return "HRTF on (headphones)";
        case ALC_HRTF_REQUIRED_SOFT: return "HRTF on (required)";
        case ALC_HRTF_DENIED_SOFT: return "HRTF denied by the device's settings";
        case ALC_HRTF_UNSUPPORTED_FORMAT_SOFT: return "HRTF off (the output is not stereo)";
        default: return "HRTF off";
    }
}
}  // namespace

AudioOutput output_for(bool hidden) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (hidden || (driver != nullptr && std::strcmp(driver, "dummy") == 0)) return AudioOutput::silent;
    return AudioOutput::device;
}

AudioMixer::AudioMixer(AudioOutput output) : output_(output) {
    buffers_.reserve(128);
    open(output);
}

AudioMixer::~AudioMixer() {
    close();
    if (!context_) return;
    for (Voice& v : voices_) {
        if (v.al != 0) alDeleteSources(1, &v.al);
    }
    water_.destroy();
    context_.reset();
    device_.reset();
}

void AudioMixer::close() {
    if (!context_ || closed_) return;
    alcMakeContextCurrent(context_.get());
    for (Voice& v : voices_) {
        if (v.al != 0 && v.active) free_voice(v);
    }
    // OpenAL holds its own copy of each clip's sound; what goes is the mixer's memory of
    // which clip it was, which a new clip at the same address must not inherit.
    for (const ClipBuffer& b : buffers_) alDeleteBuffers(1, &b.al);
    buffers_.clear();
    closed_ = true;
}

void AudioMixer::open(AudioOutput output) {
    if (output == AudioOutput::loopback) {
        if (!open_loopback(kLoopbackRate, true)) log_line("audio: no OpenAL loopback device");
        return;
    }
    if (output == AudioOutput::device) {
        if (ALCdevice* device = alcOpenDevice(nullptr)) {
            device_.reset(device);
            const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_TRUE, ALC_MAX_AUXILIARY_SENDS, 1, 0};
            if (make_context(device, attributes)) {
                const ALCchar* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
                if (name == nullptr) name = alcGetString(device, ALC_DEVICE_SPECIFIER);
                log_line("audio: OpenAL Soft on " + std::string(name != nullptr ? name : "the default device") + ", " +
                         std::to_string(rate_) + " Hz, " + hrtf_status(device) +
                         (water_.available() ? ", water effects on" : ", no water effects"));
                return;
            }
            device_.reset();
        }
        log_line("audio: no sound device; the game goes on silent");
    }
    output_ = AudioOutput::silent;
    // The silent mix is never heard: no HRTF, a low rate, just enough to keep sounds in time.
    if (!open_loopback(kSilentRate, false)) log_line("audio: no OpenAL at all; the game goes on without sound");
}

bool AudioMixer::open_loopback(int rate, bool hrtf) {
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (device == nullptr) return false;
    device_.reset(device);
    if (alcIsRenderFormatSupportedSOFT(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
        device_.reset();
        return false;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 ALC_HRTF_SOFT,
                                 hrtf ? ALC_TRUE : ALC_FALSE,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 1,
                                 0};
    if (!make_context(device, attributes)) {
        device_.reset();
        return false;
    }
    if (output_ == AudioOutput::silent) scratch_.assign(static_cast<std::size_t>(kScratchFrames) * 2, 0.0f);
    return true;
}

bool AudioMixer::make_context(ALCdevice* device, const ALCint* attributes) {
    context_.reset(alcCreateContext(device, attributes));
    if (!context_ || alcMakeContextCurrent(context_.get()) != ALC_TRUE) {
        context_.reset();
        return false;
    }
    alGetError();
    for (Voice& v : voices_) {
        alGenSources(1, &v.al);
        if (alGetError() != AL_NO_ERROR) {
            v.al = 0;
            break;
        }
    }
    if (voices_[0].al == 0) {
        context_.reset();
        return false;
    }
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    rate_ = rate;
    ALCint hrtf = ALC_FALSE;
    alcGetIntegerv(device, ALC_HRTF_SOFT, 1, &hrtf);
    hrtf_ = hrtf == ALC_TRUE;
    source_models_ = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
    if (source_models_) alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Water carries sound four times as fast as air; the reef's swimmers are far too slow
    // for a Doppler shift anyone would hear, so none is made.
    alSpeedOfSound(kSpeedOfSoundInWater);
    alDopplerFactor(0.0f);
    choose_resampler();
    water_.create(device);
    return true;
}

// The clips are made at a lower rate than any device plays: the band-limited sinc
// resampler keeps their upper images out of the mix (a cruder one leaves them in).
void AudioMixer::choose_resampler() {
    if (alIsExtensionPresent("AL_SOFT_source_resampler") != AL_TRUE) return;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    // Listed from the crudest up ("Nearest" … "23rd order Sinc"): the last sinc is the sharpest.
    for (ALint i = 0; i < count; ++i) {
        const char* name = alGetStringiSOFT(AL_RESAMPLER_NAME_SOFT, i);
        if (name != nullptr && std::string_view(name).find("inc") != std::string_view::npos) resampler_ = i;
    }
}

ALuint AudioMixer::buffer_for(const AudioClip& clip) {
    auto it = std::find_if(buffers_.begin(), buffers_.end(), [&](const ClipBuffer& b) { return b.clip == &clip; });
    if (it != buffers_.end() && it->samples == clip.samples.data() && it->count == clip.samples.size()) return it->al;
    if (it == buffers_.end()) {
        ClipBuffer b;
        b.clip = &clip;
        alGenBuffers(1, &b.al);
        if (alGetError() != AL_NO_ERROR) return 0;
        buffers_.push_back(b);
        it = buffers_.end() - 1;
    } else {
        // The clip was given new sound: no voice may hold the old one while it is replaced.
        for (Voice& v : voices_) {
            if (v.active && v.clip == &clip) free_voice(v);
        }
    }
    const auto bytes = static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t));
    alBufferData(it->al, AL_FORMAT_MONO16, clip.samples.data(), bytes, std::max(1, clip.sample_rate));
    it->samples = clip.samples.data();
    it->count = clip.samples.size();
    return alGetError() == AL_NO_ERROR ? it->al : 0;
}

AudioMixer::Voice* AudioMixer::voice_for(const AudioSource* source, bool one_shot) {
    // A source has one voice for its clip; every one-shot takes a voice of its own, so a
    // second shot sounds over the first instead of cutting it off or being lost in it.
    if (!one_shot) {
        for (Voice& v : voices_) {
            if (v.active && v.source == source && !v.one_shot) return &v;
        }
    }
    for (Voice& v : voices_) {
        if (v.active || v.al == 0) continue;
        const ALuint al = v.al;
        v = Voice{};
        v.al = al;
        v.source = source;
        v.one_shot = one_shot;
        return &v;
    }
    return nullptr;  // every voice busy: the sound is skipped
}

const AudioMixer::Voice* AudioMixer::voice_of(const AudioSource& source) const {
    const Voice* shot = nullptr;
    for (const Voice& v : voices_) {
        if (!v.active || v.source != &source) continue;
        if (!v.one_shot) return &v;
        if (shot == nullptr || v.shot > shot->shot) shot = &v;
    }
    return shot;
}

void AudioMixer::start(Voice& v, const AudioClip& clip, float offset, bool loop) {
    alSourceStop(v.al);
    const ALuint buffer = buffer_for(clip);
    if (buffer == 0) return;
    alSourcei(v.al, AL_BUFFER, static_cast<ALint>(buffer));
    if (resampler_ >= 0) alSourcei(v.al, AL_SOURCE_RESAMPLER_SOFT, resampler_);
    alSourcei(v.al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(v.al, AL_SEC_OFFSET, std::clamp(finite_or(offset, 0.0f), 0.0f, std::max(0.0f, clip.length - 0.001f)));
    alSourcePlay(v.al);
    v.clip = &clip;
    v.active = true;
    v.paused = false;
}

void AudioMixer::free_voice(Voice& v) {
    alSourceStop(v.al);
    alSourcei(v.al, AL_BUFFER, 0);
    v.active = false;
    v.source = nullptr;
    v.clip = nullptr;
}

void AudioMixer::place(Voice& v, const AudioSource& source, const AudioListener* ears, Vec3 ears_at) {
    const ALuint al = v.al;
    float gain = source.mute ? 0.0f : std::clamp(finite_or(source.volume, 0.0f), 0.0f, 1.0f);
    alSourcef(al, AL_PITCH, v.one_shot ? 1.0f : std::clamp(finite_or(source.pitch, 1.0f), 0.1f, 4.0f));
    if (!source.spatial) {
        alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(al, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(al, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcei(al, AL_SOURCE_SPATIALIZE_SOFT, AL_FALSE);
        set_water(v, 0, 0);
        alSourcef(al, AL_GAIN, gain);
        return;
    }
    Vec3 at = source.transform().position();
    const float near = std::max(kClosest, finite_or(source.min_distance, kFullVolumeWithin));
    const float far = std::max(near + kClosest, finite_or(source.max_distance, kSilentBeyond));
    // Nothing is heard without ears, from nowhere, or beyond the distance the data lets it carry.
    if (ears == nullptr || !is_finite(at) || !(length(at - ears_at) < far)) {
        gain = 0.0f;
        if (!is_finite(at)) at = ears_at;
    }
    const Vec3 p = to_al(at);
    alSourcei(al, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(al, AL_POSITION, p.x, p.y, p.z);
    alSourcef(al, AL_REFERENCE_DISTANCE, near);
    alSourcef(al, AL_MAX_DISTANCE, far);
    alSourcef(al, AL_ROLLOFF_FACTOR, 1.0f);
    if (source_models_) {
        alSourcei(al, AL_DISTANCE_MODEL,
                  source.rolloff == Rolloff::linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
    }
    alSourcei(al, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
    set_water(v, water_.filter(), water_.slot());
    alSourcef(al, AL_GAIN, gain);
}

// Told only on a change: OpenAL copies the filter's settings into the source each time.
void AudioMixer::set_water(Voice& v, ALuint filter, ALuint slot) {
    if (v.filter != filter || !v.water_set) alSourcei(v.al, AL_DIRECT_FILTER, static_cast<ALint>(filter));
    if (v.slot != slot || !v.water_set)
        alSource3i(v.al, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slot), 0, AL_FILTER_NULL);
    v.filter = filter;
    v.slot = slot;
    v.water_set = true;
}

void AudioMixer::sync_held(const AudioSource& source) {
    const AudioClip* clip = source.clip;
    if (!source.is_playing() || clip == nullptr || clip->samples.empty()) return;
    Voice* v = voice_for(&source, false);
    if (v == nullptr) return;
    const float time = source.play_time();
    if (!v->active || v->clip != clip) {
        start(*v, *clip, time, source.loop);
    } else {
        ALint state = AL_STOPPED;
        alGetSourcei(v->al, AL_SOURCE_STATE, &state);
        ALfloat at = 0.0f;
        alGetSourcef(v->al, AL_SEC_OFFSET, &at);
        float apart = std::fabs(at - time);
        if (source.loop && clip->length > 0.0f) apart = std::min(apart, clip->length - apart);
        if (state == AL_STOPPED) {
            // OpenAL came to the end a moment before the game's clock did; near the start it was cut off.
            if (time < clip->length - kEndSlack) start(*v, *clip, time, source.loop);
        } else if (apart > kResyncSeconds && !v->paused) {
            alSourcef(v->al, AL_SEC_OFFSET, time);
        }
        alSourcei(v->al, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    }
    if (!v->active) return;
    if (source.is_paused() != v->paused) {
        if (source.is_paused()) {
            alSourcePause(v->al);
        } else {
            alSourcePlay(v->al);
        }
        v->paused = source.is_paused();
    }
    v->seen = true;
}

void AudioMixer::sync_one_shot(const AudioSource& source) {
    const AudioClip* shot = source.one_shot();
    if (shot == nullptr || shot->samples.empty()) return;
    Voice* v = nullptr;
    for (Voice& existing : voices_) {
        if (existing.active && existing.one_shot && existing.source == &source &&
            existing.shot == source.one_shot_serial()) {
            v = &existing;
        }
    }
    if (v == nullptr && (v = voice_for(&source, true)) != nullptr) {
        v->shot = source.one_shot_serial();
        start(*v, *shot, 0.0f, false);
    }
    if (v != nullptr && v->active) v->seen = true;
}

void AudioMixer::set_listener(const AudioListener* ears) {
    alListenerf(AL_GAIN, AudioListener::volume());
    if (ears == nullptr) return;
    const Transform& t = ears->transform();
    const Vec3 p = to_al(t.position());
    if (is_finite(p)) alListener3f(AL_POSITION, p.x, p.y, p.z);
    const Vec3 at = to_al(t.forward()), up = to_al(t.up());
    const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    if (is_finite(at) && is_finite(up)) alListenerfv(AL_ORIENTATION, orientation);
}

void AudioMixer::update(World& world, float real_dt) {
    if (!context_ || closed_) return;
    if (alcGetCurrentContext() != context_.get()) alcMakeContextCurrent(context_.get());
    const AudioListener* ears = active_listener(world);
    const Vec3 ears_at = ears != nullptr ? ears->transform().position() : Vec3{};
    alDeferUpdatesSOFT();
    set_listener(ears);
    water_.apply(ears != nullptr ? ears->water : UnderwaterAcoustics{}, ears_at.y);
    for (Voice& v : voices_) v.seen = false;
    for (const auto& o : world.objects()) {
        if (o->is_template() || !o->active_in_hierarchy()) continue;
        const AudioSource* source = o->get_component<AudioSource>();
        if (source == nullptr || !source->enabled()) continue;
        sync_held(*source);
        sync_one_shot(*source);
        for (Voice& v : voices_) {
            if (v.active && v.seen && v.source == source) place(v, *source, ears, ears_at);
        }
    }
    // A source that stopped, went away or was switched off takes its voice with it; a
    // one-shot plays out, and gives its voice back once it has ended and its source has
    // stopped asking for it (so it is never started twice).
    for (Voice& v : voices_) {
        if (!v.active) continue;
        if (!v.one_shot) {
            if (!v.seen) free_voice(v);
            continue;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(v.al, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED && !v.seen) free_voice(v);
    }
    alProcessUpdatesSOFT();
    if (output_ == AudioOutput::silent) render_silently(real_dt);
}

void AudioMixer::render_silently(float real_dt) {
    silent_debt_ = std::min(silent_debt_ + std::max(0.0f, finite_or(real_dt, 0.0f)) * static_cast<float>(rate_),
                            kSilentCatchUp * static_cast<float>(rate_));
    while (silent_debt_ >= 1.0f) {
        const int frames = std::min(kScratchFrames, static_cast<int>(silent_debt_));
        alcRenderSamplesSOFT(device_.get(), scratch_.data(), frames);
        silent_debt_ -= static_cast<float>(frames);
    }
}

void AudioMixer::render(float* out, int frames) {
    if (output_ != AudioOutput::loopback || !context_ || frames <= 0) return;
    alcRenderSamplesSOFT(device_.get(), out, frames);
}

std::optional<AudioMixer::Placement> AudioMixer::placement_of(const AudioSource& source) const {
    const Voice* v = voice_of(source);
    if (v == nullptr) return std::nullopt;
    Placement p;
    ALfloat xyz[3] = {0, 0, 0};
    alGetSourcefv(v->al, AL_POSITION, xyz);
    p.position = from_al(Vec3{xyz[0], xyz[1], xyz[2]});
    ALint relative = AL_FALSE, state = AL_STOPPED;
    alGetSourcei(v->al, AL_SOURCE_RELATIVE, &relative);
    alGetSourcei(v->al, AL_SOURCE_STATE, &state);
    p.relative = relative == AL_TRUE;
    p.playing = state == AL_PLAYING;
    // OpenAL does not give these back; they are what it was told.
    p.filtered = v->filter != 0;
    p.reverb = v->slot != 0;
    alGetSourcef(v->al, AL_GAIN, &p.gain);
    alGetSourcef(v->al, AL_REFERENCE_DISTANCE, &p.reference_distance);
    alGetSourcef(v->al, AL_MAX_DISTANCE, &p.max_distance);
    return p;
}

int AudioMixer::voices_of(const AudioSource& source) const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.active && v.source == &source; }));
}

Vec3 AudioMixer::listener_position() const {
    ALfloat xyz[3] = {0, 0, 0};
    if (context_) alGetListenerfv(AL_POSITION, xyz);
    return from_al(Vec3{xyz[0], xyz[1], xyz[2]});
}

Vec3 AudioMixer::listener_forward() const {
    ALfloat o[6] = {0, 0, -1, 0, 1, 0};
    if (context_) alGetListenerfv(AL_ORIENTATION, o);
    return from_al(Vec3{o[0], o[1], o[2]});
}

}  // namespace rh::sdl
