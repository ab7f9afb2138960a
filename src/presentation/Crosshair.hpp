#pragma once
// The HUD's crosshair, two concerns apart:
// - its look: "target" while it lies over a fish in the weapon's reach that the level
//   counts, "wrong" over one of a kind the level does not count, "none" otherwise.
//   Nothing else changes: the player still aims, the view and the spear are never
//   turned towards a fish (Update);
// - where it sits: in the middle of the view, or, while the spear leaves along the
//   weapon rather than the view (free aim, a weapon leading the look), on the screen
//   where the weapon points, with a small sign under it that free aim is on; hidden
//   behind a scope's own reticle (LateUpdate, once the camera is placed).
#include <string>

#include "kit/PlayerCharacter.hpp"
#include "platform/Component.hpp"
#include "platform/Ui.hpp"

namespace rh {

class Crosshair : public Behaviour<Crosshair> {
public:
    static constexpr std::string_view kTypeName = "Crosshair";
    enum class Look { none, target, wrong };

    // Fields, each declared once: type, name, initial value.
#define CROSSHAIR_FIELDS(X)                                                                    \
    X(std::string, state, "none")                                                              \
    X(int, wantedKind, 0) /* the kind the level counts, as the level numbers kinds (0: any) */ \
    X(Ref<PlayerCharacter>, diver)                                                             \
    X(Ref<Image>, image)                                                                       \
    X(Ref<GameObject>, freeAimSign) /* shown while the crosshair follows the weapon */
    RH_LIVE_FIELDS(CROSSHAIR_FIELDS)
#undef CROSSHAIR_FIELDS

    Color plain{1.0f, 1.0f, 1.0f, 0.9f};
    Color onTarget{0.4f, 1.0f, 0.5f, 1.0f};
    Color onWrong{1.0f, 0.32f, 0.26f, 1.0f};

    void Update() override;
    void LateUpdate() override;
    Look look() const { return look_; }
    // What the crosshair shows for a fish of a kind (the kit's numbering) under it, or none.
    static Look look_for(int wanted_kill_kind, int fish_kind);

    // Canvas units from the middle of a screen half_height tall at which a direction seen
    // from the camera shows, for a vertical field of view in degrees; (0, 0) straight ahead.
    static Vec2 screen_offset(Vec3 direction_in_view, float field_of_view, float half_height);

private:
    Look aimed_at() const;
    Look look_ = Look::none;
    // Where it sits.
    bool placed_ = false;
    bool hidden_ = false;           // by a scope's sight picture
    Vec2 home_min_{}, home_max_{};  // the rect's offsets in the middle of the view
};

}  // namespace rh
