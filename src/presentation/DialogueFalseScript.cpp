/*
 * Each showing starts a real-time countdown and sets two opposite texts from the static
 * AllEnemiesDie. When the countdown ends the object hides itself, first opening LevelCompleteDg if
 * the flag is set. A button goes through take() instead, which closes at once or starts the
 * shorter wait in LevelCompleteDgTrue(). The flag is read afresh after each wait, so a change made
 * meanwhile counts.
 */
#include "presentation/DialogueFalseScript.hpp"

#include "platform/GameObject.hpp"

namespace rh {

bool DialogueFalseScript::AllEnemiesDie = false;

namespace {
void show(Ref<Text>& text, bool on) {
    if (Text* t = text.get()) t->game_object().set_active(on);
}
}  // namespace

void DialogueFalseScript::show_message() {
    show(CongratsText, AllEnemiesDie);
    show(NotAllEnemieDie, !AllEnemiesDie);
}

void DialogueFalseScript::OnEnable() {
    start_routine(SceneObjectFalseNow());
    show_message();
}

Routine DialogueFalseScript::SceneObjectFalseNow() {
    co_await wait_real_seconds(timeToFalse);
    if (AllEnemiesDie) {
        set_active(LevelCompleteDg, true);
        // The flag may have turned true during the wait, so the texts chosen in OnEnable are set
        // again.
        show_message();
    }
    game_object().set_active(false);
}

void DialogueFalseScript::take(bool play_coins) {
    show_message();
    if (!AllEnemiesDie) {
        game_object().set_active(false);
        return;
    }
    if (play_coins) set_active(CoinsAnimator, true);
    start_routine(LevelCompleteDgTrue());
}

void DialogueFalseScript::OnGetCoinsButton() { take(true); }
void DialogueFalseScript::OnCrossBtn() { take(false); }

Routine DialogueFalseScript::LevelCompleteDgTrue() {
    co_await wait_real_seconds(kAfterButton);
    // If the flag was cleared during the wait, this routine leaves both dialogs as they are.
    if (!AllEnemiesDie) co_return;
    set_active(LevelCompleteDg, true);
    game_object().set_active(false);
}

void DialogueFalseScript::reflect_handlers(FieldVisitor& v) {
    v.handler<&DialogueFalseScript::OnGetCoinsButton>("OnGetCoinsButton");
    v.handler<&DialogueFalseScript::OnCrossBtn>("OnCrossBtn");
}

void DialogueFalseScript::reset_statics() { AllEnemiesDie = false; }

}  // namespace rh
