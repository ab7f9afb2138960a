#pragma once
// The coins dialog: a congratulation (or a not-all-fish note), the coins
// animation on taking the reward, and the hand-over to the level-complete
// dialog after a short real-time wait.
#include "platform/Ui.hpp"

namespace rh {

class DialogueFalseScript : public Behaviour<DialogueFalseScript> {
public:
    static constexpr std::string_view kTypeName = "DialogueFalseScript";
    static constexpr double kAfterButton = 1.7;  // real seconds from a button to the hand-over

    static bool AllEnemiesDie;

    // Fields, each declared once: type, name, initial value.
#define DIALOGUEFALSESCRIPT_FIELDS(X)   \
    X(float, timeToFalse, 3.0f)         \
    X(Ref<GameObject>, CoinsAnimator)   \
    X(Ref<GameObject>, LevelCompleteDg) \
    X(Ref<Text>, NotAllEnemieDie)       \
    X(Ref<Text>, CongratsText)
    RH_LIVE_FIELDS(DIALOGUEFALSESCRIPT_FIELDS)
#undef DIALOGUEFALSESCRIPT_FIELDS

    void OnEnable() override;
    void OnGetCoinsButton();
    void OnCrossBtn();
    Routine SceneObjectFalseNow();
    Routine LevelCompleteDgTrue();

    void reflect_handlers(FieldVisitor& v);
    static void reset_statics();

private:
    void show_message();
    void take(bool play_coins);
};

}  // namespace rh
