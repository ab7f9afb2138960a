#pragma once
// A volume the diver climbs in (an anchor line, a reef wall): while he is inside
// it his motor is climbing. Leaving it lets go of the rise button, so a rise held
// on the way up does not carry him on past the top.
#include "platform/Component.hpp"
#include "kit/PlayerMotor.hpp"

namespace rh {

class ClimbingVolume : public Behaviour<ClimbingVolume> {
public:
    static constexpr std::string_view kTypeName = "ClimbingVolume";

    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerExit(GameObject& other) override;
    // Switched off with the diver inside: he is no longer climbing.
    void OnDisable() override;

private:
    void let_go();
    Ref<PlayerMotor> climber_;
};

}  // namespace rh
