#pragma once
// Under each killed-kind icon of the HUD (the objective preview's markers), how many
// of that kind the diver has taken this dive: "×2". Each icon's first child's text.
#include <array>

#include "kit/FishKinds.hpp"
#include "platform/Component.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"

namespace rh {

class KillIconCounts : public Behaviour<KillIconCounts> {
public:
    static constexpr std::string_view kTypeName = "KillIconCounts";

    // Fields, each declared once: type, name, initial value.
#define KILLICONCOUNTS_FIELDS(X) X(Ref<ObjectiveDialougVideo>, preview)
    RH_LIVE_FIELDS(KILLICONCOUNTS_FIELDS)
#undef KILLICONCOUNTS_FIELDS

    void Update() override;

private:
    std::array<int, kFishKindCount> shown_{};
    char text_[16] = {};
};

}  // namespace rh
