#pragma once
// The player rig's data: weapon-view settings, the weapons with their offsets
// and sounds, and the engine's input bindings. Loaded once at start-up; any
// fault stops start-up as "file:line: message".
#include <string>
#include <vector>

#include "kit/DiverVitals.hpp"
#include "kit/BreathHold.hpp"
#include "kit/Flashlight.hpp"
#include "kit/NetThrower.hpp"
#include "kit/PlayerMotor.hpp"
#include "kit/WeaponUnit.hpp"
#include "player/GunSway.hpp"
#include "player/Ironsights.hpp"
#include "player/WeaponPivot.hpp"

namespace rh {

class InputSystem;

struct WeaponDef {
    std::string name;     // also the model object's name
    int slot = 1;         // weapon-slot number of the inventory
    bool scoped = false;  // the scoped weapon picks the slowest zoomed look speed
    WeaponUnit unit;      // settings, copied onto the model's WeaponUnit
};

struct WeaponSettings {
    Ironsights view;
    WeaponPivot pivot;
    GunSway sway;
    std::string sightsUpSound;
    std::string sightsDownSound;
    std::string fireSound;     // the speargun's shot
    std::string bubblesSound;  // the diver's bubbles while swimming, looped
    NetThrower net;            // the nets: how many a dive and how they fly and hold
    PlayerMotor swim;          // how the diver swims (only what [swim] sets is taken)
    Flashlight flashlight;     // the lamp: its strength, cone and reach
    BreathHold focus;          // the breath-hold focus: how long, how slow, how fast it comes back
    std::string netThrowSound;
    std::string netCatchSound;    // from each fish a net falls over
    std::string reloadSound;      // the speargun loaded again
    DiverVitals diver;            // how the diver recovers and breathes
    std::string breathSound;      // the diver's breath, calm
    std::string hardBreathSound;  // and hurt
    std::vector<WeaponDef> weapons;
    int startSlot = 1;
};

// An analogue source of a device (a mouse motion, a controller stick) feeding a named axis.
struct AnalogBinding {
    std::string axis;
    std::string source;
    float scale = 1.0f;
};

// How the on-screen controls move the diver: the stick (a full push sprints) or four
// direction buttons with a Sprint button beside them.
enum class TouchMovement { Stick, Buttons };

struct InputBindings {
    struct Button {
        std::string name;
        std::vector<std::string> keys;
    };
    struct Axis {
        std::string name;
        std::string negative;
        std::string positive;
    };
    std::vector<Button> buttons;
    std::vector<Axis> axes;
    std::vector<AnalogBinding> analog;
    TouchMovement touchMovement = TouchMovement::Stick;

    // The binding of a device's analogue source, or nullptr.
    const AnalogBinding* analog_for(std::string_view source) const;
};

// With clips (the names of the sound bank), a weapon sound must name one of them.
WeaponSettings load_weapon_settings(const std::string& path, const std::vector<std::string>* clips = nullptr);
InputBindings load_input_bindings(const std::string& path);
void apply_bindings(const InputBindings& bindings, InputSystem& input);

}  // namespace rh
