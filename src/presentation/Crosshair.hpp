#pragma once
// The crosshair's look, on the HUD's crosshair: "target" while it lies over a fish
// in the weapon's reach that the level counts, "wrong" over one of a kind the level
// does not count, "none" otherwise. Nothing else changes: the player still aims, the
// view and the spear are never turned towards a fish. (Where the crosshair sits on
// screen is the input side's to say.)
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
#define CROSSHAIR_FIELDS(X)                                                                  \
    X(std::string, state, "none")                                                            \
    X(int, wantedKind, 0) /* the kind the level counts, as the level numbers kinds (0: any) */ \
    X(Ref<PlayerCharacter>, diver)                                                           \
    X(Ref<Image>, image)
    RH_LIVE_FIELDS(CROSSHAIR_FIELDS)
#undef CROSSHAIR_FIELDS

    Color plain{1.0f, 1.0f, 1.0f, 0.9f};
    Color onTarget{0.4f, 1.0f, 0.5f, 1.0f};
    Color onWrong{1.0f, 0.32f, 0.26f, 1.0f};

    void Update() override;
    Look look() const { return look_; }
    // What the crosshair shows for a fish of a kind (the kit's numbering) under it, or none.
    static Look look_for(int wanted_kill_kind, int fish_kind);

private:
    Look aimed_at() const;
    Look look_ = Look::none;
};

}  // namespace rh
