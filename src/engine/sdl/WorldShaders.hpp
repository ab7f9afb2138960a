/*
 * Holds the GLSL source for the underwater scene as raw strings without a #version line, so one
 * has to be put in front when a program is built. Bodies that use u_cam, u_time or wave() without
 * declaring them also need kCommon ahead of them, and kMeshVertex needs a MOTION value. Its
 * outputs feed either kMeshFragment, which takes the finished colour, or kSurfaceFragment, which
 * takes light, fog and caustics apart. Mote and bubble vertices share kMoteFragment. Outputs and
 * inputs are matched by name, and the surface lies at y = 0 with depth going negative.
 */
#pragma once
// The underwater look, as GLSL ES 3.0-compatible bodies: models with their swim
// wave, fog and caustics; the water behind them; light shafts; drifting motes and bubbles.

namespace rh::sdl::shaders {

// wave() repeats every 2π like sin: at x = π/2, fract gives 0.75, t is 0.5 and the result 1; at 0
// and π it is 0. The fog colour keeps its full strength at y = 0, has 0.8 of it at -12.5 and stays
// at 0.6 from -25 down. The same shade is written out again in kMeshVertex and kSurfaceFragment,
// and in kBackdropVertex from the camera's height, so that distant models melt into the horizon;
// change them together.
inline constexpr const char* kCommon = R"(
uniform vec3 u_cam;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform float u_time;
uniform float u_light;     // the place's daylight, 1 on a bright day
uniform vec3 u_surface;    // the water towards the surface
uniform vec3 u_sun;        // the sun's glow and its light on what faces it
// A parabola per half wave, within 6 % of sin: a software rasteriser spends a few
// operations on it where a true sine costs forty, for every vertex and pixel.
float wave(float x) {
    float t = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0;
    return 4.0 * t * (1.0 - abs(t));
}
vec3 water_fog(vec3 lit, vec3 world) {
    float fog = 1.0 - exp(-length(world - u_cam) * u_fog_density);
    // Deeper water is darker.
    vec3 fogc = u_fog_color * (0.6 + 0.4 * clamp(1.0 + world.y / 25.0, 0.0, 1.0));
    return mix(lit, fogc, fog);
}
)";

// Flat-shaded models light the same over a whole face, so lighting and fog are
// worked out per vertex: most models need nothing per pixel. The sand (and, on
// high quality, every model) adds its ripples and caustics per pixel. MOTION picks the
// model's wave when the program is built: a software rasteriser would otherwise work
// out every wave for every vertex and keep one.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in float a_bend;
uniform mat4 u_model;
uniform mat4 u_view_proj;
uniform vec4 u_wave;  // (unused), amount, radians per metre, cycles per second
uniform float u_phase;
uniform vec4 u_tint;
uniform float u_fogless;
uniform vec4 u_lamp;      // the diver's lamp: strength (0 off), cos of the cone's half angle, reach
uniform vec3 u_lamp_dir;  // from the eye, along the view
out vec3 v_world;
out vec3 v_lit;
out vec3 v_color;
out float v_caustic;  // how much of the caustics a face catches: facing up, not too deep
out float v_fog;
void main() {
    vec3 p = a_pos;
    float ph = u_time * u_wave.w * 6.2831853 + u_phase;
#if MOTION == 0
    p.x += wave(ph - p.z * u_wave.z) * u_wave.y * a_bend;
#elif MOTION == 1
    p.y += wave(ph - p.z * 0.8) * u_wave.y * a_bend * a_bend;
#elif MOTION == 2
    vec4 root = u_model * vec4(0.0, 0.0, 0.0, 1.0);
    p.x += wave(ph + root.x * 0.7 + a_bend * 2.0) * u_wave.y * a_bend;
    p.z += wave(ph * 0.8 + root.z * 0.5 + a_bend * 1.5 + 1.5707963) * u_wave.y * 0.6 * a_bend;
#endif
    vec4 world = u_model * vec4(p, 1.0);
    v_world = world.xyz;
    vec3 n = normalize(mat3(u_model) * a_normal);
    // One square root gives both the way to the eye and the distance the fog needs.
    vec3 eye = u_cam - world.xyz;
    float inv_dist = inversesqrt(max(dot(eye, eye), 1e-8));
    float facing = dot(n, eye) * inv_dist;
    n *= facing < 0.0 ? -1.0 : 1.0;  // both sides of a face are lit alike
    vec3 light = normalize(vec3(0.25, 1.0, 0.15));
    // Light scattered by the water reaches every side; a little more from the viewer's side.
    float light_amount = 0.38 + 0.1 * n.y + 0.22 * abs(facing) + 0.5 * max(dot(n, light), 0.0);
    // Daylight dims with the place; the lamp adds its own light, so a dusk dive is lit by it.
    light_amount *= u_light;
    if (u_lamp.x > 0.0) {
        // A cone from the eye with a soft edge, fading to nothing at its reach.
        float cone = smoothstep(u_lamp.y, mix(u_lamp.y, 1.0, 0.4), dot(-eye * inv_dist, u_lamp_dir));
        float reach = clamp(1.0 - 1.0 / (inv_dist * u_lamp.z), 0.0, 1.0);
        light_amount += u_lamp.x * cone * reach * (0.3 + 0.7 * abs(facing));
    }
    v_lit = a_color * u_tint.rgb * light_amount;
    v_caustic = max(n.y - 0.2, 0.0) * 0.7 * exp(min(world.y, 0.0) * 0.06);
    v_fog = u_fogless > 0.5 ? 0.0 : 1.0 - exp(-dot(eye, eye) * inv_dist * u_fog_density);
    vec3 fogc = u_fog_color * (0.6 + 0.4 * clamp(1.0 + world.y / 25.0, 0.0, 1.0));
    v_color = mix(v_lit, fogc, v_fog);
    gl_Position = u_view_proj * world;
}
)";

// The vertex stage has already mixed light, tint and fog into v_color, so only the opacity is
// added here. u_tint is declared in both stages and is one uniform in the linked program: its type
// must agree, and under GLSL ES its precision too. GLSL ES gives fragment floats no default
// precision, so that has to come from the text put in front.
inline constexpr const char* kMeshFragment = R"(
in vec3 v_color;
uniform vec4 u_tint;
out vec4 o_color;
void main() { o_color = vec4(v_color, u_tint.a); }
)";

// Light is added before the fog is mixed in, so ripples and caustics fade with distance; past a
// fog of 0.97 under 3 % of them would show, and the work is skipped. caustics() is brightest where
// its two warped waves cancel, and three squarings raise k to the eighth power to thin the lines:
// a sum of 0.2 gives k = 0.9 and about 0.43, a sum of 1 gives 0.5 and about 0.004. Patterns are
// taken from world x and z, so they run on unbroken from one model to the next.
inline constexpr const char* kSurfaceFragment = R"(
in vec3 v_world;
in vec3 v_lit;
in float v_caustic;
in float v_fog;
uniform vec4 u_tint;
uniform float u_caustics;
uniform float u_floor;
out vec4 o_color;
float caustics(vec2 p, float t) {
    vec2 q = p * 0.9;
    float c = wave(q.x * 1.7 + t * 0.9 + wave(q.y * 1.3 + t * 0.5) * 1.5);
    c += wave(q.y * 1.9 - t * 0.7 + wave(q.x * 1.1 - t * 0.6) * 1.5);
    c = abs(c) * 0.5;
    float k = 1.0 - clamp(c, 0.0, 1.0);
    k *= k;
    k *= k;
    return k * k;
}
void main() {
    vec3 lit = v_lit;
    if (u_floor > 0.5) {
        // Ripples in the sand, running across the current.
        lit *= 0.92 + 0.1 * wave(v_world.x * 2.6 + wave(v_world.z * 0.45) * 2.5 + v_world.z * 0.4);
    }
    // Caustics only fall on what faces the surface, and are lost in the fog far off.
    if (u_caustics > 0.5 && v_caustic > 0.0 && v_fog < 0.97) {
        lit += u_sun * vec3(0.9, 0.98, 1.05) * caustics(v_world.xz, u_time) * v_caustic;
    }
    vec3 fogc = u_fog_color * (0.6 + 0.4 * clamp(1.0 + v_world.y / 25.0, 0.0, 1.0));
    o_color = vec4(mix(lit, fogc, v_fog), u_tint.a);
}
)";

// The water behind everything: brighter towards the surface, with the sun's glow.
inline constexpr const char* kBackdropVertex = R"(
layout(location = 0) in vec2 a_pos;
uniform mat4 u_inv_view_proj;
out vec3 v_base;
out vec3 v_glow;
out vec2 v_ripple;
void main() {
    vec4 far = u_inv_view_proj * vec4(a_pos, 1.0, 1.0);
    vec4 near = u_inv_view_proj * vec4(a_pos, -1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
    float depth = clamp(1.0 + u_cam.y / 25.0, 0.0, 1.0);
    vec3 horizon = u_fog_color * (0.6 + 0.4 * depth);
    // Square roots ease the gradient; powers would cost a software rasteriser far more.
    float a = sqrt(abs(d.y));
    v_base = d.y > 0.0 ? mix(horizon, u_surface, a * sqrt(a)) : mix(horizon, u_fog_color * 0.35, a);
    float s = max(dot(d, normalize(vec3(0.25, 1.0, 0.15))), 0.0);
    float s4 = s * s * s * s;
    v_glow = u_sun * (s4 * s4 * s4);
    v_ripple = vec2(d.x * 40.0 + u_time * 1.3, d.z * 37.0 - u_time * 1.1);
    gl_Position = vec4(a_pos, 0.9999, 1.0);
}
)";

// The gradient and the glow are smooth, so they are worked out on a grid of vertices;
// only the ripple of the light through the surface is left to each pixel.
inline constexpr const char* kBackdropFragment = R"(
in vec3 v_base;
in vec3 v_glow;
in vec2 v_ripple;
out vec4 o_color;
void main() {
    float ripple = 0.5 + 0.5 * wave(v_ripple.x) * wave(v_ripple.y);
    o_color = vec4(v_base + v_glow * (0.6 + 0.4 * ripple), 1.0);
}
)";

// Slanted shafts of light from the surface, drawn additively, fading with depth and distance.
inline constexpr const char* kShaftVertex = R"(
layout(location = 0) in vec4 a_shaft;  // x, z of the shaft's foot, width, phase
layout(location = 1) in vec2 a_corner; // across (-1…1), down (0 at the surface … 1)
uniform mat4 u_view_proj;
uniform vec3 u_right;
uniform float u_depth;
out float v_fade;
out float v_across;
void main() {
    vec3 top = vec3(a_shaft.x, 0.0, a_shaft.y);
    vec3 slant = vec3(0.35, -1.0, 0.2);
    vec3 p = top + slant * (a_corner.y * u_depth) + u_right * a_corner.x * a_shaft.z * (1.0 + a_corner.y);
    float flicker = 0.65 + 0.35 * sin(u_time * 0.6 + a_shaft.w);
    v_fade = (1.0 - a_corner.y) * flicker;
    v_across = a_corner.x;
    gl_Position = u_view_proj * vec4(p, 1.0);
}
)";

// The falloff across the shaft is squared per pixel, because at the two edges it is 0 and
// interpolating that would leave nothing in between. It is 1 along the middle and 0.75 halfway
// out; with v_fade at 0.5 that halfway point gives 0.375 of u_strength. The brightness is in the
// colour and alpha stays 1, as additive blending needs: where a is 0, nothing is added.
inline constexpr const char* kShaftFragment = R"(
in float v_fade;
in float v_across;
uniform float u_strength;
uniform vec3 u_shaft_color;
out vec4 o_color;
void main() {
    float a = v_fade * (1.0 - v_across * v_across) * u_strength;
    o_color = vec4(u_shaft_color * a, 1.0);
}
)";

// Motes wrap around the camera in a box, so there are always some in view.
inline constexpr const char* kMoteVertex = R"(
layout(location = 0) in vec4 a_seed;  // position in the unit box, size
uniform mat4 u_view_proj;
uniform float u_box;
uniform float u_pixels;
out float v_alpha;
void main() {
    vec3 drift = vec3(0.05, 0.02, 0.03) * u_time;
    vec3 p = u_cam + (fract(a_seed.xyz + drift - u_cam / u_box) - 0.5) * u_box;
    vec4 clip = u_view_proj * vec4(p, 1.0);
    float dist = length(p - u_cam);
    v_alpha = clamp(1.0 - dist / (u_box * 0.5), 0.0, 1.0) * 0.6;
    gl_PointSize = clamp(a_seed.w * u_pixels / max(dist, 0.3), 1.0, 12.0);
    gl_Position = clip;
}
)";

// Unlike the motes, bubbles stay at the world positions they are given. Size on screen falls with
// distance: a radius of 0.02 with u_pixels at 1000 gives 10 pixels from 2 metres away. The floor
// of 0.2 on the distance avoids a division by zero at the eye, and the clamp keeps far bubbles at
// 2 pixels while they fade, to half at 20 metres and to nothing at 40. Desktop OpenGL heeds
// gl_PointSize only with GL_PROGRAM_POINT_SIZE enabled.
inline constexpr const char* kBubbleVertex = R"(
layout(location = 0) in vec4 a_bubble;  // position, radius
uniform mat4 u_view_proj;
uniform float u_pixels;
out float v_alpha;
void main() {
    float dist = length(a_bubble.xyz - u_cam);
    v_alpha = clamp(1.0 - dist / 40.0, 0.0, 1.0);
    gl_PointSize = clamp(a_bubble.w * u_pixels / max(dist, 0.2), 2.0, 40.0);
    gl_Position = u_view_proj * vec4(a_bubble.xyz, 1.0);
}
)";

// A point is drawn as a square, so pixels beyond radius 1 are discarded; otherwise the ring's
// constant 0.15 would fill the corners. With u_ring set, opacity is 0.15 in the middle, peaks at
// radius 0.9 and drops back at the rim; without it, a disc fades evenly from the centre. The
// colour is not multiplied by alpha, so blending has to do that. Darkness leaves 0.35 of the
// colour, and light above 1 adds no more. u_light is declared here, so nothing is needed from
// kCommon.
inline constexpr const char* kMoteFragment = R"(
in float v_alpha;
uniform float u_ring;
uniform float u_light;
out vec4 o_color;
void main() {
    vec2 p = gl_PointCoord * 2.0 - 1.0;
    float r = length(p);
    if (r > 1.0) discard;
    float a = u_ring > 0.5 ? smoothstep(0.55, 0.9, r) * (1.0 - smoothstep(0.9, 1.0, r)) + 0.15
                           : 1.0 - r;
    o_color = vec4(vec3(0.85, 0.95, 1.0) * (0.35 + 0.65 * min(u_light, 1.0)), a * v_alpha);
}
)";

}  // namespace rh::sdl::shaders
