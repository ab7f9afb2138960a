// What the renderer is given: a model on every fish of its own kind, the weapons
// on the weapon camera's layer, the preview filmed into the dialog's picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/sdl/MeshBuilder.hpp"
#include "kit/CreatureDamage.hpp"
#include "kit/CreatureSwarm.hpp"
#include "platform/Camera.hpp"
#include "platform/Render.hpp"
#include "content/LevelData.hpp"
#include "scenes/SceneModels.hpp"
#include "support/LevelFixture.hpp"
#include "support/MenuFixture.hpp"

namespace rh {
namespace {

TEST(SceneModels, EveryFishShowsItsKindsModel) {
    test::LevelFixture level;
    const std::vector<CreatureDamage*> fish = test::LevelFixture::all_fish();
    ASSERT_FALSE(fish.empty());
    for (const CreatureDamage* damage : fish) {
        const auto* model = damage->get_component<MeshRenderer>();
        ASSERT_NE(model, nullptr) << damage->game_object().name();
        EXPECT_EQ(model->mesh, "fish/" + std::string(creature_kind_name(damage->kind)));
        EXPECT_EQ(model->layer, MeshRenderer::kWorldLayer);
        // What a spear hits is the body the data gives each kind, so the model is drawn that long.
        // Each fish has its own size against its kind's.
        EXPECT_FLOAT_EQ(model->length,
                        default_fish_traits()[static_cast<std::size_t>(damage->kind)].length * damage->size);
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

// The renderer draws a model at the length a scene asks only when it knows how long it built it.
TEST(SceneModels, TheRendererKnowsHowLongEveryFishModelIs) {
    for (const FishKind& kind : kFishKinds) EXPECT_GT(sdl::fish_model_length(kind.name), 0.0f) << kind.name;
}

// Far off a coarser model stands in: it must cost clearly less, fill the same space
// and move the same way, or the switch would show.
TEST(SceneModels, FarModelsAreCheaperButTheSameShapeAndMotion) {
    struct Built {
        std::vector<sdl::MeshVertex> vertices;
        sdl::MotionInfo motion;
        glm::vec3 lo{1e9f}, hi{-1e9f};
    };
    auto build = [](std::string_view name, sdl::Detail detail) {
        Built out;
        sdl::MeshBuilder b(out.vertices);
        const bool fish = name.substr(0, 5) == "fish/";
        EXPECT_TRUE(fish ? sdl::build_fish(name.substr(5), b, out.motion, detail)
                         : sdl::build_prop(name, b, out.motion, detail));
        for (const sdl::MeshVertex& v : out.vertices) {
            out.lo = glm::min(out.lo, v.position);
            out.hi = glm::max(out.hi, v.position);
        }
        return out;
    };
    for (std::string_view name : {"fish/shark", "fish/baracuda", "fish/sunfish", "fish/tunafish", "fish/stonefish",
                                  "fish/napolean", "fish/bluetang", "fish/eel", "kelp", "coral"}) {
        SCOPED_TRACE(std::string(name));
        const Built full = build(name, sdl::Detail::full), far = build(name, sdl::Detail::far);
        ASSERT_FALSE(far.vertices.empty());
        EXPECT_LE(far.vertices.size(), full.vertices.size() * 7 / 10);
        const glm::vec3 size = full.hi - full.lo;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(far.lo[axis], full.lo[axis], 0.1f * size[axis] + 1e-3f);
            EXPECT_NEAR(far.hi[axis], full.hi[axis], 0.1f * size[axis] + 1e-3f);
        }
        EXPECT_EQ(far.motion.motion, full.motion.motion);
        EXPECT_EQ(far.motion.amount, full.motion.amount);
        EXPECT_EQ(far.motion.waves, full.motion.waves);
    }
}

// The menu's showcase films its own stage: every model stands in front of its camera,
// inside the picture, and both hang under the showcase so they go when it goes.
TEST(SceneModels, TheShowcaseFilmsItsModelsFromItsOwnStage) {
    test::MenuFixture menu([](PrefStore& p) { p.set_int("ConsentValue", 2); });
    const GameObject* camera = find_object("ShowcaseCamera");
    ASSERT_NE(camera, nullptr);
    const Camera* lens = camera->get_component<Camera>();
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(lens->targetTexture, "fish_showcase");
    EXPECT_EQ(lens->background.a, 0.0f);
    const Vec3 eye = camera->transform().position();
    EXPECT_NEAR(eye.y, kShowcasePreview.at.y, 1e-3f);
    EXPECT_NEAR(eye.z, kShowcasePreview.at.z, 1e-3f);
    const float half_height = std::tan(lens->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    for (const FishKind& kind : kFishKinds) {
        const GameObject* model = find_object("Showcase_" + std::string(kind.icon));
        ASSERT_NE(model, nullptr) << kind.icon;
        EXPECT_EQ(model->parent(), camera->parent());
        const Vec3 d = model->transform().position() - eye;
        EXPECT_GT(d.z, 3.0f) << kind.icon;
        EXPECT_LT(std::fabs(d.y), d.z * half_height) << kind.icon;
        EXPECT_EQ(model->get_component<MeshRenderer>()->layer, MeshRenderer::kPreviewLayer) << kind.icon;
    }
}

TEST(SceneModels, EveryDeadBodyShowsItsKind) {
    test::LevelFixture level;
    const std::vector<CreatureDamage*> fish = test::LevelFixture::all_fish();
    ASSERT_FALSE(fish.empty());
    for (const CreatureDamage* damage : fish) {
        const GameObject* body = damage->deadBody.get();
        ASSERT_NE(body, nullptr);
        const auto* model = body->get_component<MeshRenderer>();
        ASSERT_NE(model, nullptr) << body->name();
        EXPECT_EQ(model->mesh, "body/" + std::string(creature_kind_name(damage->kind)));
    }
}

// A spear in flight is drawn where the simulation flies it, and hidden once it is spent.
TEST(SceneModels, SpearsInFlightAreShownWhereTheyFly) {
    test::LevelFixture level;
    level.start_hunting();
    CreatureSwarm* swarm = CreatureSwarm::current.get();
    ASSERT_NE(swarm, nullptr);
    const GameObject* spears = find_object("Spears");
    ASSERT_NE(spears, nullptr);
    const GameObject* pool = spears->find_child("InFlight");
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->child_count(), ReefSim::kMaxSpears);
    auto shown = [&] {
        int n = 0;
        for (std::size_t i = 0; i < pool->child_count(); ++i)
            n += pool->child(i)->get_component<MeshRenderer>()->enabled();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    ASSERT_TRUE(swarm->fire_spear({0.0f, -3.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 20.0f, 10.0f));
    level.seconds(0.1);
    ASSERT_EQ(shown(), 1);
    const Spear& spear = swarm->sim().spears()[0];
    const Vec3 at = pool->child(0)->transform().position();
    EXPECT_NEAR(at.z, spear.position.z, 1e-3f);
    EXPECT_LT(at.z, -0.5f);
    level.seconds(ReefSim::kSpearLife + 0.5);
    EXPECT_EQ(shown(), 0);
}

}  // namespace
}  // namespace rh
