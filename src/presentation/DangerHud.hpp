#pragma once
// What the HUD shows of the danger the diver is in: the health bar with its number;
// a red flash along the screen's edge on the side a bite came from; a chevron at
// the edge pointing to a shark that has turned to charge while it is off screen; and,
// while the diver is hurt, darkness closing in from the corners, beating like a
// heart. Each reads the player character and the hunt's events.
#include <cstdint>

#include "kit/ReefEvents.hpp"
#include "kit/DiverVitals.hpp"
#include "kit/PlayerCharacter.hpp"
#include "platform/Component.hpp"
#include "platform/Ui.hpp"

namespace rh {

// Which side of the diver's view a point lies on.
enum class ViewSide : int { left = 0, right = 1, ahead = 2, behind = 3 };
ViewSide side_of(Vec3 offset, Vec3 right, Vec3 forward);

class HealthBar : public Behaviour<HealthBar> {
public:
    static constexpr std::string_view kTypeName = "HealthBar";

    // Fields, each declared once: type, name, initial value.
#define HEALTHBAR_FIELDS(X)                                                             \
    X(Ref<PlayerCharacter>, diver)                                                      \
    X(Ref<UiRect>, fill) /* stretched across its bar by the share of hit points left */ \
    X(Ref<Image>, fillImage)                                                            \
    X(Ref<Text>, value) /* the hit points, whole */
    RH_LIVE_FIELDS(HEALTHBAR_FIELDS)
#undef HEALTHBAR_FIELDS

    Color healthy{0.3f, 0.85f, 0.45f, 1.0f};
    Color hurt{1.0f, 0.28f, 0.22f, 1.0f};

    void Update() override;

private:
    int shown_ = -1;
    char text_[16] = {};
};

class BiteIndicator : public Behaviour<BiteIndicator> {
public:
    static constexpr std::string_view kTypeName = "BiteIndicator";

    // Fields, each declared once: type, name, initial value. The indicator (#BiteIndicator)
    // is active while a bite's flash shows; its children "Left", "Right", "Ahead" and
    // "Behind" are the edges, the bite's side alone lit.
#define BITEINDICATOR_FIELDS(X)    \
    X(Ref<PlayerCharacter>, diver) \
    X(Ref<GameObject>, indicator)  \
    X(float, flashSeconds, 0.9f)
    RH_LIVE_FIELDS(BITEINDICATOR_FIELDS)
#undef BITEINDICATOR_FIELDS

    void Update() override;
    // The side the last bite came from.
    ViewSide side() const { return side_; }

private:
    void flash(Vec3 from, float now);
    EventCursor bites_;
    float flashed_at_ = -1e9f;
    ViewSide side_ = ViewSide::ahead;
};

class ChargeMarker : public Behaviour<ChargeMarker> {
public:
    static constexpr std::string_view kTypeName = "ChargeMarker";

    // Fields, each declared once: type, name, initial value.
#define CHARGEMARKER_FIELDS(X)                                                              \
    X(Ref<PlayerCharacter>, diver)                                                          \
    X(Ref<GameObject>, marker) /* #ChargeMarker: an image, moved round the screen's edge */ \
    X(float, inset, 0.08f)     /* of the screen, from its edge to the chevron's centre */
    RH_LIVE_FIELDS(CHARGEMARKER_FIELDS)
#undef CHARGEMARKER_FIELDS

    void Update() override;

private:
    bool place(const Vec3& shark);
    char sprite_[12] = "chevron_0";
};

class HurtVignette : public Behaviour<HurtVignette> {
public:
    static constexpr std::string_view kTypeName = "HurtVignette";

    // Fields, each declared once: type, name, initial value.
#define HURTVIGNETTE_FIELDS(X)                               \
    X(Ref<PlayerCharacter>, diver)                           \
    X(Ref<DiverVitals>, vitals) /* how low counts as hurt */ \
    X(Ref<Image>, image)                                     \
    X(float, strongest, 0.85f) /* its alpha at no hit points left */
    RH_LIVE_FIELDS(HURTVIGNETTE_FIELDS)
#undef HURTVIGNETTE_FIELDS

    void Update() override;
};

}  // namespace rh
