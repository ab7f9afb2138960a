#pragma once
// Small scene components of a level: the treasure trigger, the edge trigger
// that arms another volume, and an image that fades out whenever it is shown.
#include "platform/Trigger.hpp"
#include "platform/Ui.hpp"

namespace rh {

class GoldPlayerCheckerScript : public Behaviour<GoldPlayerCheckerScript> {
public:
    static constexpr std::string_view kTypeName = "GoldPlayerCheckerScript";

    Ref<GameObject> GoldCoinsDialogue;
    Ref<Text> NotAllEnemyDieText;
    Ref<Text> CongratsText;

    void OnTriggerEnter(GameObject& other) override;
    void reflect(FieldVisitor& v) override;
};

class EdgeClimbTriggerActivate : public Behaviour<EdgeClimbTriggerActivate> {
public:
    static constexpr std::string_view kTypeName = "EdgeClimbTriggerActivate";

    Ref<TriggerVolume> triggerToActivate;

    void OnTriggerEnter(GameObject& other) override;
    void reflect(FieldVisitor& v) override;
};

class fadeOut : public Behaviour<fadeOut> {
public:
    static constexpr std::string_view kTypeName = "fadeOut";
    static constexpr float kTargetAlpha = 0.01f;
    static constexpr float kSeconds = 1.9f;  // real time

    void OnEnable() override;
};

}  // namespace rh
