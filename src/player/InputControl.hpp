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

    Ref<PlayerCharacter> PlayerCharacterComponent;
    bool fireHold = false;
    bool firePress = false;
    bool reloadPress = false;
    bool fireModePress = false;
    bool jumpHold = false;
    bool jumpPress = false;
    bool crouchHold = false;
    bool proneHold = false;
    bool sprintHold = false;
    bool zoomHold = false;
    bool zoomPress = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool useHold = false;
    bool usePress = false;
    bool usePressUp = false;
    bool toggleCameraHold = false;
    bool toggleCameraDown = false;
    bool grenadeHold = false;
    bool deadzonePress = false;
    bool meleePress = false;
    bool flashlightPress = false;
    bool holsterPress = false;
    bool dropPress = false;
    bool bulletTimePress = false;
    bool moveHold = false;
    bool movePress = false;
    bool throwHold = false;
    bool helpPress = false;
    bool menuPress = false;
    bool pausePress = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    bool selectGrenPress = false;
    bool selectWeap1Press = false;
    bool selectWeap2Press = false;
    bool selectWeap3Press = false;
    bool selectWeap4Press = false;
    bool selectWeap5Press = false;
    bool selectWeap6Press = false;
    bool selectWeap7Press = false;
    bool selectWeap8Press = false;
    bool selectWeap9Press = false;
    bool selectWeap0Press = false;
    float mouseWheel = 0.0f;
    bool leftHold = false;
    bool rightHold = false;
    bool forwardHold = false;
    bool backHold = false;
    float moveXButton = 0.0f;
    float moveYButton = 0.0f;
    float deadzone = 0.25f;
    Vec2 moveInput{};
    Vec2 lookInput{};
    float moveX = 0.0f;
    float moveY = 0.0f;
    float lookX = 0.0f;
    float lookY = 0.0f;
    bool xboxDpadLeftHold = false;
    bool xboxDpadRightHold = false;
    bool xboxDpadUpHold = false;
    bool xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false;
    bool xboxDpadRightPress = false;
    bool xboxDpadUpPress = false;
    bool xboxDpadDownPress = false;
    bool xbdpLstate = false;
    bool xbdpRstate = false;
    bool xbdpUstate = false;
    bool xbdpDstate = false;
    bool switchCamera = false;
    bool fireWeapon_now = false;
    bool zoomWeapon_now = false;
    bool useSystem_Controls = false;
    bool usingJoyStick = false;
    bool isClimbing_Ladder = false;
    int currentWeapon = 0;
    int crouchState = 0;
    Ref<MoveStick> joystickValue;
    Ref<GameObject> mainCamera;
    Ref<GameObject> sniper;
    Ref<RotateCamera> rc;
    Ref<CameraRig> cam_control;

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

    void Start() override;
    void FixedUpdate() override;
    void reflect(FieldVisitor& v) override;

    static constexpr std::size_t kButtonReads = 44;
    static constexpr std::size_t kAxisReads = 11;
    // Every named button and axis the mapping reads, so the shipped bindings can be checked to cover them.
    static std::vector<std::string_view> button_names();
    static std::vector<std::string_view> axis_names();

private:
    // Copies the controls the kit reads into the player's KitInput.
    void publish();
    // A handler's write to a control the kit reads, published at once.
    void set_control(bool& flag, bool value);
    // The input names are resolved to ids when the mapping first runs, so a step searches no strings.
    void resolve_ids();
    float axis(std::size_t read) const;  // finite, else 0
    bool held(std::size_t read) const;
    std::array<ButtonId, kButtonReads> button_ids_{};
    std::array<AxisId, kAxisReads> axis_ids_{};
    bool ids_resolved_ = false;
    // selectWeapon as a button handler: the slot number comes as the button's text.
    void selectWeaponText(const std::string& temp);
    void map_stick();
    void map_dpad();
    void read_system_buttons();
    Routine pulse(bool InputControl::*flag);
};

}  // namespace rh
