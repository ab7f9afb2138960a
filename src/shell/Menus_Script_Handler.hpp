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
    static constexpr int kLowQuality = 1;
    static constexpr int kMediumQuality = 3;
    static constexpr int kHighQuality = 5;

    Ref<GameObject> loadingScreenObject;
    Ref<GameObject> main_menu_screen;
    Ref<GameObject> level_selection;
    Ref<GameObject> settings_Dialoug;
    Ref<GameObject> lowCheck;
    Ref<GameObject> mediumCheck;
    Ref<GameObject> highCheck;
    std::vector<Ref<GameObject>> level;
    int playerPrefUnlockValue = 0;
    int Levelcounter = 0;
    Ref<GameObject> playButtonLSS;
    Ref<GameObject> watchVideoButton;
    bool inLevelSelection = false;
    bool enableHints_loadingScreen = false;
    Ref<Slider> volumeSilder_ref;
    Ref<Slider> musicSilder_ref;
    // Addresses the link buttons open (settings of the scene); rating opens this app's own store page.
    std::string moreAppsLink;
    std::string privacyLink;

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

    void reflect(FieldVisitor& v) override;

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
    void quality_arg(std::string temp);
};

}  // namespace rh
