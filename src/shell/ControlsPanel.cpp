/*
 * Runs the controls page: shows the look settings and key bindings, and passes changes on to
 * ControlSettings. chooseKey puts an action in listeningFor, and Update then waits for a key,
 * hands both to ControlSettings::rebind and shows the answer. Handlers redraw from ControlSettings
 * after a change, so the page shows what was kept rather than what was asked for. pages_open_ is
 * shared by the panels and goes up and down through set_open, which lets other code ask whether a
 * page has the keyboard.
 */
#include "shell/ControlsPanel.hpp"

#include <cstdio>

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "state/ControlSettings.hpp"

namespace rh {

namespace {

void show(const Ref<Text>& text, std::string_view value) {
    if (Text* t = text.get()) t->set_text(value);
}

std::string speed_text(std::string_view what, float factor) {
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(factor));
    return std::string(what) + " x" + number;
}

// The caption is expected on the row's first child; a missing row, child or Text gives null, and
// show_keys skips that row.
Text* caption_of(const Ref<GameObject>& row) {
    GameObject* o = row.get();
    GameObject* label = o != nullptr ? o->child(0) : nullptr;
    return label != nullptr ? label->get_component<Text>() : nullptr;
}

}  // namespace

int ControlsPanel::pages_open_ = 0;

void ControlsPanel::set_open(bool open) {
    // Without this test, calling it each frame from Update would count one page many times over.
    if (open == open_) return;
    open_ = open;
    pages_open_ += open ? 1 : -1;
}

void ControlsPanel::Update() {
    GameObject* dialog = controls_Dialog.get();
    // The dialog's real state is looked up each frame, so a page hidden by something other than
    // controlsDialog also gives the keys back.
    set_open(dialog != nullptr && dialog->active_in_hierarchy());
    if (!open_) return;
    if (!listeningFor.empty()) {
        const std::string_view key = Input::keyboard_key_down();
        // While an action waits, nothing below runs until a key is pressed.
        if (key.empty()) return;
        GamePrefs prefs = game_prefs();
        const Rebinding r = ControlSettings::rebind(prefs, listeningFor, key);
        // Cleared before show_keys, which would otherwise still show "press a key" on this row.
        listeningFor.clear();
        show(statusText, r.text);
        show_keys();
        // The back key was refused as a key; it still leaves the page, as it leaves any dialog.
    }
    if (Input::back_key_down()) controlsDialog(false);
}

void ControlsPanel::OnDisable() {
    // Gives up the wait and this page's share of pages_open_, so a disabled panel does not keep
    // the keys.
    listeningFor.clear();
    set_open(false);
}

void ControlsPanel::controlsDialog(bool temp) {
    listeningFor.clear();
    set_active(controls_Dialog, temp);
    set_open(temp);
    if (!temp) return;
    show(statusText, "Pick an action, then press its new key");
    show_settings();
    show_keys();
}

void ControlsPanel::show_settings() {
    const LookSettings& look = ControlSettings::look;
    // Set silently because changeMouseLook itself ends here; a set that notified would call that
    // handler again.
    if (Slider* s = mouseLookSlider.get()) s->set_value_silently(look.mouse);
    if (Slider* s = stickLookSlider.get()) s->set_value_silently(look.stick);
    show(mouseLookText, speed_text("Mouse look", look.mouse));
    show(stickLookText, speed_text("Stick look", look.stick));
    show(invertLookText, look.invert ? "Invert look: on" : "Invert look: off");
}

void ControlsPanel::show_keys() {
    // Rows and actions are paired by position, and the shorter list ends the loop.
    for (std::size_t i = 0; i < kKeyActions.size() && i < keyRows.size(); ++i) {
        Text* caption = caption_of(keyRows[i]);
        if (caption == nullptr) continue;
        const KeyAction& a = kKeyActions[i];
        const std::string key = ControlSettings::key_of(a.button);
        const std::string shown = listeningFor == a.button ? "press a key" : key.empty() ? "-" : Input::key_label(key);
        caption->set_text(std::string(a.label) + ": " + shown);
    }
}

void ControlsPanel::changeMouseLook() {
    if (const Slider* s = mouseLookSlider.get()) {
        GamePrefs prefs = game_prefs();
        ControlSettings::set_mouse_look(prefs, s->value);
    }
    show_settings();
}

void ControlsPanel::changeStickLook() {
    if (const Slider* s = stickLookSlider.get()) {
        GamePrefs prefs = game_prefs();
        ControlSettings::set_stick_look(prefs, s->value);
    }
    show_settings();
}

void ControlsPanel::invertLook() {
    GamePrefs prefs = game_prefs();
    ControlSettings::set_invert_look(prefs, !ControlSettings::look.invert);
    show_settings();
}

void ControlsPanel::resetKeys() {
    GamePrefs prefs = game_prefs();
    ControlSettings::reset_keys(prefs);
    listeningFor.clear();
    show(statusText, "Every action is back on its first key");
    show_keys();
}

void ControlsPanel::chooseKey(const std::string& button) {
    for (const KeyAction& a : kKeyActions) {
        // A name that matches no action changes nothing, and an action already waiting goes on
        // waiting.
        if (a.button != button) continue;
        listeningFor = button;
        show(statusText, "Press the new key for " + std::string(a.label));
        show_keys();
        return;
    }
}

void ControlsPanel::reflect_handlers(FieldVisitor& v) {
    v.handler<&ControlsPanel::controlsDialog>("controlsDialog");
    v.handler<&ControlsPanel::changeMouseLook>("changeMouseLook");
    v.handler<&ControlsPanel::changeStickLook>("changeStickLook");
    v.handler<&ControlsPanel::invertLook>("invertLook");
    v.handler<&ControlsPanel::resetKeys>("resetKeys");
    v.handler<&ControlsPanel::chooseKey>("chooseKey");
}

}  // namespace rh
