/*
 * Shows the first active, playing video that has a usable frame, by copying the frame into one
 * reused texture that the painter draws full screen. The copy is made only when the frame, its
 * player or its size has changed. Without REEFHUNT_VIDEO_PLAYER, draw does nothing.
 */
#include "engine/sdl/VideoLayer.hpp"

#include "engine/World.hpp"
#include "engine/sdl/UiPainter.hpp"
#include "platform/GameObject.hpp"
#include "platform/Video.hpp"

namespace rh::sdl {

#if REEFHUNT_VIDEO_PLAYER
void VideoLayer::draw(World& world, UiPainter& painter, int pixel_width, int pixel_height) {
    for (const auto& o : world.objects()) {
        if (!o->active_in_hierarchy() || o->is_template()) continue;
        const VideoPlayer* player = o->get_component<VideoPlayer>();
        if (player == nullptr || !player->enabled() || !player->is_playing()) continue;
        const VideoFrame& f = player->frame();
        // A player with no picture yet does not end the search; a later object may still have one.
        if (f.rgba == nullptr || f.width <= 0 || f.height <= 0) continue;
        if (!texture_) texture_ = make_texture();
        glBindTexture(GL_TEXTURE_2D, texture_.get());
        // The serial alone is not enough: two players may both be at frame 5, and source_ tells
        // them apart.
        if (f.serial != serial_ || player != source_ || f.width != width_ || f.height != height_) {
            // The sizes start at 0, so the first frame comes here and allocates the storage that
            // glTexSubImage2D needs later.
            if (f.width != width_ || f.height != height_) {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, f.width, f.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba);
                // The default minifying filter expects mipmaps, and without them the texture would
                // be incomplete.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                width_ = f.width;
                height_ = f.height;
            } else {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba);
            }
            serial_ = f.serial;
            source_ = player;
        }
        painter.draw_fullscreen(texture_.get(), width_, height_, pixel_width, pixel_height);
        return;  // one video at a time covers the screen
    }
}
#else
// Built before the engine had a video decoder: there is nothing to draw.
void VideoLayer::draw(World&, UiPainter&, int, int) {}
#endif

}  // namespace rh::sdl
