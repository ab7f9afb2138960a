/*
 * Places the player, camera and cage for one dive, publishes the level's totals and controls, then
 * turns fish deaths into a win or a loss. A death enters through fish_died, which notes the kind
 * and hands over to fish_Killed; that counts total_Fish down from the level's target to zero. The
 * last wanted kill, or a wrong kill on a strict level, starts a routine that waits kEndDelay
 * before asking GP for the dialog. GP accepts a single ending, so when two are pending the first
 * request to reach it decides the result.
 */
#include "level/LevelModels.hpp"

#include "level/Gameplay_Script_Handler.hpp"
#include "state/MyGameConstants.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "kit/CreatureDamage.hpp"
#include "player/InputControl.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"

namespace rh {

namespace {

// Copies position and rotation but not scale; with either object absent the target stays where it
// was.
void take_pose(GameObject* object, const GameObject* pose) {
    if (object == nullptr || pose == nullptr) return;
    object->transform().set_position(pose->transform().position());
    object->transform().set_rotation(pose->transform().rotation());
}

std::string counter_text(int killed, int target) { return std::to_string(killed) + "/" + std::to_string(target); }

}  // namespace

void LevelModels::Awake() {
    // Keeps the full target here because total_Fish itself shrinks with each counted kill; the
    // counter text needs both numbers.
    MyGameConstants::Total_Fish_To_Be_Killed = total_Fish;
    if (Gameplay_Script_Handler* gp = GP.get()) gp->show_fish_killed(counter_text(0, total_Fish));
    // Hidden first on every level, then shown again below only when inCage is set, so a cage left
    // active in the scene can't stay visible.
    if (GameObject* cage = vorn_Cage.get()) cage->set_active(false);
    take_pose(vorn_Player.get(), vorn_PlayerPos.get());
    take_pose(vorn_Camera.get(), vorn_CameraPos.get());
    if (inCage && vorn_Cage) {
        vorn_Cage->set_active(true);
        take_pose(vorn_Cage.get(), vorn_CagePos.get());
    }
    if (currentLevelType == levelType::Island) release_crouch();
    const int preview = preview_kind(currentLevelKillFishType);
    if (currentLevelKillFishType == killFishType::mix) log_line("In mix case");
    // A negative preview number means the kind has no preview, and the video then keeps the fish
    // it had.
    if (ObjectiveDialougVideo* video = ObjectiveDialougVideo::_instance.get(); video != nullptr && preview >= 0) {
        video->currentfish = static_cast<ObjectiveDialougVideo::fishes>(preview);
    }
}

void LevelModels::release_crouch() {
    if (InputControl* input = vorn_Player ? vorn_Player->get_component<InputControl>() : nullptr) {
        input->crouch_Button_PointerUp();  // as letting go of the crouch button, so the kit hears it too
    }
}

void LevelModels::Start() {
    if (Gameplay_Script_Handler* gp = GP.get()) gp->set_TimerVal(static_cast<float>(total_Time));
    MyGameConstants::total_Enemies = total_Fish;
    switch (currentLevelType) {
        case levelType::Mix:
            MyGameConstants::currentControls = MyGameConstants::ControlState::MixhuntingControls;
            break;
        case levelType::Island: MyGameConstants::currentControls = MyGameConstants::ControlState::IslandControls; break;
        default: MyGameConstants::currentControls = MyGameConstants::ControlState::sharkControls; break;
    }
    // With a cutscene the objective isn't opened here; level_Initialize has to be called
    // separately.
    if (!cutSceneBool) level_Initialize();
}

void LevelModels::level_Initialize() {
    if (Gameplay_Script_Handler* gp = GP.get()) gp->display_objective_dailoug(objective_Text);
}

void LevelModels::fish_Killed() {
    ObjectiveDialougVideo* video = ObjectiveDialougVideo::_instance.get();
    // Judged from currentFish, so that field must be set before this method runs. A level wanting
    // shark rejects an eel, while a mix level accepts both.
    const bool wrong = !counts(currentFish);
    if (wrong) {
        if (video != nullptr) video->show_Fish_Killed(false);
        if (killOnly_currentLevelKillFishType_Bool) {
            start_routine(waitLevelFail(FailCause::wrong_fish));
        } else {
            log_line("Ghalat fish maar di hai lekin chal koi ni chawla");
        }
        // A wrong kill leaves total_Fish and the counter untouched, whether or not it fails the
        // level.
        return;
    }
    --total_Fish;
    // Tested for equality, so a further kill during the end delay, taking the count to -1, doesn't
    // start a second completion.
    if (total_Fish == 0) levelComplete();
    const int target = MyGameConstants::Total_Fish_To_Be_Killed;
    // Killed so far is target minus remaining: with a target of 5, the third kill leaves 2 and
    // shows "3/5".
    if (Gameplay_Script_Handler* gp = GP.get()) gp->show_fish_killed(counter_text(target - total_Fish, target));
    if (video != nullptr) video->show_Fish_Killed(true);
}

void LevelModels::levelComplete() { start_routine(waitLevelComplete()); }
void LevelModels::levelFailed() { start_routine(waitLevelFail(FailCause::none)); }

void LevelModels::time_Over() {
    log_line("Implement Time Over Function");
    // Asks for the dialog at once, without the kEndDelay the other endings wait through.
    if (Gameplay_Script_Handler* gp = GP.get()) gp->level_fail_dailoug(FailCause::time_over);
}

Routine LevelModels::waitLevelComplete() {
    if (Gameplay_Script_Handler* gp = GP.get()) gp->hide_all_game_play_buttons();
    co_await wait_seconds(kEndDelay);
    // GP is looked up again after the wait, since the object found before it may be gone five
    // seconds later.
    if (Gameplay_Script_Handler* gp = GP.get()) gp->level_complete_dailoug();
}

Routine LevelModels::waitLevelFail(FailCause cause) {
    if (Gameplay_Script_Handler* gp = GP.get()) gp->hide_all_game_play_buttons();
    co_await wait_seconds(kEndDelay);
    if (Gameplay_Script_Handler* gp = GP.get()) gp->level_fail_dailoug(cause);
}

void LevelModels::fish_died(const CreatureDamage& fish) {
    // Stored before fish_Killed, which takes no argument and reads the kind from this field.
    currentFish = static_cast<killFishType>(fish.killFishType());
    if (ObjectiveDialougVideo* video = ObjectiveDialougVideo::_instance.get()) {
        video->show_kill_marker(static_cast<int>(fish.kind));
    }
    fish_Killed();
}

void LevelModels::reflect_handlers(FieldVisitor& v) {
    v.handler<&LevelModels::level_Initialize>("level_Initialize");
    v.handler<&LevelModels::levelComplete>("levelComplete");
    v.handler<&LevelModels::levelFailed>("levelFailed");
    v.handler<&LevelModels::time_Over>("time_Over");
}

}  // namespace rh
