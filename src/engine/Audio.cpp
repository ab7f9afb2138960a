#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/SoundReport.hpp"
#include "platform/Audio.hpp"
#include "platform/Time.hpp"

namespace rh {

namespace {
// A deque keeps every clip at a stable address as more are added; the index maps
// each name (a view of the clip's own name) to its clip.
struct ClipLibrary {
    std::deque<AudioClip> clips;
    std::unordered_map<std::string_view, AudioClip*> by_name;
};
ClipLibrary& clip_library() {
    static ClipLibrary library;
    return library;
}
float g_listener_volume = 1.0f;

AudioClip& find_or_add(std::string_view name) {
    ClipLibrary& lib = clip_library();
    if (auto it = lib.by_name.find(name); it != lib.by_name.end()) return *it->second;
    AudioClip& added = lib.clips.emplace_back();
    added.name = name;
    lib.by_name.emplace(added.name, &added);
    return added;
}
}  // namespace

std::vector<std::int16_t> to_pcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    return pcm;
}

const AudioClip* AudioClips::find(std::string_view name) {
    const ClipLibrary& lib = clip_library();
    const auto it = lib.by_name.find(name);
    return it != lib.by_name.end() ? it->second : nullptr;
}

const AudioClip& AudioClips::add(std::string_view name, float length) {
    AudioClip& clip = find_or_add(name);
    clip.length = length;
    return clip;
}

const AudioClip& AudioClips::add_samples(std::string_view name, const std::vector<float>& samples, int sample_rate) {
    const float length = sample_rate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sample_rate) : 0.0f;
    AudioClip& clip = find_or_add(name);
    clip.length = length;
    clip.samples = to_pcm16(samples);
    clip.sample_rate = sample_rate > 0 ? sample_rate : 0;
    return clip;
}

void AudioSource::play() {
    playing_ = clip != nullptr;
    paused_ = false;
    time_ = 0.0f;
    reported_clip_ = clip;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unpause() { paused_ = false; }

void AudioSource::play_one_shot(const AudioClip* one_shot, float) {
    one_shot_ = one_shot;
    one_shot_time_ = 0.0f;
    one_shot_serial_ = ++one_shots_started_;
    reported_shot_ = one_shot;
}

void AudioSource::reflect_handlers(FieldVisitor& v) {
    // So a clip's events can start and stop a sound (the cage's chain in its cut scene).
    v.handler<&AudioSource::play>("Play");
    v.handler<&AudioSource::stop>("Stop");
}

void AudioSource::Awake() {
    if (play_on_awake) play();
}

void AudioSource::Update() {
    // Said once the frame's moves are done: a body that starts its sound as it is made is
    // placed where the fish died only after.
    if (reported_clip_ != nullptr) report_sound(*reported_clip_, *this);
    if (reported_shot_ != nullptr) report_sound(*reported_shot_, *this);
    reported_clip_ = reported_shot_ = nullptr;
    const float dt = Time::unscaled_delta_time();
    if (one_shot_ != nullptr) {
        one_shot_time_ += dt;
        if (one_shot_time_ >= one_shot_->length) one_shot_ = nullptr;
    }
    if (!playing_ || paused_ || clip == nullptr) return;
    time_ += dt;
    if (time_ < clip->length) return;
    if (loop && clip->length > 0.0f) {
        time_ = repeat(time_, clip->length);
    } else {
        playing_ = false;
        time_ = 0.0f;
    }
}

void AudioSource::OnDisable() {
    playing_ = false;
    paused_ = false;
    one_shot_ = nullptr;
}

void AudioListener::reflect(FieldVisitor& v) {
    v.field("underwater", water.on);
    v.field("surface", water.surface);
    v.field("muffle", water.muffle);
}

float AudioListener::volume() { return g_listener_volume; }
void AudioListener::set_volume(float volume) { g_listener_volume = clamp01(volume); }

}  // namespace rh
