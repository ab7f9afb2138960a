/*
 * Decides at scene start whether the consent notice is shown, and starts the ads when the stored
 * answers already allow it. Two preferences share the work: GDRPEnable records that the notice was
 * acknowledged, ConsentValue holds the consent screen's answer, and only a ConsentValue of 2
 * starts ads from here.
 */
#include "ads/GDPR_InitializeOnGameStart.hpp"

#include "ads/AdsUtility.hpp"
#include "state/GamePrefs.hpp"
#include "platform/AdServices.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"

namespace rh {

Ref<GDPR_InitializeOnGameStart> GDPR_InitializeOnGameStart::instance;

void initialize_ads_from_notice() {
    // Unanswered or declined, the consent screen starts the ads itself once it has its answer.
    if (game_prefs().get(PrefKeys::ConsentValue) != 2) return;
    if (AdMediation* ads = services().ads) ads->initialize(true);
}

GDPR_InitializeOnGameStart* GDPR_InitializeOnGameStart::Instance() {
    // While the reference is null each call searches again, so the result can still be null and
    // callers must check it.
    if (instance.get() == nullptr) instance = find_component<GDPR_InitializeOnGameStart>();
    return instance.get();
}

void GDPR_InitializeOnGameStart::Awake() { instance = this; }

void GDPR_InitializeOnGameStart::Start() {
    if (game_prefs().get(PrefKeys::GDRPEnable) == 0) {
        set_active(GDPRPopup, true);
        return;
    }
    set_active(GDPRPopup, false);
    initialize_ads_from_notice();
}

void GDPR_InitializeOnGameStart::OnGDRPClicked() { set_active(GDRPSettingPopup, true); }

// Puts the notice back to its first step before showing it, undoing the button swap made on
// acceptance. GDRPEnable is left alone, so an earlier acknowledgement stays stored.
void GDPR_InitializeOnGameStart::OnGDRPSettingsYesClicked() {
    set_active(GDRPSettingPopup, false);
    set_active(IAccetptedButton, true);
    set_active(IAcceptedDone, false);
    set_active(OkButton, true);
    set_active(AfterOkButton, false);
    set_active(GDPRPopup, true);
    initialize_ads_from_notice();
}

void GDPR_InitializeOnGameStart::OnGDRPSettingsNoClicked() { set_active(GDRPSettingPopup, false); }

// Storing 1 makes the next Start hide the notice. No ads are started here.
void GDPR_InitializeOnGameStart::OnConsentAnswered() {
    set_active(GDPRPopup, false);
    game_prefs().set(PrefKeys::GDRPEnable, 1);
}

void GDPR_InitializeOnGameStart::reflect_handlers(FieldVisitor& v) {
    v.handler<&GDPR_InitializeOnGameStart::OnGDRPClicked>("OnGDRPClicked");
    v.handler<&GDPR_InitializeOnGameStart::OnGDRPSettingsYesClicked>("OnGDRPSettingsYesClicked");
    v.handler<&GDPR_InitializeOnGameStart::OnGDRPSettingsNoClicked>("OnGDRPSettingsNoClicked");
    v.handler<&GDPR_InitializeOnGameStart::OnConsentAnswered>("OnConsentAnswered");
}

void GDPR_InitializeOnGameStart::reset_statics() { instance.reset(); }

}  // namespace rh
