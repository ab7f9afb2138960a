#pragma once
// One debug-log line per sound that starts, headless or not, so a scenario or a
// player reading --verbose output can tell what was heard and from where:
// "sound: bite at 3.2 m left", "sound: spear_shot". Pure parts are tested alone.
#include <cstddef>
#include <string_view>

#include "platform/Math.hpp"

namespace rh {

class AudioSource;
class AudioListener;
class World;
struct AudioClip;

// Where a sound at `offset` from the listener lies for a listener facing `forward` with
// `right` to its right: "ahead", "ahead right", "right", "behind right", "behind",
// "behind left", "left", "ahead left", or "above" / "below" when it is mostly over or
// under the listener, "here" when it is at the listener.
std::string_view direction_word(Vec3 offset, Vec3 right, Vec3 forward);

// Writes the line for a clip starting on source into out (at most size bytes, always
// ended); placed sounds say how far and which way from the listener (none: "unheard").
// Returns the line's length.
std::size_t format_sound_line(char* out, std::size_t size, const AudioClip& clip, const AudioSource& source,
                              const AudioListener* listener);

// The listener sounds are heard by: the first enabled one on an active object of the world.
const AudioListener* active_listener(const World& world);

// Logs the line for a clip starting on source, heard by the scene's active listener.
void report_sound(const AudioClip& clip, const AudioSource& source);

}  // namespace rh
