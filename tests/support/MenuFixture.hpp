#pragma once
// A real game opened straight on the menu scene, in a fresh data directory,
// with whatever the store should hold written before the scene starts.
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Game.hpp"
#include "platform/PrefStore.hpp"
#include "platform/Scene.hpp"
#include "services/LocalServices.hpp"
#include "shell/Menus_Script_Handler.hpp"
#include "support/TestGame.hpp"

namespace rh::test {

class MenuFixture {
public:
    // levels_file: a --levels file instead of the shipped levels (one card per level).
    explicit MenuFixture(const std::function<void(PrefStore&)>& before = {}, const std::string& levels_file = {}) {
        game_ = make_test_game(dir_, levels_file);
        if (before) before(game_->prefs());
        game_->world().load_now(*game_->world().scene_index("Menu"));
        game_->frame();  // the scene's Start
    }

    Game& game() { return *game_; }
    PrefStore& prefs() { return game_->prefs(); }
    SimulatedAdMediation& ads() { return game_->local_services().ads(); }
    Menus_Script_Handler& menu() {
        auto* m = find_component<Menus_Script_Handler>();
        if (m == nullptr) throw std::runtime_error("no menu controller");
        return *m;
    }
    void seconds(double s) {
        const auto frames = static_cast<long>(std::ceil(s * 60.0 - 1e-6));
        for (long i = 0; i < frames; ++i) game_->frame();
    }
    void load(std::string_view scene) {
        game_->world().request_load(*game_->world().scene_index(scene));
        seconds(2.0 / 60.0);
    }
    // Indices of the cards on show, and of the cards whose lock overlay shows.
    std::vector<int> shown_cards() {
        std::vector<int> out;
        for (std::size_t i = 0; i < menu().level.size(); ++i) {
            if (menu().level[i]->active_self()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    std::vector<int> locked_cards() {
        std::vector<int> out;
        for (std::size_t i = 0; i < menu().level.size(); ++i) {
            if (menu().level[i]->child(1)->active_self()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    bool play_interactable() { return menu().playButtonLSS->get_component<Button>()->interactable; }
    bool watch_shown() { return menu().watchVideoButton->active_self(); }

private:
    TempDir dir_;
    std::unique_ptr<Game> game_;
};

}  // namespace rh::test
