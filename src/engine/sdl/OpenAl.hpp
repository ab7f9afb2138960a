#pragma once
// OpenAL Soft for the game's sound: owning handles for a device, its context and
// the names it hands out, and the world's coordinates as OpenAL takes them.
// OpenAL Soft exports its extensions (EFX, loopback, HRTF), so they link directly.
#ifndef AL_ALEXT_PROTOTYPES
#define AL_ALEXT_PROTOTYPES
#endif
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <memory>

#include "platform/Math.hpp"

namespace rh::sdl {

struct AlDeviceCloser {
    void operator()(ALCdevice* device) const noexcept { alcCloseDevice(device); }
};
struct AlContextDestroyer {
    void operator()(ALCcontext* context) const noexcept {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};
using AlDevice = std::unique_ptr<ALCdevice, AlDeviceCloser>;
using AlContext = std::unique_ptr<ALCcontext, AlContextDestroyer>;

// The world is left-handed (x right, y up, z ahead); OpenAL is right-handed with the
// listener looking down -z by default. Flipping z keeps right on the right.
inline Vec3 to_al(Vec3 world) { return {world.x, world.y, -world.z}; }
inline Vec3 from_al(Vec3 al) { return {al.x, al.y, -al.z}; }

}  // namespace rh::sdl
