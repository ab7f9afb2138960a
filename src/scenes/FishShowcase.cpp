#include "scenes/FishShowcase.hpp"

#include <string>

#include "kit/FishKinds.hpp"
#include "presentation/AllFishesEffect.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

GameObject& build_fish_showcase(GameObject& parent) {
    GameObject& stage = ui::group(parent, "FishShowcase", ui::Place::at({0.5f, 0.72f}, {160, 100}));
    AllFishesEffect& effect = stage.add_component<AllFishesEffect>();
    // In the kit's order, so the nine-value pick covers every kind once.
    for (const FishKind& kind : kFishKinds) {
        const std::string icon(kind.icon);
        GameObject& model = ui::panel(stage, "Showcase_" + icon, ui::Place::fill(), ui::kWhite);
        model.get_component<Image>()->sprite = "icon_" + icon;
        model.set_active(false);
        effect.fishesRandom.emplace_back(&model);
    }
    return stage;
}

}  // namespace rh
