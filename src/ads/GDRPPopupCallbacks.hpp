#pragma once
// The consent notice's own buttons: accept, then OK, and the privacy page.
#include <string>

#include "platform/GameObject.hpp"

namespace rh {

class GDRPPopupCallbacks : public Behaviour<GDRPPopupCallbacks> {
public:
    static constexpr std::string_view kTypeName = "GDRPPopupCallbacks";

    // Fields, each declared once: type, name, initial value.
#define GDRPPOPUPCALLBACKS_FIELDS(X)        \
    X(Ref<GameObject>, IAccetptedButton)    \
    X(Ref<GameObject>, IAcceptedDoneButton) \
    X(Ref<GameObject>, OkButton)            \
    X(Ref<GameObject>, AfterOkButton)       \
    X(std::string, URL_PrivacyPolicy)
    RH_LIVE_FIELDS(GDRPPOPUPCALLBACKS_FIELDS)
#undef GDRPPOPUPCALLBACKS_FIELDS

    void Start() override;
    void OnPrivacyButtonClicked();
    void IAcceptedButtonClicked();
    void AfterOkButtonClicked();
    void reflect_handlers(FieldVisitor& v);
};

}  // namespace rh
