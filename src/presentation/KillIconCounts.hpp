#pragma once
// Under each killed-kind icon of the HUD (the objective preview's markers), how many
// of that kind the diver has taken this dive: "×2". Each icon's first child's text.
#include <array>

#include "kit/FishKinds.hpp"
#include "platform/Component.hpp"

namespace rh {

class ObjectiveDialougVideo;

class KillIconCounts : public Behaviour<KillIconCounts> {
public:
    static constexpr std::string_view kTypeName = "KillIconCounts";

    Ref<ObjectiveDialougVideo> preview;

    void Update() override;
    void reflect(FieldVisitor& v) override;

private:
    std::array<int, kFishKindCount> shown_{};
    char text_[16] = {};
};

}  // namespace rh
