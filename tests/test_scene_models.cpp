// What the renderer is given: a model on every fish of its own kind, the weapons
// on the weapon camera's layer, the preview filmed into the dialog's picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/CreatureDamage.hpp"
#include "platform/Camera.hpp"
#include "platform/Render.hpp"
#include "scenes/LevelData.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

TEST(SceneModels, EveryFishShowsItsKindsModel) {
    test::LevelFixture level;
    std::vector<Component*> fish;
    find_components("CreatureDamage", fish);
    ASSERT_FALSE(fish.empty());
    for (Component* c : fish) {
        const auto* damage = static_cast<CreatureDamage*>(c);
        const auto* model = damage->get_component<MeshRenderer>();
        ASSERT_NE(model, nullptr) << damage->game_object().name();
        EXPECT_EQ(model->mesh, "fish/" + std::string(creature_kind_name(damage->kind)));
        EXPECT_EQ(model->layer, MeshRenderer::kWorldLayer);
    }
}

TEST(SceneModels, CamerasSeeTheirOwnLayers) {
    test::LevelFixture level;
    const GameObject* main = find_object("MainCamera");
    const GameObject* weapon = find_object("WeaponCamera");
    const GameObject* preview = find_object("ObjectiveCamera");
    ASSERT_TRUE(main && weapon && preview);
    EXPECT_EQ(main->get_component<Camera>()->cullingMask, 1 << MeshRenderer::kWorldLayer);
    EXPECT_EQ(weapon->get_component<Camera>()->cullingMask, 1 << MeshRenderer::kWeaponLayer);
    EXPECT_EQ(preview->get_component<Camera>()->targetTexture, "objective_camera");
    const GameObject* gun = find_object("Speargun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->get_component<MeshRenderer>()->layer, MeshRenderer::kWeaponLayer);
}

}  // namespace
}  // namespace rh
