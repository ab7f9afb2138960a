#pragma once
// Places rectangles in a larger one, row by row ("shelves"), never moving one once placed:
// what the text atlas needs, where labels come and go but a full atlas simply starts again.
#include <optional>
#include <vector>

namespace rh {

struct PackedRect {
    int x = 0;
    int y = 0;
};

class ShelfPacker {
public:
    ShelfPacker(int width, int height) : width_(width), height_(height) {}
    // Where a width × height rectangle goes, `gap` pixels clear of every other and of the
    // edges; nothing when it no longer fits.
    std::optional<PackedRect> place(int width, int height, int gap);
    // Forgets every rectangle.
    void clear() { shelves_.clear(); }

private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_;
    std::vector<Shelf> shelves_;
};

}  // namespace rh
