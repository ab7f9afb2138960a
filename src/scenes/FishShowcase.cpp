#include "scenes/FishShowcase.hpp"

#include <string>

#include "kit/FishKinds.hpp"
#include "platform/Scene.hpp"
#include "presentation/AllFishesEffect.hpp"
#include "scenes/SceneModels.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

GameObject& build_fish_showcase(GameObject& parent, const ui::Place& place) {
    GameObject& stage = ui::group(parent, "FishShowcase", place);
    AllFishesEffect& effect = stage.add_component<AllFishesEffect>();
    // Not a target: the showcase is scenery and never takes a tap meant for a button.
    GameObject& picture = ui::panel(stage, "ShowcasePicture", ui::Place::fill(), ui::kWhite);
    picture.get_component<Image>()->raycast_target = false;
    picture.get_component<Image>()->sprite = std::string(kShowcasePreview.picture);
    // The camera and the models hang under the showcase, so they are filmed only while it is up.
    GameObject& camera = create_object("ShowcaseCamera", &stage);
    stage_preview_camera(camera, kShowcasePreview);
    // In the kit's order, so the nine-value pick covers every kind once.
    for (const FishKind& kind : kFishKinds) {
        GameObject& model = create_object("Showcase_" + std::string(kind.icon), &stage);
        stage_preview_model(model, kind.preview, kShowcasePreview);
        model.set_active(false);
        effect.fishesRandom.emplace_back(&model);
    }
    return stage;
}

}  // namespace rh
