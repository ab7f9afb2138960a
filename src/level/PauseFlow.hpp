#pragma once
// The level controller's pause flow: the keys that open and close the pause dialog,
// whether a pause stopped the hunt itself, and the pause and resume steps (sound,
// ad, controls, time scale, dialog, countdown). The controller's own pause and
// resume operations hand their work to it.
#include "platform/Input.hpp"

namespace rh {

class Gameplay_Script_Handler;

class PauseFlow {
public:
    void bind_keys();
    // The pause, main-menu and help keys, once a frame (the back key pauses anywhere: the controller's).
    void answer_keys(Gameplay_Script_Handler& gp);
    void pause(Gameplay_Script_Handler& gp);
    void resume(Gameplay_Script_Handler& gp);
    static bool open(const Gameplay_Script_Handler& gp);

private:
    ButtonId pause_key_{};
    ButtonId main_menu_key_{};
    ButtonId help_key_{};
    bool paused_from_hunt_ = false;
};

}  // namespace rh
