#pragma once
// The cage cut scene's hooks: the cage animation's start and the hand-over to
// the hunt, which initialises the level once the cage is down.
#include "platform/ClipPlayer.hpp"
#include "platform/Component.hpp"

namespace rh {

class LevelModels;

class cutSceneArchitecture : public Behaviour<cutSceneArchitecture> {
public:
    static constexpr std::string_view kTypeName = "cutSceneArchitecture";

    Ref<GameObject> cutScene_Complete;
    bool check = false;
    Ref<Animator> cageAnim;
    Ref<LevelModels> LV;

    void cageAnimStart();
    void switch_To_FPS();
    void reflect(FieldVisitor& v) override;
};

}  // namespace rh
