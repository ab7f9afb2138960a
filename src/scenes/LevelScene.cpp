#include "scenes/LevelScene.hpp"

#include <cmath>
#include <string>

#include "state/GamePrefs.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "level/LevelModels.hpp"
#include "level/LevelProgress.hpp"
#include "level/TimeScript.hpp"
#include "platform/Audio.hpp"
#include "platform/Camera.hpp"
#include "platform/Random.hpp"
#include "platform/Render.hpp"
#include "platform/Scene.hpp"
#include "kit/CreatureDamage.hpp"
#include "kit/BreathHold.hpp"
#include "kit/ClimbingVolume.hpp"
#include "kit/CageShake.hpp"
#include "kit/CameraRig.hpp"
#include "kit/CreatureSwarm.hpp"
#include "kit/NetThrower.hpp"
#include "kit/PlayerCharacter.hpp"
#include "kit/PlayerMotor.hpp"
#include "scenes/DeadBodies.hpp"
#include "platform/ClipPlayer.hpp"
#include "platform/Trigger.hpp"
#include "presentation/DialogueFalseScript.hpp"
#include "level/cutSceneArchitecture.hpp"
#include "presentation/CutSceneView.hpp"
#include "presentation/LevelTriggers.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"
#include "scenes/PlayerRig.hpp"
#include "scenes/SettingsDialog.hpp"
#include "scenes/ReefLayout.hpp"
#include "scenes/SceneModels.hpp"
#include "scenes/ShellScenes.hpp"
#include "scenes/SoundBank.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

namespace {

// The cut scene is filmed once the loading screen has gone, from outside the cage.
constexpr float kCutSceneStart = static_cast<float>(Gameplay_Script_Handler::kLoadingSeconds);
constexpr float kCageDownAt = kCutSceneStart + 0.4f;                  // scaled seconds into the cut scene
constexpr float kCageDrop = 8.0f;                                     // metres the cage is lowered
constexpr float kCageDescent = 4.5f;                                  // seconds it takes
constexpr float kCutSceneLength = kCageDownAt + kCageDescent + 0.9f;  // then play begins
constexpr float kAnchorLineReach = 0.8f;                              // metres from the line a diver can hold it
constexpr float kAnchorFootReach = 3.0f;                              // metres round its foot that arm it
constexpr float kOwnHoleRadius = 1.5f;                                // metres an eel strays from its hole

GameObject& pose_holder(GameObject& level, std::string_view name, const PoseData& pose) {
    GameObject& o = create_object(name, &level);
    o.transform().set_position(pose.position);
    o.transform().set_euler_angles(pose.rotation);
    return o;
}

// A hole beside the rocks, never inside one: moved out sideways until it clears them.
Vec3 hole_clear_of(Vec3 hole, const std::vector<Sphere>& rocks) {
    for (const Sphere& rock : rocks) {
        Vec3 out = hole - rock.center;
        out.y = 0.0f;
        const float d = length(out);
        const float need = rock.radius + kOwnHoleRadius;
        if (d >= need) continue;
        hole = rock.center + (d > 1e-3f ? out / d : kWorldRight) * need + Vec3{0.0f, hole.y - rock.center.y, 0.0f};
    }
    return hole;
}

// Fish of one school spread on a disc around its centre, seeded so every run places them alike.
// rocks: what the fish swim round; an eel's hole is kept beside them.
void place_school(GameObject& group, const SchoolData& school, int index, GameObject& body_template,
                  const SpatialSoundSettings& sound, const std::vector<Sphere>& rocks) {
    for (int i = 0; i < school.count; ++i) {
        GameObject& fish = create_object(std::string("Fish_") + std::string(creature_kind_name(school.kind)), &group);
        const float angle = Random::range(0.0f, 360.0f) * kDegToRad;
        const float distance = school.radius * std::sqrt(Random::value());
        const float height = Random::range(-0.5f, 0.5f) * school.radius * 0.4f;
        const Vec3 at = school.center + Vec3{std::cos(angle) * distance, height, std::sin(angle) * distance};
        fish.transform().set_position(at);
        fish.transform().set_euler_angles({0.0f, Random::range(0.0f, 360.0f), 0.0f});
        CreatureDamage& damage = fish.add_component<CreatureDamage>();
        damage.kind = school.kind;
        damage.school = index;
        damage.schoolCentre = school.center;
        damage.schoolRadius = school.radius;
        // An eel of such a school keeps a hole of its own where it was placed.
        if (school.own_holes) {
            damage.schoolCentre = hole_clear_of(at, rocks);
            damage.schoolRadius = std::min(school.radius, kOwnHoleRadius);
        }
        // Sizes spread by the fish's place in its school, so the game's random sequence is left alone.
        const float spread = static_cast<float>(((index + 1) * 7919 + i * 104729) % 1000) / 999.0f;
        damage.size = school.smallest + (school.largest - school.smallest) * spread;
        damage.deadBody = body_template;
        add_spatial_source(fish, sound);  // for its one-shots: a spear's hit, a shark's rush
    }
}

// A chest whose trigger opens the coins dialog when the diver swims into it.
void build_treasure(GameObject& level, const PoseData& pose, const ReefBounds& bounds, Gameplay_Script_Handler& gp) {
    GameObject& chest = pose_holder(level, "Treasure", pose);
    add_treasure_model(chest, bounds);
    chest.add_component<TriggerVolume>().halfExtents = {1.2f, 1.0f, 1.2f};
    GoldPlayerCheckerScript& checker = chest.add_component<GoldPlayerCheckerScript>();
    checker.GoldCoinsDialogue = gp.GoldCoinsGetDialogue;
    if (GameObject* dialog = gp.GoldCoinsGetDialogue.get()) {
        if (auto* coins = dialog->get_component<DialogueFalseScript>()) {
            checker.NotAllEnemyDieText = coins->NotAllEnemieDie;
            checker.CongratsText = coins->CongratsText;
        }
    }
}

// An anchor line: a climbing volume from its foot up, armed by the first thing that swims
// near its foot (the edge trigger), as a line is only seen once one comes close.
void build_anchor_line(GameObject& level, const AnchorLineData& data, const ReefBounds& bounds) {
    GameObject& line = create_object("AnchorLine", &level);
    line.transform().set_position(data.foot + Vec3{0.0f, data.height * 0.5f, 0.0f});
    TriggerVolume& climb = line.add_component<TriggerVolume>();
    climb.halfExtents = {kAnchorLineReach, data.height * 0.5f, kAnchorLineReach};
    climb.set_enabled(false);
    line.add_component<ClimbingVolume>();
    GameObject& foot = create_object("AnchorFoot", &level);
    foot.transform().set_position(data.foot);
    foot.add_component<TriggerVolume>().halfExtents = {kAnchorFootReach, kAnchorFootReach, kAnchorFootReach};
    foot.add_component<EdgeClimbTriggerActivate>().triggerToActivate = climb;
    add_anchor_line_models(level, data.foot, data.height, bounds);
}

// What the cut scene hides while it films, and whom it places when it ends.
struct CutSceneCast {
    Camera* diver_camera = nullptr;
    Camera* weapon_camera = nullptr;
    GameObject* hud = nullptr;
    GameObject* player = nullptr;
    GameObject* diver_model = nullptr;  // the diver seen in the cage
};

// A key of the outside camera: at `at`, looking at `target`.
ClipKey camera_key(float time, Vec3 at, Vec3 target) { return {time, at, euler_from_quat(look_rotation(target - at))}; }

// The outside camera: it watches the cage hang above, then follows it down to the sand,
// coming round and in, and ends looking in at the diver.
void build_cut_scene_camera(GameObject& objects, const PoseData& cage) {
    GameObject& camera = create_object("CutSceneCamera", &objects);
    Camera& lens = camera.add_component<Camera>();
    lens.fieldOfView = 50.0f;
    lens.depth = 2.0f;
    ClipPlayer& path = camera.add_component<ClipPlayer>();
    const Quat turn = quat_from_euler(cage.rotation);
    const Vec3 c = cage.position;
    const auto around = [&](Vec3 offset) { return c + turn * offset; };
    const Vec3 up{0.0f, kCageDrop, 0.0f};
    const Vec3 middle{0.0f, 1.3f, 0.0f};  // the cage's middle, where the diver stands
    path.keys = {
        camera_key(0.0f, around(Vec3{5.5f, 1.5f, -7.5f} + up), around(middle + up)),
        camera_key(kCageDownAt, around(Vec3{5.5f, 1.5f, -7.5f} + up), around(middle + up)),
        camera_key(kCageDownAt + kCageDescent * 0.55f, around({6.5f, 4.0f, -2.5f}), around(middle + up * 0.45f)),
        camera_key(kCageDownAt + kCageDescent, around({3.2f, 1.9f, -3.8f}), around(middle)),
        camera_key(kCutSceneLength, around({2.6f, 1.8f, -3.0f}), around(middle))};
}

// The cage cut scene: its clip lowers the cage, then hands over to the objective dialog.
void build_cut_scene(GameObject& level, LevelModels& m, GameObject& cage, const PoseData& cage_pose,
                     const CutSceneCast& cast) {
    GameObject& director = create_object("CutScene", &level);
    GameObject& objects = create_object("CutSceneObjects", &director);
    build_cut_scene_camera(objects, cage_pose);
    CutSceneView& view = objects.add_component<CutSceneView>();
    view.diverCamera = cast.diver_camera;
    view.weaponCamera = cast.weapon_camera;
    view.hud = cast.hud;
    view.player = cast.player;
    view.diverModel = cast.diver_model;
    cutSceneArchitecture& cut = director.add_component<cutSceneArchitecture>();
    cut.cutScene_Complete = objects;
    cut.cageAnim = cage.get_component<Animator>();
    cut.LV = m;
    ClipPlayer& clip = director.add_component<ClipPlayer>();
    clip.add_event(kCageDownAt, cut, "cageAnimStart");
    // The chain is heard from the cage as it goes down.
    if (AudioSource* chain = cage.get_component<AudioSource>()) clip.add_event(kCageDownAt, *chain, "Play");
    clip.add_event(kCutSceneLength, cut, "switch_To_FPS");
    view.startPose = m.vorn_PlayerPos;
}

// The water the played level is seen through.
void build_water_look(const LevelData& played) {
    GameObject& water = create_object("Water");
    WaterLook& look = water.add_component<WaterLook>();
    const WaterData& w = played.place.water;
    look.water = {w.colour.x, w.colour.y, w.colour.z, 1.0f};
    look.visibility = w.visibility;
    look.light = w.light;
    look.shafts = w.shafts;
    look.shaftColour = {w.shaft_colour.x, w.shaft_colour.y, w.shaft_colour.z, 1.0f};
    look.depth = -played.bounds.floor();
}

// solids: the place's own (a wreck's hull, a cave's boulders), for the played level only.
GameObject& build_level_object(std::size_t number, const LevelData& data, Gameplay_Script_Handler& gp,
                               GameObject& player, GameObject& camera, GameObject& cage, const DeadBodies& bodies,
                               const GameContent& content, const std::vector<Sphere>& solids,
                               const CutSceneCast& cast) {
    const FishTraitTable& fish = content.fish;
    GameObject& level = create_object("Level" + std::to_string(number));
    level.set_active(false);
    LevelModels& m = level.add_component<LevelModels>();
    m.cutSceneBool = data.cutSceneBool;
    m.currentLevelType = data.currentLevelType;
    m.currentLevelKillFishType = data.currentLevelKillFishType;
    m.killOnly_currentLevelKillFishType_Bool = data.killOnly_currentLevelKillFishType_Bool;
    m.total_Time = data.total_Time;
    m.total_Fish = data.total_Fish;
    m.inCage = data.inCage;
    m.objective_Text = data.objective_Text;
    m.biome = std::string(biome_name(data.place.biome));
    m.set_star_rules(data.stars);
    m.coinsPerStar = data.coins;
    m.vorn_Player = &player;
    m.vorn_Camera = &camera;
    m.vorn_Cage = &cage;
    m.GP = &gp;
    // Every fish is a direct child of the group, and the group a direct child of the level.
    GameObject& enemies = create_object("enemies", &level);
    enemies.set_active(false);
    std::vector<Sphere> rocks(solids.begin(), solids.end());
    for (const RockData& rock : data.rocks) rocks.push_back({rock.center, rock.radius});
    for (std::size_t i = 0; i < data.schools.size(); ++i) {
        place_school(enemies, data.schools[i], static_cast<int>(i), bodies.at(data.schools[i].kind),
                     content.settings.spatial_sound, rocks);
    }
    CreatureSwarm& swarm = enemies.add_component<CreatureSwarm>();
    // The one road a kill takes to the level: the level object two levels above every fish.
    swarm.level = m;
    swarm.hitSnd = AudioClips::find("spear_hit");
    swarm.rushSnd = AudioClips::find("shark_rush");
    swarm.chargeSnd = AudioClips::find("shark_charge");
    swarm.biteSnd = AudioClips::find("bite");
    swarm.fleeSnd = AudioClips::find("fish_flee");
    swarm.netSnd = AudioClips::find(content.weapons.netCatchSound);
    swarm.traits = fish;
    swarm.diver = &player;
    swarm.sharksAttack = data.currentLevelType == LevelModels::levelType::Shark;
    swarm.bounds = data.bounds;
    for (const RockData& rock : data.rocks) {
        swarm.rocks.push_back({rock.center, rock.radius});
        GameObject& boulder = create_object("Rock", &level);
        boulder.transform().set_position(rock.center);
        boulder.transform().set_local_scale(Vec3(rock.radius));
        add_boulder_model(boulder);
    }
    swarm.rocks.insert(swarm.rocks.end(), solids.begin(), solids.end());
    add_fish_models(enemies, fish);
    m.enemies = &enemies;
    if (data.treasure) build_treasure(level, *data.treasure, data.bounds, gp);
    if (data.anchorLine) build_anchor_line(level, *data.anchorLine, data.bounds);
    m.vorn_PlayerPos = &pose_holder(level, "PlayerPos", data.player);
    m.vorn_CameraPos = &pose_holder(level, "CameraPos", data.camera);
    m.vorn_CagePos = &pose_holder(level, "CagePos", data.cage);
    if (data.cutSceneBool) build_cut_scene(level, m, cage, data.cage, cast);
    return level;
}

// The preview stage: one model per kind, of which the level's target shows while the dialog is open.
void build_preview_stage(ObjectiveDialougVideo& preview, const LevelData& played) {
    GameObject& stage = preview.game_object();
    GameObject& camera = create_object("ObjectiveCamera", &stage);
    camera.set_active(false);
    stage_preview_camera(camera);
    preview.objectiveCamera = &camera;
    using F = ObjectiveDialougVideo::fishes;
    const F target = static_cast<F>(LevelModels::preview_kind(played.currentLevelKillFishType));
    for (int preview_number = 0; preview_number <= kAllFishesPreview; ++preview_number) {
        const auto kind = static_cast<F>(preview_number);
        GameObject& model = create_object("PreviewModel", &stage);
        model.set_active(kind == target);
        stage_preview_model(model, static_cast<int>(kind));
        *preview.preview_model(kind) = &model;
    }
}

}  // namespace

void build_level_scene(const GameContent& content) {
    // The stored level decides which preview model the stage shows, as the controller
    // decides which level object it wakes (a number with no level behind it plays level 1).
    const int number = LevelProgress::playable_level(game_prefs().get(PrefKeys::Selected_level),
                                                     static_cast<int>(content.levels.size()));
    const LevelData& played = content.levels[static_cast<std::size_t>(number - 1)];

    // The preview registers itself before any level object wakes.
    GameObject& preview_object = create_object("ObjectiveDialougVideo");
    ObjectiveDialougVideo& preview = preview_object.add_component<ObjectiveDialougVideo>();
    build_preview_stage(preview, played);

    GameObject& sound_template = build_sound_manager_template();
    GameObject& ambient = create_object("GP_sound");
    AudioSource& reef = ambient.add_component<AudioSource>();
    reef.clip = AudioClips::find("ambient_reef");
    reef.loop = true;
    reef.play_on_awake = true;

    // The rig starts at the played level's pose; the level places it again when it wakes.
    PlayerRig rig = build_player_rig(content.weapons, RigPose{played.player.position, played.player.rotation});
    GameObject& player = *rig.player;
    GameObject& camera = *rig.camera;
    GameObject& cage = create_object("SharkCage");
    cage.add_component<Animator>();
    add_spatial_source(cage, content.settings.spatial_sound, AudioClips::find("cage_chain"));
    // The diver hears the reef from the eyes.
    add_listener(camera, content.settings.spatial_sound, played.bounds.surface());
    if (played.cutSceneBool) {
        // Lowered from above its pose once the cut scene sets "CageDown".
        ClipPlayer& descent = cage.add_component<ClipPlayer>();
        descent.gateParameter = "CageDown";
        descent.keys = {{0.0f, played.cage.position + Vec3{0.0f, kCageDrop, 0.0f}, played.cage.rotation},
                        {kCageDescent, played.cage.position, played.cage.rotation}};
    }
    player.add_component<TriggerBody>();
    if (auto* motor = player.get_component<PlayerMotor>()) {
        motor->cage = cage;
        motor->bounds = played.bounds;
        for (const RockData& rock : played.rocks) motor->rocks.push_back({rock.center, rock.radius});
    }
    CageShake& shake = cage.add_component<CageShake>();
    shake.model = &add_cage_model(cage);
    shake.view = camera.get_component<CameraRig>();
    shake.rattle = cage.get_component<AudioSource>();
    const ReefLayout layout = lay_out_reef(played.place, played.bounds, played.player.position);
    build_reef_scenery(layout, played.bounds);
    build_water_look(played);
    if (auto* motor = player.get_component<PlayerMotor>()) {
        motor->rocks.insert(motor->rocks.end(), layout.solids.begin(), layout.solids.end());
    }

    GameObject& hud = ui::canvas("HudCanvas", 10);
    GameObject& dialogs = ui::canvas("DialogCanvas", 20);

    GameObject& controller = create_object("GameplayController");
    Gameplay_Script_Handler& gp = controller.add_component<Gameplay_Script_Handler>();
    TimeScript& timer = controller.add_component<TimeScript>();
    timer.mm_ss = true;
    timer.Stop = true;  // a cut scene plays before the objective: the clock waits for the player
    gp.SoundMangaer = &sound_template;
    // The diver's death asks this controller (gsh) for the fail dialog.
    if (auto* diver = player.get_component<PlayerCharacter>()) diver->level = gp;
    gp.GP_sound = &ambient;
    gp.rateLink = content.settings.gameplay_rate_link;
    add_return_reminder(controller, content.settings, false);
    build_level_hud(gp, preview, hud);
    if (auto* diver = player.get_component<PlayerCharacter>()) {
        build_hunt_feedback(gp, preview, hud, *diver, static_cast<int>(played.currentLevelKillFishType));
    }
    if (auto* focus = rig.player != nullptr ? rig.player->get_component<BreathHold>() : nullptr) {
        build_focus_meter(*gp.gp_3.get(), *focus);
    }
    const TouchControls touch = build_touch_controls(*gp.vorn_movementControls.get(), *gp.vorn_weaponControls.get(),
                                                     *rig.input, content.bindings.touchMovement);
    if (NetThrower* nets = rig.player->get_component<NetThrower>(); nets != nullptr && touch.netButton != nullptr) {
        nets->button = touch.netButton->get_component<Button>();
        if (GameObject* caption = touch.netButton->child(0)) nets->countLabel = caption->get_component<Text>();
        if (GameObject* left = gp.gp_1->find_child("NetsLeft")) nets->hudLabel = left->get_component<Text>();
    }
    build_level_dialogs(gp, dialogs);
    if (GameObject* pause = gp.pause_dailoug.get()) build_pause_settings(dialogs, *pause);
    if (GameObject* loading = gp.loadingScreenObject.get()) add_hint_line(*loading, content.settings.hints);
    timer.TimerText = gp.gp_3->child(0)->get_component<Text>();

    // The target kind's icon beside the counter.
    using F = ObjectiveDialougVideo::fishes;
    const auto target = static_cast<F>(LevelModels::preview_kind(played.currentLevelKillFishType));
    if (Ref<GameObject>* icon = preview.objective_icon(target)) set_active(*icon, true);

    const DeadBodies bodies = build_dead_bodies(content.fish, content.settings.spatial_sound);
    build_spear_models();
    build_strike_bursts();
    build_net_models();
    gp.totalLevels.emplace_back();  // entry 0: level numbers start at 1
    const std::vector<Sphere> none;
    GameObject& cage_diver = create_object("CageDiver", &cage);
    add_cut_scene_diver_model(cage_diver);
    cage_diver.set_active(false);
    const CutSceneCast cast{camera.get_component<Camera>(), rig.weaponCamera, &hud, &player, &cage_diver};
    for (std::size_t i = 0; i < content.levels.size(); ++i) {
        const bool is_played = static_cast<int>(i) + 1 == number;
        gp.totalLevels.emplace_back(&build_level_object(i + 1, content.levels[i], gp, player, camera, cage, bodies,
                                                        content, is_played ? layout.solids : none, cast));
    }
}

}  // namespace rh
