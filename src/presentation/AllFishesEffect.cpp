#include "presentation/AllFishesEffect.hpp"

#include "platform/GameObject.hpp"
#include "platform/Random.hpp"

namespace rh {

void AllFishesEffect::OnEnable() { start_routine(randomFishes()); }

void AllFishesEffect::OnDisable() {
    for (const Ref<GameObject>& fish : fishesRandom) set_active(fish, false);
}

// Each showing starts the next as a new routine and returns; clang reads that call
// as unbounded recursion.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
Routine AllFishesEffect::randomFishes() {
    // Nine values whatever the list holds; an index past its end shows nothing.
    r = Random::range(0, 9);
    const Ref<GameObject>* shown =
        static_cast<std::size_t>(r) < fishesRandom.size() ? &fishesRandom[static_cast<std::size_t>(r)] : nullptr;
    if (shown != nullptr) set_active(*shown, true);
    co_await wait_seconds(kShowSeconds);
    if (shown != nullptr) set_active(*shown, false);
    start_routine(randomFishes());
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

}  // namespace rh
