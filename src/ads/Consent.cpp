#include "ads/Consent.hpp"

#include <algorithm>
#include <cctype>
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
    // A decline is asked about again once a launch, not at every menu visit: after the
    // first start of the run it stands, and ads go on without consent.
    if (choice == 2 || (choice == 1 && !firstRunOnly)) {
        game_object().set_active(false);
        InitEveryThingAfterConsent(choice);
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
    } else if (looks_like_markup(answer.text)) {
        // A page, not a text: the built-in text stays.
    } else if (std::string readable = readable_policy(answer.text); !readable.empty()) {
        PolicyText = std::move(readable);
    } else {
        AdsUtility::log("The policy text came back empty; showing the built-in text");
    }
    show_policy(PolicyText);
}

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == ':'; }

bool starts_with_nocase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (lower(text[at + k]) != word[k]) return false;
    }
    return true;
}

// A tag starting at the "<" at i: "<head", "<div" or "<script" as they stand; a document
// type or comment ("<!" and a letter or "--"); or an element tag, opening or closing, whose
// name runs to a ">", "/>" or its attributes and which closes before the line ends.
bool tag_at(std::string_view text, std::size_t i) {
    for (std::string_view known : {"<head", "<div", "<script"}) {
        if (starts_with_nocase(text, i, known)) return true;
    }
    std::size_t j = i + 1;
    if (j < text.size() && text[j] == '!') {
        return j + 1 < text.size() && (letter(text[j + 1]) || starts_with_nocase(text, j + 1, "--"));
    }
    if (j < text.size() && text[j] == '/') ++j;
    if (j >= text.size() || !letter(text[j])) return false;
    while (j < text.size() && name_char(text[j])) ++j;
    if (j >= text.size()) return false;
    if (text[j] == '>' || (text[j] == '/' && j + 1 < text.size() && text[j + 1] == '>')) return true;
    if (text[j] != ' ' && text[j] != '\t') return false;
    for (; j < text.size() && text[j] != '\n' && text[j] != '<'; ++j) {
        if (text[j] == '>') return true;
    }
    return false;
}

}  // namespace

// Markup is a tag, never a word: "dives", "heading" or "element" in a plain policy are
// this game's own words. An answer served as HTML never gets here: the fetch takes only
// one served as plain text.
bool Consent::looks_like_markup(std::string_view text) {
    for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
        if (tag_at(text, i)) return true;
    }
    return false;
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

void Consent::reflect_handlers(FieldVisitor& v) {
    v.handler<&Consent::ConsentAccepted>("ConsentAccepted");
    v.handler<&Consent::ConsentDeclined>("ConsentDeclined");
    v.handler<&Consent::PrivacyPolicy>("PrivacyPolicy");
    v.handler<&Consent::getTextFromWeb>("getTextFromWeb");
}

void Consent::reset_statics() { firstRunOnly = true; }

}  // namespace rh
