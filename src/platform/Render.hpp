#pragma once
// What the renderer draws of a scene object. Models are built in code by name,
// so a scene only says which one an object shows.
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

    // Fields, each declared once: type, name, initial value.
#define MESHRENDERER_FIELDS(X)                                                                   \
    /* "fish/shark" … "fish/eel", "body/<kind>" (a dead fish), "rock", "kelp", "coral", */     \
    /* "cage", "speargun", "knife", "scoped_speargun", "spear", "net", "net_bundle", "chest". */ \
    X(std::string, mesh)                                                                         \
    X(int, layer, kWorldLayer)                                                                   \
    X(float, wave_speed, 1.0f) /* swim wave or sway, cycles per second; 0 holds still */         \
    X(float, phase, 0.0f)      /* so a school does not swim in step */                           \
    /* Metres the model is drawn long, nose to tail; 0 draws it at the size it is built. */      \
    /* The renderer alone knows how long it builds each model. */                                \
    X(float, length, 0.0f)
    RH_LIVE_FIELDS(MESHRENDERER_FIELDS)
#undef MESHRENDERER_FIELDS

    Color tint{};
};

// A burst of particles where something happened: a puff of scales flung from a struck
// fish, or the dark cloud it bleeds into the water. The renderer draws it from these
// fields and the clock alone, so nothing per particle is kept or sent; it shows while
// its object is active, from `started` for `lifetime` seconds.
class ParticleBurst : public Behaviour<ParticleBurst> {
public:
    static constexpr std::string_view kTypeName = "ParticleBurst";
    enum class Kind : int { scales = 0, cloud = 1 };

    // Fields, each declared once: type, name, initial value.
#define PARTICLEBURST_FIELDS(X)                                                               \
    X(Kind, kind, Kind::scales)                                                               \
    X(float, started, -100.0f) /* game time (scaled seconds) */                               \
    X(float, lifetime, 1.5f)   /* seconds */                                                  \
    X(float, size, 1.0f)       /* metres: how far the scales fly, how wide the cloud grows */ \
    X(Vec3, drift)             /* unit: which way the blow that made it went */               \
    X(int, seed, 0)            /* so no two bursts scatter alike */
    RH_LIVE_FIELDS(PARTICLEBURST_FIELDS)
#undef PARTICLEBURST_FIELDS

    Color color{0.85f, 0.88f, 0.9f, 1.0f};
};

// The water a scene is seen through: its colour, how far one sees, the daylight and the
// sun's shafts. The renderer takes the first active one; without one it draws the reef's.
class WaterLook : public Behaviour<WaterLook> {
public:
    static constexpr std::string_view kTypeName = "WaterLook";

    // Fields, each declared once: type, name, initial value.
#define WATERLOOK_FIELDS(X)                                                                            \
    X(float, visibility, 1.0f / 0.024f) /* metres over which the water takes two thirds of a colour */ \
    X(float, light, 1.0f)               /* daylight on the models and in the water above */            \
    X(float, shafts, 1.0f)              /* the shafts' strength, the reef's at 1 */                    \
    X(float, depth, 14.0f)              /* metres down to the sand: how far the shafts reach */
    RH_LIVE_FIELDS(WATERLOOK_FIELDS)
#undef WATERLOOK_FIELDS

    Color water{0.05f, 0.30f, 0.40f, 1.0f};
    Color shaftColour{0.55f, 0.85f, 0.85f, 1.0f};
};

}  // namespace rh
