/*
 * Three independent scene reactions: the treasure trigger opens its dialog and picks one of two
 * texts by DialogueFalseScript's shared flag, another trigger enables a further volume, and an
 * image starts fading when enabled.
 */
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

void EdgeClimbTriggerActivate::OnTriggerEnter(GameObject&) {
    // There is no tag test here, so whatever enters arms the volume.
    if (TriggerVolume* t = triggerToActivate.get()) t->set_enabled(true);
}

void fadeOut::OnEnable() {
    if (Image* image = get_component<Image>()) image->cross_fade_alpha(kTargetAlpha, kSeconds, true);
}

}  // namespace rh
