// Dead bodies and the fish showcase; the death step's faults: counted once, never a crash.
#include <gtest/gtest.h>

#include "engine/DebugLog.hpp"
#include "engine/World.hpp"
#include "kit/CreatureDamage.hpp"
#include "kit/CreatureSwarm.hpp"
#include "kit/PlayerCharacter.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "level/LevelModels.hpp"
#include "platform/Animation.hpp"
#include "platform/Rigidbody.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "presentation/AllFishesEffect.hpp"
#include "presentation/RemoveFishBody.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Steps whole frames only. The added 0.5 rounds the count to the nearest frame, so a quotient that
// lands a hair under a whole number does not lose a step: 0.2 s gives 12 steps, 3.85 s gives 231.
void run(World& w, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) w.step(kFrame);
}

// Builds the template that the tests copy with instantiate. Without the clip the Animation
// component is left out altogether, so the body then has to time itself without one.
GameObject& body_template(World& w, bool shark, bool with_clip = true) {
    GameObject& t = w.create_template(shark ? "SharkBody" : "FishBody");
    if (with_clip) t.add_component<Animation>().add_clip("Death", 1.0f);
    t.add_component<Rigidbody>();
    t.add_component<RemoveFishBody>().isNotShark = !shark;
    return t;
}

TEST(FishBodies, ABodySinksBrieflyAndGoesAfterItsTime) {
    struct Case {
        const char* name;
        bool shark, clip;
        float speed;
    } const cases[] = {
        {"shark", true, true, 0.25f},
        {"other fish", false, true, 1.0f},
        {"shark body without its clip", true, false, 0.0f},
    };
    for (const Case& c : cases) {
        World w;
        GameObject& body = instantiate(body_template(w, c.shark, c.clip));
        // The handle is taken while the body lives. Once the body is destroyed the reference
        // dangles, and only resolving the handle can tell that it is gone.
        const Handle h = detail::handle_of(body);
        if (c.clip) {
            EXPECT_FLOAT_EQ(body.get_component<Animation>()->state("Death")->speed, c.speed) << c.name;
        }
        // The checks bracket each moment rather than hit it. Gravity is seen on after 12 frames
        // (0.2 s) and off after 18 (0.3 s). The body is seen after 249 frames (4.15 s) and must be
        // gone after 261 (4.35 s).
        run(w, 0.2);
        EXPECT_TRUE(body.get_component<Rigidbody>()->useGravity) << c.name;
        run(w, 0.1);
        EXPECT_FALSE(body.get_component<Rigidbody>()->useGravity) << c.name << ": stops falling after 0.25 s";
        run(w, 3.85);
        EXPECT_NE(detail::resolve_object(h), nullptr) << c.name << ": still there at 4.15 s";
        run(w, 0.2);
        EXPECT_EQ(detail::resolve_object(h), nullptr) << c.name << ": gone at 4.25 s";
    }
}

TEST(FishBodies, APauseHoldsTheBody) {
    World w;
    GameObject& body = instantiate(body_template(w, false));
    const Handle h = detail::handle_of(body);
    run(w, 1.0);
    // The 1800 frozen steps must not count towards the body's time. It has 1.0 s behind it here
    // and gets 3.4 s after the pause, 4.4 s in all, which is past its end. If the pause counted,
    // the body would be gone at the next check.
    w.set_time_scale(Time::kFrozen);
    run(w, 30.0);
    EXPECT_NE(detail::resolve_object(h), nullptr);
    w.set_time_scale(1.0f);
    run(w, 3.4);
    EXPECT_EQ(detail::resolve_object(h), nullptr);
}

TEST(FishBodies, TheShowcaseShowsOneModelAtATime) {
    World w;
    GameObject& stage = create_object("Showcase");
    // The stage stays off until the list holds all nine models, so that switching it on is what
    // starts the show, with every model already there to pick from.
    stage.set_active(false);
    AllFishesEffect& show = stage.add_component<AllFishesEffect>();
    for (int i = 0; i < 9; ++i) {
        GameObject& model = create_object("Model", &stage);
        model.set_active(false);
        show.fishesRandom.emplace_back(&model);
    }
    // Counts by each model's own flag. Nothing is cached, so each call sees the models as they are
    // at that moment.
    auto shown = [&] {
        int n = 0;
        for (const auto& m : show.fishesRandom) n += m->active_self() ? 1 : 0;
        return n;
    };
    stage.set_active(true);
    w.step(kFrame);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(show.fishesRandom[static_cast<std::size_t>(show.r)]->active_self());
    // Samples the show every 30 frames for 15 s. Each sample must find exactly one model, so a gap
    // between two models fails as surely as an overlap.
    for (int i = 0; i < 30; ++i) {
        run(w, 0.5);
        EXPECT_EQ(shown(), 1) << "never two together";
    }
    stage.set_active(false);
    EXPECT_EQ(shown(), 0) << "disabling mid-show leaves every model off";
    stage.set_active(true);
    EXPECT_EQ(shown(), 1) << "enabling again shows a fresh model at once";
}

TEST(FishBodies, ASpearedFishTakesTheOneRoadToTheLevelAndCountsOnce) {
    test::LevelFixture f(1);
    f.start_hunting();
    LevelModels& level = f.level();
    GameObject& group = *level.enemies.get();
    CreatureSwarm& swarm = *group.get_component<CreatureSwarm>();
    // Wired as the level scene is built: each fish reports to the level two levels above it,
    // and the diver's death to the level's controller.
    for (std::size_t i = 0; i < group.child_count(); ++i) {
        GameObject* grandparent = group.child(i)->parent()->parent();
        ASSERT_NE(grandparent, nullptr);
        // The cast turns the level into its listener base before comparing. A base may sit at
        // another address than the whole object, so both sides must be the same pointer type.
        EXPECT_EQ(swarm.level.get(), static_cast<FishDeathListener*>(grandparent->get_component<LevelModels>()));
    }
    const auto* diver = find_component<PlayerCharacter>();
    ASSERT_NE(diver, nullptr);
    EXPECT_EQ(diver->level.get(), static_cast<DiverDeathListener*>(Gameplay_Script_Handler::gsh.get()));

    const int before = level.total_Fish;
    CreatureDamage& fish = *swarm.creature(0);
    // A reference into the simulation's own list, so the later look at alive sees the state after
    // the hit. The test relies on index 0 meaning the same fish here and in creature(0).
    const FishBody& body = swarm.sim().fish()[0];
    // The spear starts half a unit ahead of the fish and flies back against its heading, so it
    // meets the fish head on.
    ASSERT_TRUE(swarm.fire_spear(body.position + body.forward * 0.5f, -body.forward, 30.0f, 1e4f));
    // Goes one frame at a time, 12 at most, and stops on the frame of the death. The checks below
    // therefore see what that single step left behind, before a later one could tidy up.
    for (int i = 0; i < 12 && !fish.dead(); ++i) f.seconds(kFrame);
    ASSERT_TRUE(fish.dead()) << "the spear struck";
    EXPECT_FALSE(body.alive);
    EXPECT_TRUE(swarm.sim().kills().empty()) << "handed on within the step";
    EXPECT_EQ(level.total_Fish, before - 1);
    fish.die();
    fish.apply_damage(50.0f);
    f.seconds(0.5);
    EXPECT_EQ(level.total_Fish, before - 1) << "counted once";
    std::vector<Component*> bodies;
    find_components(RemoveFishBody::kTypeName, bodies);
    EXPECT_EQ(bodies.size(), 1u);
}

TEST(FishBodies, ADeathIsCountedOnceAndAStrayFishCountsNothing) {
    test::LevelFixture f(1);
    f.start_hunting();
    LevelModels& level = f.level();
    GameObject& group = *level.enemies.get();
    CreatureDamage& fish = *group.child(0)->get_component<CreatureDamage>();
    const int before = level.total_Fish;
    // One blow far beyond the fish's hit points. The hit and the die() that follow reach a fish
    // already dead and must change neither the count nor the number of bodies.
    fish.apply_damage(1e6f);
    fish.apply_damage(50.0f);  // a second hit after the first took its life
    fish.die();
    EXPECT_EQ(level.total_Fish, before - 1);
    std::vector<Component*> bodies;
    find_components(RemoveFishBody::kTypeName, bodies);
    EXPECT_EQ(bodies.size(), 1u) << "one body in the fish's place";
    // The dead fish is switched off, not destroyed at once, which is why the reference can still
    // be used here.
    EXPECT_FALSE(fish.game_object().active_self());
    // A fish outside any level's group: its death is noted, nothing counted, nothing breaks.
    GameObject& stray = create_object("Stray");
    CreatureDamage& lost = stray.add_component<CreatureDamage>();
    lost.die();
    EXPECT_TRUE(lost.dead());
    EXPECT_EQ(level.total_Fish, before - 1);
    EXPECT_TRUE(DebugLog::instance().contains("a fish died outside a level's fish group"));
}

}  // namespace
}  // namespace rh
