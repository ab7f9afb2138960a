#include "ads/Consent.hpp"

#include <algorithm>
#include <string_view>

#include "ads/AdsUtility.hpp"
#include "state/GamePrefs.hpp"
#include "platform/AdServices.hpp"
#include "platform/NativeUtils.hpp"
#include "platform/Services.hpp"
#include "platform/WebRequest.hpp"

namespace rh {

bool Consent::firstRunOnly = true;

namespace {

void onTesselInitialized() {
    if (AdMediation* ads = services().ads) ads->load_rewarded(Consent::kRewardedPlacement);
}

}  // namespace

void Consent::Start() {
    if (Text* heading = Heading.get()) heading->set_text("Consent Required!");
    const int choice = getConsentValue();
    if (choice == 2) {
        game_object().set_active(false);
        InitEveryThingAfterConsent(2);
        return;
    }
    // An unanswered screen asks again too, so it is never left without buttons.
    firstRunOnly = false;
    WebFetch* web = services().web;
    if (web != nullptr && web->reachable()) {
        getTextFromWeb();
    } else {
        show_policy(PolicyText);
    }
}

void Consent::OnApplicationQuit() {
    firstRunOnly = true;
    AdsUtility::log("Consent Destroyed.");
}

void Consent::getTextFromWeb() { start_routine(fetch_policy_text()); }

Routine Consent::fetch_policy_text() {
    WebFetch* web = services().web;
    std::unique_ptr<WebTextRequest> request = web != nullptr ? web->get_text(privacyTextLink) : nullptr;
    if (request == nullptr) {
        show_policy(PolicyText);
        co_return;
    }
    // The transfer runs on its own thread; the screen keeps drawing meanwhile.
    while (!request->done()) co_await next_frame();
    const WebText answer = request->take();
    if (!answer.ok) {
        AdsUtility::log("There was " + answer.error);
    } else if (!looks_like_plain_text(answer.text)) {
        // A page, not a text: the built-in text stays.
    } else if (std::string readable = readable_policy(answer.text); !readable.empty()) {
        PolicyText = std::move(readable);
    } else {
        AdsUtility::log("The policy text came back empty; showing the built-in text");
    }
    show_policy(PolicyText);
}

bool Consent::looks_like_plain_text(const std::string& text) {
    for (const char* marker : {"head", "div", "element", "script"}) {
        if (text.find(marker) != std::string::npos) return false;
    }
    return true;
}

std::string Consent::readable_policy(std::string_view text) {
    std::string out;
    bool blank_pending = false;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string line;
        for (const char c : text.substr(pos, end - pos)) {
            if (c != '\r') line += c == '\t' ? ' ' : c;
        }
        pos = end + 1;
        if (line.find_first_not_of(' ') == std::string::npos) {
            blank_pending = !out.empty();
            continue;
        }
        if (!out.empty()) out += blank_pending ? "\n\n" : "\n";
        blank_pending = false;
        out += line;
    }
    return out;
}

void Consent::show_policy(const std::string& text) {
    if (Text* t = mText.get()) t->set_text(text);
    enableAllButtons();
}

void Consent::enableAllButtons() {
    set_active(AcceptButton, true);
    set_active(DeclineButton, true);
    set_active(PrivacyPolicyButton, true);
}

void Consent::ConsentAccepted() {
    setContentValue(2);
    game_object().set_active(false);
    InitEveryThingAfterConsent(2);
    AdsUtility::log("Consent Accepted.");
}

void Consent::ConsentDeclined() {
    setContentValue(1);
    game_object().set_active(false);
    InitEveryThingAfterConsent(1);
    AdsUtility::log("Consent Declined.");
}

void Consent::PrivacyPolicy() {
    if (UrlOpener* urls = services().urls) urls->open_url(privacyLink);
}

int Consent::getConsentValue() {
    const int value = game_prefs().get(PrefKeys::ConsentValue);
    AdsUtility::log("Consent Value is " + std::to_string(value));
    return value;
}

void Consent::setContentValue(int status) {
    game_prefs().set(PrefKeys::ConsentValue, status);
    AdsUtility::log("Consent Set to Status.");
}

void Consent::InitEveryThingAfterConsent(int ConsentValue) {
    AdsUtility::log("InitEveryThingAfterConsent");
    AdMediation* ads = services().ads;
    if (ConsentValue == 2) {
        if (ads != nullptr) ads->initialize(true);
        AdsUtility::log("Status is True");
    } else if (ConsentValue == 1) {
        if (ads != nullptr) ads->initialize(false);
        AdsUtility::log("Status is False");
    }
    initializeThirdParties();
    AdsUtility::log("Init with Value: " + std::to_string(ConsentValue));
}

void Consent::initializeThirdParties() {
    if (AdMediation* ads = services().ads) ads->on_initialized(&onTesselInitialized);
}

void Consent::reflect(FieldVisitor& v) {
    RH_FIELD(v, privacyLink);
    RH_FIELD(v, privacyTextLink);
    RH_FIELD(v, AcceptButton);
    RH_FIELD(v, DeclineButton);
    RH_FIELD(v, PrivacyPolicyButton);
    RH_FIELD(v, PolicyText);
    RH_FIELD(v, mText);
    RH_FIELD(v, Heading);
    v.handler<&Consent::ConsentAccepted>("ConsentAccepted");
    v.handler<&Consent::ConsentDeclined>("ConsentDeclined");
    v.handler<&Consent::PrivacyPolicy>("PrivacyPolicy");
    v.handler<&Consent::getTextFromWeb>("getTextFromWeb");
}

void Consent::reset_statics() { firstRunOnly = true; }

}  // namespace rh
