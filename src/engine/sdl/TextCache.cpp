#include "engine/sdl/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/TextFit.hpp"
#include "platform/Log.hpp"

namespace rh::sdl {

namespace {

constexpr int kBaseSize = 24;
constexpr std::uint64_t kKeepFrames = 180;  // three seconds unseen and a label goes
// Room for a HUD's or a menu's labels many times over; a label wider than half of it or taller
// than a quarter (a page of text) keeps its own texture.
constexpr int kAtlasWidth = 1024, kAtlasHeight = 512;
constexpr int kGap = 1;  // clear texels between labels, so filtering never reads a neighbour
// An atlas that fills up within this many frames of the last one starting holds more labels than
// a screen shows at once: the newest then get textures of their own rather than start it again.
constexpr std::uint64_t kAtlasRefillFrames = 60;

TTF_Font* open_font(std::initializer_list<const char*> candidates) {
    for (const char* path : candidates) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        if (TTF_Font* f = TTF_OpenFont(path, kBaseSize)) return f;
    }
    return nullptr;
}

// A one-channel coverage texture of w × h texels, filtered and clamped at its edges.
GlTexture coverage_texture(int w, int h, const std::uint8_t* texels) {
    GlTexture t = make_texture();
    glBindTexture(GL_TEXTURE_2D, t.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, texels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

TextCache::TextCache() : packer_(kAtlasWidth, kAtlasHeight) {
    if (TTF_Init() != 0) {
        log_line(std::string("no text: SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    ttf_started_ = true;
    regular_ = open_font({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                          "/usr/share/fonts/dejavu/DejaVuSans.ttf"});
    bold_ = open_font({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                       "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"});
    if (regular_ == nullptr) log_line("no text: the DejaVu Sans font is missing (install fonts-dejavu-core)");
    if (bold_ == nullptr) bold_ = regular_;
}

TextCache::~TextCache() {
    entries_.clear();
    atlas_ = {};
    retired_atlas_ = {};
    if (bold_ != nullptr && bold_ != regular_) TTF_CloseFont(bold_);
    if (regular_ != nullptr) TTF_CloseFont(regular_);
    if (ttf_started_) TTF_Quit();
}

namespace {

TextLook drawable(TextLook look) {
    look.size = std::clamp(look.size, 4, 256);
    return look;
}

}  // namespace

TextCache::Entry* TextCache::find(std::string_view text, const TextLook& look) {
    const TextLook wanted = drawable(look);
    for (Entry& e : entries_) {
        if (e.look == wanted && e.text == text) {
            e.last_used = frame_;
            return &e;
        }
    }
    return nullptr;
}

bool TextCache::touch(std::string_view text, const TextLook& look) {
    if (!usable() || text.empty() || look.size <= 0) return true;  // nothing to make
    return find(text, look) != nullptr;
}

const TextImage* TextCache::get(std::string_view text, const TextLook& look) {
    if (!usable() || text.empty() || look.size <= 0) return nullptr;
    if (Entry* e = find(text, look)) {
        // A label from an atlas that has since started again is made anew in the current one.
        if (e->atlas_round == 0 || e->atlas_round == atlas_round_) return e->image.texture != 0 ? &e->image : nullptr;
        return render(*e) ? &e->image : nullptr;
    }
    Entry& e = entries_.emplace_back();
    e.text.assign(text);
    e.look = drawable(look);
    e.last_used = frame_;
    return render(e) ? &e.image : nullptr;
}

std::string TextCache::fitted(const Entry& e, TTF_Font* font) const {
    const int line_skip = std::max(TTF_FontLineSkip(font), 1);
    TextBox box;
    // A last line is kept when at least half of it lies in the box.
    box.lines = std::max((e.look.height + line_skip / 2) / line_skip, 1);
    // No glyph is narrower than a fifth of the size, and none takes more than four bytes.
    box.line_bytes = static_cast<std::size_t>(std::max(e.look.width, 1) * 5 / e.look.size + 1) * 4;
    const int width = std::max(e.look.width, 1);
    const FitsWidth fits = [font, width](std::string_view line) -> std::size_t {
        const std::string piece(line);
        int extent = 0, count = 0;
        if (TTF_MeasureUTF8(font, piece.c_str(), width, &extent, &count) != 0) return line.size();
        // count is in characters; walk that many of them.
        std::size_t bytes = 0;
        for (int c = 0; c < count && bytes < line.size(); ++c) {
            ++bytes;
            while (bytes < line.size() && (static_cast<unsigned char>(line[bytes]) & 0xC0) == 0x80) ++bytes;
        }
        return bytes;
    };
    return fit_text(e.text, box, fits);
}

bool TextCache::render(Entry& e) {
    TTF_Font* font = e.look.bold ? bold_ : regular_;
    TTF_SetFontSize(font, e.look.size);
    TTF_SetFontWrappedAlign(font, e.look.align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : e.look.align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
    // Laid out here, once: the lines break where fitted() put them (wrap 0 breaks only there).
    const std::string shown = fitted(e, font);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), white, 0);
    if (rendered == nullptr) return false;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (surface == nullptr) return false;
    const int w = surface->w, h = surface->h;
    scratch_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) scratch_[static_cast<std::size_t>(y * w + x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    store(e, w, h);
    return true;
}

void TextCache::start_atlas() {
    retired_atlas_ = std::move(atlas_);
    const std::vector<std::uint8_t> empty(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
    atlas_ = coverage_texture(kAtlasWidth, kAtlasHeight, empty.data());
    packer_.clear();
    ++atlas_round_;
    atlas_started_frame_ = frame_;
}

void TextCache::store(Entry& e, int w, int h) {
    const bool fits_atlas = w * 2 <= kAtlasWidth && h * 4 <= kAtlasHeight;
    std::optional<PackedRect> at;
    if (fits_atlas) {
        if (!atlas_) start_atlas();
        at = packer_.place(w, h, kGap);
        if (!at && frame_ - atlas_started_frame_ > kAtlasRefillFrames) {
            start_atlas();
            at = packer_.place(w, h, kGap);
        }
    }
    if (at) {
        e.texture = {};
        e.atlas_round = atlas_round_;
        glBindTexture(GL_TEXTURE_2D, atlas_.get());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, at->x, at->y, w, h, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const float aw = kAtlasWidth, ah = kAtlasHeight;
        e.image = {atlas_.get(),
                   w,
                   h,
                   static_cast<float>(at->x) / aw,
                   static_cast<float>(at->y) / ah,
                   static_cast<float>(at->x + w) / aw,
                   static_cast<float>(at->y + h) / ah};
    } else {
        e.texture = coverage_texture(w, h, scratch_.data());
        e.atlas_round = 0;
        e.image = {e.texture.get(), w, h};
    }
}

void TextCache::end_frame() {
    ++frame_;
    retired_atlas_ = {};
    // Stale entries are rare (a label changed); erasing keeps the list short.
    std::erase_if(entries_, [this](const Entry& e) { return frame_ - e.last_used > kKeepFrames; });
}

}  // namespace rh::sdl
