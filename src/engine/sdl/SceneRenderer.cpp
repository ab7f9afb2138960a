/*
 * Draws the world's cameras with OpenGL, first those that film into named pictures, then those
 * that show on the window. draw() has the programs and buffers built once a camera calls for them,
 * then collect() turns the active components into flat lists of models, cameras and bubble
 * emitters, plus one water look. view_of() gives a camera its matrix and culling planes, and
 * draw_items() picks and draws the models with them. Cameras that show the world layer get the
 * water, shafts, bubbles, hit effects and motes on top. The passes read look_, lamp_ and time_, so
 * these must be set before a pass starts.
 */
#include "engine/sdl/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/World.hpp"
#include "engine/sdl/WorldShaders.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Render.hpp"

namespace rh::sdl {

namespace {

constexpr float kMoteBox = 24.0f;
// The size of the mote buffer; draw_motes() caps the quality level's count to it, and the highest
// level asks for exactly this many.
constexpr int kMaxMotes = 900;
constexpr int kShafts = 9;
constexpr float kFarClip = 220.0f;
constexpr int kMaxPictureSide = 2048;
constexpr int kBackdropColumns = 32, kBackdropRows = 18;

// Multiplied from the left, so a point is scaled first, then turned, then moved.
glm::mat4 local_matrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t.local_position());
    m *= glm::mat4_cast(t.local_rotation());
    return glm::scale(m, t.local_scale());
}

// Each parent's matrix goes on the left of what is built so far, so a child is placed in its
// parent's space, scale included. The walk ends at a transform without a parent.
glm::mat4 world_matrix(const Transform& t) {
    glm::mat4 m = local_matrix(t);
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) m = local_matrix(*p) * m;
    return m;
}

// Steps the seed and returns a number from 0 up to but not including 1. Dropping the low 8 of 32
// bits leaves 24, which a float holds exactly, and 16777216 is 2 to the 24th. The same seed gives
// the same row of numbers.
float frand(unsigned& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
}

GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Light, motes and bubbles blend over the models without hiding what lies behind them.
struct SeeThroughPass {
    // Only depth writing is switched off; the depth test stays on, so a model in front still
    // covers what is drawn here.
    SeeThroughPass(GLenum source, GLenum destination) {
        glEnable(GL_BLEND);
        glBlendFunc(source, destination);
        glDepthMask(GL_FALSE);
    }
    // Depth writing has to come back before the next camera, because glClear leaves the depth
    // buffer alone while the mask is off.
    ~SeeThroughPass() {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    SeeThroughPass(const SeeThroughPass&) = delete;
    SeeThroughPass& operator=(const SeeThroughPass&) = delete;
};

// What the world's cameras ask of the renderer before it is built.
enum class CameraNeed { none, hidden, drawn };

// Returns at the first camera that draws to the screen or into a picture on show. A hidden one
// only raises the answer, since a later camera may still be drawn. Objects are skipped by the same
// test as in collect().
CameraNeed camera_need(World& world, const PicturesInView& pictures) {
    CameraNeed need = CameraNeed::none;
    for (const auto& o : world.objects()) {
        if (o->is_template() || o->is_destroyed() || !o->active_in_hierarchy()) continue;
        for (const auto& c : o->components()) {
            const auto* cam = dynamic_cast<const Camera*>(c.get());
            if (cam == nullptr || !c->enabled()) continue;
            if (cam->targetTexture.empty() || pictures.shows(cam->targetTexture)) return CameraNeed::drawn;
            need = CameraNeed::hidden;
        }
    }
    return need;
}

}  // namespace

// Only reserves room for the lists; programs and models wait for ready(), so starting up stays
// quick.
bool SceneRenderer::init(std::string&) {
    items_.reserve(1024);
    cameras_.reserve(8);
    emitters_.reserve(64);
    return true;
}

// Runs the build at most once. Failure is remembered like success, so it is logged a single time
// and not tried again on later frames.
bool SceneRenderer::ready() {
    if (build_ == Build::pending) {
        std::string error;
        build_ = build(error) ? Build::done : Build::failed;
        if (build_ == Build::failed) log_line("renderer: the world cannot be drawn: " + error);
    }
    return build_ == Build::done;
}

bool SceneRenderer::build(std::string& error) {
    using namespace shaders;
    const std::string common = kCommon;
    // The two programs every world needs: still models and the sand.
    if (mesh_program(false, Motion::Still) == nullptr || mesh_program(true, Motion::Still) == nullptr) {
        // mesh_program() has already logged the shader's own error; this only tells the caller
        // what it means for the build.
        error = "the model programs cannot be built";
        return false;
    }
    backdrop_program_ = build_program(common + kBackdropVertex, common + kBackdropFragment, error);
    if (!backdrop_program_) return false;
    shaft_program_ = build_program(common + kShaftVertex, kShaftFragment, error);
    if (!shaft_program_) return false;
    mote_program_ = build_program(common + kMoteVertex, kMoteFragment, error);
    if (!mote_program_) return false;
    // Shares the motes' fragment shader; the u_ring uniform, 1 for bubbles and 0 for motes, tells
    // the two apart.
    bubble_program_ = build_program(common + kBubbleVertex, kMoteFragment, error);
    if (!bubble_program_) return false;
    if (!hit_effects_.build(kCommon, error)) return false;
    meshes_.build();

    // A full-screen triangle pair for the water behind everything.
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    // Handed to the scope pass at the end of draw(); the water itself is drawn with the grid
    // below.
    quad_ = make_vertex_input(quad, sizeof quad, GL_STATIC_DRAW, {2});

    // The water behind: a grid over the screen, fine enough for the sun's glow.
    std::vector<float> grid;
    // Twelve floats a cell: two triangles of three corners, each an x and a y. 32 × 18 × 12 makes
    // 6912 floats, so 3456 vertices.
    grid.reserve(static_cast<std::size_t>(kBackdropColumns * kBackdropRows * 12));
    for (int row = 0; row < kBackdropRows; ++row) {
        for (int column = 0; column < kBackdropColumns; ++column) {
            const float x0 = -1.0f + 2.0f * static_cast<float>(column) / kBackdropColumns;
            const float x1 = -1.0f + 2.0f * static_cast<float>(column + 1) / kBackdropColumns;
            const float y0 = -1.0f + 2.0f * static_cast<float>(row) / kBackdropRows;
            const float y1 = -1.0f + 2.0f * static_cast<float>(row + 1) / kBackdropRows;
            grid.insert(grid.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
        }
    }
    backdrop_vertices_ = static_cast<GLsizei>(grid.size() / 2);
    backdrop_ = make_vertex_input(grid.data(), grid.size() * sizeof(float), GL_STATIC_DRAW, {2});

    // Shafts: each a strip of two triangles, its foot scattered over the reef.
    std::vector<float> shafts;
    // A fixed seed, carried on into the motes, so shafts and motes lie in the same places on every
    // run.
    unsigned seed = 99;
    for (int i = 0; i < kShafts; ++i) {
        // x falls between -30 and 30, z between -5 and 55, and the width below between 0.6 and
        // 2.2.
        const float x = frand(seed) * 60.0f - 30.0f, z = frand(seed) * 60.0f - 5.0f;
        const float width = 0.6f + frand(seed) * 1.6f, phase = frand(seed) * 6.28f;
        const float corners[6][2] = {{-1, 0}, {1, 0}, {1, 1}, {-1, 0}, {1, 1}, {-1, 1}};
        // The shaft's four numbers are repeated at each of its six vertices, followed by the
        // corner that vertex stands for; the {4, 2} layout below splits them again.
        for (const auto& c : corners) shafts.insert(shafts.end(), {x, z, width, phase, c[0], c[1]});
    }
    shaft_vertices_ = kShafts * 6;
    shafts_ = make_vertex_input(shafts.data(), shafts.size() * sizeof(float), GL_STATIC_DRAW, {4, 2});

    std::vector<float> motes;
    for (int i = 0; i < kMaxMotes; ++i) {
        // Three numbers from 0 to 1, then one from 0.02 to 0.06. Braces make the frand() calls run
        // from left to right, so the outcome does not hang on the compiler.
        motes.insert(motes.end(), {frand(seed), frand(seed), frand(seed), 0.02f + 0.04f * frand(seed)});
    }
    motes_ = make_vertex_input(motes.data(), motes.size() * sizeof(float), GL_STATIC_DRAW, {4});
    // Room for the full bubble list with nothing in it yet; draw_bubbles() overwrites the front
    // part each time it draws.
    bubbles_input_ = make_vertex_input(nullptr, sizeof bubble_data_, GL_DYNAMIC_DRAW, {4});
    return true;
}

// Returns the program for one motion and one kind of lighting, built when first asked for. A
// failure is kept in the slot too, so it is logged once and later calls just get nullptr, which
// callers must check.
const SceneRenderer::MeshProgram* SceneRenderer::mesh_program(bool per_pixel, Motion motion) {
    const int m = std::clamp(static_cast<int>(motion), 0, kMotions - 1);
    // The per-vertex programs fill the first kMotions slots and the per-pixel ones the next. With
    // four motions, per-pixel motion 2 would be slot 6.
    LazyProgram& slot = mesh_programs_[static_cast<std::size_t>((per_pixel ? kMotions : 0) + m)];
    if (slot.state == ProgramState::unbuilt) {
        using namespace shaders;
        std::string error;
        // The motion is fixed as text ahead of the source, so each motion compiles to a program of
        // its own.
        const std::string vertex = "#define MOTION " + std::to_string(m) + "\n" + kCommon + kMeshVertex;
        MeshProgram& p = slot.program;
        p.program = build_program(vertex, std::string(kCommon) + (per_pixel ? kSurfaceFragment : kMeshFragment), error);
        slot.state = p.program ? ProgramState::built : ProgramState::failed;
        if (!p.program) {
            log_line("renderer: a model program cannot be built: " + error);
            return nullptr;
        }
        // Locations are looked up once here rather than for each model. A uniform the program does
        // not use gives -1, which glUniform ignores, so both fragment shaders can share this list.
        const GLuint id = p.program.get();
        p.model = uniform(id, "u_model");
        p.wave = uniform(id, "u_wave");
        p.phase = uniform(id, "u_phase");
        p.tint = uniform(id, "u_tint");
        p.floor = uniform(id, "u_floor");
        p.caustics = uniform(id, "u_caustics");
        p.fogless = uniform(id, "u_fogless");
        p.lamp = uniform(id, "u_lamp");
        p.lamp_dir = uniform(id, "u_lamp_dir");
    }
    return slot.state == ProgramState::built ? &slot.program : nullptr;
}

// Gives the colour texture of a filmed picture, or 0, which is no texture in OpenGL, when none of
// that name has been made.
GLuint SceneRenderer::find(std::string_view name) const {
    for (const Picture& p : pictures_) {
        if (p.name == name) return p.target.color.get();
    }
    return 0;
}

// Turns the scene's settings into the values the shaders get, each held to a range so that extreme
// scene data still gives usable numbers.
SceneRenderer::Water SceneRenderer::water_of(const WaterLook& look) {
    // The surface brightens with the water's own colour, and the sun's glow is the shafts'.
    constexpr glm::vec3 kReefWater(0.05f, 0.30f, 0.40f), kReefSurface(0.32f, 0.72f, 0.82f);
    Water w;
    w.fog = glm::clamp(rgb(look.water), 0.0f, 1.0f);
    // A visibility of 20 gives a density of 0.05. The lower bound of 1 also keeps a visibility of
    // 0 from dividing by zero.
    w.density = 1.0f / std::clamp(look.visibility, 1.0f, 1000.0f);
    w.light = std::clamp(look.light, 0.0f, 4.0f);
    // Water with 0.05 more red than the reef's gets a surface red of 0.32 + 0.05 × 1.6 = 0.40. The
    // clamp comes before the light, so a light above 1 can still push the surface past 1.
    w.surface = glm::clamp(kReefSurface + (w.fog - kReefWater) * 1.6f, 0.0f, 1.0f) * w.light;
    w.shaft_colour = glm::clamp(rgb(look.shaftColour), 0.0f, 1.0f);
    w.sun = w.shaft_colour * 0.9f * w.light;
    w.shafts = std::clamp(look.shafts, 0.0f, 4.0f);
    w.shaft_length = std::clamp(look.depth + 2.0f, 6.0f, 40.0f);
    return w;
}

// Refills the lists from scratch for one draw(). They hold plain pointers to the world's
// components, so they must not be used after the world has changed.
void SceneRenderer::collect(World& world) {
    items_.clear();
    cameras_.clear();
    emitters_.clear();
    hit_effects_.clear();
    // The default look stands when no active object carries a WaterLook; otherwise the first one
    // found wins.
    look_ = Water{};
    bool found_look = false;
    for (const auto& o : world.objects()) {
        if (o->is_template() || o->is_destroyed() || !o->active_in_hierarchy()) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (const auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
                const MeshRange* mesh = meshes_.find(r->mesh);
                if (mesh == nullptr) continue;
                // A dead fish is still; so is one whose wave is stopped.
                const bool dead = r->mesh.compare(0, 5, "body/") == 0;
                const bool moving = r->wave_speed != 0.0f && !dead;
                // The wanted length goes into the matrix here, so culling and drawing agree on the
                // size, and the far model is later drawn with this same matrix. A model that does
                // not move goes to the Still program, whatever motion its mesh has.
                items_.push_back({r, mesh, drawn_long(world_matrix(o->transform()), *mesh, r->length), r->layer,
                                  moving ? mesh->motion.motion : Motion::Still, dead});
                // A spear in flight trails bubbles from its tail.
                if (r->mesh == "spear") emitters_.emplace_back(items_.back().model * glm::vec4(0, 0, -0.5f, 1));
            } else if (const auto* cam = dynamic_cast<const Camera*>(c.get())) {
                cameras_.push_back(cam);
            } else if (const auto* burst = dynamic_cast<const ParticleBurst*>(c.get())) {
                hit_effects_.add(*burst, o->transform().position());
            } else if (const auto* look = dynamic_cast<const WaterLook*>(c.get()); look != nullptr && !found_look) {
                look_ = water_of(*look);
                found_look = true;
            }
        }
    }
    // By depth, scene order kept among equals; an insertion sort needs no scratch memory.
    for (std::size_t i = 1; i < cameras_.size(); ++i) {
        const Camera* c = cameras_[i];
        std::size_t j = i;
        // The strict comparison is what keeps equal depths in scene order; with >= they would come
        // out reversed.
        for (; j > 0 && cameras_[j - 1]->depth > c->depth; --j) cameras_[j] = cameras_[j - 1];
        cameras_[j] = c;
    }
}

// Works out the camera's matrix, axes and six culling planes. The pose is made from position and
// rotation alone, so a scaled parent does not stretch the view.
SceneRenderer::View SceneRenderer::view_of(const Camera& camera, float aspect) const {
    const Transform& t = camera.transform();
    const Vec3 p = t.position();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(t.rotation());
    // Kept away from 0 and 180 degrees, where the projection breaks down; the near distance below
    // is kept above zero for the same reason.
    const float fov = std::clamp(camera.fieldOfView, 5.0f, 170.0f);
    const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(fov), aspect, std::max(camera.nearClip, 0.01f), kFarClip);
    View v;
    v.view_proj = proj * glm::inverse(pose);
    v.eye = p;
    v.right = glm::normalize(glm::vec3(pose[0]));
    v.forward = glm::normalize(glm::vec3(pose[2]));
    const glm::mat4& m = v.view_proj;
    // glm indexes a matrix by column first, so its rows have to be gathered by hand.
    const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                              {m[0][1], m[1][1], m[2][1], m[3][1]},
                              {m[0][2], m[1][2], m[2][2], m[3][2]},
                              {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (int i = 0; i < 3; ++i) {
        // A point is in view when x, y and z each lie between -w and w. The w row plus the x row
        // is therefore zero or more inside the left edge, and the w row minus the x row inside the
        // right one; the other pairs are bottom and top, near and far.
        v.planes[static_cast<std::size_t>(2 * i)] = row[3] + row[i];
        v.planes[static_cast<std::size_t>(2 * i + 1)] = row[3] - row[i];
    }
    // With normals of length 1, the plane test gives a distance in world units, which sees() needs
    // to compare with a radius.
    for (glm::vec4& plane : v.planes) plane /= std::max(glm::length(glm::vec3(plane)), 1e-6f);
    return v;
}

// Whether any of the model's bounding sphere lies inside the view.
bool SceneRenderer::View::sees(const glm::mat4& model, const MeshRange& mesh) const {
    const glm::vec3 c(model * glm::vec4(mesh.centre, 1.0f));
    // The largest of the three axis scales is used, so a line one unit wide but stretched to 5
    // along z has its radius multiplied by 5.
    const float scale = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    const float r = mesh.radius * scale;
    for (const glm::vec4& p : planes) {
        // The distance is positive on the inner side. With a radius of 2, a centre at -1.5 still
        // counts as seen and one at -2.5 does not. A sphere just outside a corner may pass, which
        // costs a needless draw but loses no model.
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    }
    return true;
}

// Makes the program current, which the glUniform calls after it depend on, and fills in what the
// programs share. The water values come from look_, so whatever it holds at this moment decides
// the look of the pass.
void SceneRenderer::set_common(GLuint program, const View& view) {
    glUseProgram(program);
    glUniformMatrix4fv(uniform(program, "u_view_proj"), 1, GL_FALSE, glm::value_ptr(view.view_proj));
    glUniform3fv(uniform(program, "u_cam"), 1, glm::value_ptr(view.eye));
    glUniform3fv(uniform(program, "u_fog_color"), 1, glm::value_ptr(look_.fog));
    glUniform1f(uniform(program, "u_fog_density"), look_.density);
    glUniform1f(uniform(program, "u_time"), time_);
    glUniform1f(uniform(program, "u_light"), look_.light);
    glUniform3fv(uniform(program, "u_surface"), 1, glm::value_ptr(look_.surface));
    glUniform3fv(uniform(program, "u_sun"), 1, glm::value_ptr(look_.sun));
}

// Sets what stays the same for a whole pass, so that draw_item() changes only the values of one
// model. It must run first, because draw_item() writes to whichever program is current.
void SceneRenderer::use_mesh_program(const MeshProgram& p, const View& view, bool caustics, bool fogless) {
    set_common(p.program.get(), view);
    glUniform1f(p.caustics, caustics ? 1.0f : 0.0f);
    glUniform1f(p.fogless, fogless ? 1.0f : 0.0f);
    // The lamp lights what the screen shows; a picture for the HUD keeps to its own light.
    const glm::vec4 lamp = fogless ? glm::vec4(0.0f) : lamp_;
    glUniform4fv(p.lamp, 1, glm::value_ptr(lamp));
    glUniform3fv(p.lamp_dir, 1, glm::value_ptr(view.forward));
}

// The mesh passed in may be the far one, while item.mesh is still the full model. That is why the
// sand is recognised by item.mesh and the motion is taken from the mesh passed in.
void SceneRenderer::draw_item(const Item& item, const MeshRange& mesh, const MeshProgram& p, const View& view) {
    const MeshRenderer& r = *item.renderer;
    // A dead fish is greyed and still; its death clip rolls it belly up.
    const bool dead = item.dead;
    const MotionInfo& m = mesh.motion;
    const float speed = dead ? 0.0f : r.wave_speed;
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniform4f(p.wave, 0.0f, m.amount, m.waves * 4.0f, speed);
    // The place in the world shifts the phase, so equal models side by side do not move in step:
    // one unit apart along x makes 1.3 of difference.
    glUniform1f(p.phase, r.phase + item.model[3].x * 1.3f + item.model[3].z * 0.7f);
    const float k = dead ? 0.6f : 1.0f;
    glUniform4f(p.tint, r.tint.r * k, r.tint.g * k, r.tint.b * k, r.tint.a);
    const bool sand = item.mesh == &meshes_.floor();
    glUniform1f(p.floor, sand ? 1.0f : 0.0f);
    if (!sand) {
        glDrawArrays(GL_TRIANGLES, mesh.first, mesh.count);
        triangles_ += static_cast<std::size_t>(mesh.count / 3);
        return;
    }
    // The tiles cover the same vertices as the whole floor range, so they are drawn instead of it,
    // and triangles_ counts only the tiles that pass the test.
    for (const MeshRange& tile : meshes_.floor_tiles()) {
        if (!view.sees(item.model, tile)) continue;
        glDrawArrays(GL_TRIANGLES, tile.first, tile.count);
        triangles_ += static_cast<std::size_t>(tile.count / 3);
    }
}

// The models light per vertex in one cheap pass; the sand goes last, so the depth test
// spares its per-pixel ripples and caustics wherever a model already stands in front.
void SceneRenderer::draw_items(const View& view, int mask, bool fogless) {
    // One bind serves the whole pass, as the models and the sand are runs of the same buffer.
    meshes_.bind();
    const bool per_pixel = quality_.model_caustics;
    const Item* sand = nullptr;
    // One program per motion, each used once a pass.
    for (int m = 0; m < kMotions; ++m) {
        const Motion motion = static_cast<Motion>(m);
        const MeshProgram* models = nullptr;
        for (const Item& item : items_) {
            // The mask has one bit for each layer: layer 3 is drawn when the bit worth 8 is set.
            if ((mask & (1 << item.layer)) == 0 || item.motion != motion) continue;
            // Set aside before the sphere test, since its tiles are tested one by one later. One
            // floor is kept a pass; a later one replaces an earlier.
            if (item.mesh == &meshes_.floor()) {
                sand = &item;
                continue;
            }
            if (!view.sees(item.model, *item.mesh)) continue;
            // The distance runs from the eye to the model's origin, not to its nearest side. At
            // quality level 3 the limit is 22, so a kelp at 25 is drawn with its far model and one
            // at 20 in full.
            const MeshRange* far = item.mesh->far;
            const bool far_off =
                far != nullptr && glm::distance(glm::vec3(item.model[3]), view.eye) > quality_.far_detail_from;
            // The program is fetched at the first model in view, so a motion nobody sees is
            // neither compiled nor bound. If it cannot be built, the break skips this motion
            // alone.
            if (models == nullptr) {
                models = mesh_program(per_pixel, motion);
                if (models == nullptr) break;
                use_mesh_program(*models, view, per_pixel, fogless);
            }
            draw_item(item, far_off ? *far : *item.mesh, *models, view);
        }
    }
    // Per pixel the sand costs a software rasteriser more than all the models: low quality lights it per vertex.
    const MeshProgram* surface = sand != nullptr ? mesh_program(quality_.sand_detail, Motion::Still) : nullptr;
    if (surface != nullptr) {
        use_mesh_program(*surface, view, quality_.sand_detail, fogless);
        draw_item(*sand, *sand->mesh, *surface, view);
    }
}

// Leaves no depth behind, so the see-through passes that follow are tested against the models
// alone.
void SceneRenderer::draw_backdrop(const View& view) {
    const GLuint p = backdrop_program_.get();
    set_common(p, view);
    const glm::mat4 inv = glm::inverse(view.view_proj);
    glUniformMatrix4fv(uniform(p, "u_inv_view_proj"), 1, GL_FALSE, glm::value_ptr(inv));
    glDepthMask(GL_FALSE);
    glBindVertexArray(backdrop_.vao.get());
    glDrawArrays(GL_TRIANGLES, 0, backdrop_vertices_);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::draw_shafts(const View& view) {
    if (!quality_.light_shafts || look_.shafts <= 0.0f) return;
    const GLuint p = shaft_program_.get();
    set_common(p, view);
    // The camera's right is laid level. The small offset keeps normalize from dividing by zero
    // when a camera rolled on its side has its right pointing straight up.
    const glm::vec3 right = glm::normalize(glm::vec3(view.right.x, 0.0f, view.right.z) + glm::vec3(1e-4f, 0, 0));
    glUniform3fv(uniform(p, "u_right"), 1, glm::value_ptr(right));
    glUniform1f(uniform(p, "u_depth"), look_.shaft_length);
    glUniform1f(uniform(p, "u_strength"), 0.13f * look_.shafts);
    glUniform3fv(uniform(p, "u_shaft_color"), 1, glm::value_ptr(look_.shaft_colour));
    // Adds the light to what is there, so overlapping shafts brighten each other and their order
    // does not matter.
    const SeeThroughPass pass(GL_ONE, GL_ONE);
    glBindVertexArray(shafts_.vao.get());
    glDrawArrays(GL_TRIANGLES, 0, shaft_vertices_);
}

void SceneRenderer::draw_motes(const View& view, int pixel_height) {
    if (quality_.motes <= 0) return;
    const GLuint p = mote_program_.get();
    set_common(p, view);
    glUniform1f(uniform(p, "u_box"), kMoteBox);
    glUniform1f(uniform(p, "u_pixels"), static_cast<float>(pixel_height) * 0.9f);
    glUniform1f(uniform(p, "u_ring"), 0.0f);
    const SeeThroughPass pass(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(motes_.vao.get());
    // The level's count is a prefix of the buffer: level 3 draws the first 500 motes.
    glDrawArrays(GL_POINTS, 0, std::min(quality_.motes, kMaxMotes));
}

// Runs once a draw(), ahead of the screen's cameras, so they all show the same bubbles. New ones
// are added first, then each is moved and copied to bubble_data_ for upload. The first
// bubble_count_ entries are the live ones.
void SceneRenderer::update_bubbles(float dt) {
    // A stall of 3 seconds counts as 0.1, and a clock that steps back as 0, so bubbles neither
    // leap nor sink.
    dt = std::clamp(dt, 0.0f, 0.1f);
    auto emit = [&](glm::vec3 at, float spread, float radius) {
        // A full list drops the new bubble rather than replacing an old one.
        if (bubble_count_ >= std::min<int>(quality_.max_bubbles, static_cast<int>(bubbles_.size()))) return;
        bubbles_[static_cast<std::size_t>(bubble_count_++)] = {
            at + glm::vec3(frand(seed_) - 0.5f, frand(seed_) - 0.5f, frand(seed_) - 0.5f) * spread,
            radius * (0.6f + 0.8f * frand(seed_)), 0.0f};
    };
    // The diver breathes out every few seconds: the regulator sends a burst out either side
    // of the mask, so the bubbles rise up the edges of the view, never across its middle.
    exhale_timer_ -= dt;
    if (exhale_timer_ <= 0.0f && !cameras_.empty()) {
        exhale_timer_ = 3.5f;
        const Camera* main = cameras_.front();
        const Vec3 eye = main->transform().position();
        const Vec3 fwd = main->transform().forward();
        // Looking straight up or down leaves no level direction to normalise, so the world's
        // forward stands in.
        const Vec3 ahead =
            glm::length(glm::vec2(fwd.x, fwd.z)) > 1e-3f ? normalized(Vec3(fwd.x, 0.0f, fwd.z)) : kWorldForward;
        // Ahead turned a quarter round the vertical: (0, 0, 1) gives (1, 0, 0), the right-hand
        // side. The 14 bubbles below alternate, seven to each side.
        const Vec3 side(ahead.z, 0.0f, -ahead.x);
        for (int i = 0; i < 14; ++i) {
            const float way = i % 2 == 0 ? 1.0f : -1.0f;
            emit(eye + ahead * 0.38f + side * (way * 0.36f) + Vec3(0.0f, -0.12f, 0.0f), 0.1f, 0.03f);
        }
    }
    for (const glm::vec3& at : emitters_) {
        for (int i = 0; i < 2; ++i) emit(at, 0.12f, 0.028f);
    }
    // A finished bubble is replaced by the last live one, and i stays put because that one has not
    // moved yet this frame. With five live and number 1 done, number 4 drops into its place and
    // four remain, still without gaps.
    for (int i = 0; i < bubble_count_;) {
        Bubble& b = bubbles_[static_cast<std::size_t>(i)];
        b.life += dt;
        // Bigger bubbles rise faster: a radius of 0.03 gives 0.9 + 0.3 = 1.2 units a second. The
        // sine and cosine make the path wobble.
        b.position += glm::vec3(std::sin(b.life * 7.0f + b.radius * 100.0f) * 0.15f, 0.9f + b.radius * 10.0f,
                                std::cos(b.life * 5.0f) * 0.1f) *
                      dt;
        if (b.life > 6.0f || b.position.y > 0.0f) {
            b = bubbles_[static_cast<std::size_t>(--bubble_count_)];
            continue;
        }
        bubble_data_[static_cast<std::size_t>(i)] = glm::vec4(b.position, b.radius);
        ++i;
    }
}

void SceneRenderer::draw_bubbles(const View& view, int pixel_height) {
    if (bubble_count_ == 0) return;
    const GLuint p = bubble_program_.get();
    set_common(p, view);
    glUniform1f(uniform(p, "u_pixels"), static_cast<float>(pixel_height) * 1.2f);
    glUniform1f(uniform(p, "u_ring"), 1.0f);
    // Only the live part is sent, into the storage that build() set aside.
    glBindBuffer(GL_ARRAY_BUFFER, bubbles_input_.vbo.get());
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(static_cast<std::size_t>(bubble_count_) * sizeof(glm::vec4)),
                    bubble_data_.data());
    const SeeThroughPass pass(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(bubbles_input_.vao.get());
    glDrawArrays(GL_POINTS, 0, bubble_count_);
}

// The first camera starts the picture; later ones draw over it with fresh depth.
void SceneRenderer::clear_for(bool first) {
    if (first) {
        glClearColor(look_.fog.x, look_.fog.y, look_.fog.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Returns true only when the window got a new picture. Without a screen camera, or before the
// build has succeeded, it returns false, even if pictures for the interface were filmed on the
// way.
bool SceneRenderer::draw(World& world, int pixel_width, int pixel_height, float seconds, int antialiasing,
                         const PicturesInView& pictures) {
    triangles_ = 0;
    const float dt = seconds - last_time_;
    // Noted before any early return, so the first frame really drawn gets an ordinary time step
    // and not the whole wait before it.
    last_time_ = seconds;
    time_ = seconds;
    const bool first_frame = first_frame_;
    first_frame_ = false;
    if (build_ == Build::failed) return false;
    if (build_ == Build::pending) {
        // Only the models' names are needed to find the cameras; they come with the build.
        // A camera filming a picture nobody sees yet (the menu's fish behind its loading
        // screen) has the renderer built from the second frame on, so the first waits for nothing.
        const CameraNeed need = camera_need(world, pictures);
        // ready() stands last in the condition, so the costly build starts only when a camera
        // calls for it.
        if (need == CameraNeed::none || (need == CameraNeed::hidden && first_frame) || !ready()) return false;
    }
    collect(world);
    // The user interface of the last frame leaves blending on; opaque models do not need it.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a triangle are drawn, so a thin leaf does not vanish when seen from behind.
    glDisable(GL_CULL_FACE);
    // Lets the vertex shaders set the size of the points that motes and bubbles are drawn as.
    glEnable(GL_PROGRAM_POINT_SIZE);

    // Cameras that film into a picture (the objective preview) go first, in the reef's daylight:
    // a picture shows its fish as they are, whatever the water of the dive.
    const Water scene_water = look_;
    look_ = Water{};
    bool any_screen = false;
    for (const Camera* cam : cameras_) {
        if (cam->targetTexture.empty()) {
            any_screen = true;
            continue;
        }
        // A picture not on show is not drawn again and keeps what it last held.
        if (!pictures.shows(cam->targetTexture)) continue;
        auto it = std::find_if(pictures_.begin(), pictures_.end(),
                               [&](const Picture& p) { return p.name == cam->targetTexture; });
        if (it == pictures_.end()) {
            pictures_.push_back({cam->targetTexture, {}});
            // push_back may have moved the pictures, so the iterator is taken afresh.
            it = pictures_.end() - 1;
        }
        // At least 1 a side, so the aspect below never divides by zero, and at most
        // kMaxPictureSide.
        const int pw = std::clamp(cam->pictureWidth, 1, kMaxPictureSide);
        const int ph = std::clamp(cam->pictureHeight, 1, kMaxPictureSide);
        if (!it->target.ensure(pw, ph)) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, it->target.framebuffer.get());
        glViewport(0, 0, pw, ph);
        const View v = view_of(*cam, static_cast<float>(pw) / static_cast<float>(ph));
        const Color bg = cam->background;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw_items(v, cam->cullingMask, true);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The dive's own water returns before the window is drawn; with the default look left in
    // place, the screen would lose its fog and light settings.
    look_ = scene_water;
    if (!any_screen) return false;

    // The screen's cameras draw into a smaller picture on low quality, or a
    // multisampled one with antialiasing, then land on the window.
    const int samples = antialiasing <= 0 ? 0 : std::max(2, antialiasing);
    // A multisampled picture resolves only at its own size.
    const float scale = samples > 0 ? 1.0f : quality_.resolution_scale;
    // At a scale of 0.5 a 1280 × 720 window is drawn at 640 × 360. The lower bound of 1 keeps a
    // tiny window from rounding down to nothing.
    const int w = std::max(1, static_cast<int>(static_cast<float>(pixel_width) * scale));
    const int h = std::max(1, static_cast<int>(static_cast<float>(pixel_height) * scale));
    GLuint target = 0;
    if (samples > 0) {
        // Made again only when the size or the sample count changes. Colour and depth must have
        // the same number of samples, or the framebuffer is incomplete.
        if (msaa_w_ != w || msaa_h_ != h || msaa_samples_ != samples || !msaa_fbo_) {
            msaa_fbo_ = make_framebuffer();
            msaa_color_ = make_renderbuffer();
            msaa_depth_ = make_renderbuffer();
            glBindRenderbuffer(GL_RENDERBUFFER, msaa_color_.get());
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glBindRenderbuffer(GL_RENDERBUFFER, msaa_depth_.get());
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, msaa_fbo_.get());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_color_.get());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaa_depth_.get());
            msaa_w_ = w;
            msaa_h_ = h;
            msaa_samples_ = samples;
        }
        target = msaa_fbo_.get();
    } else if (w != pixel_width || h != pixel_height) {
        // If the smaller picture cannot be made, target stays 0 and the frame goes straight to the
        // window at full size.
        if (scaled_.ensure(w, h)) target = scaled_.framebuffer.get();
    }
    const int vw = target != 0 ? w : pixel_width, vh = target != 0 ? h : pixel_height;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, vw, vh);
    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    update_bubbles(dt);
    bool first = true;
    const Camera* eyepiece = nullptr;  // a scope looked through, framed once every camera has drawn
    lamp_ = glm::vec4(0.0f);
    // The first screen camera with a lit lamp gives the lamp for all of them, so it is settled
    // before any camera draws. The angle is passed as its cosine: 60 degrees becomes 0.5.
    for (const Camera* cam : cameras_) {
        if (cam->targetTexture.empty() && cam->lamp > 0.0f) {
            lamp_ = {cam->lamp, std::cos(glm::radians(std::clamp(cam->lampAngle, 1.0f, 89.0f))),
                     std::max(cam->lampRange, 0.1f), 0.0f};
            break;
        }
    }
    for (const Camera* cam : cameras_) {
        if (!cam->targetTexture.empty()) continue;
        if (cam->eyepiece > 0.0f) eyepiece = cam;
        const View v = view_of(*cam, aspect);
        // A camera without the world layer draws its models free of fog and lamp, over the picture
        // so far, and skips the water effects.
        const bool world_layer = (cam->cullingMask & (1 << MeshRenderer::kWorldLayer)) != 0;
        clear_for(first);
        draw_items(v, cam->cullingMask, !world_layer);
        if (world_layer) {
            // The water behind goes after the models, so only the pixels they leave are shaded.
            draw_backdrop(v);
            // The see-through passes need the models and the backdrop in place already, since they
            // blend with the colours found there.
            draw_shafts(v);
            draw_bubbles(v, vh);
            hit_effects_.draw(v.view_proj, v.eye, time_, vh, look_.fog, look_.density);
            draw_motes(v, vh);
        }
        first = false;
    }
    // Drawn before the copy to the window, so it is scaled or resolved along with the rest.
    if (eyepiece != nullptr) scope_.draw(quad_.vao.get(), vw, vh, eyepiece->eyepiece, eyepiece->eyepieceRadius);
    if (target != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // A multisampled source must be copied at equal size, which is why its scale is held at 1
        // above. A smaller picture is stretched, and linear filtering smooths it.
        glBlitFramebuffer(0, 0, vw, vh, 0, 0, pixel_width, pixel_height, GL_COLOR_BUFFER_BIT,
                          samples > 0 && vw == pixel_width ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glBindVertexArray(0);
    return true;
}

}  // namespace rh::sdl
