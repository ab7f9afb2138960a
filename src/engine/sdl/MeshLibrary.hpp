#pragma once
// Every model the renderer knows, built in code once and kept in one vertex buffer.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/sdl/GlObjects.hpp"
#include "engine/sdl/MeshBuilder.hpp"

namespace rh::sdl {

struct MeshRange {
    std::string name;
    GLint first = 0;
    GLsizei count = 0;
    MotionInfo motion;
    // A sphere round every vertex (in the model's own space, swim wave included), for culling.
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    // Nose to tail in the model's own space, for a renderer asked to draw it at a length; 0: not known.
    float length = 0.0f;
    // The coarser model drawn in its place far off; nullptr where there is none.
    const MeshRange* far = nullptr;
};

// The model matrix that draws mesh `length` metres long (as built when either length is 0).
inline glm::mat4 drawn_long(const glm::mat4& model, const MeshRange& mesh, float length) {
    if (length <= 0.0f || mesh.length <= 0.0f) return model;
    const float s = length / mesh.length;
    return model *
           glm::mat4(glm::vec4(s, 0, 0, 0), glm::vec4(0, s, 0, 0), glm::vec4(0, 0, s, 0), glm::vec4(0, 0, 0, 1));
}

class MeshLibrary {
public:
    void build();
    // nullptr for a name no model is built for (the object is then not drawn).
    const MeshRange* find(std::string_view name) const;
    const MeshRange& floor() const { return ranges_.front(); }
    // The floor again in square tiles, so the part out of view is not drawn.
    const std::vector<MeshRange>& floor_tiles() const { return floor_tiles_; }
    void bind() const { glBindVertexArray(input_.vao.get()); }
    std::size_t triangle_count() const { return triangles_; }

private:
    std::vector<MeshRange> ranges_;
    std::vector<MeshRange> floor_tiles_;
    VertexInput input_;
    std::size_t triangles_ = 0;
};

}  // namespace rh::sdl
