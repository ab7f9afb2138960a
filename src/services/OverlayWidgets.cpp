/*
 * Builds overlay screens out of scene objects and UI components. A caller makes a root with
 * persistent_canvas, hangs children under it with part, and then adds panels, texts and buttons to
 * those objects. The returned references let the caller go on adjusting what was made.
 */
#include "services/OverlayWidgets.hpp"

#include "platform/Log.hpp"
#include "platform/Scene.hpp"

namespace rh::overlay {

namespace {
constexpr Color kButtonColor{0.1f, 0.5f, 0.65f, 1.0f};
}

GameObject& persistent_canvas(std::string_view name, int sort_order) {
    GameObject& root = create_object(name);
    keep_across_scenes(root);
    root.add_component<Canvas>().sort_order = sort_order;
    UiRect::fill(root);
    return root;
}

GameObject& part(GameObject& parent, std::string_view name, bool visible) {
    GameObject& o = create_object(name, &parent);
    // Inactive before any component arrives, so nothing wakes until it is shown.
    if (!visible) o.set_active(false);
    UiRect::fill(o);
    return o;
}

Image& add_panel(GameObject& object, Color color, bool blocks_pointer) {
    Image& image = object.add_component<Image>();
    image.color = color;
    image.raycast_target = blocks_pointer;
    return image;
}

Text& add_text(GameObject& object, std::string_view text, float font_size) {
    Text& t = object.add_component<Text>();
    t.set_text(text);
    t.font_size = font_size;
    return t;
}

Button& add_button(GameObject& object, std::string_view caption, Component& target, std::string_view handler) {
    add_panel(object, kButtonColor, true);
    Button& button = object.add_component<Button>();
    // A handler name the target does not know still leaves a visible button, but a click on it
    // runs nothing; the log line is the only sign.
    if (auto binding = make_binding(target, handler)) {
        button.on_click.push_back(std::move(*binding));
    } else {
        log_line("overlay: " + std::string(target.type_name()) + " has no handler " + std::string(handler));
    }
    // The caption sits on a child that fills the button and takes its name: "Close" gets
    // "CloseLabel".
    add_text(part(object, object.name() + "Label"), caption, 16.0f);
    return button;
}

void place_top_left(GameObject& object, Vec2 position, Vec2 size) {
    // The offset passed on is that of the box's centre, so half the size is added: a 300 by 250
    // box at (10, 20) is centred on (160, 145).
    UiRect::place(object, {0, 0}, size, position + size * 0.5f);
}

}  // namespace rh::overlay
