#pragma once
// "Level1": one scene for all eight levels, assembled from the level data.
#include "content/GameContent.hpp"

namespace rh {

class Gameplay_Script_Handler;
class GameObject;
class ObjectiveDialougVideo;
class PlayerCharacter;
class BreathHold;

void build_level_scene(const GameContent& content);

// Pieces the level scene is made of (LevelHud.cpp, LevelScene.cpp).
void build_level_hud(Gameplay_Script_Handler& gp, ObjectiveDialougVideo& preview, GameObject& canvas);
void build_level_dialogs(Gameplay_Script_Handler& gp, GameObject& canvas);
// What the hunt shows of itself (HuntFeedbackHud.cpp): the crosshair (its looks, the hit
// marker and the free-aim sign), the health bar under the pause button, the kill icons' names
// and counts, and, on a canvas under the HUD, the bite's edge flash, the charging shark's
// chevron and the hurt diver's vignette. wanted_kind: the kind the level counts (the level's numbering).
void build_hunt_feedback(Gameplay_Script_Handler& gp, ObjectiveDialougVideo& preview, GameObject& hud,
                         PlayerCharacter& diver, int wanted_kind);
// The breath meter (FocusHud.cpp), under the countdown.
void build_focus_meter(GameObject& timer_group, BreathHold& focus);

}  // namespace rh
