#pragma once
// The diver's condition, beside the player character: hurt (at or under lowHealth
// hit points), it breathes hard and fast; out of danger for a while (no bite, no
// shark charging), it slowly gets its hit points back. Its breath is heard through
// the regulator, a calm one every few seconds, a laboured one when hurt.
#include "platform/Audio.hpp"
#include "platform/Component.hpp"

namespace rh {

class DiverVitals : public Behaviour<DiverVitals> {
public:
    static constexpr std::string_view kTypeName = "DiverVitals";

    // Fields, each declared once: type, name, initial value.
#define DIVERVITALS_FIELDS(X)                                                                 \
    X(float, regenDelay, 8.0f)      /* seconds after the last hurt, with no shark charging */ \
    X(float, regenRate, 2.5f)       /* hit points a second */                                 \
    X(float, lowHealth, 35.0f)      /* hit points: at or under this the diver is hurt */      \
    X(float, breathEvery, 4.5f)     /* seconds from one calm breath to the next */            \
    X(float, hardBreathEvery, 2.1f) /* and hurt */                                            \
    X(Ref<AudioSource>, breathAudio)
    RH_LIVE_FIELDS(DIVERVITALS_FIELDS)
#undef DIVERVITALS_FIELDS

    const AudioClip* breathSnd = nullptr;
    const AudioClip* hardBreathSnd = nullptr;

    void FixedUpdate() override;
    bool hurt() const { return hurt_; }

private:
    bool shark_charging() const;
    float last_health_ = -1.0f;
    float hurt_at_ = -1e9f;
    float next_breath_ = 0.0f;
    bool hurt_ = false;
};

}  // namespace rh
