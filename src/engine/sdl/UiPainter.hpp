#pragma once
// Draws the canvases of the world: panels, images and their fades, text,
// buttons with pressed and disabled looks, sliders, icons, and the pictures
// of cameras that render into a texture. Canvas units scale by the screen density.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/GlObjects.hpp"
#include "engine/sdl/TextCache.hpp"
#include "platform/Ui.hpp"

namespace rh {
class World;
class GameObject;
class Component;
}  // namespace rh

namespace rh::sdl {

// Looks a named picture up (a camera's target texture); 0 when there is none.
struct NamedTextures {
    virtual ~NamedTextures() = default;
    virtual GLuint find(std::string_view name) const = 0;
};

// Whether a camera's picture shows on screen this frame (an image of it is up and not
// hidden behind a loading screen); a picture nobody sees is not filmed.
struct PicturesInView {
    virtual ~PicturesInView() = default;
    virtual bool shows(std::string_view picture) const = 0;
};

class UiPainter : public PicturesInView {
public:
    // False with a message when the shaders do not build.
    bool init(std::string& error);
    // Finds what the frame's interface shows; before the world is drawn, so it can ask.
    void prepare(World& world);
    bool shows(std::string_view picture) const override;
    // Draws what prepare found. pressed: the control a pointer holds down now (drawn darker), or nullptr.
    // pressed: the control a pointer holds down; focused: the one the keyboard or a
    // controller has the focus on (framed), or nullptr. The touch controls are drawn
    // only while fingers play.
    void draw(World& world, int pixel_width, int pixel_height, const Component* pressed, const Component* focused,
              const NamedTextures& textures);
    // A full-screen picture, aspect kept, on black (the video).
    void draw_fullscreen(GLuint texture, int tex_width, int tex_height, int pixel_width, int pixel_height);

private:
    enum Mode : int {
        kPanel = 0,
        kCoverage = 1,
        kPicture = 2,
        kRing = 3,
        kFishIcon = 4,
        kCoin = 5,
        kCrosshair = 6,
        kFlipped = 7,
        kLock = 8,
        kCheck = 9,
        kBackdrop = 10,
        kFocusFrame = 11,
        kHitMarker = 12,
        kEdgeGlow = 13,
        kVignette = 14,
        kChevron = 15
    };
    static constexpr int kModes = 16;
    struct Vertex {
        float x, y, u, v, lx, ly, hw, hh, r, g, b, a, mode, param;
    };
    void quad(Rect px, Color c, Mode mode, float param, Rect uv = {0, 0, 1, 1});
    // The first object in draw order that shows: everything before an opaque panel over
    // the whole canvas (a loading screen) is hidden behind it.
    std::size_t first_shown(World& world) const;
    void set_texture(GLuint texture);
    void flush();
    void draw_object(const GameObject& o, float density, const Component* pressed, const NamedTextures& textures);
    void draw_text(const Text& t, Rect px, float density, float alpha);

    struct Program {
        GlProgram program;
        GLint screen_uniform = -1;
        bool tried = false;
    };
    // only_mode: -1 every mode, 0 the plain ones, else that shape alone.
    bool build(Program& p, int only_mode, std::string& error);
    void use_program_for(int slot);
    void build_pending();

    Program all_;                             // draws a mode until its own program is built
    std::array<Program, kModes> programs_{};  // by mode, each faster than all_; the plain modes in 0
    int pending_ = -1;                        // a mode whose program is built at the next frame
    GLuint current_ = 0;                      // the program in use, 0 before the first quad
    VertexInput input_;
    GlTexture white_;
    GLuint texture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<GameObject*> order_;
    std::size_t shown_ = 0;  // order_ from here on is not hidden
    TextCache text_;
    // Objects hidden behind a loading screen are not drawn, but their labels are made (a
    // few a frame) and their programs built, so the screen behind shows at once.
    bool warming_ = false;
    int labels_to_warm_ = 0;
    bool first_frame_ = true;
    int width_ = 1, height_ = 1;
};

}  // namespace rh::sdl
