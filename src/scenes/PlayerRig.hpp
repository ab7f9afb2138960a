#pragma once
// The player rig the level scene places: the player object with the kit's and
// the weapon view's components, its camera, the weapon camera, the sway object,
// the weapon pivot with its pitch node and the weapon models; and the on-screen
// controls that drive its InputControl.
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Joystick.hpp"
#include "player/GunSway.hpp"
#include "player/InputControl.hpp"
#include "player/Ironsights.hpp"
#include "player/WeaponPivot.hpp"
#include "content/PlayerData.hpp"

namespace rh {

struct PlayerRig {
    GameObject* player = nullptr;  // PlayerCharacter, PlayerMotor, head bobs, InputControl, Ironsights, WeaponInventory
    GameObject* camera = nullptr;  // child 0: main Camera, LookController, CameraRig
    Camera* weaponCamera = nullptr;
    GameObject* swayObject = nullptr;   // child 1 of the player: GunSway
    GameObject* pivotObject = nullptr;  // WeaponPivot, under the sway object
    GameObject* pitchNode = nullptr;    // first child of the pivot object; the models hang below
    InputControl* input = nullptr;
    Ironsights* sights = nullptr;
    std::vector<GameObject*> weapons;  // one model per weapon of the settings, in their order
};

struct RigPose {
    Vec3 position{};
    Vec3 rotation{};  // Euler degrees; only the yaw turns the body, the pitch goes to the view
};

// Builds the rig in the current scene at pose and puts the settings' start weapon in hand.
PlayerRig build_player_rig(const WeaponSettings& settings, const RigPose& pose = {});
// Puts the weapon of that slot in hand, as the kit's inventory does on a selection.
void equip_weapon(PlayerRig& rig, const WeaponSettings& settings, int slot);

struct TouchControls {
    MoveStick* stick = nullptr;
    TouchPad* lookPad = nullptr;
    GameObject* netButton = nullptr;  // its first child's text is the caption
};

// Fills the level HUD's two control groups: movement (the stick, or direction buttons
// with Sprint; rise and dive) and weapon (fire, zoom, net, weapon change, look pad).
TouchControls build_touch_controls(GameObject& movement_group, GameObject& weapon_group, InputControl& input,
                                   TouchMovement movement = TouchMovement::Stick);

}  // namespace rh
