// Keyed clips that follow an Animation state move their transforms: a dead fish's
// "Death" roll (a quarter as fast for sharks), the weapon pivot's "WeaponPivotVert"
// dip, and the weapon model's sprint poses.
#include <gtest/gtest.h>

#include "app/DataDir.hpp"
#include "engine/World.hpp"
#include "kit/PlayerMotor.hpp"
#include "kit/WeaponInventory.hpp"
#include "state/MyGameConstants.hpp"
#include "platform/Animation.hpp"
#include "platform/ClipPlayer.hpp"
#include "platform/Scene.hpp"
#include "player/Ironsights.hpp"
#include "player/WeaponPivot.hpp"
#include "scenes/DeadBodies.hpp"
#include "content/PlayerData.hpp"
#include "scenes/PlayerRig.hpp"

namespace rh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Adding a half rounds to the nearest frame: 0.5 seconds gives 30.5, cut to 30 steps. Plain
// truncation could lose a frame when the division lands just under a whole number.
void run(World& w, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) w.step(kFrame);
}

// An object can carry several clips, each tied to a state by name. Null means that none follows
// this state, so a caller that dereferences the result relies on the clip being there.
ClipPlayer* clip_of(GameObject& object, std::string_view state) {
    for (const auto& c : object.components()) {
        auto* clip = dynamic_cast<ClipPlayer*>(c.get());
        if (clip != nullptr && clip->stateName == state) return clip;
    }
    return nullptr;
}

// The position and heading are set before the body is made active, so the roll starts from the
// heading given here and not from the template's.
GameObject& spawn_body(const DeadBodies& bodies, CreatureDamage::Kind kind, Quat heading) {
    GameObject& body = instantiate(bodies.at(kind));
    body.transform().set_position({0.0f, -5.0f, 0.0f});
    body.transform().set_rotation(heading);
    body.set_active(true);
    return body;
}

// Both bodies start in the same world on the same heading and get the same steps, so any
// difference between them comes from the speed of their clips.
TEST(Clips, DeadFishRollOverOnTheirOwnHeadingAndSharksAtAQuarterOfTheSpeed) {
    World w;
    const DeadBodies bodies = build_dead_bodies();
    const Quat heading = quat_from_euler({0.0f, 90.0f, 0.0f});
    GameObject& shark = spawn_body(bodies, CreatureDamage::Kind::shark, heading);
    GameObject& tang = spawn_body(bodies, CreatureDamage::Kind::bluetang, heading);
    const ClipPlayer& roll = *clip_of(tang, "Death");
    const float length = roll.keys.back().time;
    run(w, 0.5);
    const float tang_time = tang.get_component<Animation>()->state("Death")->time;
    EXPECT_NEAR(tang_time, 0.5f, 0.02f);
    // After half a second the tang's state reads about 0.5 and the shark's about 0.125.
    EXPECT_NEAR(shark.get_component<Animation>()->state("Death")->time, tang_time * 0.25f, 0.01f);
    EXPECT_GT(angle_between(tang.transform().rotation(), heading), 10.0f) << "the body turns as the clip runs";
    EXPECT_LT(angle_between(shark.transform().rotation(), heading), angle_between(tang.transform().rotation(), heading))
        << "the shark rolls slower";

    // In all, 0.5 seconds plus the clip's length have now passed. The tang has run out of clip,
    // while the shark's state has advanced by about a quarter of that time.
    run(w, length);  // past the end of the reef fish's clip
    // At the clip's end the body holds the last key on top of the heading it died with.
    const Quat end = heading * quat_from_euler(roll.keys.back().euler);
    // The heading stands on the left of the product, so the key's rotation is applied in the
    // body's own frame. With the factors swapped the roll would be about the world's axes.
    EXPECT_LT(angle_between(tang.transform().rotation(), end), 0.5f);
    EXPECT_LT(tang.transform().up().y, -0.9f) << "belly up";
    // A yaw of 90 degrees points forward along +x, so a value near 1 shows that the roll left the
    // heading alone.
    EXPECT_GT(tang.transform().forward().x, 0.9f) << "still facing the way it swam";
    EXPECT_GT(angle_between(shark.transform().rotation(), end), 20.0f) << "the shark is still rolling";
}

// The world is declared first, so it exists before the constructor body builds the rig and is
// destroyed after the rig member.
struct RigWorld {
    World world;
    WeaponSettings settings = load_weapon_settings(find_data_dir() + "/weapons.toml");
    PlayerRig rig;
    RigWorld() {
        MyGameConstants::buttons_Visible = true;
        rig = build_player_rig(settings);
        rig.player->transform().set_position({0.0f, -6.0f, 0.0f});
        // Half a second of frames lets the rig settle, so the tests measure from rest.
        run(world, 0.5);
    }
    // The constructor changed a static, which would otherwise carry over into later tests in the
    // same process.
    ~RigWorld() { MyGameConstants::reset_statics(); }
};

TEST(Clips, TheWeaponPivotDipsAtEachStrokeAndComesBack) {
    RigWorld r;
    GameObject& pivot = *r.rig.pivotObject;
    const ClipPlayer& dip = *clip_of(pivot, "WeaponPivotVert");
    // The search starts at 0, so a clip without a downward key leaves it there and the assertion
    // below stops the test. Otherwise a pivot that never moved could match the expected depth.
    float deepest_key = 0.0f;
    for (const ClipKey& k : dip.keys) deepest_key = std::min(deepest_key, k.position.y);
    ASSERT_LT(deepest_key, 0.0f);
    EXPECT_NEAR(pivot.transform().local_position().y, 0.0f, 1e-4f) << "at rest before a stroke";

    pivot.get_component<WeaponPivot>()->PlayAnim();
    const AnimationState& state = *pivot.get_component<Animation>()->state("WeaponPivotVert");
    float deepest = 0.0f;
    // One second of frames has to cover the whole stroke, because the state must have switched
    // itself off by the end.
    for (int i = 0; i < 60; ++i) {
        r.world.step(kFrame);
        deepest = std::min(deepest, pivot.transform().local_position().y);
        if (i == 1) {
            EXPECT_LT(pivot.transform().local_position().y, 0.0f) << "the dip starts at once";
        }
    }
    // A tenth of the depth is allowed because the frames sample the clip at fixed steps and may
    // pass just beside the deepest key.
    EXPECT_NEAR(deepest, deepest_key, std::fabs(deepest_key) * 0.1f) << "down to the clip's deepest key";
    EXPECT_FALSE(state.enabled);
    EXPECT_NEAR(pivot.transform().local_position().y, 0.0f, 1e-4f) << "back up at the clip's end";
}

// The pose is measured as the angle from no rotation: near zero at rest, the full turn of the last
// key while sprinting, and back to zero after the release.
TEST(Clips, SprintingTurnsTheWeaponIntoItsSprintPoseAndBack) {
    RigWorld r;
    WeaponInventory& inventory = *r.rig.player->get_component<WeaponInventory>();
    GameObject& model = inventory.currentWeaponUnit->game_object();
    ASSERT_FALSE(inventory.currentWeaponUnit->pistolSprintPose) << "the speargun sprints as a rifle";
    const ClipPlayer& pose = *clip_of(model, "RifleSprinting");
    const Quat sprint_pose = quat_from_euler(pose.keys.back().euler);
    const float full_turn = angle_between(kNoRotation, sprint_pose);
    // The full turn must be well above the tolerances used below, or resting and sprinting could
    // not be told apart.
    ASSERT_GT(full_turn, 20.0f);
    EXPECT_LT(angle_between(model.transform().local_rotation(), kNoRotation), 0.1f);

    r.rig.input->usingJoyStick = false;
    r.rig.input->forwardHold = true;
    r.rig.input->sprintHold = true;
    run(r.world, 1.5);
    ASSERT_TRUE(r.rig.player->get_component<PlayerMotor>()->sprintRunning);
    EXPECT_LT(angle_between(model.transform().local_rotation(), sprint_pose), 0.5f) << "held at the clip's end";
    EXPECT_NEAR(r.rig.sights->gunAnimTime, 1.0f, 0.02f) << "the weapon view reads the state's time";

    // Half way back, half the turn (the keys ease in and out symmetrically).
    r.rig.input->sprintHold = false;
    // After the release the state's time runs backwards, and the loop stops on the first frame at
    // or below half the length.
    const AnimationState& state = *model.get_component<Animation>()->state("RifleSprinting");
    while (state.time > state.length * 0.5f) r.world.step(kFrame);
    // The easing is t * t * (3 - 2t), which gives exactly 0.5 at t = 0.5. The loop may stop a
    // little lower, and at t = 0.48 the share is about 0.47, so the expected angle uses the time
    // actually reached.
    const float expected = full_turn * (state.time / state.length) * (state.time / state.length) *
                           (3.0f - 2.0f * state.time / state.length);
    EXPECT_NEAR(angle_between(model.transform().local_rotation(), kNoRotation), expected, 2.0f);
    run(r.world, 1.0);
    EXPECT_LT(angle_between(model.transform().local_rotation(), kNoRotation), 0.1f);
    EXPECT_NEAR(r.rig.sights->gunAnimTime, 0.0f, 1e-4f) << "aiming is free again";
}

}  // namespace
}  // namespace rh
