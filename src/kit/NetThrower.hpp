#pragma once
// The diver's nets: a few each dive, thrown from the eye when the net button or key
// goes down (one a press, a short pause between throws). Each spreads over the fish
// it meets and holds them for a spear. The net button and the heads-up display show
// how many are left; the button greys out when none are.
#include <cstdint>

#include "platform/Audio.hpp"
#include "platform/Component.hpp"
#include "platform/Ui.hpp"
#include "kit/BindFlag.hpp"
#include "kit/KitInput.hpp"
#include "kit/LookController.hpp"
#include "kit/NetRules.hpp"

namespace rh {

class NetThrower : public Behaviour<NetThrower> {
public:
    static constexpr std::string_view kTypeName = "NetThrower";

    // Fields, each declared once: type, name, initial value.
#define NETTHROWER_FIELDS(X)                                                                                       \
    X(int, count, 3)                /* nets a dive */                                                              \
    X(float, throwInterval, 1.0f)   /* seconds from one throw to the next */                                       \
    X(int, netsLeft, -1)            /* set to count when the dive starts */                                        \
    X(Ref<LookController>, eye)     /* thrown from here, where the diver looks */                                  \
    X(Ref<AudioSource>, throwAudio) /* the throw's splash; skipped while either is missing */                      \
    X(Ref<Text>, countLabel)        /* the net button's caption */                                                 \
    X(Ref<Text>, hudLabel)          /* the count in the heads-up display, for those who play without the button */ \
    X(Ref<Button>, button)          /* the net button, greyed out with no net left */
    RH_LIVE_FIELDS(NETTHROWER_FIELDS)
#undef NETTHROWER_FIELDS

    NetRules net;  // read field by field: speed, openAfter, radius, holdSeconds, drag, drop
    const AudioClip* throwSnd = nullptr;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void reflect(FieldVisitor& v) override;

private:
    bool can_throw(float t) const;
    void bind();
    BindFlag bound_;
    InputReader input_;
    bool was_held_ = false;
    float last_throw_ = -1e9f;
    int shown_ = -2;  // the count the label shows
};

}  // namespace rh
