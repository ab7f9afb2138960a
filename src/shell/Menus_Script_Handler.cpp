/*
 * Drives the menu scene from its button handlers and the back key. Levelcounter is the zero-based
 * card on show, and the stored Selected_level is the same choice counted from one; lock_check
 * compares it with the unlock count to enable Play or offer the video instead. levelCheck has to
 * refresh that count before lock_check reads it. Start hands the sliders to the sound manager,
 * shows the loading overlay and may go straight on to level selection.
 */
#include "shell/Menus_Script_Handler.hpp"

#include "state/GamePrefs.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/NativeUtils.hpp"
#include "shell/QualityChoice.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"
#include "platform/Time.hpp"
#include "presentation/Hint_Populate_Data.hpp"
#include "shell/SoundManager_Script.hpp"

namespace rh {

namespace {

// Fetched anew at each use and null when no manager is live, so callers test the result and the
// menu works without sound.
SoundManager_Script* sound() { return SoundManager_Script::_instance.get(); }

}  // namespace

void Menus_Script_Handler::Awake() {
    Time::set_time_scale(1.0f);
    Hint_Populate_Data::enableHints = enableHints_loadingScreen;
}

void Menus_Script_Handler::Start() {
    if (SoundManager_Script* s = sound()) {
        s->playMusic_Sound(s->mmSound);
        // The sliders are handed over before the stored volumes are applied, because the volume
        // setters also move whichever sliders the manager holds at that moment.
        s->volumeSilder = volumeSilder_ref;
        s->musicSilder = musicSilder_ref;
        apply_stored_volumes();
    }
    start_routine(loadScreenDisplay());
    GamePrefs prefs = game_prefs();
    // A stored "Yes" opens level selection at once. Erasing the key makes this happen once per
    // request, and setting ChartBoastPart to 1 lets the next showMainMenuAds call show its ad.
    if (prefs.get(PrefKeys::Coming_From_GP) == "Yes") {
        playButton();
        prefs.erase(PrefKeys::Coming_From_GP);
        prefs.set(PrefKeys::ChartBoastPart, 1);
    }
}

void Menus_Script_Handler::apply_stored_volumes() {
    SoundManager_Script* s = sound();
    if (s == nullptr) return;
    // The store's reads keep both within 0…1 (with a log line when a stored one is not).
    GamePrefs prefs = game_prefs();
    s->set_AudioListinerVolume(prefs.get(PrefKeys::savedVolume));
    s->set_AudioListinerMusic(prefs.get(PrefKeys::savedMusicVolume));
}

// Runs as a routine: the lines after co_await hide the overlay once kLoadingSeconds (5 seconds)
// have passed. Start does not wait for it, so level selection can be opened while the overlay is
// still up.
Routine Menus_Script_Handler::loadScreenDisplay() {
    log_line("Banner Call Sent Now Show Ad = Banner");
    AdsUtility::showBanner();
    set_active(loadingScreenObject, true);
    co_await wait_seconds(kLoadingSeconds);
    set_active(loadingScreenObject, false);
}

// Each branch returns, so one press takes one step back. Level selection is tested first: while it
// is open, a press leads to the main menu even if a dialog is active. The exit ad is reached only
// when there is nothing left to close.
void Menus_Script_Handler::Update() {
    if (!Input::back_key_down()) return;
    if (inLevelSelection) {
        backButton();
        return;
    }
    // An open settings dialog or catch log closes first, as every other dialog of the game does.
    if (GameObject* log = catchLogScreen.get(); log != nullptr && log->active_self()) {
        click_sound();
        log->set_active(false);
        return;
    }
    if (GameObject* settings = settings_Dialoug.get(); settings != nullptr && settings->active_self()) {
        settingsDialoug(false);
        return;
    }
    log_line("Interstitial Call Sent Now Show Ad = AppExit Interstitial");
    AdsUtility::showExitAd();
}

void Menus_Script_Handler::OnDisable() {
    AdsUtility::hideBanner();
    AdsUtility::hideBigBanner();
}

void Menus_Script_Handler::click_sound() {
    if (SoundManager_Script* s = sound()) s->buttonClickSound();
}

// Opens level selection and brings the card on show and the stored choice into agreement. The
// unlock count is refreshed first, since the lock_check at the end depends on it.
void Menus_Script_Handler::playButton() {
    click_sound();
    set_active(main_menu_screen, false);
    set_active(level_selection, true);
    inLevelSelection = true;
    level_selection_initaliztion();
    // The carousel opens on the stored choice when it can show it; otherwise the
    // stored choice becomes the card on show, so Play never starts a level the
    // player cannot see.
    const int stored = game_prefs().get(PrefKeys::Selected_level);
    if (stored >= 1 && stored <= card_count()) {
        // With 3 stored and Levelcounter at 0, card 0 is hidden and card 2 shown. The hiding has
        // to come before Levelcounter is overwritten, as it still names the old card.
        if (stored - 1 != Levelcounter) {
            show_card(Levelcounter, false);
            Levelcounter = stored - 1;
            show_card(Levelcounter, true);
        }
    } else if (card_count() > 0) {
        log_line("Selected_level " + std::to_string(stored) + " has no card; selecting level " +
                 std::to_string(Levelcounter + 1));
        store_selection();
    }
    // Comes last because it reads the stored selection, which the branch above may just have
    // replaced.
    lock_check();
}

void Menus_Script_Handler::backButton() {
    click_sound();
    set_active(main_menu_screen, true);
    set_active(level_selection, false);
    inLevelSelection = false;
}

void Menus_Script_Handler::show_card(int index, bool shown) {
    // An index outside the list is ignored, so callers can pass Levelcounter as it is, even when
    // there are no cards.
    if (index >= 0 && index < card_count()) set_active(level[static_cast<std::size_t>(index)], shown);
}

void Menus_Script_Handler::store_selection() {
    GamePrefs prefs = game_prefs();
    // Stored counting from one: card index 2 is saved as level 3.
    prefs.set(PrefKeys::Selected_level, Levelcounter + 1);
    prefs.get(PrefKeys::Selected_level);
}

void Menus_Script_Handler::lock_check() {
    // An unlock count of 3 leaves level 3 playable and locks level 4. The count is the cached
    // playerPrefUnlockValue, not a fresh read, so levelCheck must have run since the store last
    // changed. Play stays visible when locked and only stops responding, while the video button
    // appears.
    const bool locked = playerPrefUnlockValue < game_prefs().get(PrefKeys::Selected_level);
    if (GameObject* play = playButtonLSS.get()) {
        if (Button* b = play->get_component<Button>()) b->interactable = !locked;
    }
    set_active(watchVideoButton, locked);
}

void Menus_Script_Handler::rightArrow() {
    click_sound();
    if (card_count() == 0) return;
    show_card(Levelcounter, false);
    // Wraps past the last card: with 5 cards, index 4 goes on to 0.
    Levelcounter = Levelcounter + 1 >= card_count() ? 0 : Levelcounter + 1;
    show_card(Levelcounter, true);
    store_selection();
    lock_check();
}

void Menus_Script_Handler::leftArrow() {
    click_sound();
    // Without this return an empty carousel would move Levelcounter from 0 to -1 and store level
    // 0.
    if (card_count() == 0) return;
    show_card(Levelcounter, false);
    Levelcounter = Levelcounter > 0 ? Levelcounter - 1 : card_count() - 1;
    show_card(Levelcounter, true);
    // The selection is stored before the lock check, which reads it back from the store; the other
    // way round, the buttons would reflect the card just left.
    store_selection();
    lock_check();
}

void Menus_Script_Handler::PlayLevel() {
    click_sound();
    set_active(loadingScreenObject, true);
    // The scene name is the same for every card; the chosen level is carried only by the stored
    // Selected_level.
    load_scene("Level1");
}

void Menus_Script_Handler::watch_Video_toUnlockNextLevel() {
    click_sound();
    // Nothing is unlocked here. This object is passed as the listener, and the level opens when
    // RewardedVideoComplete is called on it.
    AdsUtility::showRewardedVideo(this);
}

void Menus_Script_Handler::settingsDialoug(bool temp) { set_active(settings_Dialoug, temp); }

void Menus_Script_Handler::changeQuality_Settings(int temp) {
    apply_quality_choice(temp, lowCheck, mediumCheck, highCheck);
}

void Menus_Script_Handler::open_link(const std::string& url) {
    if (UrlOpener* urls = services().urls) urls->open_url(url);
}

void Menus_Script_Handler::rateUSButton() { AdsUtility::openRateApp(); }
void Menus_Script_Handler::moreAppsButton() { open_link(moreAppsLink); }
void Menus_Script_Handler::privacyPolicy() { open_link(privacyLink); }

void Menus_Script_Handler::feedbackButton() {
    click_sound();
    AdsUtility::sendFeedbackEmail(services().app.feedback_mail);
}

// Shows one ad each time ChartBoastPart has been set to 1, then puts it back to 0 so that further
// calls do nothing. MM_Ad_Call flips between 0 and 1 and changes only the log line; the ad
// requested is the same.
void Menus_Script_Handler::showMainMenuAds() {
    GamePrefs prefs = game_prefs();
    if (prefs.get(PrefKeys::ChartBoastPart) != 1) return;
    const int calls = prefs.get(PrefKeys::MM_Ad_Call);
    AdsUtility::showAd(kMainMenuAd);
    if (calls == 0) {
        log_line("Calling 1st TesselORVUtills.showAd = 1");
        prefs.set(PrefKeys::MM_Ad_Call, 1);
    } else {
        log_line("Calling 2nd TesselORVUtills.showAd = 1");
        prefs.set(PrefKeys::MM_Ad_Call, 0);
    }
    prefs.set(PrefKeys::ChartBoastPart, 0);
}

void Menus_Script_Handler::level_selection_initaliztion() {
    Time::set_time_scale(1.0f);
    levelCheck();
}

int Menus_Script_Handler::unlocked_in_store() {
    // Levels 1…cards are the whole game; one past the last means all of them are done. Only
    // what is used is clamped: a larger count was earned with a longer levels file and stays
    // stored for the next start with it (the read already clamps a count below 1).
    const int stored = game_prefs().get(PrefKeys::unlockLevel);
    // With 5 cards the cap is 6: a stored 9 is returned as 6, a stored 4 as 4.
    const int most = card_count() + 1;
    return stored > most ? most : stored;
}

void Menus_Script_Handler::levelCheck() {
    playerPrefUnlockValue = unlocked_in_store();
    // Opens cards from the first up to the unlock count. The second condition is needed because
    // that count can be one more than the cards: with 5 cards and a count of 6, the loop still
    // stops after index 4. Locks are only hidden here, never shown again.
    for (int i = 0; i < playerPrefUnlockValue && i < card_count(); ++i) {
        if (GameObject* card = level[static_cast<std::size_t>(i)].get()) {
            if (GameObject* lock = card->child(1)) lock->set_active(false);
        }
    }
}

void Menus_Script_Handler::showRewardedVideo() {
    // Raised only while a level is still locked, so the stored count never goes down.
    const int unlocked = unlocked_in_store();
    // With 5 cards, a count of 3 becomes 4 and the toast names dive 4; a count of 5 becomes 6
    // without a toast, as there is no sixth card; a count of 6 stays.
    if (unlocked <= card_count()) {
        game_prefs().set(PrefKeys::unlockLevel, unlocked + 1);
        // The card's buttons change only at the next arrow step, so the player is told how to get there.
        if (NativeUtils* native = services().native; native != nullptr && unlocked + 1 <= card_count()) {
            native->showToast(AdsUtility::fullClassName,
                              "Dive " + std::to_string(unlocked + 1) + " is open: step with the arrows to play it.");
        }
    }
    // Runs after the store is written, so that the cached count and the card locks pick up the new
    // level.
    level_selection_initaliztion();
}

void Menus_Script_Handler::RewardedVideoComplete() { showRewardedVideo(); }

void Menus_Script_Handler::changeVolume() {
    if (SoundManager_Script* s = sound()) s->changeVolume();
}

void Menus_Script_Handler::changeMusic_Vol() {
    if (SoundManager_Script* s = sound()) s->changeMusic_Vol();
}

void Menus_Script_Handler::quality_arg(const std::string& temp) {
    apply_quality_choice(temp, lowCheck, mediumCheck, highCheck);
}

void Menus_Script_Handler::reflect_handlers(FieldVisitor& v) {
    v.handler<&Menus_Script_Handler::playButton>("playButton");
    v.handler<&Menus_Script_Handler::backButton>("backButton");
    v.handler<&Menus_Script_Handler::rightArrow>("rightArrow");
    v.handler<&Menus_Script_Handler::leftArrow>("leftArrow");
    v.handler<&Menus_Script_Handler::PlayLevel>("PlayLevel");
    v.handler<&Menus_Script_Handler::watch_Video_toUnlockNextLevel>("watch_Video_toUnlockNextLevel");
    v.handler<&Menus_Script_Handler::settingsDialoug>("settingsDialoug");
    // The bound name leads to the text version, not to the method of the same name that takes an
    // int.
    v.handler<&Menus_Script_Handler::quality_arg>("changeQuality_Settings");
    v.handler<&Menus_Script_Handler::rateUSButton>("rateUSButton");
    v.handler<&Menus_Script_Handler::moreAppsButton>("moreAppsButton");
    v.handler<&Menus_Script_Handler::privacyPolicy>("privacyPolicy");
    v.handler<&Menus_Script_Handler::feedbackButton>("feedbackButton");
    v.handler<&Menus_Script_Handler::showMainMenuAds>("showMainMenuAds");
    v.handler<&Menus_Script_Handler::changeVolume>("changeVolume");
    v.handler<&Menus_Script_Handler::changeMusic_Vol>("changeMusic_Vol");
}

}  // namespace rh
