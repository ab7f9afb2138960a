#pragma once
// How a thrown net behaves: it flies, spreads, and holds every fish it falls over
// for a while, so they can be speared. The player's [net] in weapons.toml sets these.

namespace rh {

struct NetRules {
    float speed = 12.0f;       // metres per second, thrown
    float openAfter = 0.7f;    // seconds in flight before it spreads (sooner on meeting a fish)
    float radius = 2.2f;       // metres it spreads over
    float holdSeconds = 4.0f;  // how long a fish stays caught
    float drag = 1.0f;         // per second: a bundle of net slows fast in water
    float drop = 2.0f;         // metres per second squared
};

}  // namespace rh
