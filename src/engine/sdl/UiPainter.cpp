/*
 * Turns the world's laid-out interface into textured triangles and draws them with OpenGL.
 * prepare() fixes the draw order and the first object that still shows; draw() then walks that
 * same list, first the covered objects, only to get their labels and shaders ready, then the
 * visible ones. Each control becomes one or more quads whose mode number tells the fragment shader
 * which shape to compute. Quads gather in vertices_ until the program or the texture changes, and
 * flush() sends them then, so what comes later in the order lies on top. init() must have
 * succeeded before anything is drawn.
 */
#include "engine/sdl/UiPainter.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/World.hpp"
#include "engine/sdl/HudShapes.hpp"
#include "engine/sdl/UiShapes.hpp"
#include "platform/GameObject.hpp"
#include "platform/Joystick.hpp"
#include "platform/Log.hpp"

namespace rh::sdl {

namespace {

// Positions come in pixels with y pointing down and leave in clip space with y pointing up: on a
// screen 200 high, y = 0 becomes 1 and y = 200 becomes -1. a_local runs from minus to plus the
// half size across a quad, so each fragment knows its place from the centre in pixels.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec2 a_half;
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec2 a_mode;
uniform vec2 u_screen;
out vec2 v_uv;
out vec2 v_local;
out vec2 v_half;
out vec4 v_color;
out vec2 v_mode;
void main() {
    v_uv = a_uv; v_local = a_local; v_half = a_half; v_color = a_color; v_mode = a_mode;
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// These helpers return signed distances, negative inside a shape, which the main turns into
// coverage with clamp(0.5 - d, 0, 1): a pixel centred on the edge is half covered. For rbox with p
// = (12, 0), b = (10, 5) and r = 0, q is (2, -5) and the result 2, two pixels outside. In tri the
// factor s cancels the winding, so corners may be given in either order.
constexpr const char* kFragment = R"(
in vec2 v_uv;
in vec2 v_local;
in vec2 v_half;
in vec4 v_color;
in vec2 v_mode;
uniform sampler2D u_tex;
out vec4 o_color;
float rbox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
float ellipse(vec2 p, vec2 r) { return (length(p / r) - 1.0) * min(r.x, r.y); }
float tri(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
// A fish silhouette in a box of half-height 1, facing right; the variant picks the body.
float fish(vec2 p, int variant) {
    if (variant == 2) {  // ray: a diamond with a thin tail
        float body = tri(p, vec2(0.9, 0.0), vec2(-0.2, 0.95), vec2(-0.2, -0.95));
        body = min(body, tri(p, vec2(-0.2, 0.95), vec2(-0.2, -0.95), vec2(-0.55, 0.0)));
        return min(body, rbox(p - vec2(-0.9, 0.0), vec2(0.4, 0.04), 0.02));
    }
    vec2 r = variant == 3 ? vec2(1.0, 0.2) : variant == 4 ? vec2(0.5, 0.7) : variant == 5 ? vec2(0.6, 0.5)
                                                                                      : vec2(0.65, 0.38);
    float d = ellipse(p - vec2(0.18, 0.0), r);
    float tail = variant == 3 ? 1.0 : tri(p, vec2(-0.3, 0.0), vec2(-0.95, 0.5), vec2(-0.95, -0.5));
    d = min(d, tail);
    if (variant == 1) d = min(d, tri(p, vec2(-0.05, 0.3), vec2(0.35, 0.3), vec2(0.0, 0.85)));
    if (variant == 4) d = min(d, min(tri(p, vec2(0.0, 0.5), vec2(0.35, 0.5), vec2(0.05, 1.0)),
                                     tri(p, vec2(0.0, -0.5), vec2(0.35, -0.5), vec2(0.05, -1.0))));
    float eye = length(p - vec2(0.58, 0.1)) - 0.07;
    return max(d, -eye);
}
)";

// Shapes first (the interface's and the HUD's), then this: the fragment's main.
constexpr const char* kFragmentMain = R"(
void main() {
#if defined(ONLY_MODE)
    const int mode = ONLY_MODE;
    const bool shapes = true;
#elif defined(ALL_MODES)
    int mode = int(v_mode.x + 0.5);
    const bool shapes = true;
#else
    int mode = int(v_mode.x + 0.5);
    const bool shapes = false;  // panels, text and pictures
#endif
    vec4 c = v_color;
#if !defined(ONLY_MODE)
    // One lookup serves text and pictures alike: a software rasteriser would make both for every pixel.
    vec4 t = texture(u_tex, mode == 7 ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv);
#endif
    if (mode == 0) {
        float d = rbox(v_local, v_half, v_mode.y);
        c.a *= clamp(0.5 - d, 0.0, 1.0);
        c.rgb *= 1.0 - 0.12 * (v_local.y / max(v_half.y, 1.0));
        // A lighter rim gives panels and buttons an edge.
        if (v_mode.y > 1.0) c.rgb = mix(c.rgb, vec3(1.0), 0.18 * clamp(1.0 - abs(d + 1.5), 0.0, 1.0));
#if !defined(ONLY_MODE)
    } else if (mode == 1) {
        c.a *= t.r;
    } else if (mode == 2 || mode == 7) {
        c *= t;
#endif
    } else if (shapes && (mode == 3)) {
        float r = min(v_half.x, v_half.y);
        float d = abs(length(v_local) - r * 0.92) - r * 0.05;
        float fill = length(v_local) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0) + 0.35 * clamp(0.5 - fill, 0.0, 1.0);
    } else if (shapes && (mode == 4)) {
        float s = v_half.y;
        vec2 p = v_local / s * vec2(1.0, -1.0);
        float d = fish(p, int(v_mode.y + 0.5)) * s;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
        // Countershaded as real fish are, dark back and pale belly, with a light rim.
        c.rgb *= 1.2 - 0.45 * clamp(p.y * 0.5 + 0.5, 0.0, 1.0);
        c.rgb = mix(c.rgb, vec3(1.0), 0.35 * clamp(1.0 - abs(d + 1.2), 0.0, 1.0));
    } else if (shapes && (mode == 5)) {
        float r = min(v_half.x, v_half.y);
        vec2 p = v_local;
        float d = 1e9;
        for (int i = 0; i < 3; ++i) d = min(d, length(p - vec2((float(i) - 1.0) * r * 0.9, 0.0)) - r * 0.8);
        c.a *= clamp(0.5 - d, 0.0, 1.0);
        c.rgb *= 0.8 + 0.3 * clamp(-v_local.y / r, -1.0, 1.0);
    } else if (shapes && (mode == 6)) {
        c = crosshair_shape(v_local, v_half, int(v_mode.y + 0.5), c);
    } else if (shapes && (mode == 12)) {
        c = hit_marker_shape(v_local, v_half, int(v_mode.y + 0.5), c);
    } else if (shapes && (mode == 13)) {
        c = edge_glow_shape(v_local, v_half, int(v_mode.y + 0.5), c);
    } else if (shapes && (mode == 14)) {
        c = vignette_shape(v_local, v_half, c);
    } else if (shapes && (mode == 15)) {
        c = chevron_shape(v_local, v_half, int(v_mode.y + 0.5), c);
    } else if (shapes && (mode == 8 || mode == 9)) {
        float s = min(v_half.x, v_half.y);
        vec2 q = v_local / s;
        float d;
        if (mode == 8) {  // a padlock
            float body = rbox(q - vec2(0.0, 0.3), vec2(0.62, 0.5), 0.14);
            float ring = max(abs(length(q - vec2(0.0, -0.15)) - 0.4) - 0.11, q.y + 0.15);
            d = min(body, ring);
            d = max(d, -(length(q - vec2(0.0, 0.28)) - 0.11));  // the keyhole
        } else {  // a tick
            d = min(segment(q, vec2(-0.6, 0.05), vec2(-0.15, 0.5)), segment(q, vec2(-0.15, 0.5), vec2(0.65, -0.5))) - 0.14;
        }
        c.a *= clamp(0.5 - d * s, 0.0, 1.0);
    } else if (shapes && (mode == 11)) {  // the keyboard or controller focus: a frame
        float d = abs(rbox(v_local, v_half - vec2(2.0), v_mode.y)) - 1.5;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    } else if (shapes && (mode == 10)) {  // open water: lit from the surface, deep blue below, slanted light shafts
        vec2 q = v_local / max(v_half, vec2(1.0));
        float depth = q.y * 0.5 + 0.5;
        vec3 col = mix(vec3(0.03, 0.24, 0.36), vec3(0.0, 0.09, 0.19), smoothstep(0.0, 0.75, depth));
        float x = q.x * v_half.x / max(v_half.y, 1.0) + q.y * 0.35;
        float shafts = 0.6 * pow(0.5 + 0.5 * sin(x * 6.0 + 1.3), 8.0) + 0.4 * pow(0.5 + 0.5 * sin(x * 10.0 + 4.0), 10.0);
        float fade = (1.0 - depth) * (1.0 - depth);
        col += vec3(0.08, 0.18, 0.2) * shafts * fade + vec3(0.06, 0.14, 0.16) * pow(1.0 - depth, 8.0);
        c = vec4(col, c.a);
    }
    o_color = c;
}
)";

// Making a label means laying it out and uploading it, so the labels of covered screens are spread
// over frames rather than all made in one.
constexpr int kLabelsWarmedPerFrame = 2;

// An object's image when both it and the object's rectangle are switched on.
const Image* laid_out_image(const GameObject& o) {
    const UiRect* rect = o.get_component<UiRect>();
    const Image* image = o.get_component<Image>();
    return rect != nullptr && rect->enabled() && image != nullptr && image->enabled() ? image : nullptr;
}

// Works in canvas units, with half a unit of slack at the origin and one in the size, so rounding
// in the layout does not matter: on a 1280 × 720 canvas, 1279.2 × 719.5 at the origin still counts
// as full.
bool is_full_canvas(Rect r, Vec2 canvas) {
    return r.x <= 0.5f && r.y <= 0.5f && r.width >= canvas.x - 1 && r.height >= canvas.y - 1;
}

// Alpha stays as it is, so a pressed button darkens without letting more of the background
// through.
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Starts at the object itself and climbs to the root, so one tag on a container covers everything
// below it.
bool under_touch_controls(const GameObject& o) {
    for (const GameObject* p = &o; p != nullptr; p = p->parent()) {
        if (p->compare_tag(kTouchControlsTag)) return true;
    }
    return false;
}

// A software rasteriser runs every branch of a shader for every pixel, so each shape mode
// gets a program of its own and the plain modes (panels, text, pictures) share one, built
// first. Until a mode's own program is built (one a frame, from the second on, so the first
// frame waits for none of them) the program of every mode draws it.
int program_slot(int mode) { return mode == 0 || mode == 1 || mode == 2 || mode == 7 ? 0 : mode; }

}  // namespace

// only_mode picks the variant: negative compiles every mode, 0 only the plain ones, and a positive
// number just that shape. For 4 the text begins with "#define ONLY_MODE 4", which makes the mode a
// constant and leaves the texture lookup out.
bool UiPainter::build(Program& p, int only_mode, std::string& error) {
    const std::string choice = only_mode < 0    ? "#define ALL_MODES\n"
                               : only_mode == 0 ? std::string()
                                                : "#define ONLY_MODE " + std::to_string(only_mode) + "\n";
    // The define has to precede the #if tests in the main, and the shape functions the main that
    // calls them, since GLSL wants a function declared before its use.
    const std::string fragment = choice + kFragment + shaders::kHudShapes + kFragmentMain;
    p.program = build_program(kVertex, fragment, error);
    // Set before the result is looked at, so a shader that fails is not compiled again every
    // frame; use_program_for() queues only slots not yet tried.
    p.tried = true;
    if (!p.program) return false;
    p.screen_uniform = glGetUniformLocation(p.program.get(), "u_screen");
    return true;
}

// A change of program draws what the last one has gathered first, so the order holds.
void UiPainter::use_program_for(int slot) {
    const Program& own = programs_[static_cast<std::size_t>(slot)];
    // Only one slot waits at a time and the first to ask gets it. Three new shapes in one frame
    // therefore get their own programs over the next three, each asking again when it is next met.
    // This stands before the warming test, so covered shapes queue theirs too.
    if (!own.tried && pending_ < 0) pending_ = slot;
    if (warming_) return;
    // Slot 0 was built by init(), so only a shape can get here. The general program is built on
    // the spot because the shape has to appear in this very frame.
    if (!own.program && !all_.tried) {
        std::string error;
        if (!build(all_, -1, error)) log_line("user interface: the shapes cannot be drawn: " + error);
    }
    // Without either, the plain program draws the shape as a panel rather than nothing.
    const Program& p = own.program ? own : all_.program ? all_ : programs_[0];
    // Compares the GL program and not the slot, so different shapes that all fall back to the
    // general program stay in one batch.
    if (p.program.get() == current_) return;
    // Has to come before glUseProgram: the gathered quads belong to the program still bound.
    flush();
    current_ = p.program.get();
    glUseProgram(current_);
    // A uniform belongs to its program, so the size is sent at each switch; it may have changed
    // since this program was last bound.
    glUniform2f(p.screen_uniform, static_cast<float>(width_), static_cast<float>(height_));
}

// Compiles at most one program a call, and draw() calls it once, before its first quad. After a
// failure the slot stays tried but empty, and the general program goes on drawing that shape.
void UiPainter::build_pending() {
    if (pending_ < 0) return;
    std::string error;
    if (!build(programs_[static_cast<std::size_t>(pending_)], pending_, error)) {
        log_line("user interface: a faster shader does not build, the general one draws instead: " + error);
    }
    // Cleared whether or not the build worked, so that another shape can queue during this frame.
    pending_ = -1;
}

// Only the plain program is required here; a shape program that fails later costs speed or looks,
// not the interface.
bool UiPainter::init(std::string& error) {
    if (!build(programs_[0], 0, error)) return false;
    // The float counts follow shader locations 0 to 5 and the order in which quad() fills a
    // Vertex, 14 floats in all. The three must change together.
    input_ = make_vertex_input(nullptr, 0, GL_STREAM_DRAW, {2, 2, 2, 2, 4, 2});
    // One white texel stands in wherever a quad has no picture, since the plain and general
    // programs sample the texture in every mode.
    white_ = make_texture();
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Room for 512 quads of six vertices each; a start size and not a limit, as the vector grows.
    vertices_.reserve(6 * 512);
    order_.reserve(512);
    return true;
}

// Takes pixels with y down. What param means depends on the mode: a corner radius for panels and
// the focus frame, a variant number for shapes such as the fish. A 100 × 40 rectangle gets half
// sizes 50 and 20, and its top left corner the local position (-50, -20).
void UiPainter::quad(Rect px, Color c, Mode mode, float param, Rect uv) {
    // Chosen before the vertices are added, because a change of program flushes: a quad pushed
    // first would be drawn by the old one.
    use_program_for(program_slot(mode));
    if (warming_) return;
    const float hw = px.width * 0.5f, hh = px.height * 0.5f;
    const float x0 = px.x, y0 = px.y, x1 = px.x + px.width, y1 = px.y + px.height;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    const float m = static_cast<float>(mode);
    const Vertex corners[4] = {
        {x0, y0, u0, v0, -hw, -hh, hw, hh, c.r, c.g, c.b, c.a, m, param},
        {x1, y0, u1, v0, hw, -hh, hw, hh, c.r, c.g, c.b, c.a, m, param},
        {x1, y1, u1, v1, hw, hh, hw, hh, c.r, c.g, c.b, c.a, m, param},
        {x0, y1, u0, v1, -hw, hh, hw, hh, c.r, c.g, c.b, c.a, m, param},
    };
    // Two triangles that share the diagonal from top left to bottom right.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
}

// 0 stands for the white texel. Only remembers the texture, which flush() binds, so it must be
// called before the quads that use it. Quads gathered for the former texture are drawn first; a
// run of quads with the same one stays a single draw call.
void UiPainter::set_texture(GLuint texture) {
    if (texture == 0) texture = white_.get();
    if (texture == texture_) return;
    flush();
    texture_ = texture;
}

// Relies on the program, vertex array and blending that draw() or draw_fullscreen() has set up,
// and binds the texture itself.
void UiPainter::flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_ != 0 ? texture_ : white_.get());
    glBindBuffer(GL_ARRAY_BUFFER, input_.vbo.get());
    // Replaces the buffer's whole store each time, so the driver need not wait for an earlier draw
    // that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

// Uses order_ and shown_ as prepare() left them, so prepare() comes first in a frame. Blending and
// the depth and cull switches are set here, not taken over from whatever was drawn before.
void UiPainter::draw(World& world, int pixel_width, int pixel_height, const Component* pressed,
                     const Component* focused, const NamedTextures& textures) {
    width_ = pixel_width;
    height_ = pixel_height;
    glViewport(0, 0, pixel_width, pixel_height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours are not premultiplied, while alpha adds up as coverage: half-transparent paint over
    // an empty target leaves alpha 0.5, where using the source alpha as its factor too would leave
    // 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    build_pending();
    // Another pass may have bound its own program since, so forgetting ours makes the first quad
    // bind one and send the screen size.
    current_ = 0;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(input_.vao.get());
    texture_ = white_.get();
    // Pixels per canvas unit of this picture (the world's screen may be a stand-in of another size).
    const ScreenInfo& screen = world.screen();
    // Scales from the world's screen to this picture, then by 160 dots per inch to the unit. A
    // screen 1280 wide at 320 dpi drawn into 640 pixels gives 640 × 320 / 160 / 1280 = 1. A screen
    // without width falls back to the dpi alone, which avoids the division by zero.
    const float density = screen.width > 0
                              ? static_cast<float>(pixel_width) * screen.dpi / 160.0f / static_cast<float>(screen.width)
                              : screen.dpi / 160.0f;
    const std::size_t shown = std::min(shown_, order_.size());
    // While this is set, quad() adds no vertices and draw_text() only makes or keeps labels, so
    // the same draw_object() serves both passes. It has to be cleared again before the visible
    // objects.
    warming_ = true;
    labels_to_warm_ = first_frame_ ? 0 : kLabelsWarmedPerFrame;  // the first picture waits for nothing hidden
    first_frame_ = false;
    for (std::size_t i = 0; i < shown; ++i) draw_object(*order_[i], density, pressed, textures);
    warming_ = false;
    const bool fingers = world.input().last_device() == Input::Device::Touch;
    // Objects under the touch controls are left out unless the last input came from a finger.
    for (std::size_t i = shown; i < order_.size(); ++i) {
        if (!fingers && under_touch_controls(*order_[i])) continue;
        draw_object(*order_[i], density, pressed, textures);
    }
    if (const UiRect* rect = focused != nullptr ? focused->game_object().get_component<UiRect>() : nullptr) {
        // A gold frame just outside the focused control, over everything.
        const Rect r = rect->world_rect();
        // The box grows by four units on each side, and the shader draws a line three pixels thick
        // just inside its edge. At density 1 a 100 × 40 control gets a 108 × 48 box with radius
        // min(12, 24) = 12.
        const float m = 4.0f * density;
        set_texture(0);
        quad({r.x * density - m, r.y * density - m, r.width * density + 2 * m, r.height * density + 2 * m},
             {1.0f, 0.82f, 0.2f, 1.0f}, kFocusFrame, std::min(12.0f * density, (r.height * density + 2 * m) * 0.5f));
    }
    flush();
    glBindVertexArray(0);
    // Comes after the flush because it frees old label textures and a replaced atlas, which
    // gathered quads may still refer to.
    text_.end_frame();
}

// The list has to be filled first, since first_shown() searches it. Both results hold until the
// next call, for shows() as well as draw().
void UiPainter::prepare(World& world) {
    world.ui().draw_order(world, order_);
    shown_ = first_shown(world);
}

// Looks only at what no opaque full-canvas panel covers, and treats a nearly transparent picture
// as not showing.
bool UiPainter::shows(std::string_view picture) const {
    for (std::size_t i = shown_; i < order_.size(); ++i) {
        const Image* image = laid_out_image(*order_[i]);
        if (image != nullptr && image->sprite == picture && image->alpha() > 0.003f) return true;
    }
    return false;
}

// Finds the topmost opaque panel that fills the canvas; everything before it in the order is
// hidden. With such panels at 2 and 6 the answer is 6, and objects 0 to 5 are only warmed. Without
// one it is 0 and the whole list is drawn.
std::size_t UiPainter::first_shown(World& world) const {
    const Vec2 canvas = world.ui().canvas_size(world);
    // Tests before it decrements, so the unsigned index reaches 0 without wrapping below it and an
    // empty list skips the loop.
    for (std::size_t i = order_.size(); i-- > 0;) {
        const Image* image = laid_out_image(*order_[i]);
        // An image with a sprite does not count, as it may be a shape or a picture with
        // see-through parts; neither does a panel that is still fading.
        if (image != nullptr && image->sprite.empty() && image->color.a >= 0.999f && image->alpha() >= 0.999f &&
            is_full_canvas(order_[i]->get_component<UiRect>()->world_rect(), canvas)) {
            return i;
        }
    }
    return 0;
}

// Scales the rectangle from canvas units to pixels, then draws image, slider and text in that
// order, so a label lies over its own panel. Each of the three is optional.
void UiPainter::draw_object(const GameObject& o, float density, const Component* pressed,
                            const NamedTextures& textures) {
    const UiRect* rect = o.get_component<UiRect>();
    if (rect == nullptr || !rect->enabled()) return;
    const Rect r = rect->world_rect();
    const Rect px{r.x * density, r.y * density, r.width * density, r.height * density};
    // Less than half a pixel would hardly show, and the shapes divide by the quad's half size,
    // which must not be zero.
    if (px.width < 0.5f || px.height < 0.5f) return;
    const Button* button = o.get_component<Button>();
    const Slider* slider = o.get_component<Slider>();
    const bool disabled = (button != nullptr && !button->interactable) || (slider != nullptr && !slider->interactable);
    float image_alpha = 1.0f;
    if (const Image* image = o.get_component<Image>(); image != nullptr && image->enabled()) {
        image_alpha = image->alpha();
        Color c = image->color;
        c.a = image_alpha;
        if (button != nullptr && pressed == button) c = scaled(c, 0.7f);
        // Pulls the colour towards grey and thins it: pure red (1, 0, 0) becomes (0.7, 0.2, 0.2)
        // at 60% of its alpha.
        if (disabled) c = {c.r * 0.5f + 0.2f, c.g * 0.5f + 0.2f, c.b * 0.5f + 0.2f, c.a * 0.6f};
        const MoveStick* stick = o.get_component<MoveStick>();
        const Shape shape = shape_of(image->sprite);
        // Tested before the sprite, so a stick is drawn as its two rings whatever its image names.
        // The outer ring keeps an alpha of at least 0.25 and is seen even when the image is clear.
        if (stick != nullptr) {
            set_texture(0);
            quad(px, {1, 1, 1, std::max(c.a, 0.25f)}, kRing, 0);
            const float travel = stick->movementRange * density;
            // The vertical part is negated because screen y points down. With a range of 50 units
            // at density 2, horizontal 0.5 moves the knob 50 pixels to the right.
            const Vec2 knob = stick->released ? Vec2{} : Vec2{stick->horizontal * travel, -stick->vertical * travel};
            const float k = std::min(px.width, px.height) * 0.4f;
            quad({px.x + px.width * 0.5f - k * 0.5f + knob.x, px.y + px.height * 0.5f - k * 0.5f + knob.y, k, k},
                 {1, 1, 1, 0.55f}, kRing, 0);
        } else if (shape.kind == Shape::Kind::Fish) {
            set_texture(0);
            // Fits a box whose height is 0.6 of its width and centres it: 100 × 100 pixels give a
            // 100 × 60 box 20 down, and 200 × 60 the same box 50 to the right.
            const float h = std::min(px.height, px.width * 0.6f);
            const Rect box{px.x + (px.width - h / 0.6f) * 0.5f, px.y + (px.height - h) * 0.5f, h / 0.6f, h};
            // The fish keeps its own colour and takes only the alpha, so greying a disabled
            // control shows here just as fading.
            Color fish = shape.color;
            fish.a = c.a;
            quad(box, fish, kFishIcon, static_cast<float>(shape.variant));
        } else if (shape.kind == Shape::Kind::Coins) {
            set_texture(0);
            quad(px, c, kCoin, 0);
        } else if (shape.kind == Shape::Kind::Crosshair) {
            set_texture(0);
            quad(px, c, kCrosshair, static_cast<float>(shape.variant));
        } else if (shape.kind == Shape::Kind::HitMarker || shape.kind == Shape::Kind::EdgeGlow ||
                   shape.kind == Shape::Kind::Vignette || shape.kind == Shape::Kind::Chevron) {
            const Mode hud = shape.kind == Shape::Kind::HitMarker  ? kHitMarker
                             : shape.kind == Shape::Kind::EdgeGlow ? kEdgeGlow
                             : shape.kind == Shape::Kind::Vignette ? kVignette
                                                                   : kChevron;
            set_texture(0);
            quad(px, c, hud, static_cast<float>(shape.variant));
        } else if (shape.kind == Shape::Kind::Backdrop) {
            set_texture(0);
            quad(px, c, kBackdrop, 0);
        } else if (shape.kind == Shape::Kind::Lock || shape.kind == Shape::Kind::Check) {
            set_texture(0);
            quad(px, c, shape.kind == Shape::Kind::Lock ? kLock : kCheck, 0);
        } else if (GLuint picture = image->sprite.empty() ? 0 : textures.find(image->sprite); picture != 0) {
            set_texture(picture);
            // White leaves the picture's own colours alone; only the alpha carries over.
            quad(px, {1, 1, 1, c.a}, kFlipped, 0);
        } else if (c.a > 0.003f) {
            set_texture(0);
            const bool full = is_full_canvas(r, World::current().ui().canvas_size(World::current()));
            // A full-canvas panel has square corners, or what lies beneath would peep through, and
            // with radius 0 the shader adds no light rim. Elsewhere half the shorter side caps the
            // radius: 10 pixels high at density 2 gives 5 and not 16.
            const float radius = full ? 0.0f : std::min({8.0f * density, px.height * 0.5f, px.width * 0.5f});
            quad(px, c, kPanel, radius);
        }
    }
    if (slider != nullptr && slider->enabled()) {
        set_texture(0);
        const float span = slider->max_value - slider->min_value;
        // An empty or reversed range puts the knob at the start instead of dividing by zero, and a
        // value outside the range stops at its end. 2.5 between 0 and 10 gives 0.25.
        const float f = span > 0 ? std::clamp((slider->value - slider->min_value) / span, 0.0f, 1.0f) : 0.0f;
        const float track_h = std::max(4.0f, px.height * 0.22f);
        const Rect track{px.x, px.y + (px.height - track_h) * 0.5f, px.width, track_h};
        quad(track, {0.02f, 0.08f, 0.14f, 0.9f}, kPanel, track_h * 0.5f);
        quad({track.x, track.y, track.width * f, track.height},
             disabled ? Color{0.4f, 0.4f, 0.4f, 1} : Color{0.15f, 0.75f, 0.9f, 1}, kPanel, track_h * 0.5f);
        const float knob = std::max(px.height * 0.8f, 10.0f);
        // Centred on the value, so at either end half the knob reaches past the track. A radius of
        // half its side makes the panel a circle.
        quad({px.x + px.width * f - knob * 0.5f, px.y + (px.height - knob) * 0.5f, knob, knob}, {1, 1, 1, 1}, kPanel,
             knob * 0.5f);
    }
    if (const Text* text = o.get_component<Text>(); text != nullptr && text->enabled()) {
        // A label on a disabled button greys with it.
        const Button* owner = o.parent() != nullptr ? o.parent()->get_component<Button>() : nullptr;
        // Only the direct parent is asked, so a label nested deeper keeps its full strength.
        const float alpha = owner != nullptr && !owner->interactable ? 0.5f : 1.0f;
        draw_text(*text, px, density, alpha);
    }
}

void UiPainter::draw_text(const Text& t, Rect px, float density, float alpha) {
    if (t.text.empty() || t.color.a <= 0.003f) return;
    const int size = static_cast<int>(std::lround(t.font_size * density));
    const int align = t.align == Text::Align::Left ? -1 : t.align == Text::Align::Right ? 1 : 0;
    // This look is the cache's key, so the warming and the visible pass must build it alike.
    // Weight goes by the unscaled font size, which keeps a label bold or regular at every density.
    const TextLook look{size, t.font_size >= 20.0f, static_cast<int>(px.width), static_cast<int>(px.height), align};
    if (warming_) {
        // touch() keeps a label that is already made from expiring, at no cost to the budget; only
        // a missing one uses up a place.
        if (!text_.touch(t.text, look) && labels_to_warm_ > 0) {
            --labels_to_warm_;
            text_.get(t.text, look);
        }
        return;
    }
    const TextImage* img = text_.get(t.text, look);
    if (img == nullptr) return;
    float x = px.x + (px.width - static_cast<float>(img->width)) * 0.5f;
    if (align < 0) x = px.x;
    if (align > 0) x = px.x + px.width - static_cast<float>(img->width);
    const float y = px.y + (px.height - static_cast<float>(img->height)) * 0.5f;
    // Rounded to whole pixels at the image's own size, so each texel meets one pixel and linear
    // filtering does not blur the text.
    const Rect box{std::round(x), std::round(y), static_cast<float>(img->width), static_cast<float>(img->height)};
    // Has to follow get(), which may place the label in a newly started atlas with another
    // texture.
    set_texture(img->texture);
    // A soft shadow keeps light text readable over the bright water.
    const float off = std::max(1.0f, density);
    const Rect uv{img->u0, img->v0, img->u1 - img->u0, img->v1 - img->v0};
    // The shadow goes first so that the text lies over it, and it fades with the text's own alpha.
    quad({box.x + off, box.y + off, box.width, box.height}, {0, 0, 0, 0.45f * t.color.a * alpha}, kCoverage, 0, uv);
    Color c = t.color;
    c.a *= alpha;
    quad(box, c, kCoverage, 0, uv);
}

// Fits a picture into the frame without distorting it, over black bars. 800 × 600 in 1920 × 1080
// scales by min(2.4, 1.8) = 1.8 to 1440 × 1080, leaving 240 pixels on each side. It sets up its
// own size, program and vertex array, so it does not depend on draw() having run.
void UiPainter::draw_fullscreen(GLuint texture, int tex_width, int tex_height, int pixel_width, int pixel_height) {
    if (texture == 0 || tex_width <= 0 || tex_height <= 0) return;
    glViewport(0, 0, pixel_width, pixel_height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    width_ = pixel_width;
    height_ = pixel_height;
    current_ = 0;
    glBindVertexArray(input_.vao.get());
    const float sw = static_cast<float>(pixel_width), sh = static_cast<float>(pixel_height);
    set_texture(0);
    quad({0, 0, sw, sh}, {0, 0, 0, 1}, kPanel, 0);
    const float scale = std::min(sw / static_cast<float>(tex_width), sh / static_cast<float>(tex_height));
    const float w = static_cast<float>(tex_width) * scale, h = static_cast<float>(tex_height) * scale;
    set_texture(texture);
    quad({(sw - w) * 0.5f, (sh - h) * 0.5f, w, h}, {1, 1, 1, 1}, kPicture, 0);
    flush();
    glBindVertexArray(0);
}

}  // namespace rh::sdl
