#include "presentation/AllFishesEffect.hpp"

#include "platform/GameObject.hpp"
#include "platform/Random.hpp"

namespace rh {

void AllFishesEffect::OnEnable() { start_routine(randomFishes()); }

void AllFishesEffect::OnDisable() {
    for (const Ref<GameObject>& fish : fishesRandom) set_active(fish, false);
}

Routine AllFishesEffect::randomFishes() {
    // Nine values whatever the list holds; an index past its end shows nothing.
    r = Random::range(0, 9);
    const Ref<GameObject>* shown = static_cast<std::size_t>(r) < fishesRandom.size() ? &fishesRandom[static_cast<std::size_t>(r)] : nullptr;
    if (shown != nullptr) set_active(*shown, true);
    co_await wait_seconds(kShowSeconds);
    if (shown != nullptr) set_active(*shown, false);
    start_routine(randomFishes());
}

}  // namespace rh
