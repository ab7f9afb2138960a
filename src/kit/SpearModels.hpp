#pragma once
// The spears in flight, seen: each child of this object carries a spear model
// and stands for one of the hunted swarm's spear slots. Every frame a child is
// shown where its spear flies, pointing along its flight, and hidden while its
// slot is empty or no hunt is on.
#include "platform/Component.hpp"

namespace rh {

class SpearModels : public Behaviour<SpearModels> {
public:
    static constexpr std::string_view kTypeName = "SpearModels";

    void LateUpdate() override;
    void OnDisable() override;

private:
    void hide_from(std::size_t first);
};

}  // namespace rh
