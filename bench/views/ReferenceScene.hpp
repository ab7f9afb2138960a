#pragma once
// A yardstick written apart from the game: a fixed underwater scene (60 fish of
// 300 triangles, a sand floor of 10 000, fog and per-pixel caustics in one pass,
// 1280 × 720) drawn the plainest way, with SDL, epoxy and glm alone. The game's
// level rendering is compared against its pace.
#include <memory>
#include <string>

#include "views/BareWindow.hpp"

namespace reference {

class ReferenceScene {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr int kFish = 60;
    static constexpr int kFishTriangles = 300;
    static constexpr int kFloorTriangles = 10000;

    // Opens its own window and context; nullptr with a reason when it cannot.
    static std::unique_ptr<ReferenceScene> open(std::string& error);
    ~ReferenceScene();
    ReferenceScene(const ReferenceScene&) = delete;
    ReferenceScene& operator=(const ReferenceScene&) = delete;

    // Draws the next frame (1/60 s later) and swaps.
    void frame();
    // Draws the next frame without swapping, for a picture of it.
    void draw();
    int triangles() const { return kFish * kFishTriangles + kFloorTriangles; }
    GlSurface surface() const { return window_->surface(); }

private:
    struct Gl;
    ReferenceScene();
    bool build(std::string& error);

    std::unique_ptr<BareWindow> window_;
    std::unique_ptr<Gl> gl_;
    double time_ = 0.0;
};

}  // namespace reference
