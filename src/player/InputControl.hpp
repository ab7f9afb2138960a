#pragma once
// The player rig's one input state: on-screen controls, the movement stick, the
// engine's analogue axes and (when the scene enables them) its keyboard and
// gamepad buttons, turned into the hold flags, presses and axes the kit and the
// weapon view read each physics step. The kit reads its copy of them (KitInput,
// the PlayerCharacter's `input`): the mapping fills it at the end of each step,
// and every handler that changes a control the kit reads fills it at once, so the
// kit's next step sees the press as it would see this component's own fields.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Input.hpp"
#include "platform/Joystick.hpp"
#include "kit/CameraRig.hpp"
#include "kit/KitInput.hpp"
#include "kit/PlayerCharacter.hpp"
#include "player/RotateCamera.hpp"

namespace rh {

class InputControl : public Behaviour<InputControl, InputMapping> {
public:
    static constexpr std::string_view kTypeName = "InputControl";
    static constexpr float kHipLookSpeed = 5.0f;  // the touchpad's look speed out of the sights

    // Fields, each declared once: type, name, initial value.
#define INPUTCONTROL_FIELDS(X)                                                                 \
    X(Ref<PlayerCharacter>, PlayerCharacterComponent)                                          \
    X(bool, fireHold, false)                                                                   \
    X(bool, firePress, false) /* fire was pressed since the last step (a tap is never lost) */ \
    X(bool, reloadPress, false)                                                                \
    X(bool, fireModePress, false)                                                              \
    X(bool, jumpHold, false)                                                                   \
    X(bool, jumpPress, false)                                                                  \
    X(bool, crouchHold, false)                                                                 \
    X(bool, proneHold, false)                                                                  \
    X(bool, sprintHold, false)                                                                 \
    X(bool, zoomHold, false)                                                                   \
    X(bool, zoomPress, false)                                                                  \
    X(bool, leanLeftHold, false)                                                               \
    X(bool, leanRightHold, false)                                                              \
    X(bool, useHold, false)                                                                    \
    X(bool, usePress, false)                                                                   \
    X(bool, usePressUp, false)                                                                 \
    X(bool, toggleCameraHold, false)                                                           \
    X(bool, toggleCameraDown, false)                                                           \
    X(bool, grenadeHold, false)                                                                \
    X(bool, deadzonePress, false)                                                              \
    X(bool, meleePress, false)                                                                 \
    X(bool, flashlightPress, false)                                                            \
    X(bool, holsterPress, false)                                                               \
    X(bool, dropPress, false)                                                                  \
    X(bool, bulletTimePress, false)                                                            \
    X(bool, helpPress, false)                                                                  \
    X(bool, menuPress, false)                                                                  \
    X(bool, pausePress, false)                                                                 \
    X(bool, selectNextPress, false)                                                            \
    X(bool, selectPrevPress, false)                                                            \
    X(bool, selectGrenPress, false)                                                            \
    X(bool, selectWeap1Press, false)                                                           \
    X(bool, selectWeap2Press, false)                                                           \
    X(bool, selectWeap3Press, false)                                                           \
    X(bool, selectWeap4Press, false)                                                           \
    X(bool, selectWeap5Press, false)                                                           \
    X(bool, selectWeap6Press, false)                                                           \
    X(bool, selectWeap7Press, false)                                                           \
    X(bool, selectWeap8Press, false)                                                           \
    X(bool, selectWeap9Press, false)                                                           \
    X(bool, selectWeap0Press, false)                                                           \
    X(float, mouseWheel, 0.0f)                                                                 \
    X(bool, leftHold, false)                                                                   \
    X(bool, rightHold, false)                                                                  \
    X(bool, forwardHold, false)                                                                \
    X(bool, backHold, false)                                                                   \
    X(float, moveXButton, 0.0f)                                                                \
    X(float, moveYButton, 0.0f)                                                                \
    X(float, deadzone, 0.25f)                                                                  \
    X(Vec2, moveInput)                                                                         \
    X(Vec2, lookInput)                                                                         \
    X(float, moveX, 0.0f)                                                                      \
    X(float, moveY, 0.0f)                                                                      \
    X(float, lookX, 0.0f)                                                                      \
    X(float, lookY, 0.0f)                                                                      \
    X(bool, xboxDpadLeftHold, false)                                                           \
    X(bool, xboxDpadRightHold, false)                                                          \
    X(bool, xboxDpadUpHold, false)                                                             \
    X(bool, xboxDpadDownHold, false)                                                           \
    X(bool, xboxDpadLeftPress, false)                                                          \
    X(bool, xboxDpadRightPress, false)                                                         \
    X(bool, xboxDpadUpPress, false)                                                            \
    X(bool, xboxDpadDownPress, false)                                                          \
    X(bool, xbdpLstate, false)                                                                 \
    X(bool, xbdpRstate, false)                                                                 \
    X(bool, xbdpUstate, false)                                                                 \
    X(bool, xbdpDstate, false)                                                                 \
    X(bool, fireWeapon_now, false)                                                             \
    X(bool, zoomWeapon_now, false)                                                             \
    X(bool, useSystem_Controls, false)                                                         \
    X(bool, usingJoyStick, false)                                                              \
    X(int, currentWeapon, 0)                                                                   \
    X(Ref<MoveStick>, joystickValue)                                                           \
    X(Ref<GameObject>, sniper)                                                                 \
    X(Ref<RotateCamera>, rc)
    // Named by the design; nothing reads them yet.
#define INPUTCONTROL_NAMED_FIELDS(X)  \
    X(bool, moveHold, false)          \
    X(bool, movePress, false)         \
    X(bool, throwHold, false)         \
    X(bool, switchCamera, false)      \
    X(bool, isClimbing_Ladder, false) \
    X(int, crouchState, 0)            \
    X(Ref<GameObject>, mainCamera)    \
    X(Ref<CameraRig>, cam_control)
    RH_FIELDS(INPUTCONTROL_FIELDS, INPUTCONTROL_NAMED_FIELDS)
#undef INPUTCONTROL_FIELDS
#undef INPUTCONTROL_NAMED_FIELDS

    // On-screen control handlers: "Down" on pointer down, "Up" on pointer up.
    void moveForward(const std::string& value);
    void moveBackWards(const std::string& value);
    void moveLeft(const std::string& value);
    void moveRight(const std::string& value);
    void fireWeapon(const std::string& value);
    void sprintState(const std::string& value);
    void jumpButton_State(const std::string& temp) override;
    void jump_Button_PointerDown() { set_control(jumpHold, true); }
    void jump_Button_PointerUp() { set_control(jumpHold, false); }
    void crouch_Button_PointerDown() { set_control(crouchHold, true); }
    void crouch_Button_PointerUp() { set_control(crouchHold, false); }
    void changeCrouch_State() { set_control(crouchHold, !crouchHold); }
    void changeWeapon();
    void selectWeapon(int temp);
    void reloadGun();
    void throwGernade();
    void zoomWeapon();
    // Squared look-stick response that keeps the sign; one 60 fps frame weighs 1.
    static float AccelerateInput(float input);
    // The device in use changed (system: to keys or a pad, else to touch): what only the
    // other device could hold or let go of is let go (ControlDeviceSwitch calls it).
    void release_latches(bool system);

    void Start() override;
    void FixedUpdate() override;
    // Once per rendered frame: the frame's look motion (mouse and look stick) for the look controller.
    void Update() override;
    void reflect_handlers(FieldVisitor& v);

    static constexpr std::size_t kButtonReads = 44;
    static constexpr std::size_t kAxisReads = 11;
    // Every named button and axis the mapping reads, so the shipped bindings can be checked to cover them.
    static std::vector<std::string_view> button_names();
    // The buttons the mapping reads that nothing in these dives acts on: they stay unbound.
    static std::vector<std::string_view> idle_button_names();
    static std::vector<std::string_view> axis_names();

private:
    // Copies the controls the kit reads into the player's KitInput.
    void publish();
    // A handler's write to a control the kit reads, published at once.
    void set_control(bool& flag, bool value);
    // The input names are resolved to ids when the mapping first runs, so a step searches no strings.
    void resolve_ids();
    float axis(std::size_t read) const;  // finite, else 0
    // Whether the mapping acts this step or frame (a player there, not restarting, the controls shown).
    bool acting() const;
    // Look input from the mouse's motion and the look stick (after its dead zone), with the
    // player's look settings: each scaled apart, vertical look turned over when so set.
    Vec2 look_of(Vec2 mouse, Vec2 stick) const;
    bool held(std::size_t read) const;
    std::array<ButtonId, kButtonReads> button_ids_{};
    std::array<AxisId, kAxisReads> axis_ids_{};
    bool ids_resolved_ = false;
    // selectWeapon as a button handler: the slot number comes as the button's text.
    void selectWeaponText(const std::string& temp);
    void map_stick();
    void map_dpad();
    void read_system_buttons();
    // This step's fire presses: the on-screen button's downs since the last step, the
    // "Fire" button gone down, the trigger pulled past its threshold.
    void count_fire_presses(bool trigger_pulled);
    std::uint32_t fire_presses_ = 0;
    bool fire_tapped_ = false;  // the on-screen button went down since the last step
    bool trigger_was_pulled_ = false;
    // Aim from the devices that hold it (the left trigger, the "Zoom" button) and its presses.
    void count_zoom_presses(bool trigger_pulled);
    bool zoom_held_ = false;
    std::uint32_t zoom_presses_ = 0;
    bool zoom_trigger_was_pulled_ = false;
    std::uint32_t latch_releases_ = 0;
    Routine pulse(bool InputControl::*flag);
};

}  // namespace rh
