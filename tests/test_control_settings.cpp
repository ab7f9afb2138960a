// The player's control settings in a real game: keys rebound with a clash swapped or
// refused (never two actions on one key), a reset, the look settings, all kept across
// launches, and stored values that cannot be used left out or clamped with a log line.
#include <gtest/gtest.h>

#include <set>

#include "engine/DebugLog.hpp"
#include "platform/Input.hpp"
#include "state/ControlSettings.hpp"
#include "support/TestGame.hpp"

namespace rh {
namespace {

using Outcome = Rebinding::Outcome;

// Puts the key of each entry of kKeyActions into a set. The second part of insert's result is
// false when the key is already there, so a clash fails under that key's name. EXPECT rather than
// ASSERT lets the sweep go on and report further clashes. Callers run it after a rebind or a load,
// since it reads the bindings as they stand at the call.
void expect_one_action_a_key() {
    std::set<std::string> keys;
    for (const KeyAction& a : kKeyActions) {
        const std::string k = ControlSettings::key_of(a.button);
        // Two actions without a key would both give the empty string and look like a clash, so
        // empty results stay out of the set.
        if (!k.empty()) {
            EXPECT_TRUE(keys.insert(k).second) << k << " is on two actions";
        }
    }
}

TEST(ControlSettings, AChosenKeyIsBoundSwappedOrRefusedNeverSharedSilently) {
    struct Case {
        const char* key;
        Outcome outcome;
        const char* lamp_after;  // the lamp's key afterwards
        const char* other;       // the action whose key is checked as well, and its key afterwards
        const char* other_after;
        const char* says;
    };
    // The lamp starts on L. K is free. Q is Lean Left's, so the two trade and Lean Left ends on L.
    // 1 and Escape are refused with a reason and nothing moves. L is the lamp's own key, which
    // counts as no change.
    const Case cases[] = {
        {"k", Outcome::Bound, "k", "Lean Left", "q", "Lamp is on K"},
        {"q", Outcome::Swapped, "q", "Lean Left", "l", "Lamp is on Q; Lean left moves to L"},
        {"1", Outcome::Refused, "l", "Select Weapon 1", "1", "1 is kept for Select Weapon 1; Lamp stays on L"},
        {"escape", Outcome::Refused, "l", "Pause", "p", "Escape is the back key; Lamp stays on L"},
        {"l", Outcome::Unchanged, "l", "Lean Left", "q", "Lamp stays on L"},
    };
    for (const Case& c : cases) {
        // A new directory for each case keeps one rebind out of the next: with a shared one the
        // lamp would begin the second row on K, and its old key could not pass to Lean Left as L.
        test::TempDir dir;
        auto game = test::make_test_game(dir);
        GamePrefs prefs(game->prefs());
        const Rebinding r = ControlSettings::rebind(prefs, "Toggle Flashlight", c.key);
        EXPECT_EQ(r.outcome, c.outcome) << c.key;
        EXPECT_EQ(r.text, c.says);
        EXPECT_EQ(ControlSettings::key_of("Toggle Flashlight"), c.lamp_after) << c.key;
        // Asks Input, not ControlSettings, so the swap must have reached the bindings themselves.
        // The keyboard key has to come first in the list.
        EXPECT_EQ(Input::keys_of(c.other).front(), c.other_after) << c.key;
        expect_one_action_a_key();
        // The controller's button for the lamp is kept whatever its key.
        const std::vector<std::string> lamp = Input::keys_of("Toggle Flashlight");
        EXPECT_NE(std::find(lamp.begin(), lamp.end(), "pad_x"), lamp.end()) << c.key;
    }
}

// Three games in turn use one directory: the first stores, the second reads back and resets, the
// third sees the reset. Jump goes from space to K and back to space.
TEST(ControlSettings, ReboundKeysAndLookSettingsAreKeptAcrossLaunchesAndAResetBringsTheShippedKeysBack) {
    test::TempDir dir;
    {
        auto game = test::make_test_game(dir);
        GamePrefs prefs(game->prefs());
        // Q belongs to Lean Left, so this is a swap, and both halves have to be stored: the next
        // launch expects Lean Left on L.
        ControlSettings::rebind(prefs, "Toggle Flashlight", "q");
        ControlSettings::rebind(prefs, "Jump", "k");
        ControlSettings::set_mouse_look(prefs, 2.5f);
        ControlSettings::set_stick_look(prefs, 0.5f);
        ControlSettings::set_invert_look(prefs, true);
    }
    {
        auto game = test::make_test_game(dir);
        EXPECT_EQ(ControlSettings::key_of("Toggle Flashlight"), "q");
        EXPECT_EQ(ControlSettings::key_of("Lean Left"), "l");
        EXPECT_EQ(ControlSettings::key_of("Jump"), "k");
        EXPECT_FLOAT_EQ(ControlSettings::look.mouse, 2.5f);
        EXPECT_FLOAT_EQ(ControlSettings::look.stick, 0.5f);
        EXPECT_TRUE(ControlSettings::look.invert);
        GamePrefs prefs(game->prefs());
        ControlSettings::reset_keys(prefs);
        EXPECT_EQ(ControlSettings::key_of("Toggle Flashlight"), "l");
        EXPECT_EQ(ControlSettings::key_of("Lean Left"), "q");
        EXPECT_EQ(ControlSettings::key_of("Jump"), "space");
        // A reset drops the stored entry instead of writing the shipped keys into it, so a later
        // launch finds no changes to apply.
        EXPECT_FALSE(prefs.has(ControlPrefKeys::keys));
    }
    auto game = test::make_test_game(dir);
    EXPECT_EQ(ControlSettings::key_of("Jump"), "space") << "the reset is kept too";
}

TEST(ControlSettings, StoredValuesThatCannotBeUsedAreLeftOutOrClampedWithALogLine) {
    struct Case {
        const char* keys;
        const char* logged;
    };
    // The stored form is action=key, with | between pairs. In turn: an unknown key, an unknown
    // action, two keys that rebinding refuses as well, a key another action holds (loading does
    // not swap), and a pair without its equals sign.
    const Case cases[] = {
        {"Toggle Flashlight=zz", "\"Toggle Flashlight=zz\", which no action can take"},
        {"Nothing=k", "\"Nothing=k\", which no action can take"},
        {"Toggle Flashlight=1", "\"Toggle Flashlight=1\", which no action can take"},
        {"Toggle Flashlight=escape", "\"Toggle Flashlight=escape\", which no action can take"},
        {"Toggle Flashlight=w", "\"Toggle Flashlight=w\", which no action can take"},  // Forward's
        {"Toggle Flashlight", "\"Toggle Flashlight\", which no action can take"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        { test::make_test_game(dir)->prefs().set_string("controls.keys", std::string(c.keys) + "|Jump=k"); }
        // Cleared between the game that stored the value and the one that loads it, so a line
        // found afterwards comes from the load under test.
        DebugLog::instance().clear();
        auto game = test::make_test_game(dir);
        EXPECT_TRUE(DebugLog::instance().contains(c.logged)) << c.keys;
        EXPECT_EQ(ControlSettings::key_of("Toggle Flashlight"), "l") << c.keys;
        // The bad pair is stored first, so this also shows that reading goes on past it.
        EXPECT_EQ(ControlSettings::key_of("Jump"), "k") << "the usable pair is kept";
        expect_one_action_a_key();
    }
    test::TempDir dir;
    {
        auto game = test::make_test_game(dir);
        // Written straight to the store, not through the ControlSettings setters, to get values in
        // that are out of range: 40 is cut to the top of 0.1 to 5, and 7 is read as on but still
        // logged.
        game->prefs().set_float("controls.mouseLook", 40.0f);
        game->prefs().set_int("controls.invertLook", 7);
    }
    DebugLog::instance().clear();
    auto game = test::make_test_game(dir);
    EXPECT_FLOAT_EQ(ControlSettings::look.mouse, 5.0f);
    EXPECT_TRUE(ControlSettings::look.invert);
    EXPECT_TRUE(DebugLog::instance().contains("prefs: controls.mouseLook holds 40, outside 0.1 to 5; playing with 5"));
    EXPECT_TRUE(DebugLog::instance().contains("prefs: controls.invertLook holds 7"));
}

}  // namespace
}  // namespace rh
