#include "engine/ShelfPacker.hpp"

namespace rh {

std::optional<PackedRect> ShelfPacker::place(int width, int height, int gap) {
    if (width <= 0 || height <= 0 || gap < 0) return std::nullopt;
    const int w = width + gap, h = height + gap;
    // The lowest shelf it fits, so short labels do not waste a tall shelf's height.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height >= h && s.used + w + gap <= width_ && (best == nullptr || s.height < best->height)) best = &s;
    }
    if (best == nullptr) {
        const int top = shelves_.empty() ? gap : shelves_.back().y + shelves_.back().height;
        if (top + h > height_ || gap + w > width_) return std::nullopt;
        shelves_.push_back({top, h, gap});
        best = &shelves_.back();
    }
    const PackedRect at{best->used, best->y};
    best->used += w;
    return at;
}

}  // namespace rh
