#pragma once
// The fish showcase: a model of each kind, filmed into a picture, of which AllFishesEffect
// shows one at a time while the showcase's parent is up (the loading screen, the menu).
#include "platform/GameObject.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

GameObject& build_fish_showcase(GameObject& parent, const ui::Place& place);

}  // namespace rh
