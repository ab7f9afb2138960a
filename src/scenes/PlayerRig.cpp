/*
 * Assembles the diver from settings: body, cameras, sway and pivot objects, weapon models and the
 * components that drive them. Settings components are cloned onto the objects, then wired to each
 * other by reference, so an object has to exist before anything that points at it. The chain
 * player, GunSway, WeaponPivot, PitchNode, model lets each level add its own motion to the weapon
 * in hand. Sounds are looked up by name along the way, so their clips must be registered before
 * the build. Equipping the start weapon comes last, since it uses the finished rig.
 */
#include "scenes/PlayerRig.hpp"

#include "platform/Animation.hpp"
#include "platform/ClipPlayer.hpp"
#include "platform/Audio.hpp"
#include "platform/Scene.hpp"
#include "kit/BreathHold.hpp"
#include "kit/CameraRig.hpp"
#include "kit/DiverVitals.hpp"
#include "kit/Flashlight.hpp"
#include "kit/HeadBobHorizontal.hpp"
#include "kit/HeadBobVertical.hpp"
#include "kit/LookController.hpp"
#include "kit/PlayerCharacter.hpp"
#include "kit/PlayerMotor.hpp"
#include "kit/WeaponInventory.hpp"
#include "player/ControlDeviceSwitch.hpp"
#include "player/RotateCamera.hpp"
#include "player/ScopeEyepiece.hpp"
#include "scenes/SceneModels.hpp"

namespace rh {

namespace {

constexpr float kSprintClipLength = 0.8f;
// With these values a dip is 0.012 m down at 0.12 s (0.4 of 0.3 s) and back at zero at 0.3 s.
constexpr float kPivotDipLength = 0.3f;
constexpr float kPivotDipDepth = 0.012f;  // metres
// Degrees the model turns at the end of its sprint state: a rifle across the chest, a pistol raised.
constexpr Vec3 kRifleSprintTurn{25.0f, -35.0f, 15.0f};
constexpr Vec3 kPistolSprintTurn{-30.0f, -10.0f, 10.0f};
constexpr Vec3 kPivotPoint{0.0f, -0.1f, 0.25f};  // a little below and ahead of the eye, near the grip

// A clip that follows a state of the object's Animation and sets one part of its pose.
ClipPlayer& state_clip(GameObject& object, std::string_view state, std::vector<ClipKey> keys, bool position) {
    // Exactly one of position and rotation is keyed, so a turning clip leaves the object's
    // position to whoever else sets it. It does not start on enable, because the named state
    // drives it.
    ClipPlayer& clip = object.add_component<ClipPlayer>();
    clip.stateName = std::string(state);
    clip.playOnEnable = false;
    clip.keysPosition = position;
    clip.keysRotation = !position;
    clip.keys = std::move(keys);
    return clip;
}

// Clones a settings component onto the object and returns the attached copy. Later writes, such as
// the weapon slot or the sound links, therefore change this rig and not the settings. The cast
// relies on clone() giving back a T.
template <class T>
T& add_copy(GameObject& object, const T& settings) {
    return static_cast<T&>(object.attach(settings.clone()));
}

GameObject& weapon_model(GameObject& pitch_node, const WeaponDef& def) {
    GameObject& model = create_object(def.name, &pitch_node);
    WeaponUnit& unit = add_copy(model, def.unit);
    // The slot is read beside the unit's fields, not as one of them, so it is copied over by hand.
    unit.weaponSlot = def.slot;
    model.transform().set_local_position(unit.hipOffset);
    add_weapon_model(model, def.name);
    // This lookup has to follow add_weapon_model, which fills the model with its parts.
    unit.loadedSpear = model.find_child("LoadedSpear");
    Animation& anim = model.add_component<Animation>();
    // The sprint poses: the kit runs each state towards its end while sprinting and back
    // after; Ironsights positions the model, these turn it.
    anim.add_clip("PistolSprinting", kSprintClipLength);
    // Both sprint states go on every model, whatever the weapon, so either can be run on it. The
    // state and the clip's last key share one length, which puts the full turn at the very end of
    // the state.
    anim.add_clip("RifleSprinting", kSprintClipLength);
    state_clip(model, "PistolSprinting", {{0.0f, {}, {}}, {kSprintClipLength, {}, kPistolSprintTurn}}, false);
    state_clip(model, "RifleSprinting", {{0.0f, {}, {}}, {kSprintClipLength, {}, kRifleSprintTurn}}, false);
    // Models start hidden; the select call in equip_weapon decides which one is in hand.
    model.set_active(false);
    return model;
}

}  // namespace

PlayerRig build_player_rig(const WeaponSettings& settings, const RigPose& pose) {
    PlayerRig rig;
    GameObject& player = create_object("Player");
    rig.player = &player;
    player.set_tag("Player");
    player.transform().set_position(pose.position);
    // The motor comes before the camera because its standingEyeHeight sets the height of both the
    // camera and the sway object.
    PlayerMotor& motor = add_copy(player, settings.swim);

    // The camera is created before GunSway to keep the child order the rig promises: camera 0,
    // sway object 1.
    GameObject& camera = create_object("MainCamera", &player);
    rig.camera = &camera;
    camera.set_tag("MainCamera");
    camera.transform().set_local_position({0.0f, motor.standingEyeHeight, 0.0f});
    // The body gets only the position here. The start rotation goes to the camera and, as yaw and
    // pitch, to the look controller, so the two agree from the start.
    camera.transform().set_local_euler_angles(pose.rotation);
    Camera& main = camera.add_component<Camera>();
    main.fieldOfView = settings.view.defaultFov;
    add_copy(camera, settings.flashlight);
    LookController& look = camera.add_component<LookController>();
    look.yawAngle = pose.rotation.y;
    // The angle is wrapped before its sign is flipped. A pitch of 350 degrees means ten degrees
    // up: it wraps to -10 and becomes 10, where negating alone would give -350.
    look.pitchAngle = -delta_angle(0.0f, pose.rotation.x);  // the look controller's pitch is positive up
    CameraRig& camera_rig = camera.add_component<CameraRig>();
    camera_rig.playerObj = player;
    camera_rig.LookControllerComponent = look;
    motor.LookControllerComponent = look;
    GameObject& weapon_camera = create_object("WeaponCamera", &camera);
    rig.weaponCamera = &weapon_camera.add_component<Camera>();
    // The weapon has its own field of view, set as a difference from the main one, so changing
    // defaultFov moves both.
    rig.weaponCamera->fieldOfView = settings.view.defaultFov - settings.view.weaponCamFovDiff;
    rig.weaponCamera->depth = 1.0f;
    set_weapon_camera_layers(main, *rig.weaponCamera);

    // The sway object follows the camera's world angles itself, so it hangs off
    // the unturned player body at eye height.
    GameObject& sway_object = create_object("GunSway", &player);
    rig.swayObject = &sway_object;
    sway_object.transform().set_local_position({0.0f, motor.standingEyeHeight, 0.0f});
    camera_rig.weaponRoot = sway_object;
    GunSway& sway = add_copy(sway_object, settings.sway);
    sway.cameraObj = camera;
    sway.playerObj = player;
    GameObject& pivot_object = create_object("WeaponPivot", &sway_object);
    rig.pivotObject = &pivot_object;
    WeaponPivot& weapon_pivot = add_copy(pivot_object, settings.pivot);
    pivot_object.add_component<Animation>().add_clip("WeaponPivotVert", kPivotDipLength);
    // The dip of each stroke: down and back up again.
    state_clip(pivot_object, "WeaponPivotVert",
               {{0.0f, {}, {}}, {kPivotDipLength * 0.4f, {0.0f, -kPivotDipDepth, 0.0f}, {}}, {kPivotDipLength, {}, {}}},
               true);
    // Created before PivotPoint because the pitch node has to stay the pivot object's first child.
    GameObject& pitch_node = create_object("PitchNode", &pivot_object);
    rig.pitchNode = &pitch_node;
    GameObject& pivot_point = create_object("PivotPoint", &pivot_object);
    pivot_point.transform().set_local_position(kPivotPoint);
    weapon_pivot.pivot = pivot_point;
    // Models are kept in settings order; equip_weapon relies on index i meaning the same weapon in
    // both lists.
    for (const WeaponDef& def : settings.weapons) rig.weapons.push_back(&weapon_model(pitch_node, def));

    PlayerCharacter& character = player.add_component<PlayerCharacter>();
    WeaponInventory& inventory = player.add_component<WeaponInventory>();
    // The inventory works on the node that holds the models, so nothing but weapons should be hung
    // there.
    inventory.weaponsRoot = pitch_node;
    character.LookControllerComponent = look;
    AudioSource& weapon_audio = camera.add_component<AudioSource>();
    weapon_audio.clip = AudioClips::find(settings.fireSound);
    character.weaponAudio = weapon_audio;
    character.fireSnd = weapon_audio.clip;
    character.reloadSnd = AudioClips::find(settings.reloadSound);
    DiverVitals& vitals = add_copy(player, settings.diver);
    // The breath through the regulator, on its own source: it never cuts the shot short.
    vitals.breathAudio = create_object("Regulator", &camera).add_component<AudioSource>();
    vitals.breathSnd = AudioClips::find(settings.breathSound);
    vitals.hardBreathSnd = AudioClips::find(settings.hardBreathSound);
    add_copy(player, settings.focus);
    NetThrower& nets = add_copy(player, settings.net);
    nets.eye = look;
    // Net throws share the spear shot's audio source, while breathing and bubbles each have their
    // own.
    nets.throwAudio = weapon_audio;
    nets.throwSnd = AudioClips::find(settings.netThrowSound);
    AudioSource& bubbles = player.add_component<AudioSource>();
    bubbles.clip = AudioClips::find(settings.bubblesSound);
    bubbles.loop = true;
    motor.bubblesAudio = bubbles;
    HeadBobVertical& bob_v = player.add_component<HeadBobVertical>();
    bob_v.WeaponPivotComponent = weapon_pivot;
    player.add_component<HeadBobHorizontal>();
    // Ahead of the input mapping in scene order, so each step maps from the device just used.
    ControlDeviceSwitch& device_switch = player.add_component<ControlDeviceSwitch>();
    InputControl& input = player.add_component<InputControl>();
    device_switch.InputComponent = input;
    rig.input = &input;
    input.mainCamera = camera;
    input.cam_control = camera_rig;
    RotateCamera& rotate = player.add_component<RotateCamera>();
    rotate.OriginTransform = camera;
    rotate.RotationSpeed = InputControl::kHipLookSpeed;  // the speed zooming out returns to
    input.rc = rotate;

    Ironsights& sights = add_copy(player, settings.view);
    rig.sights = &sights;
    sights.playerObj = player;
    sights.weaponObj = player;
    sights.CameraObj = camera;
    sights.WeapCameraObj = *rig.weaponCamera;
    // The same point object serves WeaponPivot and Ironsights, so moving it affects both.
    sights.pivot = pivot_point;
    sights.sightsUpSnd = AudioClips::find(settings.sightsUpSound);
    sights.sightsDownSnd = AudioClips::find(settings.sightsDownSound);
    // The character was added before Ironsights existed, so its remaining links are filled in
    // here.
    character.WeaponInventoryComponent = inventory;
    character.IronsightsComponent = sights;
    character.WeaponPivotComponent = weapon_pivot;
    ScopeEyepiece& eyepiece = player.add_component<ScopeEyepiece>();
    eyepiece.player = character;
    eyepiece.sights = sights;
    eyepiece.mainCamera = main;
    eyepiece.weaponCamera = *rig.weaponCamera;
    // Must stay after the input control, the models, the inventory and the eyepiece are in place,
    // because equip_weapon reaches for all of them.
    equip_weapon(rig, settings, settings.startSlot);
    return rig;
}

// The loop ignores slot: it hands the scoped model to the input control and the eyepiece whichever
// weapon is chosen. With several scoped weapons the last one listed stays linked, and with none
// the links are left as they were. Pass the settings the rig was built from, or the indices will
// not match.
void equip_weapon(PlayerRig& rig, const WeaponSettings& settings, int slot) {
    for (std::size_t i = 0; i < settings.weapons.size(); ++i) {
        if (!settings.weapons[i].scoped) continue;
        rig.input->sniper = *rig.weapons[i];
        if (auto* eyepiece = rig.player->get_component<ScopeEyepiece>()) eyepiece->scopedWeapon = *rig.weapons[i];
    }
    // This takes the weapon's slot number, not its index in the list.
    if (auto* inventory = rig.player->get_component<WeaponInventory>()) inventory->select(slot);
}

}  // namespace rh
