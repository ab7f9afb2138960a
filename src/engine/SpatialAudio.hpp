#pragma once
// How loud a sound placed in the world is in each ear. Pure, so it is tested
// without a sound device; the mixer applies it to every spatial voice each frame.
#include "platform/Audio.hpp"
#include "platform/Math.hpp"

namespace rh {

struct StereoGain {
    float left = 0.0f;
    float right = 0.0f;
};

// The listener's pose and how its ears hear (see AudioListener).
struct Ears {
    Vec3 position;
    Vec3 right = kWorldRight;
    Vec3 forward = kWorldForward;
    float pan = kEarPan;
    float behind = kEarBehind;
};

// A source's fade with distance (see AudioSource).
struct Falloff {
    float min_distance = kFullVolumeWithin;
    float max_distance = kSilentBeyond;
    Rolloff rolloff = Rolloff::inverse;
};

// 1 within min_distance, 0 from max_distance on; 0 for anything not a finite distance.
float distance_gain(float distance, const Falloff& falloff);

// Each ear's gain (0…1) for a sound at `source`. No listener, or any value that is not
// finite, gives silence rather than a NaN the mixer would spread over the whole mix.
StereoGain spatial_gain(Vec3 source, const Falloff& falloff, const Ears* ears);

// The ears of an active listener component, and a source's falloff, as the mixer reads them.
Ears ears_of(const AudioListener& listener);
Falloff falloff_of(const AudioSource& source);

}  // namespace rh
