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

    float strength = 0.07f;  // metres the model and the eye move at a ram's first jolt
    float seconds = 0.7f;    // scaled seconds a jolt takes to settle
    float pitch = 2.5f;      // degrees the view nods at the first jolt
    Ref<GameObject> model;    // the cage's model, moved
    Ref<CameraRig> view;      // the diver's view
    Ref<AudioSource> rattle;  // the cage's own source, played at each ram
    float shaking = 0.0f;     // scaled seconds left of the current jolt

    // A shark hit the bars.
    void ram();
    void Update() override;
    void reflect(FieldVisitor& v) override {
        RH_FIELD(v, strength);
        RH_FIELD(v, seconds);
        RH_FIELD(v, pitch);
        RH_FIELD(v, model);
        RH_FIELD(v, view);
        RH_FIELD(v, rattle);
        RH_FIELD(v, shaking);
    }

private:
    float phase_ = 0.0f;
};

}  // namespace rh
