/*
 * Finds the PlayerCharacter on the bound player object and reads through it on each call, giving
 * released controls and zero look motion when there is none.
 */
#include "kit/KitInput.hpp"

#include "kit/PlayerCharacter.hpp"
#include "platform/GameObject.hpp"

namespace rh {

namespace {
const KitInput kReleased{};
}

void InputReader::bind(GameObject& player) { player_ = player.get_component<PlayerCharacter>(); }

const KitInput& InputReader::current() const {
    const PlayerCharacter* player = player_.get();
    return player != nullptr ? player->input : kReleased;
}

Vec2 InputReader::take_look() {
    PlayerCharacter* player = player_.get();
    return player != nullptr ? player->lookMotion.take() : Vec2{};
}

}  // namespace rh
