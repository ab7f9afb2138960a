#pragma once
// Small helpers for assembling user-interface objects in scene builders.
#include <optional>
#include <string>
#include <string_view>

#include "platform/GameObject.hpp"
#include "platform/Ui.hpp"

namespace rh::ui {

// Where a widget sits in its parent: anchors as fractions, offsets in canvas units.
struct Place {
    Vec2 anchor_min{0, 0};
    Vec2 anchor_max{1, 1};
    Vec2 offset_min{0, 0};
    Vec2 offset_max{0, 0};

    static Place fill(float margin = 0.0f) { return {{0, 0}, {1, 1}, {margin, margin}, {-margin, -margin}}; }
    // A box of size centred on an anchor point, moved by offset.
    static Place at(Vec2 anchor, Vec2 size, Vec2 offset = {}) {
        return {anchor, anchor, offset - size * 0.5f, offset + size * 0.5f};
    }
};

// Opaque: what lies behind a dialog never shows through its words.
inline constexpr Color kPanel{0.02f, 0.12f, 0.2f, 1.0f};
inline constexpr Color kButton{0.05f, 0.45f, 0.6f, 1.0f};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kGold{1.0f, 0.82f, 0.2f, 1.0f};  // titles
// Buttons near the bottom of a shell screen stay this far above its lower edge,
// clear of the standard banner (50 units tall, bottom centre) with a margin.
inline constexpr float kBannerClearance = 64.0f;

GameObject& canvas(std::string_view name, int sort_order = 0);
// An empty group that takes its parent's rect (HUD groups, dialogs' roots).
GameObject& group(GameObject& parent, std::string_view name, Place place = Place::fill());
GameObject& panel(GameObject& parent, std::string_view name, Place place, Color color = kPanel);
GameObject& label(GameObject& parent, std::string_view name, std::string_view text, Place place,
                  float font_size = 18.0f, Color color = kWhite);
// Moves a rect's left and right edges in from its anchors (a title beside a corner button).
void inset(GameObject& o, float left, float right);
// A button with a label child; its click runs target's handler. Stops start-up
// when the handler does not exist (a scene wiring fault, not a player's problem).
GameObject& button(GameObject& parent, std::string_view name, std::string_view caption, Place place, Component& target,
                   std::string_view handler, std::optional<std::string> argument = std::nullopt);
// Adds "Down" / "Up" pointer bindings of a handler taking that word.
void bind_down_up(GameObject& button_object, Component& target, std::string_view handler);
// A slider's value-changed event runs target's handler.
void bind_value_changed(Slider& slider, Component& target, std::string_view handler);
void bind_click(GameObject& button_object, Component& target, std::string_view handler,
                std::optional<std::string> argument = std::nullopt);

}  // namespace rh::ui
