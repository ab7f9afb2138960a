#pragma once
// Text labels rendered with SDL2_ttf (DejaVu from the system) into one atlas texture,
// kept while they are drawn: a steady HUD renders each string once, and all its labels draw
// from one texture, so a software rasteriser is not made to switch textures label by label. A label is fitted to its
// box first (TextFit): what cannot show is cut with "…" and never laid out, so a huge text
// costs what a screenful does and always shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ShelfPacker.hpp"
#include "engine/sdl/GlObjects.hpp"

typedef struct _TTF_Font TTF_Font;

namespace rh::sdl {

// How a label is drawn: pixel size, weight, the box it fits (wrapped at width pixels, at
// most height pixels tall) and the lines' alignment (-1 left, 0 centred, 1 right).
struct TextLook {
    int size = 0;
    bool bold = false;
    int width = 0;
    int height = 0;
    int align = 0;
    bool operator==(const TextLook&) const = default;
};

struct TextImage {
    GLuint texture = 0;  // one channel: coverage
    int width = 0;
    int height = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // where in the texture
};

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False when no font could be opened (text is then not drawn; the game goes on).
    bool usable() const { return regular_ != nullptr; }
    // The image of text drawn so.
    const TextImage* get(std::string_view text, const TextLook& look);
    // Whether that image is made already; if so it is kept as if drawn this frame.
    bool touch(std::string_view text, const TextLook& look);
    // Drops what was not drawn for a while; call once a frame.
    void end_frame();

private:
    struct Entry {
        std::string text;
        TextLook look;
        std::uint64_t last_used = 0;
        GlTexture texture;              // a label too large for the atlas has its own
        std::uint64_t atlas_round = 0;  // the atlas it lies in (0: its own texture)
        TextImage image;
    };
    Entry* find(std::string_view text, const TextLook& look);
    std::string fitted(const Entry& e, TTF_Font* font) const;
    bool render(Entry& e);
    // Puts the coverage in scratch_ into the atlas, or a texture of the entry's own.
    void store(Entry& e, int width, int height);
    // A fresh, empty atlas; the one before stays until the frame's end, as drawn quads may use it.
    void start_atlas();

    GlTexture atlas_, retired_atlas_;
    ShelfPacker packer_;
    std::uint64_t atlas_round_ = 0;
    std::uint64_t atlas_started_frame_ = 0;

    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    bool ttf_started_ = false;
    std::vector<Entry> entries_;
    std::vector<std::uint8_t> scratch_;
    std::uint64_t frame_ = 1;
};

}  // namespace rh::sdl
