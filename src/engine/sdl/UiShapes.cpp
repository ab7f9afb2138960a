#include "engine/sdl/UiShapes.hpp"

#include <algorithm>
#include <cctype>

namespace rh::sdl {

namespace {

struct FishIcon {
    std::string_view name;
    int variant;
    Color color;
};

// Colours match the kinds' models, so an icon reads as the fish in the water.
constexpr FishIcon kIcons[] = {
    {"shark", 1, {0.62f, 0.70f, 0.78f, 1}},    {"baracuda", 3, {0.78f, 0.82f, 0.86f, 1}},
    {"barracuda", 3, {0.78f, 0.82f, 0.86f, 1}}, {"mantaray", 2, {0.35f, 0.42f, 0.55f, 1}},
    {"sunfish", 4, {0.72f, 0.74f, 0.70f, 1}},  {"tuna", 0, {0.30f, 0.45f, 0.80f, 1}},
    {"tunafish", 0, {0.30f, 0.45f, 0.80f, 1}}, {"stonefish", 5, {0.62f, 0.45f, 0.30f, 1}},
    {"napolean", 5, {0.30f, 0.75f, 0.62f, 1}}, {"bluetang", 5, {0.15f, 0.45f, 1.0f, 1}},
    {"eel", 3, {0.45f, 0.62f, 0.25f, 1}},      {"allfishes", 0, {1.0f, 0.82f, 0.2f, 1}},
};

bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

Shape shape_of(std::string_view sprite) {
    if (sprite == "coins") return {Shape::Kind::Coins, 0, {}};
    if (sprite == "crosshair") return {Shape::Kind::Crosshair, 0, {}};
    if (sprite == "lock") return {Shape::Kind::Lock, 0, {}};
    if (sprite == "check") return {Shape::Kind::Check, 0, {}};
    if (sprite == "menu_backdrop") return {Shape::Kind::Backdrop, 0, {}};
    if (sprite == "fish_icon") return {Shape::Kind::Fish, 0, {1.0f, 0.82f, 0.2f, 1}};
    constexpr std::string_view kPrefix = "icon_";
    if (sprite.substr(0, kPrefix.size()) != kPrefix) return {};
    const std::string_view kind = sprite.substr(kPrefix.size());
    for (const FishIcon& icon : kIcons) {
        if (same_letters(icon.name, kind)) return {Shape::Kind::Fish, icon.variant, icon.color};
    }
    return {Shape::Kind::Fish, 0, {1, 1, 1, 1}};
}

}  // namespace rh::sdl
