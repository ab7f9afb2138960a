#pragma once
// The fish showcase (loading screen, menu backdrop).
#include <vector>

#include "platform/Component.hpp"

namespace rh {

// Shows one random model of its list at a time, each for 2 scaled seconds, while active.
class AllFishesEffect : public Behaviour<AllFishesEffect> {
public:
    static constexpr std::string_view kTypeName = "AllFishesEffect";
    static constexpr double kShowSeconds = 2.0;

    int r = 0;
    std::vector<Ref<GameObject>> fishesRandom;

    void OnEnable() override;
    void OnDisable() override;
    Routine randomFishes();
    void reflect(FieldVisitor& v) override {
        RH_FIELD(v, r);
        RH_FIELD(v, fishesRandom);
    }
};

}  // namespace rh
