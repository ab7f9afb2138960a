#pragma once
// Where a spear or the knife strikes a fish: a puff of the fish's scales and a dark
// cloud in the water, bigger for the blow that kills. Each child of this object is a
// ParticleBurst the renderer draws; a strike takes the two oldest (scales, cloud), and
// each is switched off once its time is up.

#include "kit/ReefEvents.hpp"
#include "platform/Component.hpp"

namespace rh {

class StrikeBursts : public Behaviour<StrikeBursts> {
public:
    static constexpr std::string_view kTypeName = "StrikeBursts";
    static constexpr float kScaleSeconds = 1.6f;
    static constexpr float kCloudSeconds = 2.6f;
    static constexpr float kKillCloudSeconds = 4.0f;

    void LateUpdate() override;
    void OnDisable() override;

private:
    void burst(const Strike& strike);
    EventCursor strikes_;
    std::size_t next_ = 0;  // the pair of children the next strike takes
};

}  // namespace rh
