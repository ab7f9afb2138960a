#pragma once
// The water round the listener, in OpenAL's EFX: one low-pass filter every placed
// sound passes through, and one reverb they all send to, its ringing longer and
// darker the deeper the listener is. Without EFX on the device both are absent and
// placed sounds are heard plain.
#include "engine/sdl/OpenAl.hpp"

namespace rh {
struct UnderwaterAcoustics;
}

namespace rh::sdl {

// The reverb's settings for a listener at a depth (metres below the surface).
struct Reverb {
    float gain = 0.0f;
    float decay = 1.0f;     // seconds
    float decay_hf = 0.6f;  // share of the decay the high frequencies keep
};
Reverb reverb_at(const UnderwaterAcoustics& water, float depth);

class WaterAcoustics {
public:
    // Needs the context current; leaves everything absent when EFX is not there.
    void create(ALCdevice* device);
    void destroy();
    ~WaterAcoustics() { destroy(); }

    // Once a frame, for the listener's water and height.
    void apply(const UnderwaterAcoustics& water, float listener_height);
    bool available() const { return slot_ != 0; }
    // The filter for a placed source's direct path and the slot it sends to (0: none).
    ALuint filter() const { return on_ ? filter_ : 0; }
    ALuint slot() const { return on_ ? slot_ : 0; }

private:
    ALuint filter_ = 0, effect_ = 0, slot_ = 0;
    bool eax_ = false;  // the fuller reverb; the standard one otherwise
    bool on_ = false;
    float muffle_ = -1.0f;
    Reverb applied_{-1.0f, -1.0f, -1.0f};
};

}  // namespace rh::sdl
