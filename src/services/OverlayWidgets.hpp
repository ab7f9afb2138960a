#pragma once
// Building blocks of the services' own on-screen parts (house ads, banners,
// toast, exit dialog), made through the engine API like any scene object.
#include <string_view>

#include "platform/GameObject.hpp"
#include "platform/Ui.hpp"

namespace rh::overlay {

// A full-screen canvas that survives scene loads, drawn by sort_order.
GameObject& persistent_canvas(std::string_view name, int sort_order);
// A child filling its parent; hidden ones start inactive.
GameObject& part(GameObject& parent, std::string_view name, bool visible = true);
// A flat panel; a blocking one catches every pointer over it.
Image& add_panel(GameObject& object, Color color, bool blocks_pointer);
Text& add_text(GameObject& object, std::string_view text, float font_size);
// A panel button with a caption that runs target's handler on click.
Button& add_button(GameObject& object, std::string_view caption, Component& target, std::string_view handler);
// A box of size (canvas units) with its top-left corner at position.
void place_top_left(GameObject& object, Vec2 position, Vec2 size);

}  // namespace rh::overlay
