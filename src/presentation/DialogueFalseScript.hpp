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

    float timeToFalse = 3.0f;
    Ref<GameObject> CoinsAnimator;
    Ref<GameObject> LevelCompleteDg;
    Ref<Text> NotAllEnemieDie;
    Ref<Text> CongratsText;

    void OnEnable() override;
    void OnGetCoinsButton();
    void OnCrossBtn();
    Routine SceneObjectFalseNow();
    Routine LevelCompleteDgTrue();

    void reflect(FieldVisitor& v) override;
    static void reset_statics();

private:
    void show_message();
    void take(bool play_coins);
};

}  // namespace rh
