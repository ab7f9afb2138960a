#pragma once
// What the renderer shows of the level scene: the reef around the players'
// start, a model on every fish, the cage, the weapons, the preview stage.
#include <string_view>

namespace rh {

class GameObject;
class Camera;

// The sea floor with rocks, kelp and coral, laid out the same way every time.
void build_reef_scenery();
// A swimming model on every fish under group (by its kind).
void add_fish_models(GameObject& group);
void add_cage_model(GameObject& cage);
// The weapon's model on the weapon camera's layer; nothing for a weapon with no model.
void add_weapon_model(GameObject& weapon, std::string_view weapon_name);
// The weapon camera draws only the weapons, over the main camera's picture.
void set_weapon_camera_layers(Camera& main, Camera& weapon);
// The objective preview: its camera films into the picture the dialog shows, and
// each kind's model stands side-on in front of it.
void stage_preview_camera(GameObject& camera);
void stage_preview_model(GameObject& model, int preview_kind);

}  // namespace rh
