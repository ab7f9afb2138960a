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

    Ref<Animation> anim;
    bool isNotShark = false;

    void OnEnable() override;
    Routine removeBodyRuotine();
    void reflect(FieldVisitor& v) override {
        RH_FIELD(v, anim);
        RH_FIELD(v, isNotShark);
    }
};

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
