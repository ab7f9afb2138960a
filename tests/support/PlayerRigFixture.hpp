/*
 * Builds a player rig from fixed weapon settings, steps its world once to wake the components,
 * then hands the global clock to the test. A test sets the clock, runs one component's step and
 * compares the result, reaching the components through the accessors. The clock and the game
 * constants are global state, not part of the fixture, so each new fixture sets them again.
 */
#pragma once
// A player rig in a world of its own, with the clocks set by hand so that one
// component's physics step can be checked against hand-computed numbers.
#include "engine/World.hpp"
#include "state/MyGameConstants.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "scenes/PlayerRig.hpp"

namespace rh::test {

// The four offsets all differ, so a component that reads the wrong one gives a visibly different
// number. The clips are registered as a side effect, outside the returned settings.
inline WeaponSettings plain_weapon_settings() {
    WeaponSettings s;
    s.view.gunPosSide = 0.01f;
    s.view.gunPosUp = -0.02f;
    s.view.gunPosBack = 0.03f;
    WeaponDef gun;
    gun.name = "Gun";
    gun.slot = 1;
    gun.unit.hipOffset = {0.1f, -0.1f, 0.3f};
    gun.unit.aimOffset = {0.0f, -0.05f, 0.2f};
    gun.unit.backstabOffset = {0.05f, -0.2f, 0.15f};
    gun.unit.sprintOffset = {0.04f, -0.03f, 0.25f};
    gun.unit.aimFov = 55.0f;
    gun.unit.deadzoneAimFov = 65.0f;
    gun.unit.aimSensitivityFactor = 0.5f;
    gun.unit.kickBackHip = -0.06f;
    gun.unit.kickBackAimed = -0.04f;
    s.weapons.push_back(gun);
    // Copied once the gun is complete, so the two weapons differ only in name, slot and the scoped
    // flag.
    WeaponDef scope = gun;
    scope.name = "Scope";
    scope.slot = 4;
    scope.scoped = true;
    s.weapons.push_back(scope);
    AudioClips::add("sights_up", 0.25f);
    AudioClips::add("sights_down", 0.25f);
    return s;
}

// Members are destroyed in reverse order, so rig goes before the settings it was built from, and
// both go before the world.
struct RigFixture {
    World world;
    WeaponSettings settings = plain_weapon_settings();
    PlayerRig rig;

    RigFixture() {
        // Set before the rig is built and woken; the destructor resets the statics so the value
        // does not leak into the next test.
        MyGameConstants::buttons_Visible = true;
        rig = build_player_rig(settings);
        world.step(1.0 / 60.0);  // wakes and starts everything
        // Tests begin at time 1 with a 0.02 s step; this call already counts as one physics step.
        set_clock(1.0f);
    }
    ~RigFixture() { MyGameConstants::reset_statics(); }

    // The clocks one physics step sees.
    static void set_clock(float t, float dt = 0.02f, float sdt = 1.0f / 60.0f, float scale = 1.0f) {
        ++detail::g_clock.physics_steps;  // each call stands for one more physics step
        detail::g_clock.time = t;
        detail::g_clock.delta = dt;
        detail::g_clock.smooth_delta = sdt;
        detail::g_clock.time_scale = scale;
    }

    // The player must carry a T, as the pointer is used unchecked.
    template <class T>
    T& on_player() {
        return *rig.player->get_component<T>();
    }
    Ironsights& sights() { return *rig.sights; }
    InputControl& input() { return *rig.input; }
    PlayerMotor& motor() { return on_player<PlayerMotor>(); }
    PlayerCharacter& character() { return on_player<PlayerCharacter>(); }
    // Looked up through the character on each call, so it follows a change of weapon.
    WeaponUnit& weapon() { return *character().currentWeaponUnit.get(); }
    LookController& look() { return *rig.camera->get_component<LookController>(); }
    Camera& main_camera() { return *rig.camera->get_component<Camera>(); }
    WeaponPivot& pivot() { return *rig.pivotObject->get_component<WeaponPivot>(); }
    GunSway& sway() { return *rig.swayObject->get_component<GunSway>(); }
    HeadBobVertical& bob_v() { return on_player<HeadBobVertical>(); }
    HeadBobHorizontal& bob_h() { return on_player<HeadBobHorizontal>(); }
};

}  // namespace rh::test
