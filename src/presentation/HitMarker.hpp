#pragma once
// The hit marker round the crosshair: four ticks for the frames after a spear or the
// knife strikes a fish, larger, heavier and red for the blow that kills. Its object
// (#HitMarker) is active only while a hit shows; this sits on the crosshair, which
// stays active, and reads the hunt's strikes.
#include <cstdint>

#include "kit/ReefEvents.hpp"
#include "platform/Component.hpp"
#include "platform/Ui.hpp"

namespace rh {

class HitMarker : public Behaviour<HitMarker> {
public:
    static constexpr std::string_view kTypeName = "HitMarker";

    // Fields, each declared once: type, name, initial value.
#define HITMARKER_FIELDS(X)    \
    X(Ref<GameObject>, marker) \
    X(float, hitSeconds, 0.3f) \
    X(float, killSeconds, 0.55f)
    RH_LIVE_FIELDS(HITMARKER_FIELDS)
#undef HITMARKER_FIELDS

    Color hitColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color killColor{1.0f, 0.3f, 0.22f, 1.0f};
    float hitSize = 44.0f, killSize = 60.0f;  // canvas units across

    void Update() override;

private:
    void show(bool kill, float now);
    EventCursor strikes_;
    float shown_at_ = -1e9f;
    bool kill_ = false;
};

}  // namespace rh
