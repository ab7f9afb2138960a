// The level-end half of the level controller: the complete and fail dialogs with
// their once-flags, the rate prompt, Next, and the level-end ads; what a completion
// stores and where Next leads are LevelProgress's.
#include "ads/AdsUtility.hpp"
#include "state/GamePrefs.hpp"
#include "level/DiveRecorder.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "level/LevelProgress.hpp"
#include "platform/Analytics.hpp"
#include "platform/Device.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/NativeUtils.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"
#include "platform/Time.hpp"
#include "presentation/DialogueFalseScript.hpp"
#include "shell/SoundManager_Script.hpp"

namespace rh {

namespace {

// The gameplay music stops and the level-end clip plays on the sound manager's result channel.
void play_end_sound(const AudioClip* SoundManager_Script::*clip) {
    if (SoundManager_Script* s = SoundManager_Script::_instance.get()) {
        s->gp_Sound_Stop();
        s->levelFail_Or_CompleteSound(s->*clip);
    }
}

}  // namespace

void Gameplay_Script_Handler::level_complete_dailoug() {
    DialogueFalseScript::AllEnemiesDie = true;
    if (level_complete_or_fail_event) return;
    level_complete_or_fail_event = true;
    send_event("levelcompleted");
    GamePrefs prefs = game_prefs();
    const int selected = prefs.get(PrefKeys::Selected_level);
    if (const auto unlocked = LevelProgress::unlock_after(prefs, selected)) unlockedLevel_Prefs = *unlocked;
    if (selected == last_level()) {
        set_active(HomeBtn, true);
        set_active(NextBtn, false);
    }
    Device::vibrate();
    play_end_sound(&SoundManager_Script::levelComplete);
    hide_all_game_play_buttons();
    record_dive(true);
    if (LevelProgress::take_rate_prompt(prefs, selected)) {
        set_active(rate_us_dialoug, true);
    } else {
        set_active(rate_us_dialoug, false);
        set_active(GoldCoinsGetDialogue, true);
    }
    showAds();
    Time::set_time_scale(Time::kFrozen);
}

void Gameplay_Script_Handler::level_fail_dailoug() { level_fail_dailoug(FailCause::none); }

void Gameplay_Script_Handler::level_fail_dailoug(FailCause cause) {
    if (level_complete_or_fail_event) return;
    send_event("levelfailed");
    level_complete_or_fail_event = true;
    // Before the dialog opens: its summary reads the cause as it shows.
    failCause = cause;
    set_active(GP_sound, false);
    record_dive(false);
    play_end_sound(&SoundManager_Script::levelFail);
    hide_all_game_play_buttons();
    Device::vibrate();
    set_active(level_fail, true);
    showAds();
    Time::set_time_scale(Time::kFrozen);
}

void Gameplay_Script_Handler::diver_died() { level_fail_dailoug(FailCause::diver_died); }

// The dive reached its end dialog: it is one finished dive of the records.
void Gameplay_Script_Handler::record_dive(bool won) {
    if (DiveRecorder* recorder = get_component<DiveRecorder>()) recorder->finish(won);
}

void Gameplay_Script_Handler::showAds() {
    if (displayAdsOnce) return;
    displayAdsOnce = true;
    game_prefs().set(PrefKeys::ChartBoastPart, 1);
    log_line("Interstitial Call Sent Now Show Ad = Gameplay(Fail/Complete) Interstitial");
    AdsUtility::showAd(kLevelEndAd);
    AdsUtility::showBigBanner(BigBannerPosition::Right);
}

void Gameplay_Script_Handler::next_button_pressed() {
    Time::set_time_scale(1.0f);
    click_sound();
    GamePrefs prefs = game_prefs();
    // After the last level, Next leads back to the level selection.
    if (selectedLevel_Prefs < last_level()) {
        selectedLevel_Prefs = LevelProgress::select_following(prefs);
        load_scene(current_scene_index());
        return;
    }
    LevelProgress::return_to_selection(prefs);
    load_scene(0);
}

void Gameplay_Script_Handler::rateUSButton() {
    click_sound();
    if (Analytics* a = services().analytics) a->log_design_event("UserRatedfrom_Gameplay");
    if (UrlOpener* urls = services().urls) urls->open_url(rateLink);
}

void Gameplay_Script_Handler::not_now_rate() {
    click_sound();
    set_active(rate_us_dialoug, false);
    set_active(GoldCoinsGetDialogue, true);
}

}  // namespace rh
