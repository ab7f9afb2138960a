#include "presentation/LevelTriggers.hpp"

#include "platform/GameObject.hpp"
#include "presentation/DialogueFalseScript.hpp"

namespace rh {

void GoldPlayerCheckerScript::OnTriggerEnter(GameObject& other) {
    if (!other.compare_tag("Player") || !GoldCoinsDialogue) return;
    set_active(GoldCoinsDialogue, true);
    const bool won = DialogueFalseScript::AllEnemiesDie;
    if (Text* t = CongratsText.get()) t->game_object().set_active(won);
    if (Text* t = NotAllEnemyDieText.get()) t->game_object().set_active(!won);
}

void GoldPlayerCheckerScript::reflect(FieldVisitor& v) {
    RH_FIELD(v, GoldCoinsDialogue);
    RH_FIELD(v, NotAllEnemyDieText);
    RH_FIELD(v, CongratsText);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(GameObject&) {
    if (TriggerVolume* t = triggerToActivate.get()) t->set_enabled(true);
}

void EdgeClimbTriggerActivate::reflect(FieldVisitor& v) { RH_FIELD(v, triggerToActivate); }

void fadeOut::OnEnable() {
    if (Image* image = get_component<Image>()) image->cross_fade_alpha(kTargetAlpha, kSeconds, true);
}

}  // namespace rh
