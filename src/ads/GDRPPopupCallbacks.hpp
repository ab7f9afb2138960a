#pragma once
// The consent notice's own buttons: accept, then OK, and the privacy page.
#include <string>

#include "platform/GameObject.hpp"

namespace rh {

class GDRPPopupCallbacks : public Behaviour<GDRPPopupCallbacks> {
public:
    static constexpr std::string_view kTypeName = "GDRPPopupCallbacks";

    Ref<GameObject> IAccetptedButton;
    Ref<GameObject> IAcceptedDoneButton;
    Ref<GameObject> OkButton;
    Ref<GameObject> AfterOkButton;
    std::string URL_PrivacyPolicy;

    void Start() override;
    void OnPrivacyButtonClicked();
    void IAcceptedButtonClicked();
    void AfterOkButtonClicked();
    void reflect(FieldVisitor& v) override;
};

}  // namespace rh
