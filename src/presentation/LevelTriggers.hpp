#pragma once
// Small scene components of a level: the treasure trigger, the edge trigger
// that arms another volume, and an image that fades out whenever it is shown.
#include "platform/Trigger.hpp"
#include "platform/Ui.hpp"

namespace rh {

class GoldPlayerCheckerScript : public Behaviour<GoldPlayerCheckerScript> {
public:
    static constexpr std::string_view kTypeName = "GoldPlayerCheckerScript";

    // Fields, each declared once: type, name, initial value.
#define GOLDPLAYERCHECKERSCRIPT_FIELDS(X) \
    X(Ref<GameObject>, GoldCoinsDialogue) \
    X(Ref<Text>, NotAllEnemyDieText)      \
    X(Ref<Text>, CongratsText)
    RH_LIVE_FIELDS(GOLDPLAYERCHECKERSCRIPT_FIELDS)
#undef GOLDPLAYERCHECKERSCRIPT_FIELDS

    void OnTriggerEnter(GameObject& other) override;
};

class EdgeClimbTriggerActivate : public Behaviour<EdgeClimbTriggerActivate> {
public:
    static constexpr std::string_view kTypeName = "EdgeClimbTriggerActivate";

    // Fields, each declared once: type, name, initial value.
#define EDGECLIMBTRIGGERACTIVATE_FIELDS(X) X(Ref<TriggerVolume>, triggerToActivate)
    RH_LIVE_FIELDS(EDGECLIMBTRIGGERACTIVATE_FIELDS)
#undef EDGECLIMBTRIGGERACTIVATE_FIELDS

    void OnTriggerEnter(GameObject& other) override;
};

class fadeOut : public Behaviour<fadeOut> {
public:
    static constexpr std::string_view kTypeName = "fadeOut";
    static constexpr float kTargetAlpha = 0.01f;
    static constexpr float kSeconds = 1.9f;  // real time

    void OnEnable() override;
};

}  // namespace rh
