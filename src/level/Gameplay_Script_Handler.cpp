/*
 * Runs a level scene from its loading screen to its end. Awake takes the level number from the
 * preferences and activates that level's object, Update passes keys to the pause flow, and the
 * objective dialog holds the countdown until Ok starts it again and brings in the fish. Waits are
 * routines, so their later steps run after the method that started them has returned. The timer,
 * the text widgets and the sound manager are looked up at each use, and the step is skipped when
 * one is absent.
 */
#include "level/Gameplay_Script_Handler.hpp"

#include "ads/AdsUtility.hpp"
#include "state/GamePrefs.hpp"
#include "level/LevelModels.hpp"
#include "level/LevelProgress.hpp"
#include "state/MyGameConstants.hpp"
#include "level/TimeScript.hpp"
#include "platform/Analytics.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"
#include "platform/Time.hpp"
#include "platform/Ui.hpp"
#include "presentation/DialogueFalseScript.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"
#include "shell/SoundManager_Script.hpp"

namespace rh {

Ref<Gameplay_Script_Handler> Gameplay_Script_Handler::gsh;

namespace {

// Accepts nullptr, so callers can pass on the result of a lookup without a check of their own.
Text* text_on(GameObject* o) { return o != nullptr ? o->get_component<Text>() : nullptr; }

ObjectiveDialougVideo* preview() { return ObjectiveDialougVideo::_instance.get(); }

}  // namespace

TimeScript* Gameplay_Script_Handler::timer() const { return get_component<TimeScript>(); }

SoundManager_Script* Gameplay_Script_Handler::sound() { return SoundManager_Script::_instance.get(); }

// The range is tested before the cast to size_t, so a negative number can't turn into a huge
// index. An entry inside the range can still give nullptr.
GameObject* Gameplay_Script_Handler::level_object(int number) const {
    if (number < 0 || number >= static_cast<int>(totalLevels.size())) return nullptr;
    return totalLevels[static_cast<std::size_t>(number)].get();
}

// Follows selectedLevel_Prefs, so until Awake has set it this looks at entry 0.
LevelModels* Gameplay_Script_Handler::chosen_level() const {
    GameObject* level = level_object(selectedLevel_Prefs);
    return level != nullptr ? level->get_component<LevelModels>() : nullptr;
}

// Each object is checked before its child is asked for; callers take nullptr to mean there is no
// text to set.
Text* Gameplay_Script_Handler::objective_text_widget() const {
    GameObject* first = objective_dailoug ? objective_dailoug->child(0) : nullptr;
    return text_on(first != nullptr ? first->child(0) : nullptr);
}

// With 11 entries the highest level is 10; an empty list gives 0 rather than -1.
int Gameplay_Script_Handler::last_level() const {
    // Entry 0 of totalLevels stands for no level.
    return totalLevels.empty() ? 0 : static_cast<int>(totalLevels.size()) - 1;
}

void Gameplay_Script_Handler::click_sound() {
    if (SoundManager_Script* s = sound()) s->buttonClickSound();
}

// Joins the prefix and the level number: "levelstarted" at level 4 is logged as "levelstarted4".
// selectedLevel_Prefs must therefore be set before the call.
void Gameplay_Script_Handler::send_event(std::string_view name_prefix) {
    if (Analytics* a = services().analytics) {
        a->log_design_event(std::string(name_prefix) + std::to_string(selectedLevel_Prefs));
    }
}

int Gameplay_Script_Handler::level_number_in_store() {
    // A stored number with no level object behind it plays level 1, so a bad value
    // can neither crash the scene nor leave it without a level.
    const int stored = game_prefs().get(PrefKeys::Selected_level);
    if (LevelProgress::playable_level(stored, last_level()) == stored) return stored;
    log_line("Selected_level " + std::to_string(stored) + " is not a level; playing level 1");
    // Written back so that the store and the scene agree, and the next start doesn't meet the same
    // bad number.
    game_prefs().set(PrefKeys::Selected_level, 1);
    return 1;
}

void Gameplay_Script_Handler::Awake() {
    DialogueFalseScript::AllEnemiesDie = false;
    // Set before the level object is activated below, so that whatever runs on activation can
    // already reach the controller.
    gsh = this;
    pause_flow_.bind_keys();
    start_music();
    selectedLevel_Prefs = level_number_in_store();
    unlockedLevel_Prefs = game_prefs().get(PrefKeys::unlockLevel);
    Time::set_time_scale(1.0f);
    game_prefs().set(PrefKeys::ChartBoastPart, 1);
    log_line("Hide Banner and Log Screen Event Call Sent");
    send_event("levelstarted");
    AdsUtility::hideBanner();
    AdsUtility::hideBigBanner();
    // With an empty totalLevels the fallback level 1 has no object either, so there may be nothing
    // to activate.
    if (level_object(selectedLevel_Prefs) != nullptr) loadNextLevel(selectedLevel_Prefs);
    start_routine(loading_screen());
}

// A level scene opened straight from a test or a restart has no sound manager yet: made from its template.
void Gameplay_Script_Handler::start_music() {
    if (sound() == nullptr) {
        if (const GameObject* templ = SoundMangaer.get()) {
            instantiate(*templ);
            log_line("Instantiate SoundManager Bro");
        }
    }
    // Looked up afresh, since the manager may have been instantiated just above; if none has
    // registered yet, no music starts here.
    if (SoundManager_Script* s = sound()) s->playMusic_Sound(s->gpSound);
}

// Takes away only the loading screen at the end. The buttons stay hidden until
// show_all_game_play_buttons runs, which Ok_dailoug_pressed arranges after its own delay.
Routine Gameplay_Script_Handler::loading_screen() {
    hide_all_game_play_buttons();
    set_active(loadingScreenObject, true);
    co_await wait_seconds(kLoadingSeconds);
    set_active(loadingScreenObject, false);
}

void Gameplay_Script_Handler::OnDisable() {
    AdsUtility::hideBanner();
    AdsUtility::hideBigBanner();
}

void Gameplay_Script_Handler::Update() {
    // The back key comes first: in the frame it goes down answer_keys isn't called, so one press
    // can't both pause the dive and answer the pause dialog.
    if (Input::back_key_down())
        pause_game_play();
    else
        pause_flow_.answer_keys(*this);
    // Each test flag is cleared before its call, so setting it asks for the dialog once and not on
    // every frame.
    if (level_complete_test) {
        level_complete_test = false;
        level_complete_dailoug();
    }
    if (level_fail_test) {
        level_fail_test = false;
        level_fail_dailoug();
    }
}

void Gameplay_Script_Handler::loadNextLevel(int levelNumber) {
    log_line("levelNumber is :" + std::to_string(levelNumber));
    if (GameObject* level = level_object(levelNumber)) level->set_active(true);
}

void Gameplay_Script_Handler::show_fish_killed(const std::string& str) {
    // The counter's text sits on the second child.
    if (Text* t = text_on(fish_Killed ? fish_Killed->child(1) : nullptr)) t->set_text(str);
}

// The countdown is stopped while the objective is read; Ok_dailoug_pressed is its counterpart and
// starts it again.
void Gameplay_Script_Handler::display_objective_dailoug(const std::string& txtObj) {
    stop_Timer();
    if (ObjectiveDialougVideo* p = preview()) p->onEnable_ObjectiveDialoug();
    set_active(objective_dailoug, true);
    if (Text* t = objective_text_widget()) t->set_text(txtObj);
}

// The countdown starts and the fish group becomes active at once, while the controls follow
// kControlsDelay (2 seconds) later.
void Gameplay_Script_Handler::Ok_dailoug_pressed() {
    if (ObjectiveDialougVideo* p = preview()) p->OnDisable_ObjectiveDialoug();
    start_Timer();
    set_active(objective_dailoug, false);
    if (LevelModels* models = chosen_level()) set_active(models->enemies, true);
    click_sound();
    start_routine(delayed_controls(kControlsDelay));
}

Routine Gameplay_Script_Handler::delayed_controls(double seconds) {
    co_await wait_seconds(seconds);
    show_all_game_play_buttons();
}

void Gameplay_Script_Handler::show_ObjectiveDialoug() {
    set_active(objective_dailoug, true);
    if (ObjectiveDialougVideo* p = preview()) p->onEnable_ObjectiveDialoug();
}

void Gameplay_Script_Handler::objective_text() {
    if (selectedLevel_Prefs < 1 || selectedLevel_Prefs > 3) return;
    if (Text* t = objective_text_widget()) {
        t->set_text(
            "Sample Objective Test Text you can copy and paste the if condition dont forget to change to change level "
            "name");
    }
}

void Gameplay_Script_Handler::hide_all_game_play_buttons() {
    // Shared state outside this class, kept in step with the buttons here and in
    // show_all_game_play_buttons; change both together.
    MyGameConstants::buttons_Visible = false;
    for (Ref<GameObject>* r : {&gp_1, &gp_2, &gp_3, &vorn_movementControls, &vorn_weaponControls}) {
        set_active(*r, false);
    }
}

void Gameplay_Script_Handler::show_all_game_play_buttons() {
    MyGameConstants::buttons_Visible = true;
    for (Ref<GameObject>* r : {&gp_1, &gp_2, &gp_3}) set_active(*r, true);
    using CS = MyGameConstants::ControlState;
    // Movement and weapon controls are switched on only for the three states listed. In any other
    // state the early return leaves them as they are, with gp_1 to gp_3 already on.
    switch (MyGameConstants::currentControls) {
        case CS::sharkControls: log_line("SharkControls"); break;
        case CS::IslandControls:
        case CS::MixhuntingControls: log_line("All controls"); break;
        default: return;
    }
    set_active(vorn_movementControls, true);
    set_active(vorn_weaponControls, true);
}

void Gameplay_Script_Handler::show_Text_On_Screen(const std::string& str) {
    if (Text* t = text_on(upper_Middle_Text.get())) t->set_text(str);
    start_routine(message_line());
}

Routine Gameplay_Script_Handler::message_line() {
    set_active(upper_Middle_Text, true);
    co_await wait_seconds(kMessageSeconds);
    set_active(upper_Middle_Text, false);
}

void Gameplay_Script_Handler::set_TimerVal(float val) {
    if (TimeScript* t = timer()) t->TimerVal = val;
}

// Only the flag changes: TimerVal keeps its value, so stopping and starting doesn't alter the time
// left.
void Gameplay_Script_Handler::stop_Timer() {
    if (TimeScript* t = timer()) t->Stop = true;
}

void Gameplay_Script_Handler::start_Timer() {
    if (TimeScript* t = timer()) t->Stop = false;
}

void Gameplay_Script_Handler::pause_game_play() { pause_flow_.pause(*this); }

void Gameplay_Script_Handler::resume_game_play() { pause_flow_.resume(*this); }

void Gameplay_Script_Handler::restart_game_play() {
    click_sound();
    Time::set_time_scale(1.0f);
    if (SoundManager_Script* s = sound(); s != nullptr && s->result_channel_playing()) {
        s->levelFail_Or_CompleteSound(s->levelFail);
    }
    // Restarting keeps the chosen level, because Awake in the reloaded scene reads Selected_level
    // from the store again.
    load_scene(current_scene_index());
}

void Gameplay_Script_Handler::home() {
    Time::set_time_scale(1.0f);
    click_sound();
    load_scene(0);
}

void Gameplay_Script_Handler::time_Over() {
    log_line("time is over");
    start_routine(time_Over_GameOver());
}

// Hides the controls at once, then waits kTimeOverDelay (3 seconds) before asking for the fail
// dialog. The cause goes with the request so that the dialog can say the time ran out.
Routine Gameplay_Script_Handler::time_Over_GameOver() {
    hide_all_game_play_buttons();
    co_await wait_seconds(kTimeOverDelay);
    level_fail_dailoug(FailCause::time_over);
}

// Ties each method to a name string. The string stands apart from the method's own name, so
// renaming a method in code doesn't change the name it is registered under.
void Gameplay_Script_Handler::reflect_handlers(FieldVisitor& v) {
    v.handler<&Gameplay_Script_Handler::Ok_dailoug_pressed>("Ok_dailoug_pressed");
    v.handler<&Gameplay_Script_Handler::pause_game_play>("pause_game_play");
    v.handler<&Gameplay_Script_Handler::resume_game_play>("resume_game_play");
    v.handler<&Gameplay_Script_Handler::restart_game_play>("restart_game_play");
    v.handler<&Gameplay_Script_Handler::home>("home");
    v.handler<&Gameplay_Script_Handler::show_ObjectiveDialoug>("show_ObjectiveDialoug");
    v.handler<&Gameplay_Script_Handler::show_Text_On_Screen>("show_Text_On_Screen");
    v.handler<&Gameplay_Script_Handler::objective_text>("objective_text");
    v.handler<&Gameplay_Script_Handler::next_button_pressed>("next_button_pressed");
    v.handler<&Gameplay_Script_Handler::rateUSButton>("rateUSButton");
    v.handler<&Gameplay_Script_Handler::not_now_rate>("not_now_rate");
}

// gsh is static and so isn't reset along with an instance's fields; this empties it.
void Gameplay_Script_Handler::reset_statics() { gsh.reset(); }

}  // namespace rh
