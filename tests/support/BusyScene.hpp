#pragma once
// A steady scene for frame-cost and allocation checks: objects each carrying a
// spinner, a bobbing mover and a counter with a looping timed routine and a
// text it rewrites every frame.
#include <cstddef>

namespace rh::test {

// Builds the scene into the live world; returns the number of components made.
// Without work the components only count their calls, which leaves the engine's own cost.
std::size_t build_busy_scene(std::size_t objects, bool with_work = true);

}  // namespace rh::test
