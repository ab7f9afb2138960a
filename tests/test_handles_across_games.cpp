// Handles and process-wide statics across worlds: nothing kept from one game may
// name anything of the next.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdsUtility.hpp"
#include "app/Game.hpp"
#include "engine/World.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "state/MyGameConstants.hpp"
#include "platform/Audio.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"
#include "presentation/DialogueFalseScript.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"
#include "shell/SoundManager_Script.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

// Creates worlds and whole games one after another and checks that handles and statics from an
// earlier one are empty or back at their start values in the next. The helper starts a Game in
// scenario mode on a temporary data directory and can load Level1 straight away; after a failed
// create it records the failure and returns null, so callers assert on the result first. The inner
// blocks in the tests set the order, since the first world or game has to be destroyed before its
// successor is made. A kept handle is then asked for its object while the new one is running.
std::unique_ptr<Game> new_game(const test::TempDir& dir, bool in_level = true) {
    GameConfig config;
    config.data_dir = dir.path().string();
    config.scenario_mode = true;
    auto created = Game::create(config);
    EXPECT_TRUE(created) << created.message();
    if (!created) return nullptr;
    auto game = created.take();
    if (in_level) game->world().load_now(*game->world().scene_index("Level1"));
    return game;
}

TEST(HandlesAcrossWorlds, AHandleFromAPastWorldNeverResolvesInTheNext) {
    // Declared outside the block so that they outlive the first world.
    Ref<GameObject> object;
    Ref<AudioSource> source;
    {
        World first;
        GameObject& o = create_object("first");
        object = Ref<GameObject>(o);
        source = Ref<AudioSource>(o.add_component<AudioSource>());
    }
    World second;
    // Same build order, so the same slots are taken again.
    GameObject& o = create_object("second");
    // Fills the audio slot again too; otherwise the kept source could read null just because its
    // slot was empty.
    o.add_component<AudioSource>();
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(source.get(), nullptr);
    EXPECT_EQ(Ref<GameObject>(o).handle().index, object.handle().index) << "the test reuses the slot";
}

TEST(HandlesAcrossWorlds, AReusedSlotNeverAnswersToItsOldHandle) {
    World world;
    GameObject& first = create_object("first");
    const Ref<GameObject> old(first);
    destroy(first);
    // Lets the destroy complete, so the slot is free when the second object is created.
    world.step(1.0 / 60.0);
    GameObject& second = create_object("second");
    // The index is the same and yet the old handle gives null, so the index alone cannot be what
    // identifies an object.
    EXPECT_EQ(Ref<GameObject>(second).handle().index, old.handle().index);
    EXPECT_EQ(old.get(), nullptr);
}

TEST(HandlesAcrossWorlds, ATextKeptAcrossGameCreateReadsEmpty) {
    test::TempDir dir;
    Ref<Text> kept;
    {
        auto game = new_game(dir);
        ASSERT_NE(game, nullptr);
        kept = Ref<Text>(find_component<Text>());
        // The text must resolve now, or reading null later would prove nothing.
        ASSERT_NE(kept.get(), nullptr);
    }
    auto next = new_game(dir);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(kept.get(), nullptr);
}

TEST(HandlesAcrossWorlds, ATextKeptAcrossARestartReadsEmpty) {
    test::TempDir dir;
    auto game = new_game(dir);
    ASSERT_NE(game, nullptr);
    const Ref<Text> kept(find_component<Text>());
    ASSERT_NE(kept.get(), nullptr);
    // Here the Game object itself lives on, so the restart has to invalidate the handle without a
    // destructor of Game running.
    const auto restarted = game->restart();
    ASSERT_TRUE(restarted) << restarted.message();
    // Brings in a new set of level texts, which the old handle must not pick up.
    game->world().load_now(*game->world().scene_index("Level1"));
    EXPECT_EQ(kept.get(), nullptr);
}

// What a game leaves in the statics, and how each reads when it is back at its start value.
TEST(HandlesAcrossWorlds, GameCreateStartsFromCleanStatics) {
    struct Case {
        const char* name;
        bool (*clean)();
    };
    // The Ref rows compare the raw handle with an empty one, because get() would also give null
    // for a stale handle that nobody had reset. The lambdas read the statics when called, not when
    // this table is built.
    const Case cases[] = {
        {"gsh", [] { return Gameplay_Script_Handler::gsh.handle() == Handle{}; }},
        {"ObjectiveDialougVideo::_instance", [] { return ObjectiveDialougVideo::_instance.handle() == Handle{}; }},
        {"SoundManager_Script::_instance", [] { return SoundManager_Script::_instance.handle() == Handle{}; }},
        {"AdsUtility::RewardedcallbackObj", [] { return AdsUtility::RewardedcallbackObj.handle() == Handle{}; }},
        {"AdsUtility::CPCheck", [] { return AdsUtility::CPCheck == 0; }},
        {"AdsUtility::BigbannerView", [] { return AdsUtility::BigbannerView == 0; }},
        {"AllEnemiesDie", [] { return !DialogueFalseScript::AllEnemiesDie; }},
        {"Total_Fish_To_Be_Killed", [] { return MyGameConstants::Total_Fish_To_Be_Killed != 99; }},
        {"listener volume", [] { return AudioListener::volume() == 1.0f; }},
    };
    test::TempDir dir;
    {
        auto game = new_game(dir);
        ASSERT_NE(game, nullptr);
        for (int i = 0; i < 300; ++i) game->frame();  // the level is up and its statics are set
        // What the component is does not matter here; the static just has to hold a handle that is
        // not empty.
        AdsUtility::RewardedcallbackObj = Ref<Component>(find_component<Text>());
        // From here on the values differ from what the table accepts, such as 3 against 0 and a
        // volume of 0.25 against 1, so a static left alone fails its row.
        AdsUtility::CPCheck = 3;
        AdsUtility::BigbannerView = 7;
        DialogueFalseScript::AllEnemiesDie = true;
        MyGameConstants::Total_Fish_To_Be_Killed = 99;
        AudioListener::set_volume(0.25f);
        ASSERT_NE(Gameplay_Script_Handler::gsh.get(), nullptr);
    }
    test::TempDir other;
    // No level is loaded, since its scripts would set statics such as gsh again before the check.
    auto next = new_game(other, false);
    ASSERT_NE(next, nullptr);
    for (const Case& c : cases) EXPECT_TRUE(c.clean()) << c.name;
}

}  // namespace
}  // namespace rh
