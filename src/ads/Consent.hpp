#pragma once
// The consent screen: a heading, the policy text (fetched from the web when it
// can be, else the built-in one), and Accept, Decline and Privacy Policy. The
// choice is stored as ConsentValue and initialises the ad mediation.
#include <string>

#include "platform/GameObject.hpp"
#include "platform/Ui.hpp"

namespace rh {

class Consent : public Behaviour<Consent> {
public:
    static constexpr std::string_view kTypeName = "Consent";
    static constexpr std::string_view kDefaultPolicyText =
        "To make this game more fun to you we track how to play it. For example we track when you complete or Fail "
        "a specific level /tWe also want to show you some personalized Advertisements but we need yout consent for "
        "it. Please make a choice.";
    static constexpr int kRewardedPlacement = 4;

    // Fields, each declared once: type, name, initial value.
#define CONSENT_FIELDS(X)                          \
    X(std::string, privacyLink)                    \
    X(std::string, privacyTextLink)                \
    X(Ref<GameObject>, AcceptButton)               \
    X(Ref<GameObject>, DeclineButton)              \
    X(Ref<GameObject>, PrivacyPolicyButton)        \
    X(std::string, PolicyText, kDefaultPolicyText) \
    X(Ref<Text>, mText)                            \
    X(Ref<Text>, Heading)
    RH_LIVE_FIELDS(CONSENT_FIELDS)
#undef CONSENT_FIELDS

    static bool firstRunOnly;

    void Start() override;
    void OnApplicationQuit() override;

    void ConsentAccepted();
    void ConsentDeclined();
    void PrivacyPolicy();
    void getTextFromWeb();
    int getConsentValue();
    void setContentValue(int status);
    void InitEveryThingAfterConsent(int ConsentValue);
    void initializeThirdParties();
    void enableAllButtons();

    // Whether a fetched answer is a web page rather than plain text: it holds a tag.
    static bool looks_like_markup(std::string_view text);
    // The fetched text as the screen shows it: "\n" line ends, tabs as spaces, no blank line at
    // either end and never two in a row; empty when nothing in it would show.
    static std::string readable_policy(std::string_view text);

    void reflect_handlers(FieldVisitor& v);
    static void reset_statics();

private:
    Routine fetch_policy_text();
    void show_policy(const std::string& text);
};

}  // namespace rh
