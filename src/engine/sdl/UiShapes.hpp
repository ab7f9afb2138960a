#pragma once
// The pictures the user interface names by sprite and the painter draws as
// shapes: fish icons per kind, coins, the crosshair, a padlock, a tick, and the
// menu's underwater backdrop.
#include <string_view>

#include "platform/Ui.hpp"

namespace rh::sdl {

struct Shape {
    enum class Kind { None, Fish, Coins, Crosshair, Lock, Check, Backdrop };
    Kind kind = Kind::None;
    int variant = 0;  // the fish body: 0 plain, 1 shark, 2 ray, 3 eel, 4 sunfish, 5 deep
    Color color{};
};

Shape shape_of(std::string_view sprite);

}  // namespace rh::sdl
