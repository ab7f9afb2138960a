/*
 * Turns a sprite name into the shape, variant and colour that stand for it, using two constant
 * tables and a few names compared in place. HUD names must match exactly; a name that starts with
 * icon_ goes on to the fish table, where case does not matter. A name that fits nothing gives an
 * empty Shape of kind None, while an unknown fish still gets a plain white body.
 */
#include "engine/sdl/UiShapes.hpp"

#include <algorithm>
#include <cctype>

namespace rh::sdl {

namespace {

// name holds what follows icon_ in the sprite, and two spellings may share one look, as tuna and
// tunafish do.
struct FishIcon {
    std::string_view name;
    int variant;
    Color color;
};

// Colours match the kinds' models, so an icon reads as the fish in the water.
// clang-format off
constexpr FishIcon kIcons[] = {
    {"shark", 1, {0.62f, 0.70f, 0.78f, 1}},    {"baracuda", 3, {0.78f, 0.82f, 0.86f, 1}},
    {"barracuda", 3, {0.78f, 0.82f, 0.86f, 1}}, {"mantaray", 2, {0.35f, 0.42f, 0.55f, 1}},
    {"sunfish", 4, {0.72f, 0.74f, 0.70f, 1}},  {"tuna", 0, {0.30f, 0.45f, 0.80f, 1}},
    {"tunafish", 0, {0.30f, 0.45f, 0.80f, 1}}, {"stonefish", 5, {0.62f, 0.45f, 0.30f, 1}},
    {"napolean", 5, {0.25f, 0.80f, 0.40f, 1}}, {"bluetang", 5, {0.15f, 0.45f, 1.0f, 1}},
    {"eel", 3, {0.92f, 0.80f, 0.35f, 1}},      {"allfishes", 0, {1.0f, 0.82f, 0.2f, 1}},
};
// clang-format on

bool same_letters(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many letters of b as a has, and
    // would run past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for most negative values and a plain char may be negative,
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The HUD's shapes by sprite; names stay short, so switching one never allocates.
struct HudSprite {
    std::string_view name;
    Shape::Kind kind;
    int variant;
};
constexpr HudSprite kHudSprites[] = {
    {"crosshair", Shape::Kind::Crosshair, 0},  {"aim_target", Shape::Kind::Crosshair, 1},
    {"aim_wrong", Shape::Kind::Crosshair, 2},  {"hit_marker", Shape::Kind::HitMarker, 0},
    {"hit_kill", Shape::Kind::HitMarker, 1},   {"edge_left", Shape::Kind::EdgeGlow, 0},
    {"edge_right", Shape::Kind::EdgeGlow, 1},  {"edge_top", Shape::Kind::EdgeGlow, 2},
    {"edge_bottom", Shape::Kind::EdgeGlow, 3}, {"vignette", Shape::Kind::Vignette, 0},
    {"chevron_0", Shape::Kind::Chevron, 0},    {"chevron_1", Shape::Kind::Chevron, 1},
    {"chevron_2", Shape::Kind::Chevron, 2},    {"chevron_3", Shape::Kind::Chevron, 3},
    {"chevron_4", Shape::Kind::Chevron, 4},    {"chevron_5", Shape::Kind::Chevron, 5},
    {"chevron_6", Shape::Kind::Chevron, 6},    {"chevron_7", Shape::Kind::Chevron, 7},
};

Shape shape_of(std::string_view sprite) {
    if (sprite == "coins") return {Shape::Kind::Coins, 0, {}};
    for (const HudSprite& s : kHudSprites) {
        if (s.name == sprite) return {s.kind, s.variant, {}};
    }
    if (sprite == "lock") return {Shape::Kind::Lock, 0, {}};
    if (sprite == "check") return {Shape::Kind::Check, 0, {}};
    if (sprite == "menu_backdrop") return {Shape::Kind::Backdrop, 0, {}};
    // This name lacks the icon_ prefix, so the fish table below would never see it.
    if (sprite == "fish_icon") return {Shape::Kind::Fish, 0, {1.0f, 0.82f, 0.2f, 1}};
    constexpr std::string_view kPrefix = "icon_";
    // substr cuts its count to the length, so a name shorter than the prefix is simply unequal.
    if (sprite.substr(0, kPrefix.size()) != kPrefix) return {};
    const std::string_view kind = sprite.substr(kPrefix.size());
    for (const FishIcon& icon : kIcons) {
        // For example icon_Tuna leaves Tuna, which matches tuna and gives variant 0 in blue.
        if (same_letters(icon.name, kind)) return {Shape::Kind::Fish, icon.variant, icon.color};
    }
    return {Shape::Kind::Fish, 0, {1, 1, 1, 1}};
}

}  // namespace rh::sdl
