#include "scenes/FishShowcase.hpp"

#include <string>

#include "kit/FishKinds.hpp"
#include "presentation/AllFishesEffect.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

GameObject& build_fish_showcase(GameObject& parent, const ui::Place& place) {
    GameObject& stage = ui::group(parent, "FishShowcase", place);
    AllFishesEffect& effect = stage.add_component<AllFishesEffect>();
    // In the kit's order, so the nine-value pick covers every kind once.
    for (const FishKind& kind : kFishKinds) {
        const std::string icon(kind.icon);
        // Not a target: the showcase is scenery and never takes a tap meant for a button.
        GameObject& model = ui::panel(stage, "Showcase_" + icon, ui::Place::fill(), ui::kWhite);
        model.get_component<Image>()->raycast_target = false;
        model.get_component<Image>()->sprite = "icon_" + icon;
        model.set_active(false);
        effect.fishesRandom.emplace_back(&model);
    }
    return stage;
}

}  // namespace rh
