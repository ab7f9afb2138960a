/*
 * Copies the visible world-layer models of a world into a flat list once, then redraws that frozen
 * list with a single shader. open() makes the window and its context first, builds the meshes and
 * the program in it, and records a mesh range and a matrix per model plus the camera's view. Later
 * moves in the world do not reach the list. draw() expects the window's context to be current
 * already.
 */
#include "views/ModelBaseline.hpp"

#include <SDL.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/World.hpp"
#include "platform/GameObject.hpp"
#include "platform/Render.hpp"

namespace rh::bench {

namespace {

const char* const kVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec3 a_color;
uniform mat4 u_mvp;
out vec3 v_color;
void main() { v_color = a_color; gl_Position = u_mvp * vec4(a_pos, 1.0); }
)";
const char* const kFragment = R"(
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

}  // namespace

std::unique_ptr<ModelBaseline> ModelBaseline::open(World& world, std::string& error) {
    auto b = std::make_unique<ModelBaseline>();
    b->window_ = sdl::SdlWindow::open({1280, 720, false}, error);
    if (!b->window_) return nullptr;
    b->surface_ = reference::GlSurface::current();
    b->window_->set_vsync(0);
    b->meshes_.build();
    b->program_ = sdl::build_program(kVertex, kFragment, error);
    if (!b->program_) return nullptr;
    b->mvp_ = glGetUniformLocation(b->program_.get(), "u_mvp");
    for (const auto& o : world.objects()) {
        if (o->is_template() || o->is_destroyed() || !o->active_in_hierarchy()) continue;
        // Position and rotation only: the camera branch inverts this pose, so scale must stay out
        // of it; models get theirs multiplied in below.
        const glm::mat4 pose =
            glm::translate(glm::mat4(1.0f), o->transform().position()) * glm::mat4_cast(o->transform().rotation());
        if (const auto* r = o->get_component<MeshRenderer>();
            r != nullptr && r->enabled() && r->layer == MeshRenderer::kWorldLayer) {
            // A renderer whose mesh is not found is left out, so models() counts just what draw()
            // draws.
            if (const auto* m = b->meshes_.find(r->mesh)) {
                b->items_.push_back(
                    {m, sdl::drawn_long(glm::scale(pose, o->transform().local_scale()), *m, r->length)});
            }
        }
        // Without an object of this name view_proj_ stays the identity. The LH_NO projection looks
        // along +z with OpenGL's depth range of -1 to 1.
        if (o->name() == "MainCamera") {
            b->view_proj_ =
                glm::perspectiveLH_NO(glm::radians(75.0f), 1280.0f / 720.0f, 0.05f, 220.0f) * glm::inverse(pose);
        }
    }
    glEnable(GL_DEPTH_TEST);
    return b;
}

// The GL objects go with their own context.
ModelBaseline::~ModelBaseline() { surface_.make_current(); }

void ModelBaseline::draw() {
    glViewport(0, 0, window_->pixel_width(), window_->pixel_height());
    glClearColor(0.05f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program_.get());
    meshes_.bind();
    for (const Item& item : items_) {
        const glm::mat4 mvp = view_proj_ * item.model;
        glUniformMatrix4fv(mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
        glDrawArrays(GL_TRIANGLES, item.mesh->first, item.mesh->count);
    }
}

void ModelBaseline::frame() {
    draw();
    window_->swap();
    SDL_PumpEvents();
}

}  // namespace rh::bench
