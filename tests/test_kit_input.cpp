// The kit's two seams with the game above it: the controls it reads (one KitInput
// a step, filled by the input mapping) and the weapon view it writes (through the
// WeaponView bases). A diver made of kit components alone plays from the struct,
// and any component deriving from the bases receives what the kit hands the view.
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "kit/CreatureSwarm.hpp"
#include "kit/HeadBobVertical.hpp"
#include "kit/LookController.hpp"
#include "kit/PlayerCharacter.hpp"
#include "kit/PlayerMotor.hpp"
#include "kit/WeaponInventory.hpp"
#include "kit/WeaponView.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "support/PlayerRigFixture.hpp"

namespace rh {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Default height for a KitDiver, clear of the floor so that it swims; the step bob test passes a
// floor height instead.
constexpr float kSwimDepth = -6.0f;

// Stand-ins for the game's view and pivot: they only record what the kit does.
class ProbeView : public Behaviour<ProbeView, WeaponView> {
public:
    // The class adds no fields of its own, so whatever the tests read from it is declared by
    // WeaponView and was written through that base.
    static constexpr std::string_view kTypeName = "ProbeView";
};

class ProbePivot : public Behaviour<ProbePivot, WeaponPivotView> {
public:
    static constexpr std::string_view kTypeName = "ProbePivot";
    int dips = 0;
    // Reached through the WeaponPivotView base, so the count shows that the kit needs to know
    // nothing about the concrete pivot.
    void PlayAnim() override { ++dips; }
};

// A diver of kit components only: no input mapping, no weapon view. Weapons in slots 1 and 4.
struct KitDiver {
    // Plain pointers that own nothing: the objects live in the current world, so a test must
    // create its World before the diver and keep it alive for as long.
    GameObject* body = nullptr;
    GameObject* weapons[2] = {};

    explicit KitDiver(float y = kSwimDepth) {
        GameObject& player = create_object("Diver");
        body = &player;
        player.transform().set_position({0.0f, y, 0.0f});
        player.add_component<PlayerMotor>();
        // Eye has to be the first child of the body, because look() finds the LookController
        // through child(0).
        GameObject& eye = create_object("Eye", &player);
        eye.transform().set_local_position({0.0f, 1.6f, 0.0f});
        eye.add_component<LookController>();
        GameObject& rack = create_object("Weapons", &eye);
        // The slots leave a gap, so "next weapon" has to pass over the empty 2 and 3 to get from 1
        // to 4.
        const int slots[2] = {1, 4};
        for (int i = 0; i < 2; ++i) {
            weapons[i] = &create_object("Weapon", &rack);
            weapons[i]->add_component<WeaponUnit>().weaponSlot = slots[i];
        }
        PlayerCharacter& pc = player.add_component<PlayerCharacter>();
        WeaponInventory& slots_of = player.add_component<WeaponInventory>();
        slots_of.weaponsRoot = rack;
        // The character reaches its weapons through this reference, which has to be joined by hand
        // here.
        pc.WeaponInventoryComponent = slots_of;
        // Comes last, since selecting needs the rack and the weapon units to be in place.
        slots_of.select(1);
    }
    PlayerCharacter& character() const { return *body->get_component<PlayerCharacter>(); }
    PlayerMotor& motor() const { return *body->get_component<PlayerMotor>(); }
    WeaponInventory& inventory() const { return *body->get_component<WeaponInventory>(); }
    LookController& look() const { return *body->child(0)->get_component<LookController>(); }
    // A reference into the live struct. What a test writes there stays until the test clears it,
    // as no mapping refills it each step.
    KitInput& input() const { return character().input; }
};

void frames(World& world, int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
}

TEST(KitInput, AKitDiverPlaysFromTheStructAloneWithoutAnInputMapping) {
    struct Case {
        const char* name;
        void (*press)(PlayerCharacter&);  // writes its input struct (or, for look, its look motion)
        // Gets the position from before the press, so that movement is judged as a distance and
        // not as an absolute place.
        bool (*done)(const KitDiver&, Vec3 start);
    };
    const Case cases[] = {
        {"moveY strokes forward", [](PlayerCharacter& pc) { pc.input.moveY = 1.0f; },
         [](const KitDiver& d, Vec3 start) {
             return d.motor().isMoving && d.body->transform().position().z > start.z + 0.5f;
         }},
        {"jumpHold rises", [](PlayerCharacter& pc) { pc.input.jumpHold = true; },
         [](const KitDiver& d, Vec3 start) { return d.body->transform().position().y > start.y + 0.3f; }},
        {"look motion turns the view",
         [](PlayerCharacter& pc) {
             // Look is the one control here that is not a field of the input struct: it is added
             // to a motion total that the kit uses up.
             pc.lookMotion.add({2.0f, 0.0f});
         },
         [](const KitDiver& d, Vec3) { return d.look().yawAngle > 5.0f; }},
        {"zoomHold aims", [](PlayerCharacter& pc) { pc.input.zoomHold = true; },
         [](const KitDiver& d, Vec3) { return d.character().isZoomed; }},
        {"fireHold draws and shoots", [](PlayerCharacter& pc) { pc.input.fireHold = true; },
         [](const KitDiver& d, Vec3) { return d.character().shotsFired == 1; }},
        {"a slot press takes that weapon", [](PlayerCharacter& pc) { pc.input.slotPress[4] = true; },
         [](const KitDiver& d, Vec3) { return d.inventory().currentWeaponIndex == 4; }},
        {"next weapon", [](PlayerCharacter& pc) { pc.input.selectNextPress = true; },
         [](const KitDiver& d, Vec3) { return d.inventory().currentWeaponIndex == 4; }},
        {"sprint with a stroke", [](PlayerCharacter& pc) { pc.input.sprintHold = true, pc.input.moveY = 1.0f; },
         [](const KitDiver& d, Vec3) { return d.motor().sprintRunning; }},
    };
    for (const Case& c : cases) {
        World world;
        KitDiver diver;
        // A few frames let the new components start before the starting position is taken.
        frames(world, 3);
        const Vec3 start = diver.body->transform().position();
        // Shows that the condition is false without the press, so the later success has to come
        // from the control.
        EXPECT_FALSE(c.done(diver, start)) << c.name << ": not before the press";
        c.press(diver.character());
        // Half a second of holding the control: enough to travel the distances asked for and to
        // draw the weapon, while fireHold must still have given exactly one shot.
        frames(world, 30);
        EXPECT_TRUE(c.done(diver, start)) << c.name;
    }
}

TEST(KitInput, TheDpadDownSwapsBackToTheWeaponHeldBefore) {
    World world;
    KitDiver diver;
    frames(world, 3);
    // Moving from slot 1 to slot 4 first gives the swap a previous weapon to return to.
    diver.input().slotPress[4] = true;
    frames(world, 3);
    ASSERT_EQ(diver.inventory().currentWeaponIndex, 4);
    diver.input().slotPress[4] = false;
    // A press lasts one physics step, as the mapping's d-pad latch makes it.
    diver.input().dpadDownPress = true;
    // A frame may pass without a physics step, so the loop waits for the step counter to change
    // instead of counting frames. The press is then seen by a step and released straight after.
    const auto step = Time::physics_step_count();
    while (Time::physics_step_count() == step) world.step(kFrame);
    diver.input().dpadDownPress = false;
    frames(world, 3);
    EXPECT_EQ(diver.inventory().currentWeaponIndex, 1);
}

TEST(KitInput, ACopiedDiverReadsItsOwnControls) {
    World world;
    KitDiver original;
    frames(world, 3);
    // The copy is made after the original has run, when its components already refer to each
    // other; those references must lead to the copy's own parts.
    GameObject& copy = instantiate(*original.body);
    frames(world, 3);
    copy.get_component<PlayerCharacter>()->input.moveY = 1.0f;
    const Vec3 original_at = original.body->transform().position();
    const Vec3 copy_at = copy.transform().position();
    frames(world, 30);
    EXPECT_GT(copy.transform().position().z, copy_at.z + 0.5f) << "the copy swims on its own controls";
    // Exact equality is meant: with nothing pressed the original must not move at all, so even a
    // little shared input would show.
    EXPECT_EQ(original.body->transform().position(), original_at) << "the original's are still released";
}

// Handler presses reach KitInput during the call itself. No FixedUpdate runs between press and
// check, so a kit step that comes before the mapping's own step still sees them.
TEST(KitInput, TheMappingHandsAHandlerPressToTheKitBeforeTheNextStep) {
    struct Case {
        const char* name;
        void (*press)(InputControl&);
        bool KitInput::*control;
    };
    const Case cases[] = {
        {"jump button", [](InputControl& in) { in.jumpButton_State("Down"); }, &KitInput::jumpHold},
        {"crouch button", [](InputControl& in) { in.crouch_Button_PointerDown(); }, &KitInput::crouchHold},
        {"sprint button", [](InputControl& in) { in.sprintState("Down"); }, &KitInput::sprintHold},
        {"reload pulse", [](InputControl& in) { in.reloadGun(); }, &KitInput::reloadPress},
        {"net pulse", [](InputControl& in) { in.throwGernade(); }, &KitInput::grenadeHold},
    };
    for (const Case& c : cases) {
        test::RigFixture f;
        // Bound by reference, so the later check reads the struct as it is after the press, not a
        // copy from before.
        const KitInput& kit = f.character().input;
        EXPECT_FALSE(kit.*c.control) << c.name;
        c.press(f.input());
        EXPECT_TRUE(kit.*c.control) << c.name << ": the kit's next step sees it";
    }
    test::RigFixture f;
    // Slot 9 stands for the top of the range; the number indexes slotPress directly, and the other
    // slots stay clear.
    f.input().selectWeapon(9);
    EXPECT_TRUE(f.character().input.slotPress[9]);
    EXPECT_FALSE(f.character().input.slotPress[1]);
}

// Device axes, unlike handler presses, reach the kit through the mapping's FixedUpdate, which has
// to run after the axis is set.
TEST(KitInput, TheMappingStepFillsTheDeviceControls) {
    struct Case {
        const char* axis;
        float value;
        bool KitInput::*control;
    };
    const Case cases[] = {
        {"Xbox Dpad X", -1.0f, &KitInput::dpadLeftPress}, {"Xbox Dpad X", 1.0f, &KitInput::dpadRightPress},
        {"Xbox Dpad Y", -1.0f, &KitInput::dpadDownPress}, {"Xbox R Trigger", 1.0f, &KitInput::fireHold},
        {"Xbox L Trigger", 1.0f, &KitInput::zoomHold},
    };
    for (const Case& c : cases) {
        test::RigFixture f;
        f.world.input().set_analog(c.axis, c.value, Input::Device::Controller);
        f.input().FixedUpdate();
        const KitInput& kit = f.character().input;
        EXPECT_TRUE(kit.*c.control) << c.axis << " " << c.value;
        // Counting the set flags catches an axis that also triggers a neighbour: d-pad X at -1
        // must give left alone, a total of 1, never left and right together.
        int set = 0;
        for (bool KitInput::*other : {&KitInput::dpadLeftPress, &KitInput::dpadRightPress, &KitInput::dpadDownPress,
                                      &KitInput::fireHold, &KitInput::zoomHold}) {
            set += kit.*other ? 1 : 0;
        }
        EXPECT_EQ(set, 1) << c.axis << " " << c.value << " reaches that control only";
    }
    test::RigFixture f;
    f.world.input().set_analog("Joystick Move Y", 1.0f, Input::Device::Controller);
    f.world.input().set_analog("Mouse X", 0.5f, Input::Device::Keyboard);
    f.input().FixedUpdate();
    // The kit receives the value the mapping worked out, after the dead zone, and not the raw
    // axis. The check below it rules out both being zero.
    EXPECT_FLOAT_EQ(f.character().input.moveY, f.input().moveY);
    EXPECT_GT(f.character().input.moveY, 0.5f);
    // The mouse axis gets through unchanged, 0.5 in and 0.5 out, with no dead zone or squaring.
    EXPECT_FLOAT_EQ(f.character().input.lookX, 0.5f);
}

TEST(WeaponView, AnyViewDerivingFromTheBaseGetsTheKitsWrites) {
    World world;
    KitDiver diver;
    GameObject& reef = create_object("Reef");
    reef.add_component<CreatureSwarm>();
    ProbeView& view = diver.body->add_component<ProbeView>();
    // The character is handed the probe in the place of the game's own view; from here on its
    // writes land in the fields read below.
    diver.character().IronsightsComponent = view;
    frames(world, 3);

    // Choosing a weapon names its model and unit and ends a reload.
    view.reloading = true;
    // weapons[1] is the unit in slot 4, so the view must now name that object as both gun and
    // gunObj.
    ASSERT_TRUE(diver.inventory().select(4));
    EXPECT_EQ(view.gunObj.get(), diver.weapons[1]);
    EXPECT_EQ(view.gun.get(), diver.weapons[1]);
    EXPECT_EQ(view.WeaponUnitComponent.get(), diver.weapons[1]->get_component<WeaponUnit>());
    EXPECT_FALSE(view.reloading);

    // A reload that lowers the sights shows on the view from the shot to 70 % of the fire interval.
    diver.inventory().currentWeaponUnit->reloadLowersSights = true;
    diver.input().fireHold = true;
    // The weapon may have to be drawn first, so the wait is up to 60 frames and ends on the first
    // shot.
    for (int i = 0; i < 60 && diver.character().shotsFired == 0; ++i) frames(world, 1);
    // Released at once so that no second shot starts a new interval and lowers the sights again.
    diver.input().fireHold = false;
    ASSERT_EQ(diver.character().shotsFired, 1);
    EXPECT_TRUE(view.reloading);
    // Half a second has to take the clock past 70 % of the weapon's fire interval, where the flag
    // is dropped.
    frames(world, 30);
    EXPECT_FALSE(view.reloading);

    // Climbing lowers the weapon out of the way: a gun by 0.4, a blade by 1.4.
    struct Case {
        float meleeDelay;
        bool climbing;
        float lowered;
    };
    // The rows share one diver and run in order: the last one shows that the offset goes back to 0
    // when climbing ends. A melee delay above zero is what marks a blade.
    for (const Case c : {Case{0.0f, true, -0.4f}, Case{0.15f, true, -1.4f}, Case{0.0f, false, 0.0f}}) {
        diver.inventory().currentWeaponUnit->meleeDelay = c.meleeDelay;
        diver.motor().isClimbing = c.climbing;
        frames(world, 2);
        EXPECT_FLOAT_EQ(view.climbMove, c.lowered) << "melee delay " << c.meleeDelay << ", climbing " << c.climbing;
    }
    // The swarm keeps static state that outlives this World, so it is cleared for the tests that
    // follow.
    CreatureSwarm::reset_statics();
}

TEST(WeaponView, TheStepBobAsksThePivotForItsDipOncePerCycle) {
    World world;
    // The centre sits one body radius above the reef floor, so the diver rests on it. Both numbers
    // come from default-made objects and follow any change to those defaults.
    KitDiver diver(ReefBounds{}.floor() + PlayerMotor{}.bodyRadius);
    HeadBobVertical& bob = diver.body->add_component<HeadBobVertical>();
    bob.stepRate = 20.0f;
    GameObject& pivot_object = create_object("Pivot", diver.body);
    ProbePivot& pivot = pivot_object.add_component<ProbePivot>();
    bob.WeaponPivotComponent = pivot;
    diver.input().moveY = 1.0f;
    frames(world, 60);
    // The dips come from steps on the ground; if the diver were swimming or standing still, the
    // counts below would say nothing.
    ASSERT_TRUE(diver.motor().onGround && diver.motor().isMoving);
    // 20 rad/s over about a second of walking: about three cycles.
    EXPECT_GE(pivot.dips, 2);
    // 20 / (2 * pi) is about 3.2 cycles a second. One either side of three allows for the start of
    // the walk and the phase at the end, yet still fails if every frame asked for a dip.
    EXPECT_LE(pivot.dips, 4);
    const int before = pivot.dips;
    // moveY is still held, so the diver walks on and the bob keeps cycling; only the disabled
    // pivot can explain the unchanged count.
    pivot.set_enabled(false);
    frames(world, 60);
    EXPECT_EQ(pivot.dips, before) << "a switched-off pivot is not asked";
}

}  // namespace
}  // namespace rh
