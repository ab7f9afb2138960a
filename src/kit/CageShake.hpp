#pragma once
// The shark cage jolts when a shark rams its bars: its model shakes, the chain rattles and the
// diver's view shakes with it, settling over a moment. The bars the diver keeps inside stay put.
#include "platform/Audio.hpp"
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "kit/CameraRig.hpp"

namespace rh {

class CageShake : public Behaviour<CageShake> {
public:
    static constexpr std::string_view kTypeName = "CageShake";

    // Fields, each declared once: type, name, initial value.
#define CAGESHAKE_FIELDS(X)                                                             \
    X(float, strength, 0.07f)   /* metres the model and the eye move at a first jolt */ \
    X(float, seconds, 0.7f)     /* scaled seconds a jolt takes to settle */             \
    X(float, pitch, 2.5f)       /* degrees the view nods at the first jolt */           \
    X(Ref<GameObject>, model)   /* the cage's model, moved */                           \
    X(Ref<CameraRig>, view)     /* the diver's view */                                  \
    X(Ref<AudioSource>, rattle) /* the cage's own source, played at each ram */         \
    X(float, shaking, 0.0f)     /* scaled seconds left of the current jolt */
    RH_LIVE_FIELDS(CAGESHAKE_FIELDS)
#undef CAGESHAKE_FIELDS

    // A shark hit the bars.
    void ram();
    void Update() override;

private:
    float phase_ = 0.0f;
};

}  // namespace rh
