#pragma once
// The level scene's controller: brings up the chosen level, runs the HUD, the
// objective, pause and level-end dialogs, and bridges the level to the countdown.
// The pause flow (PauseFlow) and the stored progress (LevelProgress) are helpers'
// work; the controller keeps the design's fields and operations.
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "kit/DeathReports.hpp"
#include "level/LevelEnd.hpp"
#include "level/PauseFlow.hpp"

namespace rh {

class LevelModels;
class TimeScript;
class SoundManager_Script;
class Text;

// The player character's death reaches the fail dialog here: the controller is gsh.
class Gameplay_Script_Handler : public Behaviour<Gameplay_Script_Handler>, public DiverDeathListener {
public:
    static constexpr std::string_view kTypeName = "Gameplay_Script_Handler";
    static constexpr int kLevelEndAd = 2;
    static constexpr int kPauseAd = 3;
    static constexpr double kLoadingSeconds = 2.0;
    static constexpr double kControlsDelay = 2.0;
    static constexpr double kMessageSeconds = 2.0;
    static constexpr double kTimeOverDelay = 3.0;

    static Ref<Gameplay_Script_Handler> gsh;

    // Fields, each declared once: type, name, initial value.
#define GAMEPLAY_SCRIPT_HANDLER_FIELDS(X)                                                                     \
    X(Ref<GameObject>, objective_dailoug)                                                                     \
    X(Ref<GameObject>, GoldCoinsGetDialogue)                                                                  \
    X(Ref<GameObject>, NextBtn)                                                                               \
    X(Ref<GameObject>, HomeBtn)                                                                               \
    X(Ref<GameObject>, gp_1)                                                                                  \
    X(Ref<GameObject>, gp_2)                                                                                  \
    X(Ref<GameObject>, gp_3)                                                                                  \
    X(Ref<GameObject>, vorn_movementControls)                                                                 \
    X(Ref<GameObject>, vorn_weaponControls)                                                                   \
    X(Ref<GameObject>, loadingScreenObject)                                                                   \
    X(Ref<GameObject>, fish_Killed)                                                                           \
    X(Ref<GameObject>, upper_Middle_Text)                                                                     \
    X(Ref<GameObject>, pause_dailoug)                                                                         \
    X(Ref<GameObject>, level_fail)                                                                            \
    X(Ref<GameObject>, level_complete)                                                                        \
    X(std::vector<Ref<GameObject>>, totalLevels)                                                              \
    X(Ref<GameObject>, GP_sound)                                                                              \
    X(Ref<GameObject>, SoundMangaer) /* template */                                                           \
    X(bool, level_complete_or_fail_event, false)                                                              \
    X(bool, displayAdsOnce, false)                                                                            \
    X(bool, level_complete_test, false)                                                                       \
    X(bool, level_fail_test, false)                                                                           \
    X(Ref<GameObject>, rate_us_dialoug)                                                                       \
    X(int, selectedLevel_Prefs, 0)                                                                            \
    X(int, unlockedLevel_Prefs, 0) /* live for the tests alone: nothing in the game reads it */               \
    X(std::string, rateLink)       /* the gameplay rate link (an app-store page), from the game's settings */ \
    X(FailCause, failCause, FailCause::none) /* recorded by the fail request that opened the fail dialog */
    RH_LIVE_FIELDS(GAMEPLAY_SCRIPT_HANDLER_FIELDS)
#undef GAMEPLAY_SCRIPT_HANDLER_FIELDS

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // Level start, HUD, objective and pause.
    void show_fish_killed(const std::string& str);
    void display_objective_dailoug(const std::string& txtObj);
    void hide_all_game_play_buttons();
    void show_all_game_play_buttons();
    void set_TimerVal(float val);
    void stop_Timer();
    void start_Timer();
    void loadNextLevel(int levelNumber);
    void Ok_dailoug_pressed();
    void pause_game_play();
    void resume_game_play();
    void restart_game_play();
    void home();
    void show_ObjectiveDialoug();
    void show_Text_On_Screen(const std::string& str);
    void objective_text();

    // Level end and progression.
    void level_complete_dailoug();
    void level_fail_dailoug();
    // The same, saying what ended the dive; the first request to pass the once-flag records it.
    void level_fail_dailoug(FailCause cause);
    void showAds();
    void next_button_pressed();
    void rateUSButton();
    void not_now_rate();

    // Countdown.
    void time_Over();
    Routine time_Over_GameOver();

    // The player character, 2 scaled seconds after it died.
    void diver_died() override;

    void reflect_handlers(FieldVisitor& v);
    static void reset_statics();

    // The highest level number: level objects stand at 1 … last_level() of totalLevels.
    int last_level() const;
    // The level chosen in the menu, as its level object's LevelModels; nullptr when there is none.
    LevelModels* chosen_level() const;

private:
    static SoundManager_Script* sound();
    GameObject* level_object(int number) const;  // nullptr outside totalLevels
    Text* objective_text_widget() const;         // the objective dialog's first child's first child
    Routine loading_screen();
    Routine delayed_controls(double seconds);
    Routine message_line();
    TimeScript* timer() const;
    void click_sound();
    void send_event(std::string_view name_prefix);
    int level_number_in_store();
    void start_music();
    void record_dive(bool won);

    PauseFlow pause_flow_;
};

}  // namespace rh
