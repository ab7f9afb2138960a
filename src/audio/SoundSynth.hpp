#pragma once
// The game's sounds, made by our own code: underwater ambience, two calm music
// loops (band-limited), a click, success and fail stings, the spear, reload, bubble
// and breath sounds, and the sounds placed in the reef (a spear's hit, a fish dying or
// fleeing, a shark's charge, rush and bite, the cage's chain).
#include <string_view>
#include <vector>

namespace rh {

inline constexpr int kSynthRate = 22050;

// Mono samples in −1…1 for the clip of that name, `seconds` long; an unknown name
// gets a soft tone so that a designer's new clip is heard at all.
std::vector<float> synthesise_clip(std::string_view name, float seconds);

}  // namespace rh
