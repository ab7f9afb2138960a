#pragma once
// The models the game's renderer would draw for the world's main camera, drawn by a
// minimal renderer: one plain shader of vertex colours, no culling, fog, caustics,
// effects or user interface. The game's level rendering is compared against it.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/sdl/GlObjects.hpp"
#include "engine/sdl/MeshLibrary.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "views/GlSurface.hpp"

namespace rh {
class World;
}

namespace rh::bench {

class ModelBaseline {
public:
    // Opens its own window, builds the game's models and takes the world's drawn models
    // where they stand now; nullptr with a reason when it cannot.
    static std::unique_ptr<ModelBaseline> open(World& world, std::string& error);
    ~ModelBaseline();

    void draw();
    void frame();  // draws and swaps
    std::size_t models() const { return items_.size(); }
    const reference::GlSurface& surface() const { return surface_; }

private:
    struct Item {
        const sdl::MeshRange* mesh;
        glm::mat4 model;
    };
    std::unique_ptr<sdl::SdlWindow> window_;
    reference::GlSurface surface_;
    sdl::MeshLibrary meshes_;
    sdl::GlProgram program_;
    GLint mvp_ = -1;
    std::vector<Item> items_;
    glm::mat4 view_proj_{1.0f};
};

}  // namespace rh::bench
