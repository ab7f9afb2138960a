#pragma once
// Reads back the drawn frame and writes it as PNG.
#include <string>

namespace rh::sdl {

// The current framebuffer of width × height pixels, top row first in the file.
bool write_framebuffer_png(const std::string& file, int width, int height, std::string& error);

}  // namespace rh::sdl
