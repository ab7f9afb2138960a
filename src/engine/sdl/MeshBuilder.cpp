/*
 * Appends flat-shaded triangles to a vertex list owned by the caller. Boxes go through quad, and
 * quads, cylinders and floor cells all end in tri, the one place that computes normals and writes
 * vertices. There are no indices: each triangle adds three vertices of its own, which lets
 * neighbouring faces keep separate normals and colours. Nothing is cleared, so successive calls
 * build up one model.
 */
#include "engine/sdl/MeshBuilder.hpp"

#include <cmath>

namespace rh::sdl {

void MeshBuilder::tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color, float ba, float bb, float bc) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle with almost no area has no usable direction, so it gets an upward normal instead
    // of a division by zero. It is still added, keeping three vertices per call.
    n = len > 1e-9f ? n / len : glm::vec3(0, 1, 0);
    out_.push_back({a, n, color, ba});
    out_.push_back({b, n, color, bb});
    out_.push_back({c, n, color, bc});
}

// Corners must go round the outline in order, as the split runs from a to c. If they are not in
// one plane, each half gets its own normal.
void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color, float bend) {
    tri(a, b, c, color, bend, bend, bend);
    tri(a, c, d, color, bend, bend, bend);
}

// h holds half extents, so h = (1, 2, 3) makes a box 2 by 4 by 6. turn is applied about the
// centre.
void MeshBuilder::box(glm::vec3 centre, glm::vec3 h, glm::vec3 color, const glm::mat3& turn) {
    auto p = [&](float x, float y, float z) { return centre + turn * glm::vec3(x * h.x, y * h.y, z * h.z); };
    // Slightly different shades per side read as a solid even before lighting.
    quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color);
    quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), color);
    // The lighter top and darker underside belong to the box's own faces and turn with it.
    quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), color * 1.1f);
    quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color * 0.8f);
    quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), color);
    quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color);
}

void MeshBuilder::cylinder(glm::vec3 base, glm::vec3 axis, float r0, float r1, int sides, glm::vec3 color, float b0,
                           float b1, Ends ends) {
    // axis carries both direction and height, and must not be zero.
    const glm::vec3 dir = glm::normalize(axis);
    // The cross product needs a helper well away from the axis; a nearly upright axis takes x
    // instead of y.
    const glm::vec3 helper = std::fabs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(dir, helper));
    const glm::vec3 v = glm::cross(dir, u);
    const glm::vec3 top = base + axis;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(sides);
        const glm::vec3 d0 = u * std::cos(a0) + v * std::sin(a0);
        const glm::vec3 d1 = u * std::cos(a1) + v * std::sin(a1);
        // Two triangles per side. With r1 = 0 the shape is a cone, and the second one collapses to
        // no area.
        tri(base + d0 * r0, base + d1 * r0, top + d1 * r1, color, b0, b0, b1);
        tri(base + d0 * r0, top + d1 * r1, top + d0 * r1, color, b0, b1, b1);
        // Caps are fans around the end's centre, left out where the radius is zero. Six sides with
        // both ends closed make 24 triangles, with none 12.
        if (r1 > 0.0f && ends != Ends::none) tri(top, top + d0 * r1, top + d1 * r1, color * 1.05f, b1, b1, b1);
        // Corners run the other way round than on the top cap, so that this normal points out of
        // the base.
        if (r0 > 0.0f && ends == Ends::both) tri(base, base + d1 * r0, base + d0 * r0, color * 0.9f, b0, b0, b0);
    }
}

void build_floor(MeshBuilder& b, float size, int cells, int i0, int i1, int j0, int j1) {
    // A size of 40 in 20 cells gives a step of 2, with cell 0 running from -20 to -18.
    const float step = size / static_cast<float>(cells);
    const float half = size * 0.5f;
    const glm::vec3 sand(0.76f, 0.70f, 0.52f);
    for (int i = i0; i < i1; ++i) {
        for (int j = j0; j < j1; ++j) {
            const float x0 = -half + static_cast<float>(i) * step, x1 = x0 + step;
            const float z0 = -half + static_cast<float>(j) * step, z1 = z0 + step;
            auto p = [](float x, float z) { return glm::vec3(x, sea_floor_dunes(x, z), z); };
            // A little colour noise per cell, so the sand is not one flat tone.
            const float n = 0.94f + 0.06f * std::sin(static_cast<float>(i * 73 + j * 151));
            // The tint depends on the cell's index in the whole floor, so a tile looks the same as
            // that part built in one go.
            b.tri(p(x0, z0), p(x0, z1), p(x1, z1), sand * n);
            b.tri(p(x0, z0), p(x1, z1), p(x1, z0), sand * (n * 0.985f));
        }
    }
}

void build_floor(MeshBuilder& b, float size, int cells) { build_floor(b, size, cells, 0, cells, 0, cells); }

}  // namespace rh::sdl
