#pragma once
// The sight picture of a scope, laid over a camera's frame: what lies outside the
// eyepiece's circle dark, a rim shading into it, and a duplex reticle (fine lines at
// the middle, heavy posts towards the rim). The magnified reef is the camera's own
// narrow field of view; this pass only frames it.
#include <string>

#include "engine/sdl/GlObjects.hpp"

namespace rh::sdl {

class ScopeView {
public:
    // amount 0…1 fades the whole picture in; radius is a fraction of the frame's height.
    // quad: a full-screen triangle pair of 2D positions. Built at its first use.
    void draw(GLuint quad, int width, int height, float amount, float radius);

private:
    enum class State { unbuilt, built, failed } state_ = State::unbuilt;
    GlProgram program_;
    GLint size_ = -1, amount_ = -1, radius_ = -1;
};

}  // namespace rh::sdl
