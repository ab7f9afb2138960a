#pragma once
// The menu scene's controller: the main menu and the level-selection carousel
// that replace each other, the settings dialog, the loading overlay, the menu
// music and stored volumes, the main-menu interstitial, the device back key, the
// store and privacy links, and unlocking a level by a rewarded video.
#include <string>
#include <vector>

#include "ads/AdsUtility.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ui.hpp"

namespace rh {

class Menus_Script_Handler : public Behaviour<Menus_Script_Handler>, public RewardedVideoListenrer {
public:
    static constexpr std::string_view kTypeName = "Menus_Script_Handler";
    static constexpr double kLoadingSeconds = 5.0;
    static constexpr int kMainMenuAd = 1;
    static constexpr int kExitAd = 0;

    // Fields, each declared once: type, name, initial value.
#define MENUS_SCRIPT_HANDLER_FIELDS(X)                                                                     \
    X(Ref<GameObject>, loadingScreenObject)                                                                \
    X(Ref<GameObject>, main_menu_screen)                                                                   \
    X(Ref<GameObject>, level_selection)                                                                    \
    X(Ref<GameObject>, settings_Dialoug)                                                                   \
    X(Ref<GameObject>, lowCheck)                                                                           \
    X(Ref<GameObject>, mediumCheck)                                                                        \
    X(Ref<GameObject>, highCheck)                                                                          \
    X(std::vector<Ref<GameObject>>, level)                                                                 \
    X(int, playerPrefUnlockValue, 0)                                                                       \
    X(int, Levelcounter, 0)                                                                                \
    X(Ref<GameObject>, playButtonLSS)                                                                      \
    X(Ref<GameObject>, watchVideoButton)                                                                   \
    X(bool, inLevelSelection, false)                                                                       \
    X(bool, enableHints_loadingScreen, false)                                                              \
    X(Ref<Slider>, volumeSilder_ref)                                                                       \
    X(Ref<Slider>, musicSilder_ref)                                                                        \
    /* Addresses the link buttons open (settings of the scene); rating opens this app's own store page. */ \
    X(std::string, moreAppsLink)                                                                           \
    X(std::string, privacyLink)                                                                            \
    /* The catch log's screen, which the back key closes first when it is open. */                         \
    X(Ref<GameObject>, catchLogScreen)
    RH_LIVE_FIELDS(MENUS_SCRIPT_HANDLER_FIELDS)
#undef MENUS_SCRIPT_HANDLER_FIELDS

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void playButton();
    void backButton();
    void rightArrow();
    void leftArrow();
    void PlayLevel();
    void watch_Video_toUnlockNextLevel();
    void settingsDialoug(bool temp);
    void changeQuality_Settings(int temp);
    void rateUSButton();
    void moreAppsButton();
    void privacyPolicy();
    void feedbackButton();
    void showMainMenuAds();
    void level_selection_initaliztion();
    void levelCheck();
    void showRewardedVideo();
    void RewardedVideoComplete() override;
    // The settings sliders' value-changed events, passed on to the live sound manager.
    void changeVolume();
    void changeMusic_Vol();

    void reflect_handlers(FieldVisitor& v);

private:
    Routine loadScreenDisplay();
    void click_sound();
    void show_card(int index, bool shown);
    void store_selection();
    void lock_check();
    int card_count() const { return static_cast<int>(level.size()); }
    int unlocked_in_store();
    void apply_stored_volumes();
    void open_link(const std::string& url);
    // The quality buttons bind their choice as text ("1", "2", "3").
    void quality_arg(const std::string& temp);
};

}  // namespace rh
