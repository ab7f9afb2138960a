// The crosshair's place on the HUD: it follows the weapon while the spear does.
#include "presentation/Crosshair.hpp"
#include "scenes/LevelScene.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

void place_crosshair(GameObject& crosshair, PlayerCharacter& player) {
    // The crosshair's own component (its looks are the hunt feedback's) also says where it sits.
    Crosshair* placement = crosshair.get_component<Crosshair>();
    if (placement == nullptr) placement = &crosshair.add_component<Crosshair>();
    placement->diver = player;
    // A small word under the crosshair, where the eyes are, while the view stays put and the weapon aims.
    GameObject& sign = ui::label(crosshair, "FreeAimSign", "FREE AIM", ui::Place::at({0.5f, 1.0f}, {90, 16}, {0, 12}),
                                 11.0f, ui::kGold);
    sign.set_active(false);
    placement->freeAimSign = sign;
}

}  // namespace rh
