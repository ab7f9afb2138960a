/*
 * Builds one fish model and one sand floor procedurally, packs both into a single vertex and index
 * buffer, and draws the fish model once per fish and the floor once, all with one program. build()
 * compiles the shaders, fills the buffers and scatters the school from a fixed seed; draw()
 * advances a simulated clock and derives the fish positions from it, so the picture depends on the
 * number of frames drawn and not on real time. The window's context must be current for building,
 * drawing and releasing.
 */
#include "views/ReferenceScene.hpp"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace reference {

namespace {

constexpr float kPi = 3.14159265f;
// Simulated time per draw, however long the frame really took.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr glm::vec3 kEye(0.0f, -2.4f, 0.0f);
// Used both as the clear colour and as the colour the fog fades to, so distant sand melts into the
// background without an edge.
constexpr glm::vec3 kWater(0.06f, 0.32f, 0.42f);
// Per metre, in 1 - exp(-distance * density): at 40 m a vertex is 63% water colour, and at the
// sand's far end, 170 m ahead, about 99%.
constexpr float kFogDensity = 0.025f;

// Ten floats, uploaded as they lie in memory; the attribute pointers in build() and the shader's
// locations 0 to 3 must change together with these fields.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
    float bend;  // how far the swim wave moves it: 0 at the nose, 1 at the tail
};

// One program for everything, lean as a renderer for a weak GPU is written: light and fog
// per vertex, the caustics per pixel from two drifting webs of triangle waves (a few
// operations a pixel, where a sine or a texture fetch costs a software rasteriser tens).
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in float a_bend;
uniform mat4 u_model;
uniform mat4 u_view_proj;
uniform float u_time;
uniform vec2 u_swim;  // amplitude, phase
uniform vec3 u_tint;
uniform vec3 u_eye;
uniform float u_fog_density;
out vec3 v_color;
out float v_fog;
out float v_caught;  // how much of the caustics the face catches: facing up, not too deep
out vec2 v_ground;
void main() {
    vec3 p = a_position;
    p.x += sin(u_time * 9.0 + u_swim.y - p.z * 6.0) * u_swim.x * a_bend;
    vec4 world = u_model * vec4(p, 1.0);
    vec3 n = normalize(mat3(u_model) * a_normal);
    float light = 0.35 + 0.65 * max(dot(n, normalize(vec3(0.3, 1.0, 0.2))), 0.0);
    v_color = a_color * u_tint * light;
    v_fog = 1.0 - exp(-length(world.xyz - u_eye) * u_fog_density);
    v_caught = 1.6 * max(n.y, 0.0) * exp(min(world.y, 0.0) * 0.03);
    v_ground = world.xz * 0.9;
    gl_Position = u_view_proj * world;
}
)";

// Each ridge takes away at most 0.5, so c lies between 0 and 1. Squaring twice gives its fourth
// power, which narrows the light to thin lines: 0.9 becomes 0.66, but 0.5 only 0.06.
const char* const kFragmentShader = R"(#version 330 core
in vec3 v_color;
in float v_fog;
in float v_caught;
in vec2 v_ground;
uniform float u_time;
uniform vec3 u_water;
out vec4 o_color;
float ridge(float x) { return abs(fract(x) - 0.5); }  // a triangle wave, 0 to 0.5
void main() {
    // Two drifting webs of ridges, each bent by the other: the light gathers where both are low.
    vec2 p = v_ground;
    float c = 1.0 - ridge(p.x + ridge(p.y * 0.71 + u_time * 0.11)) - ridge(p.y + ridge(p.x * 0.83 - u_time * 0.13));
    c *= c;
    c *= c;
    o_color = vec4(mix(v_color * (1.0 + v_caught * c), u_water, v_fog), 1.0);
}
)";

// Indexed, so a vertex shared by its faces is shaded once.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    GLuint add(const Vertex& v) {
        vertices.push_back(v);
        return static_cast<GLuint>(vertices.size() - 1);
    }
};

// Adds three vertices of its own, shared with no other face, because the flat normal belongs to
// this face alone. The order of a, b and c decides which way the normal points, and the three must
// not lie on one line, or there is no normal to normalise.
void triangle(Mesh& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color, float bend) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    for (const glm::vec3& p : {a, b, c}) out.indices.push_back(out.add({p, n, color, bend}));
}

// A grid of (across + 1) × (ahead + 1) vertices from at(i, j), two triangles a square.
template <typename At>
void add_grid(Mesh& out, int across, int ahead, At at) {
    // Indices count from the start of the whole mesh, so a grid added after other shapes must be
    // offset by the vertices already there.
    const auto first = static_cast<GLuint>(out.vertices.size());
    for (int j = 0; j <= ahead; ++j) {
        for (int i = 0; i <= across; ++i) out.add(at(i, j));
    }
    const auto row = static_cast<GLuint>(across + 1);
    for (int j = 0; j < ahead; ++j) {
        for (int i = 0; i < across; ++i) {
            // The square's near corner. In the fish body a row is 13 vertices, so i = 0, j = 1
            // gives a = 13 and the triangles 13, 14, 26 and 14, 27, 26.
            const GLuint a = first + static_cast<GLuint>(j) * row + static_cast<GLuint>(i);
            out.indices.insert(out.indices.end(), {a, a + 1, a + row, a + 1, a + row + 1, a + row});
        }
    }
}

// A fish one metre long along +z, nose forward: a body of 12 bands of 12 faces
// each (288 triangles) and 12 triangles of fins.
void add_fish(Mesh& out) {
    constexpr int kBands = 12, kSides = 12;
    // Sides 0 and 12 fall on the same line along the body, which closes the tube with a doubled
    // column of vertices.
    add_grid(out, kSides, kBands, [](int side, int band) {
        const float t = static_cast<float>(band) / kBands;  // 0 nose, 1 tail
        // Zero at both ends, so the body closes to a point at nose and tail; the power moves the
        // thickest part forward, to about t = 0.4.
        const float swell = std::sin(kPi * std::pow(t, 0.75f));
        const float a = 2.0f * kPi * static_cast<float>(side) / kSides;
        const glm::vec3 p(0.07f * swell * std::cos(a), 0.16f * swell * std::sin(a), 0.5f - t);
        // The half-axes are swapped against the position's, which makes this perpendicular to the
        // elliptical cross-section; the small z stands in for the taper.
        const glm::vec3 n = glm::normalize(glm::vec3(0.16f * std::cos(a), 0.07f * std::sin(a), 0.02f));
        const glm::vec3 color =
            glm::mix(glm::vec3(0.95f, 0.92f, 0.85f), glm::vec3(0.45f, 0.5f, 0.6f), 0.5f + 0.5f * std::sin(a));
        return Vertex{p, n, color, t};
    });
    // Each fin has one bend for all its corners, close to the body's t where it is attached, so it
    // sways along with the flank beside it.
    const glm::vec3 fin(0.55f, 0.6f, 0.7f);
    const glm::vec3 tail(0.0f, 0.0f, -0.5f);
    // Tail: two lobes of two triangles each.
    triangle(out, tail, {0, 0.17f, -0.72f}, {0, 0.06f, -0.66f}, fin, 1.0f);
    triangle(out, tail, {0, 0.06f, -0.66f}, {0, 0.0f, -0.6f}, fin, 1.0f);
    triangle(out, tail, {0, -0.17f, -0.72f}, {0, -0.06f, -0.66f}, fin, 1.0f);
    triangle(out, tail, {0, -0.06f, -0.66f}, {0, 0.0f, -0.6f}, fin, 1.0f);
    // Dorsal, belly and the two side fins.
    triangle(out, {0, 0.15f, 0.1f}, {0, 0.26f, -0.08f}, {0, 0.13f, -0.15f}, fin, 0.5f);
    triangle(out, {0, 0.15f, 0.1f}, {0, 0.13f, -0.15f}, {0, 0.14f, -0.02f}, fin, 0.5f);
    triangle(out, {0, -0.12f, -0.1f}, {0, -0.2f, -0.24f}, {0, -0.1f, -0.25f}, fin, 0.7f);
    triangle(out, {0, -0.12f, -0.1f}, {0, -0.1f, -0.25f}, {0, -0.11f, -0.18f}, fin, 0.7f);
    for (const float x : {0.06f, -0.06f}) {
        triangle(out, {x, -0.03f, 0.2f}, {x * 2.6f, -0.08f, 0.05f}, {x, -0.05f, 0.08f}, fin, 0.3f);
        triangle(out, {x, -0.03f, 0.2f}, {x * 2.2f, -0.04f, 0.12f}, {x * 2.6f, -0.08f, 0.05f}, fin, 0.3f);
    }
}

// Height of the sand at a point, between -14.85 and -13.15. Both the vertices and their normals
// are taken from it, so a change here keeps the two in step.
float dune(float x, float z) {
    return -14.0f + 0.5f * std::sin(0.35f * x + 0.2f * z) + 0.35f * std::sin(0.6f * z - 0.25f * x);
}

// 50 × 100 squares of rippled sand, 120 m wide, reaching 180 m ahead.
void add_floor(Mesh& out) {
    constexpr float kX0 = -60.0f, kZ0 = -10.0f, kStep = 1.8f, kStepX = 2.4f;
    add_grid(out, 50, 100, [](int i, int j) {
        const float x = kX0 + kStepX * static_cast<float>(i), z = kZ0 + kStep * static_cast<float>(j);
        // Heights 0.05 to either side give the slope; the normal leans away from the rise, and on
        // level ground comes out as straight up.
        const float e = 0.05f;
        const glm::vec3 n =
            glm::normalize(glm::vec3(dune(x - e, z) - dune(x + e, z), 2.0f * e, dune(x, z - e) - dune(x, z + e)));
        const float shade = 0.9f + 0.1f * std::sin(x * 3.1f + z * 1.7f);
        return Vertex{{x, dune(x, z), z}, n, glm::vec3(0.78f, 0.71f, 0.52f) * shade, 0.0f};
    });
}

// speed is in radians per second and its sign gives the direction of the circle; length scales the
// one-metre model.
struct Fish {
    glm::vec3 station;  // the centre of the circle it swims
    float radius, speed, angle, length, swim_phase;
    glm::vec3 tint;
};

// Returns 0 with the compiler's log in error when the source does not compile; otherwise the
// caller owns the shader.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("reference shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

struct ReferenceScene::Gl {
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
    GLint model = -1, view_proj = -1, time = -1, swim = -1, tint = -1, eye = -1, water = -1, fog = -1;
    GLsizei fish_indices = 0, floor_indices = 0;
    std::array<Fish, kFish> fish{};
    // OpenGL ignores the name 0 in these calls, so a build that stopped halfway can be released
    // the same way.
    ~Gl() {
        glDeleteProgram(program);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }
};

// Defined here, where Gl is a complete type, as the unique_ptr to it requires.
ReferenceScene::ReferenceScene() = default;

std::unique_ptr<ReferenceScene> ReferenceScene::open(std::string& error) {
    std::unique_ptr<ReferenceScene> scene(new ReferenceScene());
    scene->window_ = BareWindow::open("Reference scene", kWidth, kHeight, error);
    if (!scene->window_ || !scene->build(error)) return nullptr;
    return scene;
}

// The GL objects go with their own context, while it is still there.
ReferenceScene::~ReferenceScene() {
    if (window_) window_->surface().make_current();
    gl_.reset();
}

bool ReferenceScene::build(std::string& error) {
    gl_ = std::make_unique<Gl>();
    Gl& g = *gl_;
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    const GLuint fs = vs != 0 ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    // Catches a failure of either shader: when the vertex shader failed, fs was never compiled,
    // and deleting 0 does nothing.
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    g.program = glCreateProgram();
    glAttachShader(g.program, vs);
    glAttachShader(g.program, fs);
    glLinkProgram(g.program);
    // Still attached, the shaders are only marked for deletion and go together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(g.program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        error = "reference: the program does not link";
        return false;
    }
    g.model = glGetUniformLocation(g.program, "u_model");
    g.view_proj = glGetUniformLocation(g.program, "u_view_proj");
    g.time = glGetUniformLocation(g.program, "u_time");
    g.swim = glGetUniformLocation(g.program, "u_swim");
    g.tint = glGetUniformLocation(g.program, "u_tint");
    g.eye = glGetUniformLocation(g.program, "u_eye");
    g.water = glGetUniformLocation(g.program, "u_water");
    g.fog = glGetUniformLocation(g.program, "u_fog_density");

    Mesh mesh;
    add_fish(mesh);
    g.fish_indices = static_cast<GLsizei>(mesh.indices.size());
    add_floor(mesh);
    g.floor_indices = static_cast<GLsizei>(mesh.indices.size()) - g.fish_indices;
    // Fish: 288 body and 12 fin triangles, 900 indices. Floor: 50 × 100 squares of two triangles,
    // 30,000 indices. Changing a model means changing the header's constants too, or open() fails
    // here.
    if (g.fish_indices != 3 * kFishTriangles || g.floor_indices != 3 * kFloorTriangles) {
        error = "reference: the models are not the sizes the scene promises";
        return false;
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    // Bound before the index buffer and the attributes, since it records both; draw() then binds
    // nothing else.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(GLuint)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, bend)));

    // The school, spread over the view ahead; the same every run.
    unsigned seed = 2024;
    auto next = [&seed] {
        // Unsigned arithmetic wraps by definition. The result uses bits 8 to 23, as the lowest
        // bits of such a generator repeat quickly, and runs from 0 to 1 inclusive.
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (Fish& f : g.fish) {
        // x from -10 to 10, y from -7 to -1, z from 8 to 30. The fish draw from one sequence, so
        // an added or removed next() changes the rest of the school.
        f.station = {-10.0f + 20.0f * next(), -7.0f + 6.0f * next(), 8.0f + 22.0f * next()};
        f.radius = 1.0f + next();
        f.speed = (0.2f + 0.3f * next()) * (next() < 0.5f ? -1.0f : 1.0f);
        f.angle = 2.0f * kPi * next();
        f.length = 0.6f + next();
        f.swim_phase = 2.0f * kPi * next();
        f.tint = {0.6f + 0.4f * next(), 0.6f + 0.4f * next(), 0.6f + 0.4f * next()};
    }
    glEnable(GL_DEPTH_TEST);
    return true;
}

void ReferenceScene::draw() {
    const Gl& g = *gl_;
    // Advanced before drawing, so the first picture shows 1/60 s. The sum is kept in double and
    // narrowed only for use.
    time_ += kFrameSeconds;
    const auto t = static_cast<float>(time_);
    const glm::mat4 view = glm::lookAt(kEye, glm::vec3(0.0f, -4.5f, 20.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 view_proj =
        glm::perspective(glm::radians(75.0f), static_cast<float>(kWidth) / kHeight, 0.05f, 220.0f) * view;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(kWater.x, kWater.y, kWater.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(g.program);
    glBindVertexArray(g.vao);
    glUniformMatrix4fv(g.view_proj, 1, GL_FALSE, glm::value_ptr(view_proj));
    glUniform1f(g.time, t);
    glUniform3fv(g.eye, 1, glm::value_ptr(kEye));
    glUniform3fv(g.water, 1, glm::value_ptr(kWater));
    glUniform1f(g.fog, kFogDensity);
    // Fish first: they stand in front of much of the sand, which the depth test then skips.
    for (const Fish& f : g.fish) {
        const float a = f.angle + f.speed * t;
        const glm::vec3 at = f.station + f.radius * glm::vec3(std::cos(a), 0.0f, std::sin(a));
        // Heading along the circle, the way it turns.
        const float way = f.speed < 0.0f ? -1.0f : 1.0f;
        // The circle's tangent at a is (-sin a, cos a) in x and z, reversed for a negative speed;
        // atan2(x, z) is the turn about y that brings the nose from +z onto it. At a = 0 that is 0
        // for a positive speed and half a turn for a negative one.
        const float heading = std::atan2(-way * std::sin(a), way * std::cos(a));
        // Applied to a vertex in reverse: scale, then turn, then move to the place on the circle.
        glm::mat4 model = glm::translate(glm::mat4(1.0f), at);
        model = glm::rotate(model, heading, glm::vec3(0.0f, 1.0f, 0.0f));
        model = glm::scale(model, glm::vec3(f.length));
        glUniformMatrix4fv(g.model, 1, GL_FALSE, glm::value_ptr(model));
        // The amplitude is in model units, before scaling, so a fish of length 1.5 swings its tail
        // 0.09 m to each side.
        glUniform2f(g.swim, 0.06f, f.swim_phase);
        glUniform3fv(g.tint, 1, glm::value_ptr(f.tint));
        glDrawElements(GL_TRIANGLES, g.fish_indices, GL_UNSIGNED_INT, nullptr);
    }
    // The sand is already in world coordinates. Swim and tint are set again because the program
    // still holds the last fish's values.
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(g.model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform2f(g.swim, 0.0f, 0.0f);
    glUniform3f(g.tint, 1.0f, 1.0f, 1.0f);
    // The floor's indices follow the fish's in the same buffer, so they start 900 × 4 = 3600 bytes
    // in.
    glDrawElements(GL_TRIANGLES, g.floor_indices, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(g.fish_indices) * sizeof(GLuint)));
}

void ReferenceScene::frame() {
    draw();
    window_->swap();
}

}  // namespace reference
