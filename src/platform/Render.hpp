#pragma once
// What the renderer draws of a scene object, and the graphics quality. Models are
// built in code by name, so a scene only says which one an object shows.
#include <string>
#include <string_view>

#include "platform/Component.hpp"
#include "platform/Ui.hpp"

namespace rh {

class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    static constexpr std::string_view kTypeName = "MeshRenderer";
    // Render layers; a camera draws the layers of its culling mask.
    static constexpr int kWorldLayer = 0;
    static constexpr int kWeaponLayer = 1;
    static constexpr int kPreviewLayer = 2;

    // "fish/shark" … "fish/eel", "body/<kind>" (a dead fish), "rock", "kelp", "coral",
    // "cage", "speargun", "knife", "scoped_speargun", "spear", "chest".
    std::string mesh;
    Color tint{};
    int layer = kWorldLayer;
    float wave_speed = 1.0f;  // swim wave or sway, cycles per second; 0 holds still
    float phase = 0.0f;       // so a school does not swim in step

    void reflect(FieldVisitor& v) override;
};

// The engine's quality level, vertical sync and antialiasing. The windowed
// renderer applies them live; headless keeps the state so tests can read it.
class QualitySettings {
public:
    static constexpr int kLevelCount = 6;  // 0 … 5: low is 1, medium 3, high 5
    static int level();
    // Out-of-range levels are clamped. The flag says whether expensive changes
    // (antialiasing surfaces) may be rebuilt now; the renderer does so either way.
    static void set_level(int level, bool apply_expensive_changes);
    static int vsync_count();
    static void set_vsync_count(int count);  // 0 off, 1 every vertical blank
    static int antialiasing();
    static void set_antialiasing(int samples);
    // Every change bumps this, so a renderer knows to rebuild its targets.
    static unsigned serial();
    static void reset();
};

}  // namespace rh
