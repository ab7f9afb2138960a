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

    void reflect(FieldVisitor& v) override;
    static void reset_statics();
};

// Ads start with consent from the notice, unless the player declined on the consent
// screen: a notice cannot take back an explicit no.
void initialize_ads_from_notice();

}  // namespace rh
