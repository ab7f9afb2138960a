#include "level/PauseFlow.hpp"

#include "ads/AdsUtility.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "level/LevelModels.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "shell/ControlsPanel.hpp"
#include "shell/SoundManager_Script.hpp"
#include "state/MyGameConstants.hpp"

namespace rh {

void PauseFlow::bind_keys() {
    pause_key_ = Input::button_id("Pause");
    main_menu_key_ = Input::button_id("Main Menu");
    help_key_ = Input::button_id("Help");
}

bool PauseFlow::open(const Gameplay_Script_Handler& gp) {
    return gp.pause_dailoug.get() != nullptr && gp.pause_dailoug->active_self();
}

// The pause key (P, a controller's Start) works as players expect of one: it pauses the
// hunt and, pressed again, plays on. The main-menu key opens the pause dialog, whose Home
// button leaves the dive, so one stray key never throws a dive away. The help key recalls
// the dive's objective on the message line. None of them acts outside the hunt (loading,
// the objective, a level's end): there is no hunt to stop, nor one to restart.
void PauseFlow::answer_keys(Gameplay_Script_Handler& gp) {
    // A key pressed on the settings' controls page is being bound, not pressed for the dive.
    if (ControlsPanel::taking_keys()) return;
    if (Input::get_button_down(help_key_) && MyGameConstants::buttons_Visible) {
        if (const LevelModels* models = gp.chosen_level()) gp.show_Text_On_Screen(models->objective_Text);
    }
    const bool paused = open(gp);
    const bool hunting = MyGameConstants::buttons_Visible && !paused;
    if (Input::get_button_down(pause_key_)) {
        if (paused && paused_from_hunt_)
            gp.resume_game_play();
        else if (hunting)
            gp.pause_game_play();
    } else if (Input::get_button_down(main_menu_key_) && hunting) {
        gp.pause_game_play();
    }
}

void PauseFlow::pause(Gameplay_Script_Handler& gp) {
    // Whether the pause key may resume: only a pause that stopped the hunt itself, not one
    // over the loading screen, the objective or a level's end (the back key pauses there too).
    if (!open(gp)) paused_from_hunt_ = MyGameConstants::buttons_Visible;
    if (SoundManager_Script* s = SoundManager_Script::_instance.get()) {
        s->buttonClickSound();
        s->gp_Sound_Stop();
    }
    AdsUtility::showAd(Gameplay_Script_Handler::kPauseAd);
    gp.hide_all_game_play_buttons();
    Time::set_time_scale(Time::kFrozen);
    set_active(gp.pause_dailoug, true);
    gp.stop_Timer();
}

void PauseFlow::resume(Gameplay_Script_Handler& gp) {
    if (SoundManager_Script* s = SoundManager_Script::_instance.get()) {
        s->buttonClickSound();
        s->gp_Sound_Resume();
    }
    gp.show_all_game_play_buttons();
    Time::set_time_scale(1.0f);
    gp.start_Timer();
    set_active(gp.pause_dailoug, false);
}

}  // namespace rh
