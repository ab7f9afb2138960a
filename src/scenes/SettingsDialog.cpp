/*
 * Builds the settings dialog and the controls page, both hidden at first, and the pair of them for
 * the pause dialog. Widgets are tied to components by handler name, so the components must exist
 * before the builders run, and a name the component lacks ends the program during the build. What
 * the builders create goes back through references and panel fields the caller owns.
 * build_pause_settings shows the order: components, settings dialog, controls page, then the
 * button that opens the dialog.
 */
#include "scenes/SettingsDialog.hpp"

#include "platform/Quality.hpp"
#include "platform/Scene.hpp"
#include "scenes/UiBuilder.hpp"
#include "shell/ControlsPanel.hpp"
#include "shell/QualityChoice.hpp"
#include "shell/SettingsPanel.hpp"
#include "state/ControlSettings.hpp"

namespace rh {

namespace {

using ui::kGold;
using ui::Place;
constexpr Color kPale{0.8f, 0.92f, 1.0f, 1.0f};

// The Slider sits on the group itself, not on the track, so callers fetch it from the returned
// object. The value starts at hi: 1 for the volumes, 3 for the look speeds.
GameObject& slider(GameObject& parent, std::string_view name, Place place, Component& target, std::string_view handler,
                   float lo = 0.0f, float hi = 1.0f) {
    GameObject& o = ui::group(parent, name, place);
    ui::panel(o, "Track", Place{{0, 0.35f}, {1, 0.65f}, {0, 0}, {0, 0}}, {0.1f, 0.3f, 0.4f, 1.0f})
        .get_component<Image>()
        ->raycast_target = false;
    Slider& s = o.add_component<Slider>();
    s.min_value = lo;
    s.max_value = hi;
    s.value = hi;
    ui::bind_value_changed(s, target, handler);
    return o;
}

}  // namespace

// parts is const, but its members are references, so the assignments below write into the caller's
// own fields.
void build_settings_dialog(GameObject& canvas, const SettingsDialogParts& parts, ControlsPanel& controls) {
    // A deep shade: the screen behind recedes, as the box does not cover all of it.
    GameObject& dialog = ui::panel(canvas, "SettingsDialog", Place::fill(), {0, 0, 0, 0.7f});
    dialog.set_active(false);
    // Hung from the top and short enough to end above the menu's link row, so its
    // buttons stay clear of the standard banner and nothing peeks out beneath it.
    GameObject& box = ui::panel(dialog, "Box", Place{{0.5f, 0}, {0.5f, 0}, {-200, 4}, {200, 254}});
    ui::label(box, "Title", "Settings", Place{{0, 0}, {1, 0}, {10, 8}, {-10, 40}}, 24.0f, kGold);
    ui::button(box, "ControlsButton", "Controls", Place::at({1, 0}, {100, 30}, {-60, 24}), controls, "controlsDialog",
               "true");
    ui::label(box, "QualityLabel", "Graphics quality", Place{{0, 0}, {1, 0}, {20, 42}, {-20, 62}}, 15.0f, kPale);
    // arg is the text the click passes to the handler, level the number compared with the current
    // quality, x the button's centre measured from the middle of the box.
    struct Choice {
        const char* name;
        const char* caption;
        const char* arg;
        Ref<GameObject>* check;
        int level;
        float x;
    };
    // Centres 120 apart and buttons 104 wide leave gaps of 16; the outer edges lie at -172 and
    // 172, inside the box's 200 either way.
    const Choice choices[] = {{"LowButton", "Low", "1", &parts.low, kLowQualityLevel, -120},
                              {"MediumButton", "Medium", "2", &parts.medium, kMediumQualityLevel, 0},
                              {"HighButton", "High", "3", &parts.high, kHighQualityLevel, 120}};
    for (const Choice& c : choices) {
        GameObject& b = ui::button(box, c.name, c.caption, Place::at({0.5f, 0}, {104, 34}, {c.x, 80}), parts.handlers,
                                   "changeQuality_Settings", c.arg);
        GameObject& check = ui::panel(b, "Check", Place::at({1, 0}, {14, 14}, {-9, 9}), kGold);
        check.get_component<Image>()->sprite = "check";
        // The launch quality's mark is the one on show until the player chooses.
        check.set_active(QualitySettings::level() == c.level);
        *c.check = &check;
    }
    ui::label(box, "VolumeLabel", "Master volume", Place{{0, 0}, {1, 0}, {20, 104}, {-20, 124}}, 15.0f, kPale);
    parts.volume =
        slider(box, "VolumeSlider", Place{{0, 0}, {1, 0}, {40, 126}, {-40, 150}}, parts.handlers, "changeVolume")
            .get_component<Slider>();
    ui::label(box, "MusicLabel", "Music volume", Place{{0, 0}, {1, 0}, {20, 156}, {-20, 176}}, 15.0f, kPale);
    parts.music =
        slider(box, "MusicSlider", Place{{0, 0}, {1, 0}, {40, 178}, {-40, 202}}, parts.handlers, "changeMusic_Vol")
            .get_component<Slider>();
    if (parts.privacy != nullptr) {
        ui::button(box, "PrivacyOptionsButton", "Privacy options", Place::at({0, 1}, {150, 36}, {95, -26}),
                   *parts.privacy, "OnGDRPClicked");
    }
    ui::button(box, "CloseButton", "Close", Place::at({1, 1}, {110, 36}, {-75, -26}), parts.handlers, "settingsDialoug",
               "false");
    parts.dialog = &dialog;
}

// Fills the panel's text, slider, key row and dialog fields as it goes. keyRows is appended to, so
// a panel should go through here once.
void build_controls_dialog(GameObject& canvas, ControlsPanel& panel) {
    GameObject& dialog = ui::panel(canvas, "ControlsDialog", Place::fill(), {0, 0, 0, 0.75f});
    dialog.set_active(false);
    // From the top to 66 units above the foot: clear of the standard banner on every screen.
    GameObject& box = ui::panel(dialog, "Box", Place{{0.5f, 0}, {0.5f, 0}, {-305, 4}, {305, 292}});
    ui::label(box, "Title", "Controls", Place{{0, 0}, {0, 0}, {12, 4}, {220, 32}}, 22.0f, kGold)
        .get_component<Text>()
        ->align = Text::Align::Left;
    ui::button(box, "BackButton", "Back", Place::at({1, 0}, {90, 26}, {-56, 19}), panel, "controlsDialog", "false");

    // Look: each speed a slider with its factor beside it; inverted look and the reset to the right.
    struct Row {
        const char* name;
        // Centre of the row, which reaches 11 units either way: 38 to 60 for the first, 64 to 86
        // for the second.
        float y;
        Ref<Text>* caption;
        Ref<Slider>* slider;
        const char* handler;
        const char* button;
        const char* button_caption;
        const char* button_handler;
    };
    const Row rows[] = {
        {"MouseLook", 49, &panel.mouseLookText, &panel.mouseLookSlider, "changeMouseLook", "InvertButton",
         "Invert look: off", "invertLook"},
        {"StickLook", 75, &panel.stickLookText, &panel.stickLookSlider, "changeStickLook", "ResetKeysButton",
         "Reset keys", "resetKeys"},
    };
    for (const Row& r : rows) {
        GameObject& caption = ui::label(box, std::string(r.name) + "Text", "",
                                        Place{{0, 0}, {0, 0}, {14, r.y - 11}, {150, r.y + 11}}, 13.0f, kPale);
        caption.get_component<Text>()->align = Text::Align::Left;
        *r.caption = caption.get_component<Text>();
        *r.slider = slider(box, std::string(r.name) + "Slider", Place{{0, 0}, {0, 0}, {155, r.y - 11}, {425, r.y + 11}},
                           panel, r.handler, ControlPrefKeys::mouseLook.min, 3.0f)
                        .get_component<Slider>();
        GameObject& b = ui::button(box, r.button, r.button_caption,
                                   Place{{1, 0}, {1, 0}, {-165, r.y - 11}, {-12, r.y + 11}}, panel, r.button_handler);
        // ui::button creates the label as the button's first child, and this line relies on it.
        Text* caption_text = b.child(0)->get_component<Text>();
        caption_text->font_size = 14.0f;
        // The mouse row is known by the address of its caption field. Its button's text is kept
        // because it states whether look is inverted; the reset button's text is not kept.
        if (r.caption == &panel.mouseLookText) panel.invertLookText = caption_text;
    }

    // The keys: four columns of rows, each pressed to wait for its new key.
    constexpr int kColumns = 4;
    constexpr float kTop = 94, kRow = 26, kLeft = 12, kGap = 4;
    // 610 is the width of the box (-305 to 305). Two margins of 12 and three gaps of 4 leave 574,
    // so a column is 143.5 wide and the fourth ends at 598.
    const float column = (610.0f - 2 * kLeft - (kColumns - 1) * kGap) / kColumns;
    for (std::size_t i = 0; i < kKeyActions.size(); ++i) {
        // Key 5 gets column 1 and row 1: x = 12 + 147.5 = 159.5 and y = 94 + 26 = 120.
        const std::size_t column_index = i % kColumns, row_index = i / kColumns;  // rows fill left to right
        const auto c = static_cast<float>(column_index);
        const auto r = static_cast<float>(row_index);
        const float x = kLeft + c * (column + kGap);
        const float y = kTop + r * kRow;
        GameObject& row = ui::button(box, "Key" + std::to_string(i), kKeyActions[i].label,
                                     Place{{0, 0}, {0, 0}, {x, y}, {x + column, y + kRow - 3}}, panel, "chooseKey",
                                     std::string(kKeyActions[i].button));
        if (Text* t = row.child(0)->get_component<Text>()) t->font_size = 12.0f;
        // Kept in the order of kKeyActions, so on a panel that starts empty, index i here is
        // action i there.
        panel.keyRows.emplace_back(&row);
    }
    // Six rows are allowed for, whatever kKeyActions holds: 94 + 156 + 4 puts the status line at
    // 254 to 278 in a box 288 high. More than 24 actions would run into it.
    const float below = kTop + 6 * kRow + 4;
    GameObject& status =
        ui::label(box, "Status", "", Place{{0, 0}, {1, 0}, {14, below}, {-14, below + 24}}, 14.0f, kGold);
    panel.statusText = status.get_component<Text>();
    panel.controls_Dialog = &dialog;
}

void build_pause_settings(GameObject& canvas, GameObject& pause_dialog) {
    GameObject& holder = create_object("SettingsController");
    SettingsPanel& settings = holder.add_component<SettingsPanel>();
    ControlsPanel& controls = holder.add_component<ControlsPanel>();
    // The fields are matched by position, and several share a type, so swapping two checks or the
    // two sliders would still compile. The last, null, leaves out the privacy button.
    build_settings_dialog(canvas,
                          {settings, settings.settings_Dialoug, settings.lowCheck, settings.mediumCheck,
                           settings.highCheck, settings.volumeSilder_ref, settings.musicSilder_ref, nullptr},
                          controls);
    build_controls_dialog(canvas, controls);
    if (GameObject* box = pause_dialog.find_child("Box")) {
        ui::button(*box, "SettingsButton", "Settings", Place::at({1, 0}, {100, 30}, {-60, 24}), settings,
                   "settingsDialoug", "true");
        // The title moves to the left, clear of the button, as on the controls page.
        GameObject* title = box->find_child("Title");
        if (Text* text = title != nullptr ? title->get_component<Text>() : nullptr) {
            text->align = Text::Align::Left;
            // The button's left edge is 110 units from the right side, so an inset of 120 leaves
            // 10 between them.
            ui::inset(*title, 16, 120);
        }
    }
}

}  // namespace rh
