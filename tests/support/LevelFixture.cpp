#include "support/LevelFixture.hpp"

#include "support/TestGame.hpp"

#include <cmath>
#include <stdexcept>

namespace rh::test {

LevelFixture::LevelFixture(std::optional<int> stored_level) {
    game_ = make_test_game(dir_);
    if (stored_level) game_->prefs().set_int("Selected_level", *stored_level);
    game_->world().load_now(*game_->world().scene_index("Level1"));
}

Gameplay_Script_Handler& LevelFixture::controller() {
    auto* c = find_component<Gameplay_Script_Handler>();
    if (c == nullptr) throw std::runtime_error("no level controller");
    return *c;
}

LevelModels& LevelFixture::level() {
    auto* l = find_component<LevelModels>();
    if (l == nullptr || !l->is_active_and_enabled()) throw std::runtime_error("no active level");
    return *l;
}

void LevelFixture::seconds(double s) {
    const auto frames = static_cast<long>(std::ceil(s * 60.0 - 1e-6));
    for (long i = 0; i < frames; ++i) game_->frame();
}

void LevelFixture::start_hunting() {
    seconds(2.0);
    controller().Ok_dailoug_pressed();
    seconds(2.05);
}

}  // namespace rh::test
