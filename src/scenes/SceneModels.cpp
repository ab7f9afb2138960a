/*
 * Turns a reef layout, the simulation's limits and the fish kinds into objects the renderer can
 * draw. Models get their renderer from show, which returns it so the caller can set sway, phase,
 * length or tint. Scenery and pools are created whole, while fish, boulder, chest and weapon
 * models are hung on objects the caller already has. Spear, net and burst pools are filled up
 * front and start hidden, each with a component that is added once its slots exist. World, weapon
 * and preview models carry different layers, and the camera functions set the matching masks.
 */
#include "scenes/SceneModels.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "kit/CreatureDamage.hpp"
#include "kit/ReefSim.hpp"
#include "kit/NetModels.hpp"
#include "kit/SpearModels.hpp"
#include "kit/StrikeBursts.hpp"
#include "platform/Camera.hpp"
#include "platform/Render.hpp"
#include "platform/Scene.hpp"
#include "platform/SeaFloor.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"
#include "content/LevelData.hpp"
#include "scenes/ReefLayout.hpp"

namespace rh {

namespace {

// Adds a new renderer on each call, so a caller that may meet the same object twice has to check
// first, as add_fish_models does.
MeshRenderer& show(GameObject& o, std::string_view mesh, int layer = MeshRenderer::kWorldLayer) {
    MeshRenderer& r = o.add_component<MeshRenderer>();
    r.mesh = std::string(mesh);
    r.layer = layer;
    return r;
}

}  // namespace

void build_reef_scenery(const ReefLayout& layout, const ReefBounds& bounds) {
    GameObject& reef = create_object("Reef");
    GameObject& floor = create_object("SeaFloor", &reef);
    // The floor goes at sand_depth, not sand_height, because its mesh brings the dunes itself;
    // adding a dune height here would lift the whole floor away from the props.
    floor.transform().set_position({0.0f, sand_depth(bounds), 0.0f});
    MeshRenderer& sand = show(floor, "floor");
    sand.wave_speed = 0.0f;
    sand.tint = layout.sand;
    for (const ReefProp& p : layout.props) {
        GameObject& o = create_object(p.mesh, &reef);
        // The position is already final: the layout has worked in dune height, sink and lift, so
        // nothing is added here.
        o.transform().set_position(p.position);
        o.transform().set_euler_angles(p.euler);
        o.transform().set_local_scale(p.scale);
        MeshRenderer& r = show(o, p.mesh);
        r.phase = p.phase;
        r.wave_speed = p.wave_speed;
    }
}

void add_fish_models(GameObject& group, const FishTraitTable& traits) {
    for (std::size_t i = 0; i < group.child_count(); ++i) {
        GameObject& fish = *group.child(i);
        const CreatureDamage* damage = fish.get_component<CreatureDamage>();
        // Children without CreatureDamage have no kind to look up, and a fish that already has a
        // renderer is left alone, so a second call dresses only newcomers.
        if (damage == nullptr || fish.get_component<MeshRenderer>() != nullptr) continue;
        MeshRenderer& r = show(fish, "fish/" + std::string(creature_kind_name(damage->kind)));
        // Spaces the swimming by place in the group: children 0, 1 and 2 get phases 0, 1.7 and
        // 3.4, so neighbours do not move as one.
        r.phase = static_cast<float>(i) * 1.7f;
        // The kind's length times this fish's own size: a 2 m kind at size 1.5 is drawn 3 m long.
        r.length = fish_body_length(static_cast<int>(damage->kind), traits) * damage->size;
    }
}

GameObject& add_cage_model(GameObject& cage) {
    GameObject& model = create_object("CageModel", &cage);
    show(model, "cage").wave_speed = 0.0f;
    return model;
}

void add_cut_scene_diver_model(GameObject& diver) { show(diver, "diver").wave_speed = 0.0f; }

float fish_body_length(int kind, const FishTraitTable& traits) {
    // The sign is tested before the cast, since a negative kind would turn into a huge index; a
    // negative length in the traits also comes out as 0.
    if (kind < 0 || static_cast<std::size_t>(kind) >= kFishKindCount) return 0.0f;
    return std::max(0.0f, traits[static_cast<std::size_t>(kind)].length);
}

void add_dead_body_model(GameObject& body, int kind, const FishTraitTable& traits) {
    // An unknown kind leaves the body without a renderer; this must stay ahead of the kFishKinds
    // lookup, which has no check of its own.
    if (kind < 0 || static_cast<std::size_t>(kind) >= kFishKindCount) return;
    MeshRenderer& r = show(body, "body/" + std::string(kFishKinds[static_cast<std::size_t>(kind)].name));
    r.wave_speed = 0.0f;
    r.length = fish_body_length(kind, traits);
}

void add_boulder_model(GameObject& boulder) { show(boulder, "boulder").wave_speed = 0.0f; }

void add_treasure_model(GameObject& chest, const ReefBounds& bounds) {
    // The chest rests on the sand below (or above) its trigger's centre.
    GameObject& model = create_object("Chest", &chest);
    // Only x and z of the trigger are used, so it may hang at any height without lifting the chest
    // off the sand.
    const Vec3 at = chest.transform().position();
    model.transform().set_position({at.x, sand_height(at.x, at.z, bounds) - 0.05f, at.z});
    show(model, "chest").wave_speed = 0.0f;
}

void add_anchor_line_models(GameObject& level, Vec3 foot, float height, const ReefBounds& bounds) {
    // The anchor lies on the sand; the rope runs from its ring to the buoy.
    const float sand = sand_height(foot.x, foot.z, bounds);
    GameObject& anchor = create_object("Anchor", &level);
    anchor.transform().set_position({foot.x, sand - 0.1f, foot.z});
    anchor.transform().set_euler_angles({0.0f, 30.0f, 8.0f});
    show(anchor, "anchor").wave_speed = 0.0f;
    // The rope starts 1.4 m above the sand and ends at the buoy's height. With sand at -12, foot.y
    // -12 and height 12 it runs from -10.6 to 0, so it is centred at -5.3 and stretched to 10.6.
    const float bottom = sand + 1.4f, top = foot.y + height;
    GameObject& rope = create_object("AnchorRope", &level);
    rope.transform().set_position({foot.x, (bottom + top) * 0.5f, foot.z});
    // A line too short to clear the anchor gives a rope of no height instead of a negative scale,
    // which would turn the mesh inside out.
    rope.transform().set_local_scale({1.0f, std::max(0.0f, top - bottom), 1.0f});
    show(rope, "rope").wave_speed = 0.0f;
    GameObject& buoy = create_object("AnchorBuoy", &level);
    buoy.transform().set_position(foot + Vec3{0.0f, height, 0.0f});
    show(buoy, "buoy").wave_speed = 0.0f;
}

void build_spear_models() {
    GameObject& pool = create_object("Spears");
    struct Group {
        std::string_view name, mesh;
        std::size_t count;
    };
    // Spears in flight and their lines share one limit, so a change to kMaxSpears resizes both
    // groups together.
    const Group groups[] = {{"InFlight", "spear", ReefSim::kMaxSpears},
                            {"Lines", "spear_line", ReefSim::kMaxSpears},
                            {"Stuck", "stuck_spear", SpearModels::kStuck}};
    for (const Group& g : groups) {
        GameObject& models = create_object(g.name, &pool);
        for (std::size_t i = 0; i < g.count; ++i) {
            MeshRenderer& r = show(create_object("Spear", &models), g.mesh);
            r.wave_speed = 0.0f;
            // Only the renderer is switched off; the object itself stays active, unlike the burst
            // slots below.
            r.set_enabled(false);
        }
    }
    // Added after the loops, so the whole pool is in place by the time the component exists.
    pool.add_component<SpearModels>();
}

void build_strike_bursts() {
    GameObject& pool = create_object("StrikeBursts");
    for (int i = 0; i < 12; ++i) {
        // Twelve slots are made here, and each is inactive as a whole, its ParticleBurst included.
        GameObject& slot = create_object("Burst", &pool);
        slot.add_component<ParticleBurst>();
        slot.set_active(false);
    }
    pool.add_component<StrikeBursts>();
}

void build_net_models() {
    GameObject& pool = create_object("NetsThrown");
    for (std::size_t i = 0; i < ReefSim::kMaxNets; ++i) {
        GameObject& slot = create_object("Net", &pool);
        // Each slot holds the bundle as its first child and the spread net as its second, both
        // hidden, so either can be shown without the other.
        for (std::string_view mesh : {"net_bundle", "net"}) {
            GameObject& model = create_object(std::string(mesh), &slot);
            MeshRenderer& r = show(model, mesh);
            r.wave_speed = 0.0f;
            r.set_enabled(false);
        }
    }
    pool.add_component<NetModels>();
}

void add_weapon_model(GameObject& weapon, std::string_view weapon_name) {
    struct Model {
        std::string_view weapon, mesh;
    };
    constexpr Model kModels[] = {{"Speargun", "speargun"}, {"Knife", "knife"}, {"ScopedSpeargun", "scoped_speargun"}};
    for (const Model& m : kModels) {
        // The names must match exactly; an unlisted weapon runs through the table and gets neither
        // a model nor a spear.
        if (m.weapon != weapon_name) continue;
        show(weapon, m.mesh, MeshRenderer::kWeaponLayer).wave_speed = 0.0f;
        if (m.mesh == "knife") continue;
        // The spear lies on the gun as a model of its own, so it can leave with the shot.
        GameObject& spear = create_object("LoadedSpear", &weapon);
        show(spear, "gun_spear", MeshRenderer::kWeaponLayer).wave_speed = 0.0f;
    }
}

void set_weapon_camera_layers(Camera& main, Camera& weapon) {
    // Each mask is replaced by a single bit, so a layer numbered 3 would give 8. Models on the
    // preview layer therefore appear in neither picture.
    main.cullingMask = 1 << MeshRenderer::kWorldLayer;
    weapon.cullingMask = 1 << MeshRenderer::kWeaponLayer;
}

void stage_preview_camera(GameObject& camera, const PreviewStage& stage) {
    // Only the position is set. stage_preview_model puts its fish straight along +z from here, so
    // the camera object has to come unrotated.
    camera.transform().set_position(stage.at);
    Camera& c = camera.add_component<Camera>();
    c.fieldOfView = 30.0f;
    c.cullingMask = 1 << MeshRenderer::kPreviewLayer;
    c.targetTexture = std::string(stage.picture);
    c.pictureWidth = stage.width;
    c.pictureHeight = stage.height;
    c.background = stage.background;
}

// Places the fish stage.distance in front of the camera: for kObjectivePreview at (0, -400, 0) and
// 7 m, that is (0, -400, 7). A kind that is not in the table leaves the model untouched.
void stage_preview_model(GameObject& model, int preview_kind, const PreviewStage& stage) {
    using F = ObjectiveDialougVideo::fishes;
    // Preview kinds in order: barracuda, blue tang, eel, manta, napoleon, stonefish, sunfish, shark, tuna;
    // each model grown or shrunk to fill the picture about alike.
    struct Staged {
        F kind;
        std::string_view mesh;
        float scale;
    };
    // clang-format off
    constexpr Staged kStaged[] = {
        {F::Baracuda, "fish/baracuda", 1.5f}, {F::Bluetang, "fish/bluetang", 3.6f}, {F::Eel, "fish/eel", 2.4f},
        {F::Mantaray, "fish/mantaray", 0.9f}, {F::Napolean, "fish/napolean", 1.5f}, {F::Stonefish, "fish/stonefish", 3.0f},
        {F::Sunfish, "fish/sunfish", 1.3f},   {F::Shark, "fish/shark", 0.85f},      {F::Tuna, "fish/tunafish", 1.6f},
    };
    // clang-format on
    const Vec3 front = stage.at + Vec3{0.0f, 0.0f, stage.distance};
    // The school hangs on children of the model, which gets no renderer itself. The picks go by
    // index into kStaged (tuna, blue tang, barracuda), so reordering that table changes the trio.
    if (preview_kind == static_cast<int>(F::allfishes)) {
        // Any fish counts: a small school of three kinds.
        const Staged trio[] = {kStaged[8], kStaged[1], kStaged[0]};
        const Vec3 spots[] = {{-1.4f, 0.3f, 0.0f}, {1.5f, -0.2f, -0.5f}, {0.1f, -0.7f, 1.0f}};
        for (std::size_t i = 0; i < 3; ++i) {
            GameObject& fish = create_object("PreviewFish", &model);
            fish.transform().set_position(front + spots[i]);
            fish.transform().set_euler_angles({0.0f, 90.0f, 0.0f});
            // Three fish share the picture, so each shrinks to 0.6 of its solo scale: the tuna
            // goes from 1.6 to 0.96.
            fish.transform().set_local_scale(Vec3(trio[i].scale * 0.6f));
            show(fish, trio[i].mesh, MeshRenderer::kPreviewLayer).phase = static_cast<float>(i);
        }
        return;
    }
    for (const Staged& s : kStaged) {
        if (static_cast<int>(s.kind) != preview_kind) continue;
        model.transform().set_position(front);
        // Side-on, turned a little towards the viewer; the ray from below, white belly and
        // horns, as a diver sees one pass over.
        // The eel a little from above, so its length and its waves both read.
        const Vec3 pose = s.kind == F::Mantaray ? Vec3{-60.0f, 180.0f, 0.0f}
                          : s.kind == F::Eel    ? Vec3{0.0f, 90.0f, -35.0f}
                                                : Vec3{0.0f, 70.0f, 0.0f};
        // A yaw of 90 is a full profile, as the school and the eel have it; the usual 70 turns the
        // fish 20 degrees from that.
        model.transform().set_euler_angles(pose);
        model.transform().set_local_scale(Vec3(s.scale));
        show(model, s.mesh, MeshRenderer::kPreviewLayer);
    }
}

}  // namespace rh
