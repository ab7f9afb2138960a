#pragma once
// Where a blow struck a fish: the puff of scales flung from it, glinting as they
// tumble and sink, and the dark cloud it bleeds into the water, spreading and
// fading. Each burst's particles follow from its seed and age, worked out once a
// frame into one small buffer and drawn as point sprites over the world.
#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "engine/sdl/GlObjects.hpp"

namespace rh {
class ParticleBurst;
}

namespace rh::sdl {

class HitEffects {
public:
    static constexpr std::size_t kMaxBursts = 16;
    static constexpr int kScales = 26;  // particles of a puff of scales
    static constexpr int kPuffs = 9;    // of a cloud

    bool build(const char* common_glsl, std::string& error);
    void clear() { count_ = 0; }
    // A burst to draw this frame, at its object's world position.
    void add(const ParticleBurst& burst, glm::vec3 at);
    // Draws the bursts at time now (the bursts' clock) over what the view has drawn.
    void draw(const glm::mat4& view_proj, glm::vec3 eye, float now, int pixel_height, glm::vec3 fog_color,
              float fog_density);
    std::size_t bursts() const { return count_; }

private:
    struct Burst {
        glm::vec3 at;
        glm::vec3 drift;
        glm::vec4 color;
        float started, lifetime, size;
        int seed;
        bool cloud;
    };
    struct Particle {
        glm::vec4 where;  // position, size in metres
        glm::vec4 color;  // with its alpha now
    };
    int fill(float now);
    std::array<Burst, kMaxBursts> bursts_{};
    std::size_t count_ = 0;
    std::array<Particle, kMaxBursts * kScales> particles_{};
    GlProgram program_;
    VertexInput input_;
    GLint view_proj_ = -1, pixels_ = -1, soft_ = -1, cam_ = -1, fog_color_ = -1, fog_density_ = -1;
};

}  // namespace rh::sdl
