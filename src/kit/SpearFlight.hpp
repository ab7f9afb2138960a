#pragma once
// How a spear flies once loosed: the water slows it and it sinks a little. Each
// weapon sets its own in weapons.toml; these are the plain speargun's.

namespace rh {

struct SpearFlight {
    float drag = 0.35f;  // per second
    float drop = 0.8f;   // metres per second squared
};

}  // namespace rh
