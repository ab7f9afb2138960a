/*
 * Keeps one low-pass filter and one reverb in step with the water settings and the listener's
 * depth. create makes the OpenAL objects, apply works out the current values and sends those that
 * changed enough, and destroy gives the objects up. When slot_ is 0, apply only switches the
 * effect off.
 */
#include "engine/sdl/WaterAcoustics.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Audio.hpp"

namespace rh::sdl {

namespace {
// Below this much change the reverb is left as it is: re-sending it costs the mixer a swap.
constexpr float kReverbStep = 0.02f;
constexpr float kFinestDecay = 0.1f, kLongestDecay = 20.0f;  // what EFX accepts
}  // namespace

// Blends the shallow and deep settings by u, the share of deepAt reached. With deepAt 20 and depth
// 5, u is 0.25 and decay_hf is 0.525; above the surface u stays 0, and below deepAt it stays 1.
Reverb reverb_at(const UnderwaterAcoustics& water, float depth) {
    // The floor keeps a zero or negative deepAt out of the division.
    const float deep_at = std::max(0.1f, finite_or(water.deepAt, 20.0f));
    const float u = std::clamp(finite_or(depth, 0.0f) / deep_at, 0.0f, 1.0f);
    Reverb r;
    r.gain =
        std::clamp(finite_or(water.reverbShallow + (water.reverbDeep - water.reverbShallow) * u, 0.0f), 0.0f, 1.0f);
    r.decay = std::clamp(finite_or(water.decayShallow + (water.decayDeep - water.decayShallow) * u, 1.0f), kFinestDecay,
                         kLongestDecay);
    // Deep water swallows the highs first.
    r.decay_hf = 0.6f - 0.3f * u;
    return r;
}

void WaterAcoustics::create(ALCdevice* device) {
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX") != ALC_TRUE) return;
    // Clears any older error, so the check below speaks only for the calls made here.
    alGetError();
    alGenFilters(1, &filter_);
    alFilteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    alGenEffects(1, &effect_);
    alEffecti(effect_, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
    eax_ = alGetError() == AL_NO_ERROR;
    if (!eax_) alEffecti(effect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    alGenAuxiliaryEffectSlots(1, &slot_);
    // Removes whatever was made, so available() is false and no half-built set is used.
    if (alGetError() != AL_NO_ERROR) destroy();
}

// Names that are 0 are skipped and all end at 0, so a second call, such as the destructor's, does
// nothing.
void WaterAcoustics::destroy() {
    if (slot_ != 0) alDeleteAuxiliaryEffectSlots(1, &slot_);
    if (effect_ != 0) alDeleteEffects(1, &effect_);
    if (filter_ != 0) alDeleteFilters(1, &filter_);
    slot_ = effect_ = filter_ = 0;
    on_ = false;
}

void WaterAcoustics::apply(const UnderwaterAcoustics& water, float listener_height) {
    on_ = water.on && available();
    if (!on_) return;
    const float muffle = std::clamp(finite_or(water.muffle, 1.0f), 0.0f, 1.0f);
    // muffle_ starts at -1, outside the clamped range, so the first value is sent.
    if (muffle != muffle_) {
        alFilterf(filter_, AL_LOWPASS_GAIN, 1.0f);
        alFilterf(filter_, AL_LOWPASS_GAINHF, muffle);
        muffle_ = muffle;
    }
    const Reverb r = reverb_at(water, water.surface - listener_height);
    // Compares with the values last sent, so slow drift adds up: after a gain of 0.50, 0.515 is
    // held back but 0.53 goes out.
    if (std::fabs(r.gain - applied_.gain) < kReverbStep && std::fabs(r.decay - applied_.decay) < kReverbStep &&
        std::fabs(r.decay_hf - applied_.decay_hf) < kReverbStep) {
        return;
    }
    // The underwater preset's shape: dense, dark, a quick early echo and a long tail. The
    // fuller reverb takes the same settings under its own names, and a slow wavering too.
    struct Setting {
        ALenum eax, standard;
        float value;
    };
    const Setting settings[] = {
        {AL_EAXREVERB_DENSITY, AL_REVERB_DENSITY, 0.36f},
        {AL_EAXREVERB_DIFFUSION, AL_REVERB_DIFFUSION, 1.0f},
        {AL_EAXREVERB_GAIN, AL_REVERB_GAIN, r.gain},
        {AL_EAXREVERB_GAINHF, AL_REVERB_GAINHF, 0.01f},
        {AL_EAXREVERB_DECAY_TIME, AL_REVERB_DECAY_TIME, r.decay},
        {AL_EAXREVERB_DECAY_HFRATIO, AL_REVERB_DECAY_HFRATIO, r.decay_hf},
        {AL_EAXREVERB_REFLECTIONS_GAIN, AL_REVERB_REFLECTIONS_GAIN, 0.6f},
        {AL_EAXREVERB_REFLECTIONS_DELAY, AL_REVERB_REFLECTIONS_DELAY, 0.007f},
        {AL_EAXREVERB_LATE_REVERB_GAIN, AL_REVERB_LATE_REVERB_GAIN, 3.0f},
        {AL_EAXREVERB_LATE_REVERB_DELAY, AL_REVERB_LATE_REVERB_DELAY, 0.011f},
    };
    for (const Setting& s : settings) alEffectf(effect_, eax_ ? s.eax : s.standard, s.value);
    if (eax_) {
        alEffectf(effect_, AL_EAXREVERB_MODULATION_TIME, 1.18f);
        alEffectf(effect_, AL_EAXREVERB_MODULATION_DEPTH, 0.35f);
        alEffectf(effect_, AL_EAXREVERB_HFREFERENCE, 5000.0f);
    }
    // A slot copies the effect's settings when it is attached, so this must follow every change
    // above to be heard.
    alAuxiliaryEffectSloti(slot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect_));
    applied_ = r;
}

}  // namespace rh::sdl
