#pragma once
// Looking through the scoped weapon: while its sights are up the main camera shows
// the round sight picture (its own narrow field of view is the magnified reef), which
// comes in as the view zooms and goes as it widens; the weapon camera stops drawing
// the weapon once the eyepiece is at the eye. Once per rendered frame.
#include "platform/Camera.hpp"
#include "platform/Component.hpp"
#include "kit/PlayerCharacter.hpp"
#include "player/Ironsights.hpp"

namespace rh {

class ScopeEyepiece : public Behaviour<ScopeEyepiece> {
public:
    static constexpr std::string_view kTypeName = "ScopeEyepiece";

    // Fields, each declared once: type, name, initial value.
#define SCOPEEYEPIECE_FIELDS(X)                                      \
    X(Ref<PlayerCharacter>, player)                                  \
    X(Ref<Ironsights>, sights)                                       \
    X(Ref<GameObject>, scopedWeapon) /* the weapon with the scope */ \
    X(Ref<Camera>, mainCamera)                                       \
    X(Ref<Camera>, weaponCamera)
    RH_LIVE_FIELDS(SCOPEEYEPIECE_FIELDS)
#undef SCOPEEYEPIECE_FIELDS

    void LateUpdate() override;

    // How much of the sight picture shows at a main field of view, between the hip's and
    // the scope's; through: the scope's sights are up (coming in), else going out.
    static float amount(float fov, float hip_fov, float scope_fov, bool through);
};

}  // namespace rh
