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

    // Fields, each declared once: type, name, initial value.
#define ALLFISHESEFFECT_FIELDS(X) \
    X(int, r, 0)                  \
    X(std::vector<Ref<GameObject>>, fishesRandom)
    RH_LIVE_FIELDS(ALLFISHESEFFECT_FIELDS)
#undef ALLFISHESEFFECT_FIELDS

    void OnEnable() override;
    void OnDisable() override;
    Routine randomFishes();
};

}  // namespace rh
