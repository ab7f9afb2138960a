/*
 * Darkens the frame outside a centred circle and lays a reticle inside it, blended over whatever
 * the bound framebuffer already holds. The first draw that has something to show builds the
 * program and looks up its uniforms; later draws reuse them. It must therefore run with a GL
 * context current and after the picture it covers.
 */
#include "engine/sdl/ScopeView.hpp"

#include <algorithm>

#include "platform/Log.hpp"

namespace rh::sdl {

namespace {

// Positions pass through as clip coordinates, so the caller's quad has to span -1 to 1 to cover
// the frame.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_pos;
void main() { gl_Position = vec4(a_pos, 0.0, 1.0); }
)";

// Distances are in units of the eyepiece's radius from the frame's middle; one pixel is px.
constexpr const char* kFragment = R"(
uniform vec2 u_size;
uniform float u_amount;
uniform float u_radius;
out vec4 frag;
float band(float d, float half_width, float px) { return 1.0 - smoothstep(half_width, half_width + px, d); }
void main() {
    float r = u_radius * u_size.y;
    vec2 p = (gl_FragCoord.xy - 0.5 * u_size) / r;
    float px = 1.0 / r;
    float d = length(p);
    // Beyond the rim the tube is dark; the rim shades in over its last few hundredths.
    float dark = smoothstep(0.96, 1.0, d);
    // Fine lines crossing at the middle, heavy posts from 0.45 of the radius out to the rim.
    float post = step(0.45, abs(p.x)) * band(abs(p.y), 3.0 * px, px) + step(0.45, abs(p.y)) * band(abs(p.x), 3.0 * px, px);
    float line = band(abs(p.y), 0.6 * px, px) + band(abs(p.x), 0.6 * px, px);
    float reticle = clamp(max(post, line * 0.85) + band(d, 2.5 * px, px), 0.0, 1.0) * step(d, 1.0);
    float a = clamp(max(dark, reticle), 0.0, 1.0) * u_amount;
    frag = vec4(vec3(0.01, 0.015, 0.02), a);
}
)";

}  // namespace

void ScopeView::draw(GLuint quad, int width, int height, float amount, float radius) {
    // Written as a negation so that a NaN amount is turned away too.
    if (!(amount > 0.0f) || width <= 0 || height <= 0) return;
    if (state_ == State::unbuilt) {
        std::string error;
        program_ = build_program(kVertex, kFragment, error);
        // A failed build is remembered, so it is logged once and not retried every frame.
        state_ = program_ ? State::built : State::failed;
        if (!program_) log_line("renderer: the scope's sight picture cannot be built: " + error);
        const GLuint id = program_.get();
        size_ = glGetUniformLocation(id, "u_size");
        amount_ = glGetUniformLocation(id, "u_amount");
        radius_ = glGetUniformLocation(id, "u_radius");
    }
    if (state_ != State::built) return;
    glUseProgram(program_.get());
    glUniform2f(size_, static_cast<float>(width), static_cast<float>(height));
    glUniform1f(amount_, std::min(amount, 1.0f));
    // The radius is a fraction of the height: 0.4 at 1080 gives 432 pixels. The lower bound keeps
    // the shader's division by it away from zero.
    glUniform1f(radius_, std::clamp(radius, 0.05f, 1.0f));
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(quad);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // Sets fixed states instead of restoring the caller's: blending ends off and depth testing on.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace rh::sdl
