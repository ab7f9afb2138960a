/*
 * Two handlers, bound by name, set the cage animator's bool and switch the cut-scene object off
 * before initialising the level; an empty reference skips only its own step.
 */
#include "level/cutSceneArchitecture.hpp"

#include "level/LevelModels.hpp"
#include "platform/GameObject.hpp"

namespace rh {

void cutSceneArchitecture::cageAnimStart() {
    if (Animator* a = cageAnim.get()) a->SetBool("CageDown", true);
}

void cutSceneArchitecture::switch_To_FPS() {
    set_active(cutScene_Complete, false);
    if (LevelModels* level = LV.get()) level->level_Initialize();
}

// ClipPlayer::add_event finds handlers by these strings and returns false for an unlisted one.
void cutSceneArchitecture::reflect_handlers(FieldVisitor& v) {
    v.handler<&cutSceneArchitecture::cageAnimStart>("cageAnimStart");
    v.handler<&cutSceneArchitecture::switch_To_FPS>("switch_To_FPS");
}

}  // namespace rh
