#pragma once
// On a dead fish's body: a shark's death clip plays at quarter speed, the body
// stops sinking after a quarter second and is gone 4.25 scaled seconds after it appeared.
#include "platform/Animation.hpp"
#include "platform/Component.hpp"

namespace rh {

class RemoveFishBody : public Behaviour<RemoveFishBody> {
public:
    static constexpr std::string_view kTypeName = "RemoveFishBody";
    static constexpr double kStopFalling = 0.25;  // scaled seconds
    static constexpr double kRemoveAfter = 4.0;   // scaled seconds after the fall stops

    // Fields, each declared once: type, name, initial value.
#define REMOVEFISHBODY_FIELDS(X) \
    X(Ref<Animation>, anim)      \
    X(bool, isNotShark, false)
    RH_LIVE_FIELDS(REMOVEFISHBODY_FIELDS)
#undef REMOVEFISHBODY_FIELDS

    void OnEnable() override;
    Routine removeBodyRuotine();
};

}  // namespace rh
