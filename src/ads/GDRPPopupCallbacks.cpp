/*
 * Takes the consent notice through two steps: accepting swaps the buttons, and the OK button this
 * reveals closes the notice, stores the acknowledgement and asks for the ads to start.
 */
#include "ads/GDRPPopupCallbacks.hpp"

#include "ads/GDPR_InitializeOnGameStart.hpp"
#include "state/GamePrefs.hpp"
#include "platform/NativeUtils.hpp"
#include "platform/Services.hpp"

namespace rh {

void GDRPPopupCallbacks::Start() {
    GamePrefs prefs = game_prefs();
    // Written only when the key is missing, so an acknowledgement stored earlier is not reset to
    // 0.
    if (!prefs.has(PrefKeys::GDRPEnable)) prefs.set(PrefKeys::GDRPEnable, 0);
}

void GDRPPopupCallbacks::OnPrivacyButtonClicked() {
    if (UrlOpener* urls = services().urls) urls->open_url(URL_PrivacyPolicy);
}

void GDRPPopupCallbacks::IAcceptedButtonClicked() {
    set_active(IAccetptedButton, false);
    set_active(IAcceptedDoneButton, true);
    set_active(OkButton, false);
    set_active(AfterOkButton, true);
}

void GDRPPopupCallbacks::AfterOkButtonClicked() {
    game_object().set_active(false);
    game_prefs().set(PrefKeys::GDRPEnable, 1);
    // Acknowledging the notice is not enough by itself: this does nothing unless ConsentValue is
    // 2.
    initialize_ads_from_notice();
}

void GDRPPopupCallbacks::reflect_handlers(FieldVisitor& v) {
    v.handler<&GDRPPopupCallbacks::OnPrivacyButtonClicked>("OnPrivacyButtonClicked");
    v.handler<&GDRPPopupCallbacks::IAcceptedButtonClicked>("IAcceptedButtonClicked");
    v.handler<&GDRPPopupCallbacks::AfterOkButtonClicked>("AfterOkButtonClicked");
}

}  // namespace rh
