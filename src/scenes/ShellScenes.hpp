#pragma once
// The app shell's scenes: the splash (0), the menu (1) and the developer's ad
// test screen ("AdTest"), both with the consent front-ends over them.
#include <string>
#include <vector>

#include "content/GameContent.hpp"

namespace rh {

class GameObject;
class Menus_Script_Handler;
class GDPR_InitializeOnGameStart;
class DailyNotification;

void build_splash_scene(const GameContent& content);
void build_menu_scene(const GameContent& content);
void build_ad_test_scene(const GameContent& content);

// The consent screen and the consent notice with its settings popup, on their own canvas.
GDPR_InitializeOnGameStart& build_consent_front_ends(const GameSettings& settings);
// The return reminder on holder: placed whenever the game is left from this scene, and
// withdrawn when the scene starts where withdraw_at_start says so (the menu).
DailyNotification& add_return_reminder(GameObject& holder, const GameSettings& settings, bool withdraw_at_start);
// A hint line at the foot of a loading screen.
GameObject& add_hint_line(GameObject& loading_screen, const std::vector<std::string>& hints);

}  // namespace rh
