#pragma once
// "Level1": one scene for all eight levels, assembled from the level data.
#include "content/GameContent.hpp"

namespace rh {

class Gameplay_Script_Handler;
class GameObject;
class ObjectiveDialougVideo;

void build_level_scene(const GameContent& content);

// Pieces the level scene is made of (LevelHud.cpp, LevelScene.cpp).
void build_level_hud(Gameplay_Script_Handler& gp, ObjectiveDialougVideo& preview, GameObject& canvas);
void build_level_dialogs(Gameplay_Script_Handler& gp, GameObject& canvas);

}  // namespace rh
