// The kit's player in a world of its own: the weapon at the eye whatever the level's
// yaw, swimming from the stick, zoom, weapon swaps and the speargun's readiness.
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "kit/CameraRig.hpp"
#include "kit/ClimbingVolume.hpp"
#include "kit/CreatureSwarm.hpp"
#include "state/MyGameConstants.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "platform/Trigger.hpp"
#include "content/GameContent.hpp"
#include "app/DataDir.hpp"
#include "scenes/PlayerRig.hpp"

namespace rh {
namespace {

// One simulation step, so 60 steps make a simulated second. KitWorld advances only by this step,
// which is what makes the time windows in the tests repeatable.
constexpr double kFrame = 1.0 / 60.0;

// A player rig alone in a small world. The member order matters: world is declared first, so it
// exists before the constructor body builds the rig and outlives the other members on destruction,
// and settings is loaded before build_player_rig needs it.
struct KitWorld {
    World world;
    WeaponSettings settings = load_weapon_settings(find_data_dir() + "/weapons.toml");
    PlayerRig rig;

    // The rig placed as a level places it: body and camera both take the level's pose.
    explicit KitWorld(float yaw = 0.0f) {
        // This is a static shared by the whole test process, so it is set before the rig is built
        // and the destructor resets it, keeping one test's value out of the next.
        MyGameConstants::buttons_Visible = true;
        rig = build_player_rig(settings);
        const Vec3 at{2.0f, -6.0f, 3.0f};
        rig.player->transform().set_position(at);
        rig.player->transform().set_rotation(quat_from_euler({0.0f, yaw, 0.0f}));
        rig.camera->transform().set_position(at + Vec3{0.0f, 0.6f, 0.0f});
        rig.camera->transform().set_rotation(quat_from_euler({0.0f, yaw, 0.0f}));
    }
    // Runs even when a failed ASSERT returns early from a test. The body executes before the
    // members are destroyed, so the statics are reset while the world and rig still exist.
    ~KitWorld() { MyGameConstants::reset_statics(); }
    void seconds(double s) {
        // Adding 0.5 before the cast rounds to the nearest step. Without it a quotient such as
        // 11.9999 for 0.2 s would be cut to 11 steps instead of 12. A duration under half a frame
        // runs no step at all.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) world.step(kFrame);
    }
    // This accessor and the next two look the component up on each call and dereference it
    // unchecked, so they hold only for a rig whose player carries that component.
    PlayerCharacter& character() { return *rig.player->get_component<PlayerCharacter>(); }
    PlayerMotor& motor() { return *rig.player->get_component<PlayerMotor>(); }
    WeaponInventory& inventory() { return *rig.player->get_component<WeaponInventory>(); }
    // Follows currentWeaponUnit at the time of the call. A reference kept across a weapon swap
    // would still name the old model.
    GameObject& in_hand() { return inventory().currentWeaponUnit->game_object(); }
    Transform& eye() { return rig.camera->transform(); }
};

TEST(KitPlayer, TheWeaponSitsInFrontOfTheEyeAtEveryLevelYaw) {
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        KitWorld k(yaw);
        k.seconds(1.0);
        const Transform& eye = k.eye();
        // Undoing the eye's rotation turns the world offset into the eye's own axes, so one set of
        // limits serves all four yaws. At yaw 90 the view runs along world +x, and a weapon 0.5 m
        // that way comes out as local z 0.5.
        const Vec3 local = inverse(eye.rotation()) * (k.in_hand().transform().position() - eye.position());
        EXPECT_GT(local.z, 0.1f) << "yaw " << yaw;
        EXPECT_LT(local.z, 0.8f) << "yaw " << yaw;
        EXPECT_LT(std::fabs(local.x), 0.35f) << "yaw " << yaw;
        EXPECT_LT(std::fabs(local.y), 0.35f) << "yaw " << yaw << ": not hanging above the eye";
        // A dot product above 0.9 between unit directions allows about 25 degrees between barrel
        // and view. The position checks alone would pass a weapon that points backwards.
        EXPECT_GT(dot(k.in_hand().transform().forward(), eye.forward()), 0.9f) << "yaw " << yaw << ": facing the view";
        // Body and camera were both given the yaw, so adding them would turn 90 into 180. Yaw 0
        // cannot show that, which is why the other three matter. delta_angle compares across the
        // wrap, so 270 and -90 count as equal.
        EXPECT_NEAR(delta_angle(eye.euler_angles().y, yaw), 0.0f, 0.5f) << "the level's yaw counted once";
    }
}

TEST(KitPlayer, TheStickSwimsTheDiverWhereHeLooks) {
    KitWorld k(90.0f);
    k.seconds(0.5);
    const Vec3 start = k.rig.player->transform().position();
    k.rig.input->forwardHold = true;  // the stick's forward row
    k.rig.input->usingJoyStick = false;
    k.seconds(2.0);
    const Vec3 moved = k.rig.player->transform().position() - start;
    // Covering more than 2 m in 2 s takes a mean speed above 1 m/s. The limit on z below rules out
    // a diver who swims along the world's axis instead of his own heading.
    EXPECT_GT(moved.x, 2.0f) << "yaw 90 looks along +x";
    EXPECT_LT(std::fabs(moved.z), 0.3f);
    EXPECT_TRUE(k.motor().isMoving);
    EXPECT_FLOAT_EQ(k.motor().forwardInput, 1.0f);
    // Sprinting is faster and runs out of breath.
    k.rig.input->sprintHold = true;
    // Sprinting must still run after one second and be over after eight, although sprintHold stays
    // true throughout. The cancel therefore has to come from the motor and not from the input.
    k.seconds(1.0);
    EXPECT_TRUE(k.motor().sprintRunning);
    k.seconds(7.0);
    EXPECT_FALSE(k.motor().sprintRunning) << "stamina spent";
    EXPECT_TRUE(k.motor().sprintCancelled);
    // The sea floor stops a dive.
    k.rig.input->sprintHold = false;
    k.rig.input->forwardHold = false;
    k.rig.input->crouchHold = true;
    k.seconds(12.0);
    // Height alone would also pass for a diver who had not moved, so onGround is checked with it
    // to show that he reached the floor.
    EXPECT_GE(k.rig.player->transform().position().y, k.motor().bounds.floor());
    EXPECT_TRUE(k.motor().onGround);
}

TEST(KitPlayer, TheCageHoldsTheDiverAndBouldersTurnHimAside) {
    KitWorld k;
    GameObject& cage = create_object("Cage");
    // The cage is centred on the diver's starting point, so p.z - 3.0f below is his distance from
    // its centre. With yaw 0, forward is +z, straight at the bars.
    cage.transform().set_position({2.0f, -6.0f, 3.0f});
    k.motor().cage = cage;
    k.rig.input->forwardHold = true;
    k.seconds(4.0);
    const Vec3 p = k.rig.player->transform().position();
    EXPECT_TRUE(k.motor().caged());
    EXPECT_LE(p.z - 3.0f, k.motor().cageHalfExtents.z + 1e-3f) << "the bars stop him";
    cage.set_active(false);  // the cage lifted: free water
    // The centre lies 3 m ahead with a radius of 1.5, which leaves 1.5 m of water between p and
    // the near surface. Forward is still held, so the diver swims straight at it.
    k.motor().rocks.push_back({p + Vec3{0.0f, 0.0f, 3.0f}, 1.5f});
    k.seconds(4.0);
    EXPECT_FALSE(k.motor().caged());
    const Vec3 q = k.rig.player->transform().position();
    // Only the distance to the centre is checked, so both stopping and sliding round pass. The
    // body's radius is added because the position is a point inside the diver, and 1e-3 absorbs
    // float rounding.
    EXPECT_GE(length(q - k.motor().rocks[0].center), 1.5f + k.motor().bodyRadius - 1e-3f) << "never inside the rock";
}

TEST(KitPlayer, ThirdPersonViewHasNoWeaponSway) {
    KitWorld k;
    k.seconds(0.2);
    GunSway& sway = *k.rig.swayObject->get_component<GunSway>();
    LookController& look = *k.rig.camera->get_component<LookController>();
    look.thirdPersonView = true;
    k.seconds(0.1);
    EXPECT_FALSE(sway.enabled());
    // These values are planted while the sway is disabled. Without them the zeros checked below
    // could just mean that nothing had ever moved.
    sway.localSide = 3.0f;
    sway.localRaise = -2.0f;
    look.thirdPersonView = false;
    // A single step, so enabling the sway and clearing its offsets both have to happen in the
    // first frame after the view changes back.
    k.world.step(kFrame);
    EXPECT_TRUE(sway.enabled());
    EXPECT_EQ(sway.localSide, 0.0f) << "cleared on the way back";
    EXPECT_EQ(sway.localRaise, 0.0f);
}

TEST(KitPlayer, AimZoomsAndSwapChangesTheWeapon) {
    KitWorld k;
    k.seconds(0.5);
    // The resting field of view is sampled from the rig, so the check below asks for a narrowing
    // of over 10 degrees and does not depend on the configured value.
    const float hip_fov = k.rig.camera->get_component<Camera>()->fieldOfView;
    // zoomWeapon works as a toggle: this call zooms in and the same call further down zooms out
    // again.
    k.rig.input->zoomWeapon();
    k.seconds(1.0);
    EXPECT_TRUE(k.character().isZoomed);
    EXPECT_LT(k.rig.camera->get_component<Camera>()->fieldOfView, hip_fov - 10.0f);
    k.rig.input->zoomWeapon();
    k.seconds(1.0);
    EXPECT_FALSE(k.character().isZoomed);
    EXPECT_EQ(k.inventory().currentWeaponIndex, 1);
    k.rig.input->changeWeapon();  // slot 1 first (already in hand), then 4
    k.seconds(0.1);
    k.rig.input->changeWeapon();
    k.seconds(0.1);
    EXPECT_EQ(k.inventory().currentWeaponIndex, 4);
    // The swap is caught halfway. Index, model and sights already belong to slot 4 after 0.1 s
    // while isSwitching is still set, and it must have cleared one second later.
    EXPECT_TRUE(k.inventory().isSwitching);
    EXPECT_TRUE(k.in_hand().active_self());
    EXPECT_EQ(k.rig.sights->gunObj.get(), &k.in_hand()) << "the weapon view places the new model";
    k.seconds(1.0);
    EXPECT_FALSE(k.inventory().isSwitching);
}

TEST(KitPlayer, TheSpeargunDrawsFiresAndReloadsAtItsInterval) {
    KitWorld k;
    GameObject& group = create_object("Reef");
    // The spear lives in the swarm's simulation, as live_spears shows, so the shooting tests need
    // a swarm besides the player.
    CreatureSwarm& swarm = group.add_component<CreatureSwarm>();
    k.seconds(0.5);
    ASSERT_EQ(CreatureSwarm::current.get(), &swarm);
    WeaponUnit& gun = *k.inventory().currentWeaponUnit.get();
    // Fire stays held through both shots. The draw has begun but not released after 0.1 s, and the
    // first spear has left by 0.3 s.
    k.rig.input->fireWeapon_now = true;
    k.seconds(0.1);
    EXPECT_GT(gun.chargeFactor, 0.0f) << "drawing back";
    EXPECT_EQ(k.character().shotsFired, 0);
    k.seconds(0.2);
    EXPECT_EQ(k.character().shotsFired, 1);
    EXPECT_EQ(swarm.sim().live_spears(), 1);
    EXPECT_FALSE(k.rig.sights->reloading) << "the speargun is reloaded at the shoulder, the sights kept";
    // The count is read half an interval after the previous check and again one full interval
    // later. Exactly 1 and then 2 fails both a gun that repeats too soon and one that repeats too
    // late.
    k.seconds(gun.fireInterval * 0.5f);
    EXPECT_EQ(k.character().shotsFired, 1) << "not before the fire interval";
    k.seconds(gun.fireInterval);
    EXPECT_EQ(k.character().shotsFired, 2);
    k.rig.input->fireWeapon_now = false;
    // CreatureSwarm::current is static, so it is reset here while the swarm it points to still
    // exists.
    CreatureSwarm::reset_statics();
}

TEST(KitPlayer, TheMotorTellsDescentsRestsOnTheSandAndLyingFlat) {
    KitWorld k;
    PlayerMotor& m = k.motor();
    InputControl& in = *k.rig.input;
    k.seconds(0.5);
    const float start_y = k.rig.player->transform().position().y;
    in.crouchHold = true;  // dive
    k.seconds(1.0);
    EXPECT_TRUE(m.isSwimming);
    EXPECT_FALSE(m.onGround);
    // A positive fallHeight means the diver has gone down. It is measured from where this descent
    // began, so start_y is read after the settling half second and just before the dive.
    EXPECT_GT(m.fallHeight, 0.5f);
    EXPECT_NEAR(m.fallHeight, start_y - k.rig.player->transform().position().y, 0.05f) << "metres of this descent";
    k.seconds(12.0);
    EXPECT_TRUE(m.onGround) << "resting on the sand";
    EXPECT_FALSE(m.isSwimming);
    EXPECT_FLOAT_EQ(m.fallHeight, 0.0f) << "the descent ended on the floor";
    EXPECT_TRUE(m.isCrouched);
    EXPECT_TRUE(m.risenFromProne) << "a crouch is not lying flat";

    in.crouchHold = false;
    // No step runs between releasing crouch and holding prone, so the motor goes from crouched to
    // lying flat without standing up first.
    in.proneHold = true;
    k.seconds(1.0);
    EXPECT_TRUE(m.isProne) << "lying flat on the sand";
    EXPECT_FALSE(m.isCrouched);
    EXPECT_FLOAT_EQ(m.currentEyeHeight, m.proneEyeHeight);
    EXPECT_FALSE(m.risenFromProne);
    in.forwardHold = true;
    in.usingJoyStick = false;
    k.seconds(1.0);
    EXPECT_TRUE(m.isMoving);
    EXPECT_TRUE(m.onGround) << "crawling keeps to the sand";
    EXPECT_FALSE(m.sprintEngaged);
    in.forwardHold = false;

    in.proneHold = false;
    // Three steps only: isProne clears at once, but risenFromProne waits for the eye to climb back
    // from proneEyeHeight. Code that needs the diver upright has to read the second flag.
    k.seconds(0.05);
    EXPECT_FALSE(m.isProne);
    EXPECT_FALSE(m.risenFromProne) << "not until the eye is back up";
    k.seconds(1.0);
    EXPECT_TRUE(m.risenFromProne);

    // Taken before the rise begins, so that airborneSince is bracketed: later than this moment and
    // not later than the current time.
    const float before = Time::time();
    in.jumpHold = true;  // rise off the floor
    k.seconds(1.0);
    EXPECT_FALSE(m.onGround);
    EXPECT_TRUE(m.isJumping);
    EXPECT_GT(m.airborneSince, before);
    EXPECT_LE(m.airborneSince, Time::time());
    in.jumpHold = false;
}

TEST(KitPlayer, ARockTopAndTheProneHoldOffTheFloor) {
    KitWorld k;
    PlayerMotor& m = k.motor();
    k.seconds(0.5);
    const Vec3 at = k.rig.player->transform().position();
    // With the centre 2.5 m below the diver and a radius of 2, the top lies 0.5 m under his
    // position. The check for 5 m above the floor then tells the boulder from the sand.
    m.rocks.push_back({at + Vec3{0.0f, -2.5f, 0.0f}, 2.0f});
    k.rig.input->crouchHold = true;
    k.seconds(2.0);
    EXPECT_TRUE(m.onGround) << "resting on the boulder";
    EXPECT_GT(k.rig.player->transform().position().y, m.bounds.floor() + 5.0f);
    k.rig.input->crouchHold = false;
    k.rig.input->jumpHold = true;
    k.seconds(1.0);
    EXPECT_FALSE(m.onGround);
    k.rig.input->jumpHold = false;
    k.rig.input->proneHold = true;
    k.seconds(0.5);
    EXPECT_FALSE(m.isProne) << "nothing to lie on in open water";
    k.rig.input->proneHold = false;
}

TEST(KitPlayer, AClimbingVolumeHoldsTheDiverAndLetsGoOfRiseOnTheWayOut) {
    KitWorld k;
    k.rig.player->add_component<TriggerBody>();
    GameObject& line = create_object("AnchorLine");
    line.transform().set_position(k.rig.player->transform().position());
    // The box is centred on the diver and reaches 6 m up and down, so half a second of climbing
    // stays inside. It reaches 1.5 m sideways, so the later move of 4 m along x leaves it.
    line.add_component<TriggerVolume>().halfExtents = {1.5f, 6.0f, 1.5f};
    line.add_component<ClimbingVolume>();
    k.seconds(0.5);
    EXPECT_TRUE(k.motor().isClimbing);
    // No matching release is sent anywhere in this test, so jumpHold turning false later can only
    // come from leaving the line.
    k.rig.input->jumpButton_State("Down");
    const float y0 = k.rig.player->transform().position().y;
    k.seconds(0.5);
    EXPECT_LT(k.rig.sights->climbMove, -0.1f) << "the weapon drops out of the way";
    const float climbed = k.rig.player->transform().position().y - y0;
    // Full riseSpeed for 0.5 s, then halved as tolerance. At 2 m/s the diver could cover 1 m and
    // has to have climbed more than 0.5 m.
    EXPECT_GT(climbed, 0.5f * k.motor().riseSpeed * 0.5f);
    // Off the line: no longer climbing, and the held rise is let go.
    k.rig.player->transform().set_position(line.transform().position() + Vec3{4.0f, 0.0f, 0.0f});
    k.seconds(0.5);
    EXPECT_FALSE(k.motor().isClimbing);
    EXPECT_FALSE(k.rig.input->jumpHold);
    k.seconds(0.5);
    EXPECT_FLOAT_EQ(k.rig.sights->climbMove, 0.0f);
}

TEST(KitPlayer, ADeadDiverIsRestartingAndLetsGoOfTheControls) {
    KitWorld k;
    k.seconds(0.5);
    EXPECT_FALSE(k.character().restarting);
    k.rig.input->fireWeapon_now = true;
    k.character().apply_damage(500.0f);
    k.seconds(0.2);
    EXPECT_TRUE(k.character().restarting);
    // fireWeapon_now is still true here, so the dead diver's fireHold must be dropped against a
    // button that remains pressed.
    EXPECT_FALSE(k.rig.input->fireHold);
    k.rig.input->fireWeapon_now = false;
}

TEST(KitPlayer, TheShotIsHeardAndBubblesRiseWhileTheDiverSwims) {
    KitWorld k;
    GameObject& group = create_object("Reef");
    group.add_component<CreatureSwarm>();
    k.seconds(0.5);
    AudioSource* shot = k.character().weaponAudio.get();
    ASSERT_NE(shot, nullptr);
    const AudioClip* spear_shot = AudioClips::find("spear_shot");
    // A null clip must stop the test, because it would equal the null one_shot() of a silent
    // source and let the later comparison pass.
    ASSERT_NE(spear_shot, nullptr);
    EXPECT_EQ(shot->one_shot(), nullptr);
    k.rig.input->fireWeapon_now = true;
    // Advances one frame at a time and stops on the frame of the shot, so the sound is checked as
    // the spear leaves. The limit of 60 frames ends the loop if the gun stays silent, and the
    // ASSERT below then reports it.
    for (int i = 0; i < 60 && k.character().shotsFired == 0; ++i) k.seconds(kFrame);
    k.rig.input->fireWeapon_now = false;
    ASSERT_EQ(k.character().shotsFired, 1);
    EXPECT_EQ(shot->one_shot(), spear_shot) << "the shot plays as the spear leaves";

    AudioSource* bubbles = k.motor().bubblesAudio.get();
    ASSERT_NE(bubbles, nullptr);
    EXPECT_EQ(bubbles->clip, AudioClips::find("bubbles"));
    EXPECT_FALSE(bubbles->is_playing()) << "a diver at rest is quiet";
    k.rig.input->forwardHold = true;
    k.rig.input->usingJoyStick = false;
    k.seconds(0.5);
    EXPECT_TRUE(k.motor().isMoving);
    EXPECT_TRUE(bubbles->is_playing()) << "bubbles while swimming";
    k.rig.input->forwardHold = false;
    k.seconds(1.5);
    EXPECT_FALSE(bubbles->is_playing());
    CreatureSwarm::reset_statics();
}

TEST(KitPlayer, WithoutASourceTheShotIsSkipped) {
    KitWorld k;
    GameObject& group = create_object("Reef");
    group.add_component<CreatureSwarm>();
    // Both sources are removed before the first step. Firing and swimming must still do their
    // work, so the shot is counted and the motor reports movement.
    k.character().weaponAudio = nullptr;
    k.motor().bubblesAudio = nullptr;
    k.seconds(0.5);
    k.rig.input->fireWeapon_now = true;
    k.rig.input->forwardHold = true;
    k.rig.input->usingJoyStick = false;
    k.seconds(0.5);
    EXPECT_EQ(k.character().shotsFired, 1);
    EXPECT_TRUE(k.motor().isMoving);
    k.rig.input->fireWeapon_now = false;
    CreatureSwarm::reset_statics();
}

}  // namespace
}  // namespace rh

namespace rh {
namespace {

TEST(KitPlayer, ACopiedFishGroupSwimsItsOwnFish) {
    World world;
    GameObject& group = world.create_template("School");
    group.add_component<CreatureSwarm>();
    for (int i = 0; i < 3; ++i) {
        GameObject& fish = world.create_template("Fish", &group);
        fish.transform().set_local_position({static_cast<float>(i), -6.0f, 10.0f});
        fish.add_component<CreatureDamage>().kind = CreatureDamage::Kind::bluetang;
    }
    GameObject& a = instantiate(group);
    // Ten steps let the first copy's swarm start, so the second copy is cloned from a group that
    // already drives live fish and not from an untouched template.
    for (int i = 0; i < 10; ++i) world.step(1.0 / 60.0);
    // A copy of a group already swimming: it must not keep steering the original's fish.
    GameObject& b = instantiate(a);
    for (int i = 0; i < 60; ++i) world.step(1.0 / 60.0);
    for (GameObject* copy : {&a, &b}) {
        const CreatureSwarm& swarm = *copy->get_component<CreatureSwarm>();
        ASSERT_EQ(swarm.sim().fish().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            // Pointer identity is compared, since copies of the same school could hold equal
            // positions while one swarm steers the other's children.
            EXPECT_EQ(swarm.creature(i)->game_object().parent(), copy) << "each copy drives its own fish";
            EXPECT_EQ(copy->child(i)->transform().position(), swarm.sim().fish()[i].position);
        }
    }
    CreatureSwarm::reset_statics();
}

}  // namespace
}  // namespace rh
