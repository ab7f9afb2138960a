// What the hunt shows of itself on the HUD: hits, danger and targets.
#include <string>

#include "kit/DiverVitals.hpp"
#include "kit/FishKinds.hpp"
#include "kit/PlayerCharacter.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "platform/GameObject.hpp"
#include "presentation/Crosshair.hpp"
#include "presentation/DangerHud.hpp"
#include "presentation/HitMarker.hpp"
#include "presentation/KillIconCounts.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"
#include "scenes/LevelScene.hpp"
#include "scenes/UiBuilder.hpp"

namespace rh {

namespace {

using ui::Place;

constexpr Color kBiteRed{1.0f, 0.08f, 0.04f, 1.0f};
constexpr Color kChargeOrange{1.0f, 0.55f, 0.12f, 1.0f};
constexpr Color kHurtDark{0.3f, 0.0f, 0.02f, 0.0f};

// A picture drawn over the view that never catches a pointer.
GameObject& overlay(GameObject& parent, std::string_view name, Place place, std::string_view sprite, Color color) {
    GameObject& o = ui::panel(parent, name, place, color);
    Image* image = o.get_component<Image>();
    image->sprite = std::string(sprite);
    image->raycast_target = false;
    return o;
}

void build_crosshair_looks(GameObject& hud, PlayerCharacter& diver, int wanted_kind) {
    GameObject* crosshair = hud.find_child("Crosshair");
    if (crosshair == nullptr) return;
    Crosshair& looks = crosshair->add_component<Crosshair>();
    looks.diver = diver;
    looks.image = crosshair->get_component<Image>();
    looks.wantedKind = wanted_kind;
    GameObject& marker = overlay(*crosshair, "HitMarker", Place::at({0.5f, 0.5f}, {44, 44}), "hit_marker", ui::kWhite);
    marker.set_active(false);
    crosshair->add_component<HitMarker>().marker = marker;
    // A small word under the crosshair, where the eyes are, while the view stays put and the weapon aims.
    GameObject& sign =
        ui::label(*crosshair, "FreeAimSign", "FREE AIM", Place::at({0.5f, 1.0f}, {90, 16}, {0, 12}), 11.0f, ui::kGold);
    sign.set_active(false);
    looks.freeAimSign = sign;
}

// A bar in the top right corner, under the pause button and the nets, filled by the
// share of hit points left, the number on it; it shows and hides with the pause button.
void build_health_bar(Gameplay_Script_Handler& gp, PlayerCharacter& diver) {
    GameObject* corner = gp.gp_1.get();
    if (corner == nullptr) return;
    GameObject& bar = ui::panel(*corner, "HealthBar", Place{{1.0f, 1.0f}, {1.0f, 1.0f}, {-150, 8}, {0, 24}},
                                {0.0f, 0.0f, 0.0f, 0.45f});
    bar.get_component<Image>()->raycast_target = false;
    GameObject& fill = ui::panel(bar, "Fill", Place{{0, 0}, {1, 1}, {2, 2}, {-2, -2}}, {0.3f, 0.85f, 0.45f, 1.0f});
    fill.get_component<Image>()->raycast_target = false;
    GameObject& value = ui::label(bar, "Value", "100", Place::fill(), 12.0f);
    HealthBar& health = bar.add_component<HealthBar>();
    health.diver = diver;
    health.fill = fill.get_component<UiRect>();
    health.fillImage = fill.get_component<Image>();
    health.value = value.get_component<Text>();
}

// The target kind's name under its icon, and a count under each killed-kind marker.
void build_kill_icon_captions(GameObject& hud, ObjectiveDialougVideo& preview, int wanted_kind) {
    const int preview_kind = preview_of_kill(wanted_kind);
    if (Ref<GameObject>* icon = preview.objective_icon(static_cast<ObjectiveDialougVideo::fishes>(preview_kind))) {
        if (GameObject* target = icon->get()) {
            const auto kind = fish_kind_of_kill(wanted_kind);
            const std::string_view title =
                kind ? kFishKinds[static_cast<std::size_t>(*kind)].title : std::string_view("Any fish");
            // Under the icon, small, clear of the countdown and of the killed-kind row below.
            ui::label(*target, "Name", title, Place{{0.5f, 1.0f}, {0.5f, 1.0f}, {-60, 1}, {60, 12}}, 10.0f, ui::kGold);
        }
    }
    for (int kind = 0; kind < static_cast<int>(kFishKindCount); ++kind) {
        Ref<GameObject>* marker = preview.kill_marker(kind);
        if (GameObject* icon = marker != nullptr ? marker->get() : nullptr) {
            ui::label(*icon, "Count", "", Place{{0.5f, 1.0f}, {0.5f, 1.0f}, {-16, 1}, {16, 15}}, 11.0f);
        }
    }
    hud.add_component<KillIconCounts>().preview = preview;
}

// Under the HUD, over the world: the hurt diver's vignette and the bite's edge flashes.
void build_danger_overlays(GameObject& hud, PlayerCharacter& diver) {
    GameObject& danger = ui::canvas("DangerCanvas", 5);
    GameObject& vignette = overlay(danger, "HurtVignette", Place::fill(), "vignette", kHurtDark);
    vignette.set_active(false);
    HurtVignette& hurt = danger.add_component<HurtVignette>();
    hurt.diver = diver;
    hurt.vitals = diver.get_component<DiverVitals>();
    hurt.image = vignette.get_component<Image>();

    GameObject& bite = ui::group(danger, "BiteIndicator");
    constexpr std::string_view kEdges[][2] = {
        {"Left", "edge_left"}, {"Right", "edge_right"}, {"Ahead", "edge_top"}, {"Behind", "edge_bottom"}};
    for (const auto& edge : kEdges) overlay(bite, edge[0], Place::fill(), edge[1], kBiteRed).set_active(false);
    bite.set_active(false);
    BiteIndicator& bites = danger.add_component<BiteIndicator>();
    bites.diver = diver;
    bites.indicator = bite;

    GameObject& chevron = overlay(hud, "ChargeMarker", Place::at({0.5f, 0.1f}, {44, 44}), "chevron_0", kChargeOrange);
    chevron.set_active(false);
    ChargeMarker& charge = hud.add_component<ChargeMarker>();
    charge.diver = diver;
    charge.marker = chevron;
}

}  // namespace

void build_hunt_feedback(Gameplay_Script_Handler& gp, ObjectiveDialougVideo& preview, GameObject& hud,
                         PlayerCharacter& diver, int wanted_kind) {
    build_crosshair_looks(hud, diver, wanted_kind);
    build_health_bar(gp, diver);
    build_kill_icon_captions(hud, preview, wanted_kind);
    build_danger_overlays(hud, diver);
}

}  // namespace rh
