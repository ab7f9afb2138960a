/*
 * Copies the breath-hold's state onto the bar each frame, length and colour apart; focusing is
 * tested before ready(), so gold wins if both hold.
 */
#include "presentation/FocusMeter.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"

namespace rh {

namespace {
constexpr Color kReady{0.55f, 0.9f, 1.0f, 0.9f};
constexpr Color kHolding{1.0f, 0.82f, 0.2f, 1.0f};
constexpr Color kCatching{0.4f, 0.55f, 0.6f, 0.7f};
}  // namespace

void FocusMeter::Update() {
    const BreathHold* f = focus.get();
    GameObject* bar = fill.get();
    if (f == nullptr || bar == nullptr) return;
    // A breath of 0.4 puts the right anchor at 0.4 of the parent's width.
    if (UiRect* rect = bar->get_component<UiRect>()) rect->anchor_max.x = std::clamp(f->breath, 0.0f, 1.0f);
    if (Image* image = bar->get_component<Image>())
        image->color = f->focusing ? kHolding : f->ready() ? kReady : kCatching;
}

}  // namespace rh
