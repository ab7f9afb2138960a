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

    Ref<GameObject> marker;
    float hitSeconds = 0.3f;
    float killSeconds = 0.55f;
    Color hitColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color killColor{1.0f, 0.3f, 0.22f, 1.0f};
    float hitSize = 44.0f, killSize = 60.0f;  // canvas units across

    void Update() override;
    void reflect(FieldVisitor& v) override;

private:
    void show(bool kill, float now);
    EventCursor strikes_;
    float shown_at_ = -1e9f;
    bool kill_ = false;
};

}  // namespace rh
