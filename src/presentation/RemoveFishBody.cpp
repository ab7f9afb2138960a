/*
 * Puts a dead fish's body on a timer: enabling it slows the shark clip if need be, then starts the
 * coroutine that ends in destroying the object.
 */
#include "presentation/RemoveFishBody.hpp"

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Rigidbody.hpp"
#include "platform/Scene.hpp"

namespace rh {

void RemoveFishBody::OnEnable() {
    if (!isNotShark) {
        anim = get_component<Animation>();
        // A body without its death clip still goes away on time.
        if (AnimationState* death = anim ? anim->state("Death") : nullptr) {
            // At 0.25 speed, the 4.25 seconds before removal play about 1.06 seconds of the clip.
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

}  // namespace rh
