#pragma once
// The settings dialog, as the menu and the pause dialog open it: graphics quality,
// the two volumes, the way to the controls page (look speeds, inverted look, keys)
// and, in the menu, the privacy options.
#include "platform/GameObject.hpp"
#include "platform/Ui.hpp"

namespace rh {

class ControlsPanel;

// Where the dialog's pieces go: the handler component (settingsDialoug, changeQuality_Settings,
// changeVolume, changeMusic_Vol) and the fields that keep them.
struct SettingsDialogParts {
    Component& handlers;
    Ref<GameObject>& dialog;
    Ref<GameObject>& low;
    Ref<GameObject>& medium;
    Ref<GameObject>& high;
    Ref<Slider>& volume;
    Ref<Slider>& music;
    Component* privacy = nullptr;  // its OnGDRPClicked opens the privacy options; none: no button
};

void build_settings_dialog(GameObject& canvas, const SettingsDialogParts& parts, ControlsPanel& controls);
// The controls page, over the settings dialog; its panel gets the page's widgets.
void build_controls_dialog(GameObject& canvas, ControlsPanel& panel);
// The settings dialog and its controls page over a dive, opened from the pause dialog's
// Settings button (top right of its box).
void build_pause_settings(GameObject& canvas, GameObject& pause_dialog);

}  // namespace rh
