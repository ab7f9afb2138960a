#pragma once
// The pictures the user interface names by sprite and the painter draws as
// shapes: fish icons per kind, coins, the crosshair in its looks, a padlock, a tick,
// the menu's underwater backdrop, and the HUD's hit marker, edge glows, vignette and
// chevrons.
#include <string_view>

#include "platform/Ui.hpp"

namespace rh::sdl {

struct Shape {
    enum class Kind { None, Fish, Coins, Crosshair, Lock, Check, Backdrop, HitMarker, EdgeGlow, Vignette, Chevron };
    Kind kind = Kind::None;
    // The fish body: 0 plain, 1 shark, 2 ray, 3 eel, 4 sunfish, 5 deep. The crosshair: 0
    // plain, 1 on a fish that counts, 2 on a wrong one. The hit marker: 0 a hit, 1 a kill.
    // An edge: 0 left, 1 right, 2 top, 3 bottom. A chevron: pointing 0 up … 7, clockwise in eighths.
    int variant = 0;
    Color color{};
};

Shape shape_of(std::string_view sprite);

}  // namespace rh::sdl
