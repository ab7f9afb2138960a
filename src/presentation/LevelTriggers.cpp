#include "presentation/LevelTriggers.hpp"

#include "level/LevelModels.hpp"
#include "platform/GameObject.hpp"
#include "presentation/DialogueFalseScript.hpp"

namespace rh {

void cutSceneArchitecture::cageAnimStart() {
    if (Animator* a = cageAnim.get()) a->SetBool("CageDown", true);
}

void cutSceneArchitecture::switch_To_FPS() {
    set_active(cutScene_Complete, false);
    if (LevelModels* level = LV.get()) level->level_Initialize();
}

void cutSceneArchitecture::reflect(FieldVisitor& v) {
    RH_FIELD(v, cutScene_Complete);
    RH_FIELD(v, check);
    RH_FIELD(v, cageAnim);
    RH_FIELD(v, LV);
    v.handler<&cutSceneArchitecture::cageAnimStart>("cageAnimStart");
    v.handler<&cutSceneArchitecture::switch_To_FPS>("switch_To_FPS");
}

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
