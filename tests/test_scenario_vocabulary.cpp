/*
 * Checks the text a scenario line is refused with and the commands an accepted one becomes.
 * Malformed lines go through one helper that parses a line and compares the whole formatted error,
 * so the wording of a message is tested together with the rule behind it. Later tests look at the
 * vocabulary that supplies the verbs and expectations: first the shared built-in one, then small
 * ones filled on the spot. The last test takes such a vocabulary the full way, from declaration
 * through parsing to a runner working on a started game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/Game.hpp"
#include "app/ScenarioCommands.hpp"
#include "app/ScenarioRunner.hpp"
#include "app/ScenarioScript.hpp"
#include "engine/StaticFields.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

using namespace grammar;

struct Malformed {
    std::string_view line;
    std::string_view message;
};

// The assertion's early return leaves only this helper, so a line that wrongly parses is reported
// and the caller's loop still tries the remaining cases. It also guards the dereference of the
// error below it.
void expect_malformed(const Malformed& c) {
    const ScenarioParse parsed = parse_scenario(c.line);
    ASSERT_TRUE(parsed.error) << c.line;
    // The script's name is supplied only when the error is formatted, which is why every expected
    // message begins with t.scn whatever was parsed.
    EXPECT_EQ(parsed.error->format("t.scn"), c.message);
}

// Each of these was once narrowed without a check: a day-long wait from 1e300,
// scene 2 from 4294967298, 1215752191 stored for 99999999999.
TEST(ScenarioNumbers, OutOfRangeIsMalformedBeforeAnyNarrowing) {
    // Many of these values would look valid if cut to 32 bits first: 4294967297 becomes 1, an
    // acceptable number of fish, and 4294967296 becomes 0, an acceptable count. The range must
    // therefore be tested on the wide value. 99999999999999999999 does not even fit 64 bits, yet
    // the message still has to repeat it as written.
    const Malformed cases[] = {
        {"wait 1e300", "t.scn:1: wait: expected a number of seconds from 0 to 86400, got 1e300"},
        {"wait 86400.5", "t.scn:1: wait: expected a number of seconds from 0 to 86400, got 86400.5"},
        {"wait-until scene 1 max 1e300", "t.scn:1: wait-until: expected at most 86400 seconds after max, got 1e300"},
        {"wait-frames 99999999999999999999",
         "t.scn:1: wait-frames: expected a whole number of frames from 0 to 5184000, got 99999999999999999999"},
        {"wait-steps 9223372036854775807",
         "t.scn:1: wait-steps: expected a whole number of physics steps from 0 to 5184000, got 9223372036854775807"},
        {"scene 4294967298", "t.scn:1: scene: expected a scene build index or name, got 4294967298"},
        {"expect scene 4294967298", "t.scn:1: expect scene: expected a scene build index or name, got 4294967298"},
        {"pref set k int 99999999999",
         "t.scn:1: pref: expected an int value from -2147483648 to 2147483647, got 99999999999"},
        {"pref set k int -2147483649",
         "t.scn:1: pref: expected an int value from -2147483648 to 2147483647, got -2147483649"},
        {"pref set k float 1e300",
         "t.scn:1: pref: expected a float value from -3.40282346638529e+38 to 3.40282346638529e+38, got 1e300"},
        {"expect bigbanner 1e300 250 0 0",
         "t.scn:1: expect bigbanner: expected none or a banner width from -1000000 to 1000000, got 1e300"},
        {"expect bigbanner 300 250 0 -1e300",
         "t.scn:1: expect bigbanner: expected a banner y from -1000000 to 1000000, got -1e300"},
        {"kill shark 4294967297", "t.scn:1: kill: expected a number of fish from 1 to 1000000, got 4294967297"},
        {"look 1e300 0", "t.scn:1: look: expected a drag in pixels from -1000000 to 1000000, got 1e300"},
        {"slider A.b 1e300", "t.scn:1: slider: expected a slider value from -1000000 to 1000000, got 1e300"},
        {"expect euler #A 0 1e300 0",
         "t.scn:1: expect euler: expected an angle in degrees from -1000000 to 1000000, got 1e300"},
        {"expect position #A 0 0 1e39",
         "t.scn:1: expect position: expected a coordinate from -1000000 to 1000000, got 1e39"},
        {"expect event e 4294967296",
         "t.scn:1: expect event: expected an event count from 0 to 1000000, got 4294967296"},
        {"expect interstitials 1 4294967296",
         "t.scn:1: expect interstitials: expected a placement number from 0 to 1000000, got 4294967296"},
        {"expect count Fish 4294967296",
         "t.scn:1: expect count: expected a number of instances from 0 to 1000000, got 4294967296"},
        {"expect volume music 1e300", "t.scn:1: expect volume: expected a volume from 0 to 1000000, got 1e300"},
        {"expect timescale 1e300", "t.scn:1: expect timescale: expected a time scale from 0 to 1000000, got 1e300"},
    };
    for (const Malformed& c : cases) expect_malformed(c);
}

TEST(ScenarioNumbers, RangeEndsAreAccepted) {
    // Limits are inclusive: 86400 seconds passes here while 86400.5 is refused above, and
    // -2147483648 passes while -2147483649 does not.
    for (const std::string_view line :
         {"wait 86400", "wait-until scene 1 max 86400", "wait-frames 5184000", "scene 1000000",
          "pref set k int 2147483647", "pref set k int -2147483648", "pref set k float -3.4e38",
          "expect bigbanner -1000000 1000000 0 0", "kill any 1000000"}) {
        const ScenarioParse parsed = parse_scenario(line);
        // The streamed part is evaluated only when the expectation fails, so the error is not
        // dereferenced for a line that parsed.
        EXPECT_FALSE(parsed.error) << line << " -> " << parsed.error->format("t.scn");
    }
}

TEST(ScenarioVocabulary, ShellExpectationsCheckTheirArguments) {
    const Malformed cases[] = {
        {"expect notification daily in 24", "t.scn:1: expect notification: expected a notification id, got daily"},
        {"expect quality high", "t.scn:1: expect quality: expected a quality level, got high"},
    };
    for (const Malformed& c : cases) expect_malformed(c);
}

TEST(ScenarioVocabulary, KeyLinesNameKeysADeviceCanPress) {
    const Malformed cases[] = {
        {"key Spce", "t.scn:1: key: expected a key name, got Spce"},
        {"key pad_leftx down", "t.scn:1: key: expected a key name, got pad_leftx"},
    };
    for (const Malformed& c : cases) expect_malformed(c);
    // The action after the key may be left out, or be tap, down or up. A pad_ prefix is not enough
    // by itself: pad_back is accepted, pad_leftx is not.
    for (std::string_view ok : {"key back", "key escape tap", "key pad_back down", "key mouse_left up", "key f5"}) {
        EXPECT_FALSE(parse_scenario(ok).error) << ok;
    }
}

TEST(ScenarioVocabulary, EveryParsedLineCarriesItsHandler) {
    const ScenarioParse parsed =
        parse_scenario("wait 1\nexpect scene 0\nwait-until scene 0 max 1\nstick release\nad close\nkill any\n");
    ASSERT_FALSE(parsed.error) << parsed.error->format("t.scn");
    for (const ScenarioCommand& c : parsed.commands) {
        ASSERT_NE(c.definition, nullptr) << c.verb;
        // Compares addresses, so a command has to point at the vocabulary's own entry and not at a
        // copy. A vocabulary must then outlive the commands parsed with it.
        EXPECT_EQ(c.definition, scenario_vocabulary().verb(c.verb));
        EXPECT_TRUE(c.definition->run) << c.verb;
    }
}

TEST(ScenarioVocabulary, RefusesEntriesWithoutHandlerOrDeclaredTwice) {
    ScenarioVocabulary v;
    EXPECT_THROW(v.add(ScenarioVerb{"hop", {exactly({})}, nullptr}), std::logic_error);
    EXPECT_THROW(v.add(ScenarioExpectation{"hopped", {exactly({})}, nullptr}), std::logic_error);
    // This add stands outside any EXPECT_THROW: the refused attempt above must have left no "hop"
    // behind, or this one would throw as a duplicate and fail the test.
    v.add({"hop", {exactly({})}, [](ScenarioRunner&, const ScenarioCommand&) { return Check::ok(); }});
    // The handler is present this time, so the repeated word is the only reason left to refuse it.
    EXPECT_THROW(v.add({"hop", {exactly({})}, [](ScenarioRunner&, const ScenarioCommand&) { return Check::ok(); }}),
                 std::logic_error);
    for (const ScenarioVerb& verb : scenario_vocabulary().verbs()) EXPECT_TRUE(verb.run) << verb.word;
    for (const ScenarioExpectation& e : scenario_vocabulary().expectations()) EXPECT_TRUE(e.check) << e.kind;
}

// A subsystem's verb, declared once, is both parsed and run; words of other
// vocabularies are not.
TEST(ScenarioVocabulary, ParsesAndRunsExactlyTheVerbsItDeclares) {
    // Both handlers below capture this by reference, so it is declared ahead of the vocabulary
    // that stores them.
    int hops = 0;
    ScenarioVocabulary v;
    // A new vocabulary has no verbs at all, not even expect. Its pattern list stays empty because
    // the body is marked as an expectation, and the handler passes the words on to the runner.
    v.add({"expect",
           {},
           [](ScenarioRunner& r, const ScenarioCommand& c) { return r.expect(c.args); },
           ScenarioBody::Expectation});
    v.add({"hop", {exactly({whole("a number of hops", 1, 3)})}, [&hops](ScenarioRunner&, const ScenarioCommand& c) {
               // Dereferenced without a check because the pattern has already limited the argument
               // to a whole number from 1 to 3 during parsing.
               hops += static_cast<int>(*parse_integer(c.args[0]));
               return Check::ok();
           }});
    v.add(ScenarioExpectation{"hops",
                              {exactly({whole("a number of hops", 0, 9)})},
                              [&hops](ScenarioRunner&, const std::vector<std::string>& body) {
                                  // The body starts after the kind, so for "expect hops 5" body[0]
                                  // is "5". The comparison is between texts, not numbers.
                                  return std::to_string(hops) == body[0] ? Check::ok()
                                                                         : Check::fail(body[0], std::to_string(hops));
                              }});

    EXPECT_EQ(parse_scenario("wait 1", v).error->format("t.scn"), "t.scn:1: wait: expected a command, got wait");
    EXPECT_EQ(parse_scenario("hop 4", v).error->format("t.scn"),
              "t.scn:1: hop: expected a number of hops from 1 to 3, got 4");
    // The kind is looked up in v as well. As scene is unknown there, the message stops at
    // "expect:" instead of naming "expect scene:" as the built-in vocabulary does.
    EXPECT_EQ(parse_scenario("expect scene 0", v).error->format("t.scn"),
              "t.scn:1: expect: expected an expectation kind, got scene");

    // Declared before the game so that it is destroyed after it, since the game's data directory
    // lies inside.
    test::TempDir dir;
    reset_all_statics();
    GameConfig config;
    config.data_dir = dir.path().string();
    config.scenario_mode = true;
    auto created = Game::create(config);
    ASSERT_TRUE(created) << created.message();
    auto game = created.take();
    const auto started = game->start();
    ASSERT_TRUE(started) << started.message();
    // 2 and 3 each fit the 1 to 3 allowed per hop, and their sum 5 fits the 0 to 9 of the
    // expectation.
    const ScenarioParse parsed = parse_scenario("hop 2\nhop 3\nexpect hops 5\n", v);
    ASSERT_FALSE(parsed.error) << parsed.error->format("t.scn");
    // The runner gets the same vocabulary the script was parsed with, so the expect line finds
    // hops in it.
    ScenarioRunner runner(*game, "t.scn", v);
    EXPECT_EQ(runner.run(parsed.commands), 0);
    EXPECT_EQ(hops, 5);
}

}  // namespace
}  // namespace rh
