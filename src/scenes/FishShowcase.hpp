#pragma once
// The fish showcase: one picture per kind, of which AllFishesEffect shows one at a
// time while the showcase's parent is up (the loading screen, the menu's backdrop).
#include "platform/GameObject.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

GameObject& build_fish_showcase(GameObject& parent, const ui::Place& place);

}  // namespace rh
