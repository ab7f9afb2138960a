#pragma once
// What the renderer shows of the level scene: the reef around the players'
// start, a model on every fish, the cage, the weapons, the preview stage.
#include <string_view>

#include "kit/FishKinds.hpp"
#include "platform/Math.hpp"
#include "platform/ReefBounds.hpp"
#include "platform/Ui.hpp"

namespace rh {

class GameObject;
class Camera;

struct ReefLayout;

// The sea floor and the place's props as laid out.
void build_reef_scenery(const ReefLayout& layout, const ReefBounds& bounds);
// A swimming model on every fish under group (by its kind).
void add_fish_models(GameObject& group, const FishTraitTable& traits);
// The cage's model, a child of the cage so a ram can shake it; returned.
GameObject& add_cage_model(GameObject& cage);
// The diver the cut scene shows standing in the cage.
void add_cut_scene_diver_model(GameObject& diver);
// How long a kind's model is drawn: as long as the body its spear must hit (0: an unknown kind).
float fish_body_length(int kind, const FishTraitTable& traits);
// A dead fish's model: its kind's, scaled like the living fish.
void add_dead_body_model(GameObject& body, int kind, const FishTraitTable& traits);
// A round boulder filling the sphere the diver and the fish bump into (scaled by its radius).
void add_boulder_model(GameObject& boulder);
void add_treasure_model(GameObject& chest, const ReefBounds& bounds);
// The anchor line seen: the anchor on the floor at its foot, the rope up to a buoy at its top.
void add_anchor_line_models(GameObject& level, Vec3 foot, float height, const ReefBounds& bounds);
// The spears' models: one per spear the simulation can fly at once, with a line to the gun
// each, and a few more for spears stuck in fish (see SpearModels).
void build_spear_models();
// Where blows strike fish: a pool of particle bursts, scales and clouds (see StrikeBursts).
void build_strike_bursts();
// A pool of net models, one per net the simulation can have out at once: the bundle in
// flight and the net spread over its catch.
void build_net_models();
// The weapon's model on the weapon camera's layer; nothing for a weapon with no model. A
// speargun's spear is a child of its own ("LoadedSpear"), which the shot hides.
void add_weapon_model(GameObject& weapon, std::string_view weapon_name);
// The weapon camera draws only the weapons, over the main camera's picture.
void set_weapon_camera_layers(Camera& main, Camera& weapon);
// Where a preview is filmed: far below the reef and far from the other, into a picture
// of that size, cleared to that colour (alpha 0: the fish alone, over the screen behind).
struct PreviewStage {
    Vec3 at;
    std::string_view picture;
    int width, height;
    Color background;
    float distance;  // from the camera to the model, metres: nearer fills more of the picture
};
inline constexpr PreviewStage kObjectivePreview{
    {0.0f, -400.0f, 0.0f}, "objective_camera", 440, 200, {0.10f, 0.38f, 0.50f, 1.0f}, 7.0f};
inline constexpr PreviewStage kShowcasePreview{
    {0.0f, -400.0f, 700.0f}, "fish_showcase", 300, 180, {0.01f, 0.10f, 0.17f, 0.0f}, 4.6f};
// A preview's camera films into the stage's picture, and each kind's model stands
// side-on in front of it.
void stage_preview_camera(GameObject& camera, const PreviewStage& stage = kObjectivePreview);
void stage_preview_model(GameObject& model, int preview_kind, const PreviewStage& stage = kObjectivePreview);

}  // namespace rh
