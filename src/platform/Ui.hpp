#pragma once
// Canvas-space widgets. Canvas units are density-independent, origin top-left;
// a canvas covers the whole screen. Later siblings draw over earlier ones, and
// pointer hit-testing goes front to back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"

namespace rh {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend constexpr bool operator==(Color, Color) = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// The on-screen controls of a touch screen hang under objects with this tag. A window
// draws them only while fingers play, not for the keyboard, the mouse or a controller;
// they still take pointers either way.
inline constexpr std::string_view kTouchControlsTag = "TouchControls";

class Canvas : public Behaviour<Canvas> {
public:
    static constexpr std::string_view kTypeName = "Canvas";
    // Fields, each declared once: type, name, initial value.
#define CANVAS_FIELDS(X) X(int, sort_order, 0) /* higher draws on top */
    RH_LIVE_FIELDS(CANVAS_FIELDS)
#undef CANVAS_FIELDS
};

// Placement inside the parent's rect: anchors are fractions of it, offsets are
// canvas units added to the anchored corners.
class UiRect : public Behaviour<UiRect> {
public:
    static constexpr std::string_view kTypeName = "UiRect";
    // Fields, each declared once: type, name, initial value.
#define UIRECT_FIELDS(X)      \
    X(Vec2, anchor_min, 0, 0) \
    X(Vec2, anchor_max, 1, 1) \
    X(Vec2, offset_min, 0, 0) \
    X(Vec2, offset_max, 0, 0)
    RH_LIVE_FIELDS(UIRECT_FIELDS)
#undef UIRECT_FIELDS

    // Centred box of a fixed size at an anchor point.
    static UiRect& place(GameObject& object, Vec2 anchor, Vec2 size, Vec2 offset = {});
    // Stretch over the parent with a margin.
    static UiRect& fill(GameObject& object, float margin = 0.0f);

    Rect world_rect() const;  // in canvas units
};

class Text : public Behaviour<Text> {
public:
    static constexpr std::string_view kTypeName = "Text";
    enum class Align { Left, Center, Right };
    // Fields, each declared once: type, name, initial value.
#define TEXT_FIELDS(X)   \
    X(std::string, text) \
    X(float, font_size, 18.0f)
    RH_LIVE_FIELDS(TEXT_FIELDS)
#undef TEXT_FIELDS
    Color color{};
    Align align = Align::Center;
    bool raycast_target = false;

    // Reuses the buffer, so a steady HUD does not allocate.
    void set_text(std::string_view value) { text.assign(value); }
};

class Image : public Behaviour<Image> {
public:
    static constexpr std::string_view kTypeName = "Image";
    Color color{};
    // Fields, each declared once: type, name, initial value.
#define IMAGE_FIELDS(X)                                                       \
    X(std::string, sprite) /* what the renderer draws; empty: a flat panel */ \
    X(bool, raycast_target, true)
    RH_LIVE_FIELDS(IMAGE_FIELDS)
#undef IMAGE_FIELDS

    // Alpha as drawn: the colour's alpha times the running fade.
    float alpha() const { return color.a * fade_alpha_; }
    // Fades the drawn alpha to target over duration (real or scaled seconds).
    void cross_fade_alpha(float target, float duration, bool ignore_time_scale);
    void Update() override;

private:
    float fade_alpha_ = 1.0f;
    float fade_from_ = 1.0f;
    float fade_to_ = 1.0f;
    float fade_duration_ = 0.0f;
    float fade_elapsed_ = 0.0f;
    bool fade_real_time_ = true;
};

// A handler bound by name, with an optional string argument.
struct UiBinding {
    Ref<Component> target;
    std::string handler;
    std::optional<std::string> argument;
    HandlerFn fn = nullptr;
    void invoke() const;
};
// Looks the handler up among target's listed handlers; empty when it has none by that
// name, or when it takes a bool and argument is not "true" or "false".
std::optional<UiBinding> make_binding(Component& target, std::string_view handler,
                                      std::optional<std::string> argument = std::nullopt);

class Button : public Behaviour<Button> {
public:
    static constexpr std::string_view kTypeName = "Button";
    // Fields, each declared once: type, name, initial value.
#define BUTTON_FIELDS(X) X(bool, interactable, true)
    RH_LIVE_FIELDS(BUTTON_FIELDS)
#undef BUTTON_FIELDS
    std::vector<UiBinding> on_click;
    std::vector<UiBinding> on_down;  // handlers that take "Down"
    std::vector<UiBinding> on_up;    // handlers that take "Up"

    bool bound_to(std::string_view handler, const std::optional<std::string>& argument) const;
    void click();
    bool OnPointerDown(const PointerEvent&) override;
    bool OnPointerUp(const PointerEvent&) override;
};

class Slider : public Behaviour<Slider> {
public:
    static constexpr std::string_view kTypeName = "Slider";
    // Fields, each declared once: type, name, initial value.
#define SLIDER_FIELDS(X)      \
    X(float, value, 0.0f)     \
    X(float, min_value, 0.0f) \
    X(float, max_value, 1.0f) \
    X(bool, interactable, true)
    RH_LIVE_FIELDS(SLIDER_FIELDS)
#undef SLIDER_FIELDS
    std::vector<UiBinding> on_value_changed;

    // Clamped; the handlers run when the value changes.
    void set_value(float v);
    // Without running the handlers (a scene restoring a stored value).
    void set_value_silently(float v);
    bool OnPointerDown(const PointerEvent& e) override;
    bool OnDrag(const PointerEvent& e) override;
    bool OnPointerUp(const PointerEvent&) override { return true; }

private:
    void set_from_pointer(Vec2 position);
};

}  // namespace rh
