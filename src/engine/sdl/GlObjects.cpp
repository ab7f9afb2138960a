/*
 * Creates OpenGL objects as move-only owners and assembles them into vertex inputs, linked shader
 * programs and offscreen targets. Each call talks to the current GL context, so one must be
 * current on the calling thread, also when an owner is destroyed. Shaders are held as raw names
 * while a program is put together and are released by hand on every path. Several functions change
 * GL bindings and do not restore what was bound before.
 */
#include "engine/sdl/GlObjects.hpp"

#include <vector>

namespace rh::sdl {

namespace {
// Asks GL for one name and hands it straight to its owner, so no caller holds a raw name that
// could leak.
template <class Name, void (*Generate)(GLsizei, GLuint*)>
Name generated() {
    GLuint n = 0;
    Generate(1, &n);
    return Name(n);
}
// These wrappers are needed because epoxy exposes GL calls as macros over function pointers loaded
// at run time, which cannot be template arguments; a plain function can.
void gen_buffers(GLsizei n, GLuint* out) { glGenBuffers(n, out); }
void gen_vertex_arrays(GLsizei n, GLuint* out) { glGenVertexArrays(n, out); }
void gen_textures(GLsizei n, GLuint* out) { glGenTextures(n, out); }
void gen_framebuffers(GLsizei n, GLuint* out) { glGenFramebuffers(n, out); }
void gen_renderbuffers(GLsizei n, GLuint* out) { glGenRenderbuffers(n, out); }
}  // namespace

GlBuffer make_buffer() { return generated<GlBuffer, gen_buffers>(); }
GlVertexArray make_vertex_array() { return generated<GlVertexArray, gen_vertex_arrays>(); }
GlTexture make_texture() { return generated<GlTexture, gen_textures>(); }
GlFramebuffer make_framebuffer() { return generated<GlFramebuffer, gen_framebuffers>(); }
GlRenderbuffer make_renderbuffer() { return generated<GlRenderbuffer, gen_renderbuffers>(); }

// For {4, 4} the stride is 8 floats, 32 bytes, and the attributes start at bytes 0 and 16.
// Attribute indices follow the list's order, so they must match the shader's layout locations.
VertexInput make_vertex_input(const void* data, std::size_t bytes, GLenum usage,
                              std::initializer_list<int> attribute_sizes) {
    VertexInput in{make_vertex_array(), make_buffer()};
    // The vertex array must be bound first: it records the enabled attributes and, at each
    // glVertexAttribPointer, the buffer bound at that moment.
    glBindVertexArray(in.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, in.vbo.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, usage);
    int stride = 0;
    for (int size : attribute_sizes) stride += size;
    std::size_t offset = 0;
    GLuint index = 0;
    for (int size : attribute_sizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                              reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(size) * sizeof(float);
        ++index;
    }
    // Unbinding keeps later attribute calls from altering this vertex array. The buffer stays
    // bound to GL_ARRAY_BUFFER.
    glBindVertexArray(0);
    return in;
}

namespace {

// Returns a shader name the caller must delete, or 0 with error filled in. The error string is
// left alone on success.
GLuint compile(GLenum kind, std::string_view body, std::string& error) {
    // Desktop GL 3.3 reads the same bodies as GLSL ES 3.0 once the header differs.
    const std::string source =
        std::string(epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n") +
        std::string(body);
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The driver may report a length of 0; one zeroed char still gives a valid empty string.
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram build_program(std::string_view vertex_body, std::string_view fragment_body, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex_body, error);
    if (vs == 0) return {};
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_body, error);
    if (fs == 0) {
        // The vertex shader is a raw name, so nothing else would free it on this early return.
        glDeleteShader(vs);
        return {};
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.get(), vs);
    glAttachShader(program.get(), fs);
    glLinkProgram(program.get());
    // Shaders still attached are only marked for deletion here; GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok == 0) {
        // A link message longer than 1023 characters is cut to fit, with its terminating zero
        // kept.
        char log[1024] = {};
        glGetProgramInfoLog(program.get(), sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        return {};
    }
    return program;
}

bool RenderTarget::ensure(int w, int h) {
    if (w == width && h == height && framebuffer) return true;
    width = w;
    height = h;
    // Assigning a fresh owner deletes the object it held, so a resize does not leak the old
    // target.
    framebuffer = make_framebuffer();
    color = make_texture();
    depth = make_renderbuffer();
    glBindTexture(GL_TEXTURE_2D, color.get());
    // Null pixels reserve storage without filling it; the contents are undefined until something
    // is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with only level 0 present sampling would
    // not work.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.get(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.get());
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the default framebuffer bound, not whichever one was bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

}  // namespace rh::sdl
