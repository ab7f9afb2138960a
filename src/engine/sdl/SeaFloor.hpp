#pragma once
// The height of the sea floor's dunes around its centre, in metres: the floor
// model and the scene that stands rocks and kelp on it agree through this.

namespace rh::sdl {

float floor_height(float x, float z);

}  // namespace rh::sdl
