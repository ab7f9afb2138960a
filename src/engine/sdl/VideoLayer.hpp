#pragma once
// The frames of every playing VideoPlayer, drawn full screen over everything.
#include <cstdint>

#include "engine/sdl/GlObjects.hpp"

namespace rh {
class World;
}

namespace rh::sdl {

class UiPainter;

class VideoLayer {
public:
    void draw(World& world, UiPainter& painter, int pixel_width, int pixel_height);

private:
    GlTexture texture_;
    int width_ = 0, height_ = 0;
    std::uint64_t serial_ = 0;
    const void* source_ = nullptr;
};

}  // namespace rh::sdl
