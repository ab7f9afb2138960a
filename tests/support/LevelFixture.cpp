/*
 * Boots a real game in its own temporary directory, loads the level scene and then moves it along
 * only by stepping frames, so tests act on live objects. The chosen level goes into the store
 * before the scene loads, because the scene starts from what the store holds. The accessors look
 * their object up on each call and throw when it is missing, and the hunting helpers are built on
 * them and on the frame stepper.
 */
#include "support/LevelFixture.hpp"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/DataDir.hpp"
#include "kit/CreatureDamage.hpp"
#include "services/LocalServices.hpp"
#include "support/TestGame.hpp"

namespace rh::test {

// Cuts the text just before the header of level count + 1: with count 2 the loop finds three
// headers and the third is the cut. When the file has fewer levels, end becomes npos, which stops
// the loop and makes substr keep everything.
std::string write_first_levels(const TempDir& dir, int count) {
    std::ifstream in(find_data_dir() + "/levels.toml");
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    std::size_t end = 0;
    for (int i = 0; i <= count && end != std::string::npos; ++i) end = text.find("[[level]]", end + 1);
    const std::string path = (dir.path() / "levels.toml").string();
    std::ofstream(path) << text.substr(0, end);
    return path;
}

LevelFixture::LevelFixture(std::optional<int> stored_level, const std::string& levels_file, bool with_sound) {
    game_ = make_test_game(dir_, levels_file, with_sound);
    // A player reaches a level through the menu, where the consent answer started the ads.
    game_->local_services().ads().initialize(true);
    // Tests the optional, not the number, so a stored 0 is written too.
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

// Steps at 60 frames a second, rounded up. The 1e-6 keeps floating-point error from adding a
// frame: 2.05 s gives 123, not 124.
void LevelFixture::seconds(double s) {
    const auto frames = static_cast<long>(std::ceil(s * 60.0 - 1e-6));
    for (long i = 0; i < frames; ++i) game_->frame();
}

// Only an actual kill lowers n; dead, inactive and non-matching children are passed over. With too
// few matches it ends quietly, having killed those it found.
void LevelFixture::kill_fish(int n, bool wanted) {
    GameObject& group = *level().enemies.get();
    for (std::size_t i = 0; i < group.child_count() && n > 0; ++i) {
        auto* fish = group.child(i)->get_component<CreatureDamage>();
        if (fish == nullptr || fish->dead() || !group.child(i)->active_self()) continue;
        if (level().counts(static_cast<LevelModels::killFishType>(fish->killFishType())) != wanted) continue;
        fish->die();
        --n;
    }
}

std::vector<CreatureDamage*> LevelFixture::all_fish() {
    std::vector<Component*> found;
    find_components("CreatureDamage", found);
    std::vector<CreatureDamage*> fish;
    for (Component* c : found) fish.push_back(static_cast<CreatureDamage*>(c));
    return fish;
}

// Gives up without an error after 1200 frames, so a dialog that never opens cannot hang the test.
void LevelFixture::wait_for_objective() {
    // A cut scene opens the objective when it ends.
    for (int frame = 0; frame < 60 * 20 && !controller().objective_dailoug->active_self(); ++frame) game_->frame();
}

void LevelFixture::start_hunting() {
    seconds(2.0);
    wait_for_objective();
    controller().Ok_dailoug_pressed();
    seconds(2.05);
}

}  // namespace rh::test
