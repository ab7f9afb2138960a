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

    // Fields, each declared once: type, name, initial value.
#define CUTSCENEARCHITECTURE_FIELDS(X)    \
    X(Ref<GameObject>, cutScene_Complete) \
    X(Ref<Animator>, cageAnim)            \
    X(Ref<LevelModels>, LV)
    // Named by the design; nothing reads them yet.
#define CUTSCENEARCHITECTURE_NAMED_FIELDS(X) X(bool, check, false)
    RH_FIELDS(CUTSCENEARCHITECTURE_FIELDS, CUTSCENEARCHITECTURE_NAMED_FIELDS)
#undef CUTSCENEARCHITECTURE_FIELDS
#undef CUTSCENEARCHITECTURE_NAMED_FIELDS

    void cageAnimStart();
    void switch_To_FPS();
    void reflect_handlers(FieldVisitor& v);
};

}  // namespace rh
