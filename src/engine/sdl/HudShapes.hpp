#pragma once
// The heads-up display's own shapes for the interface painter's fragment shader,
// drawn from signed distances so they stay sharp at any size: the crosshair's three
// looks, the hit marker, a screen edge's glow, the hurt diver's vignette and the
// chevron that points at a charging shark off screen.

namespace rh::sdl::shaders {

// Needs segment() and the interface's inputs (v_local, v_half, v_mode) from its shader.
inline constexpr const char* kHudShapes = R"(
// A soft dark edge under a light shape keeps it readable over bright water.
vec4 with_shadow(vec4 c, float d, float r) {
    float shadow = d - r * 0.08;
    return mix(vec4(0.0, 0.0, 0.0, 0.5 * c.a * clamp(0.5 - shadow, 0.0, 1.0)), c, clamp(0.5 - d, 0.0, 1.0));
}
// 0: a ring with four ticks; 1 (a fish that counts, in range): a tighter ring, the ticks
// closing in on a dot; 2 (a wrong fish): a thin ring crossed out.
vec4 crosshair_shape(vec2 p, vec2 half_size, int variant, vec4 c) {
    float r = min(half_size.x, half_size.y);
    vec2 a = abs(p);
    float d;
    if (variant == 2) {
        vec2 q = vec2(p.x + p.y, p.x - p.y) * 0.70710678;
        float x1 = max(abs(q.y) - r * 0.08, abs(q.x) - r * 0.62);
        float x2 = max(abs(q.x) - r * 0.08, abs(q.y) - r * 0.62);
        float ring = abs(length(p) - r * 0.78) - r * 0.04;
        d = min(min(x1, x2), ring);
    } else {
        float inner = variant == 1 ? 0.42 : 0.55;
        float ring = abs(length(p) - r * inner) - r * (variant == 1 ? 0.07 : 0.06);
        float from = variant == 1 ? 0.55 : 0.75;
        float bar = max(min(a.x, a.y) - r * 0.06, -(max(a.x, a.y) - r * from));
        bar = max(bar, max(a.x, a.y) - r);
        d = min(ring, bar);
        if (variant == 1) d = min(d, length(p) - r * 0.1);
    }
    return with_shadow(c, d, r);
}
// Four ticks on the diagonals round the crosshair; longer and heavier for a kill.
vec4 hit_marker_shape(vec2 p, vec2 half_size, int variant, vec4 c) {
    float r = min(half_size.x, half_size.y);
    vec2 q = abs(p);
    float from = variant == 1 ? 0.34 : 0.45, to = variant == 1 ? 1.0 : 0.9, w = variant == 1 ? 0.11 : 0.075;
    float d = segment(q, vec2(from, from) * r * 0.70710678, vec2(to, to) * r * 0.70710678) - r * w;
    return with_shadow(c, d, r);
}
// A glow along one edge of the box (0 left, 1 right, 2 top, 3 bottom), fading inwards
// and towards the edge's ends.
vec4 edge_glow_shape(vec2 p, vec2 half_size, int variant, vec4 c) {
    vec2 q = p / max(half_size, vec2(1.0));
    float from_edge = variant == 0 ? q.x + 1.0 : variant == 1 ? 1.0 - q.x : variant == 2 ? q.y + 1.0 : 1.0 - q.y;
    float along = variant < 2 ? q.y : q.x;
    float glow = pow(clamp(1.0 - from_edge / 0.45, 0.0, 1.0), 2.0);
    c.a *= glow * (1.0 - 0.7 * pow(abs(along), 3.0));
    return c;
}
// Darkness closing in from the corners of the screen.
vec4 vignette_shape(vec2 p, vec2 half_size, vec4 c) {
    float d = length(p / max(half_size, vec2(1.0)));
    c.a *= smoothstep(0.3, 1.2, d);
    return c;
}
// A double chevron pointing one of eight ways (0 up, then clockwise in eighths of a turn).
vec4 chevron_shape(vec2 p, vec2 half_size, int variant, vec4 c) {
    float r = min(half_size.x, half_size.y);
    float angle = float(variant) * 0.78539816;
    vec2 q = mat2(cos(angle), -sin(angle), sin(angle), cos(angle)) * p / r;
    float d = 1e9;
    for (int i = 0; i < 2; ++i) {
        float y = float(i) * 0.42;
        vec2 tip = vec2(0.0, -0.62 + y), a = vec2(-0.6, 0.0 + y), b = vec2(0.6, 0.0 + y);
        d = min(d, min(segment(q, a, tip), segment(q, tip, b)) - 0.12);
    }
    return with_shadow(c, d * r, r);
}
)";

}  // namespace rh::sdl::shaders
