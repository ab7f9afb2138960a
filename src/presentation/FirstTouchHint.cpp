/*
 * Update keeps two states in shown_for_: negative waits for a touch, zero or more counts unscaled
 * seconds until the line is hidden.
 */
#include "presentation/FirstTouchHint.hpp"

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Time.hpp"

namespace rh {

bool FirstTouchHint::told_ = false;

void FirstTouchHint::Update() {
    GameObject* shown = line.get();
    if (shown == nullptr) return;
    if (shown_for_ >= 0.0f) {
        shown_for_ += Time::unscaled_delta_time();
        if (shown_for_ < seconds) return;
        shown->set_active(false);
        shown_for_ = -1.0f;
        return;
    }
    if (told_ || Input::last_device() != Input::Device::Touch) return;
    // Static, so another instance does not tell the line again until reset_statics().
    told_ = true;
    shown_for_ = 0.0f;
    shown->set_active(true);
}

void FirstTouchHint::reset_statics() { told_ = false; }

}  // namespace rh
