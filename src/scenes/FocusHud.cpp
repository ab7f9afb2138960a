// The breath meter under the countdown: what is left of the breath-hold focus.
#include "presentation/FocusMeter.hpp"
#include "scenes/LevelScene.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

void build_focus_meter(GameObject& timer_group, BreathHold& focus) {
    using ui::Place;
    // Under the countdown, hidden and shown with it.
    GameObject& meter = ui::group(timer_group, "FocusMeter", Place{{0, 1}, {1, 1}, {0, 2}, {0, 14}});
    ui::label(meter, "Caption", "breath", Place{{0, 0}, {0.38f, 1}, {0, -2}, {0, 2}}, 10.0f, {0.8f, 0.92f, 1.0f, 0.9f});
    GameObject& track = ui::panel(meter, "Track", Place{{0.4f, 0.3f}, {1, 0.7f}, {0, 0}, {-6, 0}}, {0, 0, 0, 0.35f});
    track.get_component<Image>()->raycast_target = false;
    GameObject& fill = ui::panel(track, "Fill", Place::fill(), {0.55f, 0.9f, 1.0f, 0.9f});
    fill.get_component<Image>()->raycast_target = false;
    FocusMeter& shown = meter.add_component<FocusMeter>();
    shown.focus = focus;
    shown.fill = fill;
}

}  // namespace rh
