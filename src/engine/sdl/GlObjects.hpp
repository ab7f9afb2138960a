#pragma once
// OpenGL objects owned by value: each deletes its name when it goes.
#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace rh::sdl {

template <void (*Delete)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint name) : name_(name) {}
    ~GlName() { reset(); }
    GlName(GlName&& o) noexcept : name_(std::exchange(o.name_, 0)) {}
    GlName& operator=(GlName&& o) noexcept {
        if (this != &o) {
            reset();
            name_ = std::exchange(o.name_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void reset() {
        if (name_ != 0) Delete(name_);
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

namespace gl_delete {
inline void buffer(GLuint n) { glDeleteBuffers(1, &n); }
inline void vertex_array(GLuint n) { glDeleteVertexArrays(1, &n); }
inline void texture(GLuint n) { glDeleteTextures(1, &n); }
inline void framebuffer(GLuint n) { glDeleteFramebuffers(1, &n); }
inline void renderbuffer(GLuint n) { glDeleteRenderbuffers(1, &n); }
inline void program(GLuint n) { glDeleteProgram(n); }
}  // namespace gl_delete

using GlBuffer = GlName<gl_delete::buffer>;
using GlVertexArray = GlName<gl_delete::vertex_array>;
using GlTexture = GlName<gl_delete::texture>;
using GlFramebuffer = GlName<gl_delete::framebuffer>;
using GlRenderbuffer = GlName<gl_delete::renderbuffer>;
using GlProgram = GlName<gl_delete::program>;

GlBuffer make_buffer();
GlVertexArray make_vertex_array();
GlTexture make_texture();
GlFramebuffer make_framebuffer();
GlRenderbuffer make_renderbuffer();

// A vertex array over one buffer of interleaved floats: attribute i has
// attribute_sizes[i] floats. data may be null (a buffer filled per frame).
struct VertexInput {
    GlVertexArray vao;
    GlBuffer vbo;
};
VertexInput make_vertex_input(const void* data, std::size_t bytes, GLenum usage,
                              std::initializer_list<int> attribute_sizes);

// Compiles and links a program from GLSL ES 3.0-style bodies (no #version line:
// the right one for the context is put in front). Empty with a message on failure.
GlProgram build_program(std::string_view vertex_body, std::string_view fragment_body, std::string& error);

// An offscreen picture with depth: the quality's reduced resolution, the preview camera.
struct RenderTarget {
    GlFramebuffer framebuffer;
    GlTexture color;
    GlRenderbuffer depth;
    int width = 0;
    int height = 0;
    // Reallocates when the size changes; false when the driver refuses the target.
    bool ensure(int w, int h);
};

}  // namespace rh::sdl
