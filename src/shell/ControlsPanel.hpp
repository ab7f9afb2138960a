#pragma once
// The controls page of the settings: the mouse's and a controller's look speed apart,
// vertical look turned over, and the keyboard's keys: a row pressed waits for the new
// key; a key another action has is swapped with it, a key kept for something else is
// refused, and the line under the rows says which. Reset brings input.toml's keys back.
// Everything is kept with the other settings at once. The back key closes the page.
#include <string>

#include "platform/Ui.hpp"

namespace rh {

class ControlsPanel : public Behaviour<ControlsPanel> {
public:
    static constexpr std::string_view kTypeName = "ControlsPanel";

    // Fields, each declared once: type, name, initial value.
#define CONTROLSPANEL_FIELDS(X)                                                                \
    X(Ref<GameObject>, controls_Dialog)                                                        \
    X(Ref<Slider>, mouseLookSlider)                                                            \
    X(Ref<Slider>, stickLookSlider)                                                            \
    X(Ref<Text>, mouseLookText)                                                                \
    X(Ref<Text>, stickLookText)                                                                \
    X(Ref<Text>, invertLookText)                                                               \
    X(Ref<Text>, statusText)                                                                   \
    X(std::vector<Ref<GameObject>>, keyRows) /* one button an action, in the actions' order */ \
    X(std::string, listeningFor)             /* the action waiting for its new key, or empty */
    RH_LIVE_FIELDS(CONTROLSPANEL_FIELDS)
#undef CONTROLSPANEL_FIELDS

    void Update() override;
    void OnDisable() override;

    void controlsDialog(bool temp);
    void changeMouseLook();
    void changeStickLook();
    void invertLook();
    void resetKeys();
    void chooseKey(const std::string& button);
    void reflect_handlers(FieldVisitor& v);
    // While a controls page is open its keys are the page's: the level's pause, menu and
    // help keys wait, so a key pressed to be bound does not also act.
    static bool taking_keys() { return pages_open_ > 0; }
    static void reset_statics() { pages_open_ = 0; }

private:
    static int pages_open_;
    bool open_ = false;
    void set_open(bool open);
    void show_settings();
    void show_keys();
};

}  // namespace rh
