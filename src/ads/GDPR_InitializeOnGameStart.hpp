#pragma once
// The consent notice's starter: shows the notice until the player has confirmed
// it (GDRPEnable 1), and the settings popup that reopens it.
#include "platform/GameObject.hpp"

namespace rh {

class GDPR_InitializeOnGameStart : public Behaviour<GDPR_InitializeOnGameStart> {
public:
    static constexpr std::string_view kTypeName = "GDPR_InitializeOnGameStart";

    // Fields, each declared once: type, name, initial value.
#define GDPR_INITIALIZEONGAMESTART_FIELDS(X) \
    X(Ref<GameObject>, GDRPSettingPopup)     \
    X(Ref<GameObject>, GDPRPopup)            \
    X(Ref<GameObject>, IAccetptedButton)     \
    X(Ref<GameObject>, IAcceptedDone)        \
    X(Ref<GameObject>, OkButton)             \
    X(Ref<GameObject>, AfterOkButton)
    RH_LIVE_FIELDS(GDPR_INITIALIZEONGAMESTART_FIELDS)
#undef GDPR_INITIALIZEONGAMESTART_FIELDS
    static Ref<GDPR_InitializeOnGameStart> instance;
    // The component of the loaded scene, found the first time it is asked for.
    static GDPR_InitializeOnGameStart* Instance();

    void Awake() override;
    void Start() override;
    void OnGDRPClicked();
    void OnGDRPSettingsYesClicked();
    void OnGDRPSettingsNoClicked();
    // The consent screen's answer, where a scene's consent screen carries the notice's words:
    // the notice is acknowledged with it, so the player is asked once.
    void OnConsentAnswered();

    void reflect_handlers(FieldVisitor& v);
    static void reset_statics();
};

// Ads start with consent from the notice once the consent screen has its yes; the notice
// starts nothing the consent screen has still to ask about, and cannot take back a no.
void initialize_ads_from_notice();

}  // namespace rh
