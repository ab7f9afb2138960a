#pragma once
// The consent notice's starter: shows the notice until the player has confirmed
// it (GDRPEnable 1), and the settings popup that reopens it.
#include "platform/GameObject.hpp"

namespace rh {

class GDPR_InitializeOnGameStart : public Behaviour<GDPR_InitializeOnGameStart> {
public:
    static constexpr std::string_view kTypeName = "GDPR_InitializeOnGameStart";

    Ref<GameObject> GDRPSettingPopup;
    Ref<GameObject> GDPRPopup;
    Ref<GameObject> IAccetptedButton;
    Ref<GameObject> IAcceptedDone;
    Ref<GameObject> OkButton;
    Ref<GameObject> AfterOkButton;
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

    void reflect(FieldVisitor& v) override;
    static void reset_statics();
};

// Ads start with consent from the notice once the consent screen has its yes; the notice
// starts nothing the consent screen has still to ask about, and cannot take back a no.
void initialize_ads_from_notice();

}  // namespace rh
