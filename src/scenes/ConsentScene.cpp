// The consent front-ends over the menu: the consent screen on top, the consent
// notice under it, and the notice's settings popup. The consent screen says what
// the notice says, so its answer confirms the notice too: a first run asks once.
#include "ads/Consent.hpp"
#include "ads/GDPR_InitializeOnGameStart.hpp"
#include "ads/GDRPPopupCallbacks.hpp"
#include "platform/Scene.hpp"
#include "scenes/ShellScenes.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

namespace {

using ui::Place;

using ui::kGold;
constexpr Color kShade{0, 0, 0, 0.7f};
// The notice is a screen of its own: nothing of the menu shows around it.
constexpr Color kScreenBacking{0.0f, 0.06f, 0.12f, 1.0f};
using ui::kBannerClearance;

// A little above the middle, so the box ends well clear of the standard banner.
GameObject& popup(GameObject& canvas, std::string_view name, Vec2 size, Color backing = kShade) {
    GameObject& root = ui::panel(canvas, name, Place::fill(), backing);
    ui::panel(root, "Box",
              Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {-size.x / 2, -size.y / 2 - 29}, {size.x / 2, size.y / 2 - 29}});
    return root;
}

GameObject& box_of(GameObject& p) { return *p.find_child("Box"); }

void build_notice(GDPR_InitializeOnGameStart& starter, GameObject& canvas, const GameSettings& s) {
    GameObject& notice = popup(canvas, "GDPRPopup", {440, 250}, kScreenBacking);
    notice.set_active(false);
    GameObject& box = box_of(notice);
    GDRPPopupCallbacks& callbacks = notice.add_component<GDRPPopupCallbacks>();
    callbacks.URL_PrivacyPolicy = s.privacy_policy;
    ui::label(box, "NoticeTitle", "Your privacy", Place{{0, 0}, {1, 0}, {10, 8}, {-10, 40}}, 24.0f, kGold);
    ui::label(box, "Body",
              "Reef Hunt shows ads and counts which dives you finish or fail. Please read our privacy policy and "
              "confirm that you accept it.",
              Place{{0, 0}, {1, 0}, {18, 46}, {-18, 120}}, 15.0f);
    ui::button(box, "PrivacyButton", "Privacy policy", Place::at({0.5f, 0}, {170, 32}, {0, 140}), callbacks,
               "OnPrivacyButtonClicked");
    GameObject& accept = ui::button(box, "IAcceptButton", "I accept", Place::at({0.5f, 1}, {150, 38}, {-85, -32}),
                                    callbacks, "IAcceptedButtonClicked");
    GameObject& accepted =
        ui::label(box, "IAcceptedDone", "Accepted", Place::at({0.5f, 1}, {150, 38}, {-85, -32}), 18.0f, kGold);
    accepted.set_active(false);
    // Before acceptance OK does nothing; it shows where the step leads.
    GameObject& ok = ui::panel(box, "OkButton", Place::at({0.5f, 1}, {120, 38}, {85, -32}), ui::kButton);
    ok.add_component<Button>().interactable = false;
    ui::label(ok, "Label", "OK", Place::fill(), 16.0f, {1, 1, 1, 0.5f});
    GameObject& after_ok = ui::button(box, "AfterOkButton", "OK", Place::at({0.5f, 1}, {120, 38}, {85, -32}), callbacks,
                                      "AfterOkButtonClicked");
    after_ok.set_active(false);
    callbacks.IAccetptedButton = &accept;
    callbacks.IAcceptedDoneButton = &accepted;
    callbacks.OkButton = &ok;
    callbacks.AfterOkButton = &after_ok;
    starter.GDPRPopup = &notice;
    starter.IAccetptedButton = &accept;
    starter.IAcceptedDone = &accepted;
    starter.OkButton = &ok;
    starter.AfterOkButton = &after_ok;

    GameObject& settings = popup(canvas, "GDRPSettingPopup", {380, 190});
    settings.set_active(false);
    GameObject& settings_box = box_of(settings);
    ui::label(settings_box, "Ask", "Review your privacy choices?", Place{{0, 0}, {1, 0}, {14, 30}, {-14, 90}}, 18.0f);
    ui::button(settings_box, "YesButton", "Yes", Place::at({0.5f, 1}, {120, 38}, {-70, -34}), starter,
               "OnGDRPSettingsYesClicked");
    ui::button(settings_box, "NoButton", "No", Place::at({0.5f, 1}, {120, 38}, {70, -34}), starter,
               "OnGDRPSettingsNoClicked");
    starter.GDRPSettingPopup = &settings;
}

void build_consent_screen(GDPR_InitializeOnGameStart& notice, GameObject& canvas, const GameSettings& s) {
    // Opaque and built after the notice: when both are up, only this one is seen.
    GameObject& screen = ui::panel(canvas, "ConsentScreen", Place::fill(), {0.0f, 0.06f, 0.12f, 1.0f});
    Consent& consent = screen.add_component<Consent>();
    consent.privacyLink = s.privacy_policy;
    consent.privacyTextLink = s.policy_text_link;
    GameObject& heading = ui::label(screen, "Heading", "", Place::at({0.5f, 0}, {500, 40}, {0, 36}), 28.0f, kGold);
    GameObject& text =
        ui::label(screen, "PolicyText", "", Place{{0, 0}, {1, 1}, {40, 70}, {-40, -kBannerClearance - 80}}, 15.0f);
    // The notice's own request, made here so that one answer covers both.
    ui::label(screen, "NoticeLine", "Either answer also confirms that you have read our privacy policy.",
              Place{{0, 1}, {1, 1}, {40, -kBannerClearance - 76}, {-40, -kBannerClearance - 46}}, 14.0f, kGold);
    consent.Heading = heading.get_component<Text>();
    consent.mText = text.get_component<Text>();
    struct Choice {
        const char* name;
        const char* caption;
        const char* handler;
        Ref<GameObject>* field;
        float x;
    };
    const Choice choices[] = {
        {"AcceptButton", "Accept", "ConsentAccepted", &consent.AcceptButton, -150},
        {"DeclineButton", "Decline", "ConsentDeclined", &consent.DeclineButton, 0},
        {"PrivacyPolicyButton", "Privacy Policy", "PrivacyPolicy", &consent.PrivacyPolicyButton, 150}};
    for (const Choice& c : choices) {
        GameObject& b = ui::button(screen, c.name, c.caption,
                                   Place::at({0.5f, 1}, {132, 40}, {c.x, -kBannerClearance - 20}), consent, c.handler);
        // After the answer is stored: the notice is acknowledged along with it.
        if (c.field != &consent.PrivacyPolicyButton) ui::bind_click(b, notice, "OnConsentAnswered");
        b.set_active(false);
        *c.field = &b;
    }
}

}  // namespace

GDPR_InitializeOnGameStart& build_consent_front_ends(const GameSettings& settings) {
    GameObject& canvas = ui::canvas("ConsentCanvas", 15);
    GDPR_InitializeOnGameStart& starter = create_object("GDPR_Initializer").add_component<GDPR_InitializeOnGameStart>();
    build_notice(starter, canvas, settings);
    build_consent_screen(starter, canvas, settings);
    return starter;
}

}  // namespace rh
