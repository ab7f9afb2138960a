/*
 * Turns a short list of bursts into point sprites and draws them blended over the scene. After
 * build has made the program and the buffer, a frame goes clear, add for each burst, then draw,
 * which calls fill to expand the bursts into particles_ and uploads the result. Nothing is
 * simulated from frame to frame: a particle's place, size and colour are worked out from its
 * burst's seed, its index and the burst's age. Because draw leaves the list as it is, bursts stay
 * in it until clear is called. Clouds come before scales in the buffer, and draw relies on that
 * order to split it into two draw calls.
 */
#include "engine/sdl/HitEffects.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/Render.hpp"

namespace rh::sdl {

namespace {

// u_cam and water_fog are not declared here, so the common text put in front by build must supply
// them. Size in pixels falls with distance: 0.03 m seen from 3 m with u_pixels at 1296 gives about
// 13 pixels. The 0.2 floor avoids dividing by nearly zero at the eye.
constexpr const char* kVertex = R"(
layout(location = 0) in vec4 a_where;  // position, size in metres
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_proj;
uniform float u_pixels;
out vec4 v_color;
void main() {
    float dist = max(length(a_where.xyz - u_cam), 0.2);
    v_color = vec4(water_fog(a_color.rgb, a_where.xyz), a_color.a);
    gl_PointSize = clamp(a_where.w * u_pixels / dist, 1.5, 160.0);
    gl_Position = u_view_proj * vec4(a_where.xyz, 1.0);
}
)";

// A scale is a small hard flake; a cloud's puff is soft all the way to its edge.
constexpr const char* kFragment = R"(
in vec4 v_color;
uniform float u_soft;
out vec4 o_color;
void main() {
    vec2 p = gl_PointCoord * 2.0 - 1.0;
    float r = length(p);
    if (r > 1.0) discard;
    float a = u_soft > 0.5 ? pow(1.0 - r, 1.6) : 1.0 - smoothstep(0.6, 1.0, r);
    o_color = vec4(v_color.rgb, v_color.a * a);
}
)";

// The same numbers every frame for the same seed and particle: a burst never flickers.
float hash(int seed, int i, int salt) {
    // Unsigned arithmetic wraps by definition, so large or negative seeds are fine. A different
    // salt gives an unrelated number for the same particle.
    unsigned h = static_cast<unsigned>(seed) * 747796405u + static_cast<unsigned>(i) * 2891336453u +
                 static_cast<unsigned>(salt) * 277803737u;
    h ^= h >> 16;
    h *= 2246822519u;
    h ^= h >> 13;
    // Keeping 24 bits lets a float hold the value exactly, so the result stays in [0, 1) and never
    // rounds up to 1.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// An even height plus an even angle spreads directions evenly over the sphere, without bunching at
// the poles. Salts 1 and 2 are taken here; fill uses 3 to 7.
glm::vec3 unit(int seed, int i) {
    const float z = hash(seed, i, 1) * 2.0f - 1.0f, a = hash(seed, i, 2) * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

// How far something thrown through water at unit speed has gone after t seconds.
float through_water(float t, float drag) { return (1.0f - std::exp(-drag * t)) / drag; }

}  // namespace

// On failure error holds the message and program_ stays empty, which makes draw do nothing.
// common_glsl must not be null.
bool HitEffects::build(const char* common_glsl, std::string& error) {
    const std::string common = common_glsl;
    program_ = build_program(common + kVertex, kFragment, error);
    if (!program_) return false;
    // A uniform the compiler dropped gives location -1, which glUniform calls silently ignore.
    view_proj_ = glGetUniformLocation(program_.get(), "u_view_proj");
    pixels_ = glGetUniformLocation(program_.get(), "u_pixels");
    soft_ = glGetUniformLocation(program_.get(), "u_soft");
    cam_ = glGetUniformLocation(program_.get(), "u_cam");
    fog_color_ = glGetUniformLocation(program_.get(), "u_fog_color");
    fog_density_ = glGetUniformLocation(program_.get(), "u_fog_density");
    // Reserves room for all 416 particles once, 13312 bytes, so draw only has to overwrite the
    // start. {4, 4} mirrors Particle's two vec4 members; change them together.
    input_ = make_vertex_input(nullptr, sizeof particles_, GL_DYNAMIC_DRAW, {4, 4});
    return true;
}

void HitEffects::add(const ParticleBurst& b, glm::vec3 at) {
    // Bursts beyond the sixteenth are dropped. This cap also keeps fill inside particles_, which
    // has kScales slots per burst, so kPuffs must not grow past kScales.
    if (count_ >= bursts_.size()) return;
    const glm::vec3 drift(b.drift.x, b.drift.y, b.drift.z);
    bursts_[count_++] = {at,     drift,  {b.color.r, b.color.g, b.color.b, b.color.a}, b.started, b.lifetime,
                         b.size, b.seed, b.kind == ParticleBurst::Kind::cloud};
}

// The clouds first, then the scales: the flakes glint in front of the murk.
int HitEffects::fill(float now) {
    int n = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t k = 0; k < count_; ++k) {
            const Burst& b = bursts_[k];
            // Pass 0 takes only clouds and pass 1 only scales.
            if (b.cloud != (pass == 0)) continue;
            const float t = now - b.started;
            // Skips bursts not yet started or already over. The last test also rejects a lifetime
            // that is not a number, which the comparisons before it let through.
            if (t < 0.0f || t >= b.lifetime || !(b.lifetime > 0.0f)) continue;
            const float left = 1.0f - t / b.lifetime;
            if (b.cloud) {
                // Puffs spread out from the wound along the blow, swelling and thinning.
                for (int i = 0; i < kPuffs; ++i) {
                    // Starts at 0.35 and eases towards 1, reaching about 0.89 after one second.
                    const float grow = 0.35f + 0.65f * (1.0f - std::exp(-1.8f * t));
                    // Drag limits the drift to a sixth of b.drift at most, and the cloud rises
                    // slowly at 0.06 a second.
                    const glm::vec3 at = b.at + unit(b.seed, i) * (b.size * 0.45f * grow) +
                                         b.drift * (0.25f * through_water(t, 1.5f) * hash(b.seed, i, 3)) +
                                         glm::vec3(0.0f, 0.06f * t, 0.0f);
                    const float size = b.size * (0.45f + 0.35f * hash(b.seed, i, 4)) * grow;
                    particles_[static_cast<std::size_t>(n++)] = {
                        glm::vec4(at, size), glm::vec4(glm::vec3(b.color), b.color.w * std::pow(left, 1.3f))};
                }
                continue;
            }
            // Scales fly out, mostly the way the spear went, slow in the water, then sink
            // flashing as they turn to the light.
            for (int i = 0; i < kScales; ++i) {
                // The tiny offset keeps normalize from dividing by zero should the random
                // direction and the drift cancel out.
                const glm::vec3 dir = glm::normalize(unit(b.seed, i) + b.drift * 0.9f + glm::vec3(1e-4f));
                const float speed = b.size * (1.5f + 2.0f * hash(b.seed, i, 5));
                // Drag caps the flight at speed / 3.5, while the sinking grows with the square of
                // time: 0.12 after one second, 0.48 after two.
                const glm::vec3 at =
                    b.at + dir * (speed * through_water(t, 3.5f)) - glm::vec3(0.0f, 0.12f * t * t, 0.0f);
                // The sixth power leaves brief flashes with dark gaps between: a sine of 0.8 gives
                // only 0.26. Adding i puts the flakes out of step.
                const float glint =
                    std::pow(std::fabs(std::sin(t * (7.0f + 6.0f * hash(b.seed, i, 6)) + static_cast<float>(i))), 6.0f);
                const glm::vec3 color = glm::vec3(b.color) * (0.55f + 0.9f * glint);
                const float size = 0.022f + 0.022f * hash(b.seed, i, 7);
                // Scales keep full alpha for the first half of their life, then fade evenly to
                // nothing.
                particles_[static_cast<std::size_t>(n++)] = {glm::vec4(at, size),
                                                             glm::vec4(color, b.color.w * std::min(1.0f, left * 2.0f))};
            }
        }
    }
    return n;
}

void HitEffects::draw(const glm::mat4& view_proj, glm::vec3 eye, float now, int pixel_height, glm::vec3 fog_color,
                      float fog_density) {
    if (count_ == 0 || !program_) return;
    const int n = fill(now);
    if (n == 0) return;
    // Must count the same live clouds as fill wrote, since this is where the scales begin. One
    // cloud and two puffs of scales give 9 + 52 = 61 particles, drawn as 0 to 8 and 9 to 60.
    int clouds = 0;
    for (std::size_t k = 0; k < count_; ++k) {
        const float t = now - bursts_[k].started;
        if (bursts_[k].cloud && t >= 0.0f && t < bursts_[k].lifetime) clouds += kPuffs;
    }

    glUseProgram(program_.get());
    glUniformMatrix4fv(view_proj_, 1, GL_FALSE, glm::value_ptr(view_proj));
    glUniform3fv(cam_, 1, glm::value_ptr(eye));
    glUniform3fv(fog_color_, 1, glm::value_ptr(fog_color));
    glUniform1f(fog_density_, fog_density);
    glUniform1f(pixels_, static_cast<float>(pixel_height) * 1.2f);
    glBindBuffer(GL_ARRAY_BUFFER, input_.vbo.get());
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(static_cast<std::size_t>(n) * sizeof(Particle)),
                    particles_.data());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes go off so that translucent sprites do not cut holes in those drawn after them.
    glDepthMask(GL_FALSE);
    glBindVertexArray(input_.vao.get());
    // u_soft is one value per draw call, so clouds and scales need a call each.
    if (clouds > 0) {
        glUniform1f(soft_, 1.0f);
        glDrawArrays(GL_POINTS, 0, clouds);
    }
    if (n > clouds) {
        glUniform1f(soft_, 0.0f);
        glDrawArrays(GL_POINTS, clouds, n - clouds);
    }
    // Depth writes end up on and blending off whatever they were before; the program and vertex
    // array stay bound.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace rh::sdl
