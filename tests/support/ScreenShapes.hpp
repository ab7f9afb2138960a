#pragma once
// Screen shapes and rectangle checks shared by the layout tests.
#include <string>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Ui.hpp"

namespace rh::test {

struct ScreenShape {
    const char* name;
    int width, height;
    float dpi;
};

// Phones of each shape, and windows as a desktop player might size them.
inline constexpr ScreenShape kScreenShapes[] = {
    {"16:9", 1920, 1080, 480},
    {"4:3", 1440, 1080, 480},
    {"21:9", 2520, 1080, 480},
    {"20:9", 2400, 1080, 420},
    {"16:10", 1920, 1200, 480},
    {"window 16:9", 1280, 720, 160},
    {"window 4:3", 1024, 768, 160},
    {"window 21:9", 2560, 1080, 240},
    {"window 32:9", 3840, 1080, 240},
    // Windows as the game fits them: the 640 × 360 layout scaled by the smaller ratio.
    {"fitted 4:3", 960, 720, 240},
    {"fitted 21:9", 1680, 720, 320},
};

inline bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

inline std::string text(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

inline Rect rect_of(const GameObject& o) { return o.get_component<UiRect>()->world_rect(); }

// The enabled buttons under o that are on show.
inline void visible_buttons(GameObject& o, std::vector<Button*>& out) {
    if (!o.active_in_hierarchy()) return;
    if (Button* b = o.get_component<Button>(); b != nullptr && b->is_active_and_enabled()) out.push_back(b);
    for (std::size_t i = 0; i < o.child_count(); ++i) visible_buttons(*o.child(i), out);
}

// The texts under o that are on show and say something.
inline void visible_texts(GameObject& o, std::vector<Text*>& out) {
    if (!o.active_in_hierarchy()) return;
    if (Text* t = o.get_component<Text>(); t != nullptr && t->is_active_and_enabled() && !t->text.empty()) {
        out.push_back(t);
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) visible_texts(*o.child(i), out);
}

}  // namespace rh::test
