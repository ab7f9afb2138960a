#pragma once
// Draws the world through its cameras: every active camera in depth order
// (the main camera, then the weapon camera over it), cameras with a target
// texture into their own picture, with the underwater look.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/sdl/GlObjects.hpp"
#include "engine/sdl/HitEffects.hpp"
#include "engine/sdl/MeshLibrary.hpp"
#include "engine/sdl/RenderQuality.hpp"
#include "engine/sdl/ScopeView.hpp"
#include "engine/sdl/UiPainter.hpp"

namespace rh {
class World;
class Camera;
class MeshRenderer;
class WaterLook;
class GameObject;
}  // namespace rh

namespace rh::sdl {

class SceneRenderer : public NamedTextures {
public:
    // Cheap: the programs and models are made at the first frame a camera draws, so a
    // start-up whose first screens show no world does not wait for them.
    bool init(std::string& error);
    // Draws into the bound framebuffer of pixel_width × pixel_height; true when
    // a camera drew anything (else the caller clears the screen).
    bool draw(World& world, int pixel_width, int pixel_height, float seconds, int antialiasing,
              const PicturesInView& pictures);
    GLuint find(std::string_view name) const override;
    void set_quality(const RenderQuality& q) { quality_ = q; }
    std::size_t triangles_drawn() const { return triangles_; }

private:
    struct Item {
        const MeshRenderer* renderer;
        const MeshRange* mesh;
        glm::mat4 model;
        int layer;
        Motion motion;  // Still for a model that is not moving now
        bool dead;      // a fish's body: greyed and still
    };
    struct View {
        glm::mat4 view_proj;
        glm::vec3 eye;
        glm::vec3 right;
        glm::vec3 forward;
        std::array<glm::vec4, 6> planes;  // the frustum's sides, pointing in
        bool sees(const glm::mat4& model, const MeshRange& mesh) const;
    };
    struct Picture {
        std::string name;
        RenderTarget target;
    };
    struct Bubble {
        glm::vec3 position;
        float radius;
        float life;
    };
    // The water the frame is drawn through: the scene's WaterLook, or the reef's.
    struct Water {
        glm::vec3 fog{0.05f, 0.30f, 0.40f};
        float density = 0.024f;
        float light = 1.0f;
        glm::vec3 surface{0.32f, 0.72f, 0.82f};
        glm::vec3 sun{0.5f, 0.765f, 0.765f};
        glm::vec3 shaft_colour{0.55f, 0.85f, 0.85f};
        float shafts = 1.0f;
        float shaft_length = 16.0f;
    };
    static Water water_of(const WaterLook& look);
    void collect(World& world);
    View view_of(const Camera& camera, float aspect) const;
    void clear_for(bool first);
    // Location of the uniforms a model's draw sets, per model program.
    struct MeshProgram {
        GlProgram program;
        GLint model = -1, wave = -1, phase = -1, tint = -1, floor = -1, caustics = -1, fogless = -1;
        GLint lamp = -1, lamp_dir = -1;
    };
    bool ready();
    bool build(std::string& error);
    // The model program for a motion, lit per vertex or per pixel; built when first
    // asked for, nullptr (said once) when it cannot be.
    const MeshProgram* mesh_program(bool per_pixel, Motion motion);
    void draw_items(const View& view, int mask, bool fogless);
    // Draws the item as the given model: its own, or the coarser far one.
    void draw_item(const Item& item, const MeshRange& mesh, const MeshProgram& p, const View& view);
    void use_mesh_program(const MeshProgram& p, const View& view, bool caustics, bool fogless);
    void draw_backdrop(const View& view);
    void draw_shafts(const View& view);
    void draw_motes(const View& view, int pixel_height);
    void update_bubbles(float dt);
    void draw_bubbles(const View& view, int pixel_height);
    void set_common(GLuint program, const View& view);

    MeshLibrary meshes_;
    HitEffects hit_effects_;
    ScopeView scope_;
    static constexpr int kMotions = 4;
    enum class ProgramState { unbuilt, built, failed };
    struct LazyProgram {
        MeshProgram program;
        ProgramState state = ProgramState::unbuilt;
    };
    std::array<LazyProgram, 2 * kMotions> mesh_programs_;  // per vertex, then per pixel
    GlProgram backdrop_program_, shaft_program_, mote_program_, bubble_program_;
    VertexInput quad_, backdrop_, shafts_, motes_, bubbles_input_;
    GLsizei shaft_vertices_ = 0, backdrop_vertices_ = 0;
    RenderTarget scaled_;
    GlFramebuffer msaa_fbo_;
    GlRenderbuffer msaa_color_, msaa_depth_;
    int msaa_w_ = 0, msaa_h_ = 0, msaa_samples_ = 0;
    std::vector<Picture> pictures_;
    std::vector<Item> items_;
    std::vector<const Camera*> cameras_;
    std::vector<glm::vec3> emitters_;
    std::array<Bubble, 256> bubbles_{};
    std::array<glm::vec4, 256> bubble_data_{};
    int bubble_count_ = 0;
    float exhale_timer_ = 0.0f;
    Water look_;
    float time_ = 0.0f;
    float last_time_ = 0.0f;
    RenderQuality quality_ = quality_for_level(3);
    std::size_t triangles_ = 0;
    glm::vec4 lamp_{0.0f};  // this frame's lamp (strength, cos of its half angle, reach): the first screen camera's
    unsigned seed_ = 12345;
    enum class Build { pending, done, failed } build_ = Build::pending;
    bool first_frame_ = true;
};

}  // namespace rh::sdl
