/*
 * Takes a snapshot of memory from three independent sources and returns each as a flat list of
 * named figures. The resident figures come from walking the kernel's list of mappings, where a
 * header line picks the group and the Rss line after it adds to that group, topped up with totals
 * from the process status and from malloc. The GL figures come from probing object names and
 * binding those that exist to ask for their size, so a context must be current on the calling
 * thread. The clip figures come from looking up names the caller supplies.
 */
#include "probe/MemoryCensus.hpp"

#include <epoxy/gl.h>
#include <malloc.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/Audio.hpp"

namespace rh::bench {

namespace {

// Names are handed out from 1 and reused; a scene holds far fewer than this.
constexpr GLuint kHighestName = 1 << 16;

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The tests run from specific to general and the first match wins, so a library loaded from a
// /dri/ directory counts as mesa_driver before the catch-all can claim it. The empty test must
// stay first, because path[0] is read right after it. The names returned here must match the keys
// seeded in resident_memory.
std::string group_of(const std::string& path, const std::string& self) {
    if (path.empty() || path[0] == '[') return "anonymous";  // [heap], [stack], [anon:…] and plain anonymous maps
    if (contains(path, "/SYSV") || contains(path, "/dev/shm/") || contains(path, "memfd:")) return "shared_images";
    if (contains(path, "libLLVM")) return "llvm";
    if (contains(path, "/dri/") || contains(path, "libgallium") || contains(path, "mesa") ||
        contains(path, "libglapi")) {
        return "mesa_driver";
    }
    // An exact comparison: when self is empty because the link could not be read, nothing matches
    // and the program's own mappings fall into other_libraries.
    if (path == self) return "program";
    return "other_libraries";
}

// The key must include its colon, as the number is parsed from just behind it: for "VmRSS:   1234
// kB" stol skips the blanks, stops at the unit and gives 1234. A key that is not found gives 0.
long status_kb(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    }
    return 0;
}

double bits_to_bytes(GLint r, GLint g, GLint b, GLint a, GLint d, GLint s) {
    return static_cast<double>(r + g + b + a + d + s) / 8.0;
}

// Adds up the mipmap levels from 0 until one reports no width or height. A 256 x 256 texture with
// 32 bits a texel gives 262144 bytes for level 0 alone and 349524 with its full chain down to 1 x
// 1. It leaves name bound; gl_storage puts the earlier binding back.
double texture_bytes(GLuint name, GLint& format) {
    glBindTexture(GL_TEXTURE_2D, name);
    double bytes = 0;
    format = 0;
    for (GLint level = 0; level < 16; ++level) {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
        if (w <= 0 || h <= 0) break;
        if (level == 0) glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        std::array<GLint, 6> bits{};
        const GLenum sizes[] = {GL_TEXTURE_RED_SIZE,   GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE,
                                GL_TEXTURE_ALPHA_SIZE, GL_TEXTURE_DEPTH_SIZE, GL_TEXTURE_STENCIL_SIZE};
        for (std::size_t i = 0; i < bits.size(); ++i)
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, sizes[i], &bits[i]);
        bytes += static_cast<double>(w) * h * bits_to_bytes(bits[0], bits[1], bits[2], bits[3], bits[4], bits[5]);
    }
    return bytes;
}

double renderbuffer_bytes(GLuint name) {
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    GLint w = 0, h = 0, samples = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &w);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &h);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
    std::array<GLint, 6> bits{};
    const GLenum sizes[] = {GL_RENDERBUFFER_RED_SIZE,   GL_RENDERBUFFER_GREEN_SIZE, GL_RENDERBUFFER_BLUE_SIZE,
                            GL_RENDERBUFFER_ALPHA_SIZE, GL_RENDERBUFFER_DEPTH_SIZE, GL_RENDERBUFFER_STENCIL_SIZE};
    for (std::size_t i = 0; i < bits.size(); ++i) glGetRenderbufferParameteriv(GL_RENDERBUFFER, sizes[i], &bits[i]);
    // A renderbuffer without multisampling reports 0 samples, which would wipe out the product, so
    // it counts as 1. At 1280 x 720 with 4 samples and 24 + 8 bits of depth and stencil this gives
    // 14745600 bytes.
    return static_cast<double>(w) * h * (samples > 1 ? samples : 1) *
           bits_to_bytes(bits[0], bits[1], bits[2], bits[3], bits[4], bits[5]);
}

}  // namespace

std::vector<MemoryFigure> resident_memory() {
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    // Seeded with zeros so that a group without mappings is still reported, and callers get the
    // same set of keys on each run.
    std::map<std::string, double> groups{{"mesa_driver", 0},     {"llvm", 0},          {"program", 0},
                                         {"other_libraries", 0}, {"shared_images", 0}, {"anonymous", 0}};
    std::ifstream in("/proc/self/smaps");
    std::string group = "anonymous";
    for (std::string line; std::getline(in, line);) {
        // A mapping's header starts with its address range ("7f…-7f… r-xp …"); its fields follow.
        const auto space = line.find(' ');
        // A field line such as "Rss:   12 kB" has no dash before its first space, which is what
        // tells it from a header.
        if (space != std::string::npos && line.find('-') < space) {
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode, path;
            fields >> range >> perms >> offset >> device >> inode;
            // Reading the rest of the line keeps a path with spaces whole. An anonymous mapping
            // has nothing after the inode, so path stays empty.
            std::getline(fields >> std::ws, path);
            group = group_of(path, self);
        } else if (line.rfind("Rss:", 0) == 0) {
            groups[group] += std::stod(line.substr(4)) * 1024.0;
        }
    }
    // Large blocks that malloc gets straight from mmap are counted in hblkhd and not in uordblks,
    // hence the sum.
    const struct mallinfo2 heap = mallinfo2();
    std::vector<MemoryFigure> out{{"rss", static_cast<double>(status_kb("VmRSS:")) * 1024.0},
                                  {"rss_peak", static_cast<double>(status_kb("VmHWM:")) * 1024.0},
                                  {"malloc_in_use", static_cast<double>(heap.uordblks + heap.hblkhd)}};
    for (const auto& [name, bytes] : groups) out.push_back({name, bytes});
    return out;
}

std::vector<MemoryFigure> gl_storage() {
    GLint texture = 0, renderbuffer = 0, buffer = 0;
    // The census has to bind what it measures, so the bindings it disturbs are saved here and
    // restored after the loop; otherwise later drawing could use the wrong object.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
    glGetIntegerv(GL_COPY_READ_BUFFER_BINDING, &buffer);
    double text = 0, other = 0, renderbuffers = 0, buffers = 0;
    double text_count = 0, other_count = 0, renderbuffer_count = 0, buffer_count = 0;
    // GL has no call that lists live objects, so candidate names are tried one by one. Textures,
    // renderbuffers and buffers have separate name spaces, so one number may count in all three.
    for (GLuint name = 1; name < kHighestName; ++name) {
        if (glIsTexture(name) == GL_TRUE) {
            GLint format = 0;
            const double bytes = texture_bytes(name, format);
            const bool coverage = format == GL_R8 || format == GL_RED;
            (coverage ? text : other) += bytes;
            (coverage ? text_count : other_count) += 1;
        }
        if (glIsRenderbuffer(name) == GL_TRUE) {
            renderbuffers += renderbuffer_bytes(name);
            renderbuffer_count += 1;
        }
        if (glIsBuffer(name) == GL_TRUE) {
            // The copy-read target is used because binding there leaves the vertex array's state
            // alone, unlike the element array target.
            glBindBuffer(GL_COPY_READ_BUFFER, name);
            GLint64 size = 0;
            glGetBufferParameteri64v(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
            buffers += static_cast<double>(size);
            buffer_count += 1;
        }
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer));
    glBindBuffer(GL_COPY_READ_BUFFER, static_cast<GLuint>(buffer));
    return {{"text_textures", text},
            {"text_textures_count", text_count},
            {"other_textures", other},
            {"other_textures_count", other_count},
            {"renderbuffers", renderbuffers},
            {"renderbuffers_count", renderbuffer_count},
            {"buffers", buffers},
            {"buffers_count", buffer_count}};
}

// Unknown names and clips without samples are skipped and not counted. A name listed twice is
// counted twice.
std::vector<MemoryFigure> clip_storage(const std::vector<std::string>& clip_names) {
    double bytes = 0, count = 0;
    for (const std::string& name : clip_names) {
        if (const AudioClip* clip = AudioClips::find(name); clip != nullptr && !clip->samples.empty()) {
            bytes += static_cast<double>(clip->samples.size() * sizeof(clip->samples[0]));
            count += 1;
        }
    }
    return {{"audio_clips", bytes}, {"audio_clips_count", count}};
}

}  // namespace rh::bench
