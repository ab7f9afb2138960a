/*
 * Creates interface objects in layers: a group is an object with a rect, a panel is a group with
 * an image, a button is a panel with a Button, a label child and a click binding. Handlers are
 * looked up by name at the moment of binding, so a wrong name shows up while a scene is built and
 * not when the player presses something. The bind functions append, so one event can run several
 * handlers.
 */
#include "scenes/UiBuilder.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/Scene.hpp"

namespace rh::ui {

namespace {

// Adds a new UiRect without looking for an existing one, so it is meant for objects just created.
UiRect& rect(GameObject& o, const Place& p) {
    UiRect& r = o.add_component<UiRect>();
    r.anchor_min = p.anchor_min;
    r.anchor_max = p.anchor_max;
    r.offset_min = p.offset_min;
    r.offset_max = p.offset_max;
    return r;
}

UiBinding bind_or_die(Component& target, std::string_view handler, std::optional<std::string> argument) {
    // Written out before argument is moved from on the next line, because the message below still
    // needs it.
    const std::string given = argument ? " taking \"" + *argument + "\"" : "";
    auto binding = make_binding(target, handler, std::move(argument));
    if (!binding) {
        // A string_view need not end in a null, so %.*s is given the length, as an int.
        std::fprintf(stderr, "reefhunt: scene wiring: %.*s has no handler %.*s%s\n",
                     static_cast<int>(target.type_name().size()), target.type_name().data(),
                     static_cast<int>(handler.size()), handler.data(), given.c_str());
        std::exit(2);
    }
    return *binding;
}

}  // namespace

GameObject& canvas(std::string_view name, int sort_order) {
    GameObject& o = create_object(name);
    o.add_component<Canvas>().sort_order = sort_order;
    rect(o, Place::fill());
    return o;
}

GameObject& group(GameObject& parent, std::string_view name, Place place) {
    GameObject& o = create_object(name, &parent);
    rect(o, place);
    return o;
}

GameObject& panel(GameObject& parent, std::string_view name, Place place, Color color) {
    GameObject& o = group(parent, name, place);
    o.add_component<Image>().color = color;
    return o;
}

GameObject& label(GameObject& parent, std::string_view name, std::string_view text, Place place, float font_size,
                  Color color) {
    GameObject& o = group(parent, name, place);
    Text& t = o.add_component<Text>();
    t.text = std::string(text);
    t.font_size = font_size;
    t.color = color;
    return o;
}

void inset(GameObject& o, float left, float right) {
    if (UiRect* r = o.get_component<UiRect>()) {
        r->offset_min.x = left;
        // Offsets count from the right anchor, so the sign turns: right = 120 gives -120. The
        // vertical offsets stay.
        r->offset_max.x = -right;
    }
}

GameObject& button(GameObject& parent, std::string_view name, std::string_view caption, Place place, Component& target,
                   std::string_view handler, std::optional<std::string> argument) {
    GameObject& o = panel(parent, name, place, kButton);
    o.add_component<Button>();
    // First child of the button; code that restyles the caption fetches it as child 0.
    label(o, "Label", caption, Place::fill(), 16.0f);
    bind_click(o, target, handler, std::move(argument));
    return o;
}

void bind_click(GameObject& button_object, Component& target, std::string_view handler,
                std::optional<std::string> argument) {
    Button* b = button_object.get_component<Button>();
    if (b == nullptr) b = &button_object.add_component<Button>();
    b->on_click.push_back(bind_or_die(target, handler, std::move(argument)));
}

void bind_value_changed(Slider& slider, Component& target, std::string_view handler) {
    slider.on_value_changed.push_back(bind_or_die(target, handler, std::nullopt));
}

void bind_down_up(GameObject& button_object, Component& target, std::string_view handler) {
    Button* b = button_object.get_component<Button>();
    // A plain panel gets its Button here, so callers need not add one first.
    if (b == nullptr) b = &button_object.add_component<Button>();
    b->on_down.push_back(bind_or_die(target, handler, "Down"));
    b->on_up.push_back(bind_or_die(target, handler, "Up"));
}

}  // namespace rh::ui
