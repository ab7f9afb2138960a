#include "presentation/RemoveFishBody.hpp"

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Rigidbody.hpp"
#include "platform/Scene.hpp"

namespace rh {

void RemoveFishBody::OnEnable() {
    if (!isNotShark) {
        anim = get_component<Animation>();
        // A body without its death clip still goes away on time.
        if (AnimationState* death = anim ? anim->state("Death") : nullptr) {
            death->speed = 0.25f;
        } else {
            log_line("a shark body without a \"Death\" clip");
        }
    }
    start_routine(removeBodyRuotine());
}

Routine RemoveFishBody::removeBodyRuotine() {
    co_await wait_seconds(kStopFalling);
    if (Rigidbody* body = get_component<Rigidbody>()) body->useGravity = false;
    co_await wait_seconds(kRemoveAfter);
    destroy(game_object());
}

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
