#include "app/Autoplay.hpp"

#include <cstdio>

#include "app/Game.hpp"
#include "app/ScenarioRunner.hpp"
#include "platform/Scene.hpp"

namespace rh {

namespace {

// Frames until the scene with that name is current, at most limit seconds.
bool reach_scene(Game& game, std::string_view name, double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60.0) && !game.quit_requested(); ++i) {
        if (current_scene_name() == name) return true;
        game.frame();
    }
    return current_scene_name() == name;
}

}  // namespace

int run_autoplay(Game& game) {
    ScenarioRunner hands(game, "autoplay");
    if (!reach_scene(game, "Menu", 30.0)) {
        std::printf("autoplay: the menu never opened\n");
        return 1;
    }
    std::printf("autoplay: menu reached\n");
    const ScenarioParse play = parse_scenario("press SceneFlow.open_scene Level1\n");
    if (hands.run(play.commands) != 0 || !reach_scene(game, "Level1", 10.0)) {
        std::printf("autoplay: could not start a level\n");
        return 1;
    }
    std::printf("autoplay: level scene reached; the levels are not playable yet\n");
    return 0;
}

}  // namespace rh
