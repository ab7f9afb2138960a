#pragma once
// The display the game draws to.

namespace rh {

class Screen {
public:
    static int width();   // pixels
    static int height();  // pixels
    static float dpi();
    // Pixels per density-independent unit (dpi / 160).
    static float density() { return dpi() / 160.0f; }
};

}  // namespace rh
