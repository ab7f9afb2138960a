/*
 * Copies the current framebuffer into memory and writes it out as a PNG.
 */
#include "engine/sdl/PngFile.hpp"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_UNUSED
#include <stb_image_write.h>

namespace rh::sdl {

bool write_framebuffer_png(const std::string& file, int width, int height, std::string& error) {
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> pixels(w * h * 3);
    // Rows are packed without gaps, as the buffer size assumes. The default alignment of 4 would
    // pad a 101 pixel row from 303 to 304 bytes and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom up.
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3) == 0) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace rh::sdl
