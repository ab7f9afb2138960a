#pragma once
// Text labels rendered with SDL2_ttf (DejaVu from the system) into textures,
// kept while they are drawn: a steady HUD renders each string once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/GlObjects.hpp"

typedef struct _TTF_Font TTF_Font;

namespace rh::sdl {

struct TextImage {
    GLuint texture = 0;  // one channel: coverage
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False when no font could be opened (text is then not drawn; the game goes on).
    bool usable() const { return regular_ != nullptr; }
    // The image of text at a pixel size, wrapped at wrap_width pixels (0: no wrapping).
    // Lines are centred, left- or right-aligned by align (-1, 0, 1).
    const TextImage* get(std::string_view text, int pixel_size, bool bold, int wrap_width, int align);
    // Whether that image is made already; if so it is kept as if drawn this frame.
    bool touch(std::string_view text, int pixel_size, bool bold, int wrap_width, int align);
    // Drops what was not drawn for a while; call once a frame.
    void end_frame();

private:
    struct Entry {
        std::string text;
        int size = 0;
        int wrap = 0;
        int align = 0;
        bool bold = false;
        std::uint64_t last_used = 0;
        GlTexture texture;
        TextImage image;
    };
    Entry* find(std::string_view text, int pixel_size, bool bold, int wrap_width, int align);
    bool render(Entry& e);

    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    bool ttf_started_ = false;
    std::vector<Entry> entries_;
    std::vector<std::uint8_t> scratch_;
    std::uint64_t frame_ = 1;
};

}  // namespace rh::sdl
