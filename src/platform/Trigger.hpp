#pragma once
// Trigger volumes: a box that tells the components of its own object when a
// body (a sphere carried by the player, a fish…) enters or leaves it, through
// their OnTriggerEnter / OnTriggerExit. A disabled volume sees nothing; enabling
// it again starts from empty, so a body already inside enters anew.
#include <vector>

#include "platform/Component.hpp"

namespace rh {

class TriggerBody : public Behaviour<TriggerBody> {
public:
    static constexpr std::string_view kTypeName = "TriggerBody";
    // Fields, each declared once: type, name, initial value.
#define TRIGGERBODY_FIELDS(X) X(float, radius, 0.4f)
    RH_LIVE_FIELDS(TRIGGERBODY_FIELDS)
#undef TRIGGERBODY_FIELDS
};

class TriggerVolume : public Behaviour<TriggerVolume> {
public:
    static constexpr std::string_view kTypeName = "TriggerVolume";
    static constexpr int kRescanSteps = 25;  // bodies are looked up again this often

    // Fields, each declared once: type, name, initial value.
#define TRIGGERVOLUME_FIELDS(X) \
    X(Vec3, halfExtents, 1.0f, 1.0f, 1.0f) /* in the volume's own axes, around its position */
    RH_LIVE_FIELDS(TRIGGERVOLUME_FIELDS)
#undef TRIGGERVOLUME_FIELDS

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    bool contains(Vec3 world_point, float radius) const;

private:
    std::vector<Ref<TriggerBody>> bodies_;
    std::vector<Ref<TriggerBody>> inside_;
    std::vector<Component*> scratch_;
    int until_rescan_ = 0;
};

}  // namespace rh
