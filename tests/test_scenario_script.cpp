/*
 * Pins down the scenario language as parse_scenario() reads it: which lines are commands, how they
 * split into a verb and arguments, and the exact wording of the error for a bad line. Two tables
 * carry most of the weight, one of lines that must parse and one of lines that must fail with a
 * given message. The remaining tests cover line counting, comments, quoting, byte marks and line
 * endings, and the two number parsers. A parse yields its commands or an error, and the tests look
 * at the error before reading a command.
 */
#include <gtest/gtest.h>

#include "app/ScenarioScript.hpp"

namespace rh {
namespace {

using Args = std::vector<std::string>;

// One accepted line and the command it must become. Arguments are the tokens as text, with quotes
// removed but numbers unconverted, so 1e-1 stays 1e-1.
struct WellFormed {
    std::string_view line;
    std::string_view verb;
    Args args;
    // A command without a max clause carries this limit as well, even one that waits for nothing,
    // so rows leave it out unless the line sets its own.
    double max_seconds = 30.0;
};

// The table doubles as a list of the grammar, so a new command or a new form of one belongs here
// along with its bad forms in the table of malformed lines.
TEST(ScenarioScript, AcceptsEveryDocumentedCommand) {
    // Some rows pin a finer rule. A quoted "max" is the text to look for while a bare max starts
    // the time limit, so one line can hold both. A max clause goes to max_seconds and leaves the
    // arguments. A quoted empty string is still an argument, and a quoted name with a space stays
    // in one piece.
    const WellFormed cases[] = {
        {"scene 1", "scene", {"1"}},
        {"scene Level1", "scene", {"Level1"}},
        {R"(scene "Main Menu")", "scene", {"Main Menu"}},
        {"wait 0.5", "wait", {"0.5"}},
        {"wait 0", "wait", {"0"}},
        {"wait 1e-1", "wait", {"1e-1"}},
        {"wait-frames 10", "wait-frames", {"10"}},
        {"wait-steps 0", "wait-steps", {"0"}},
        {"wait-until scene 1 max 10", "wait-until", {"scene", "1"}, 10.0},
        {"wait-until active #Panel", "wait-until", {"active", "#Panel"}},
        {"wait-until interstitials 3 0 2 max 0.5", "wait-until", {"interstitials", "3", "0", "2"}, 0.5},
        {R"(wait-until text #T "max" max 2)", "wait-until", {"text", "#T", "max"}, 2.0},
        {R"(wait-until log "saved")", "wait-until", {"log", "saved"}},
        {"press Gameplay_Script_Handler.pause_btn", "press", {"Gameplay_Script_Handler.pause_btn"}},
        {"press Store.buy 3", "press", {"Store.buy", "3"}},
        {"down Player.fire", "down", {"Player.fire"}},
        {"up Player.fire", "up", {"Player.fire"}},
        {"key back", "key", {"back"}},
        {"key space down", "key", {"space", "down"}},
        {"key 1 up", "key", {"1", "up"}},
        {"key w tap", "key", {"w", "tap"}},
        {"stick 0.5 -1", "stick", {"0.5", "-1"}},
        {"stick release", "stick", {"release"}},
        {"look -12.5 3", "look", {"-12.5", "3"}},
        {"slider Options.music_slider 0.25", "slider", {"Options.music_slider", "0.25"}},
        {"tap", "tap", {}},
        {"tap 0 1", "tap", {"0", "1"}},
        {"kill shark", "kill", {"shark"}},
        {"kill target 3", "kill", {"target", "3"}},
        {"kill napolean 1", "kill", {"napolean", "1"}},
        {"player-die", "player-die", {}},
        {"quit", "quit", {}},
        {"restart", "restart", {}},
        {"pref set coins int -5", "pref", {"set", "coins", "int", "-5"}},
        {"pref set volume float 0.5", "pref", {"set", "volume", "float", "0.5"}},
        {R"(pref set name string "Reef Diver")", "pref", {"set", "name", "string", "Reef Diver"}},
        {R"(pref set empty string "")", "pref", {"set", "empty", "string", ""}},
        {"pref del coins", "pref", {"del", "coins"}},
        {"ad interstitial nofill", "ad", {"interstitial", "nofill"}},
        {"ad rewarded ready", "ad", {"rewarded", "ready"}},
        {"ad close", "ad", {"close"}},
        {"ad rewarded finish", "ad", {"rewarded", "finish"}},
        {"screenshot out/menu.png", "screenshot", {"out/menu.png"}},
        {"expect scene Menu", "expect", {"scene", "Menu"}},
        {"expect active Gameplay.pause_panel", "expect", {"active", "Gameplay.pause_panel"}},
        {"expect inactive #Hud/0/2", "expect", {"inactive", "#Hud/0/2"}},
        {R"(expect text Level.title "Level 3")", "expect", {"text", "Level.title", "Level 3"}},
        {R"(expect text-contains #Hint "spear")", "expect", {"text-contains", "#Hint", "spear"}},
        {"expect interactable Menu.play false", "expect", {"interactable", "Menu.play", "false"}},
        {"expect timescale 0", "expect", {"timescale", "0"}},
        {"expect pref coins 10", "expect", {"pref", "coins", "10"}},
        {"expect pref coins absent", "expect", {"pref", "coins", "absent"}},
        {"expect event level_start", "expect", {"event", "level_start"}},
        {"expect event level_start 2", "expect", {"event", "level_start", "2"}},
        {"expect no-event level_fail", "expect", {"no-event", "level_fail"}},
        {"expect interstitials 3 0 2", "expect", {"interstitials", "3", "0", "2"}},
        {"expect interstitials none", "expect", {"interstitials", "none"}},
        {"expect rewarded 1", "expect", {"rewarded", "1"}},
        {"expect banner hidden", "expect", {"banner", "hidden"}},
        {"expect bigbanner none", "expect", {"bigbanner", "none"}},
        {"expect bigbanner 300 250 0 -10.5", "expect", {"bigbanner", "300", "250", "0", "-10.5"}},
        {R"(expect toast "Not ready")", "expect", {"toast", "Not ready"}},
        {R"(expect log "ad closed")", "expect", {"log", "ad closed"}},
        {R"(expect no-log "error")", "expect", {"no-log", "error"}},
        {"expect euler #Gun 0 359.5 90", "expect", {"euler", "#Gun", "0", "359.5", "90"}},
        {"expect position Player 1 -2 3.25", "expect", {"position", "Player", "1", "-2", "3.25"}},
        {"expect count CreatureDamage 12", "expect", {"count", "CreatureDamage", "12"}},
        {R"(expect url "https://example.org/app?id=1")", "expect", {"url", "https://example.org/app?id=1"}},
        {"expect exit-dialog shown", "expect", {"exit-dialog", "shown"}},
        {"expect interstitial-count 0", "expect", {"interstitial-count", "0"}},
        {"expect volume music 0.75", "expect", {"volume", "music", "0.75"}},
        {"expect quality 2", "expect", {"quality", "2"}},
        {"expect notification 1234 in 24", "expect", {"notification", "1234", "in", "24"}},
        {"expect notification 1234 absent", "expect", {"notification", "1234", "absent"}},
        {"expect value Gameplay.total_Fish 5", "expect", {"value", "Gameplay.total_Fish", "5"}},
        {"expect value Player.offset 1,2,3", "expect", {"value", "Player.offset", "1,2,3"}},
        {"expect value MyGameConstants.buttons_Visible true",
         "expect",
         {"value", "MyGameConstants.buttons_Visible", "true"}},
        {R"(expect value Menu.label "two words")", "expect", {"value", "Menu.label", "two words"}},
    };
    for (const WellFormed& c : cases) {
        // The rows have no line break at the end, so the last line of a script must be read
        // without one.
        const ScenarioParse parsed = parse_scenario(c.line);
        // The text after << is evaluated only when the check fails, so the error is dereferenced
        // only when there is one. ASSERT ends the test here, because reading commands[0] below
        // needs a successful parse.
        ASSERT_FALSE(parsed.error) << c.line << " -> " << parsed.error->format("t.scn");
        ASSERT_EQ(parsed.commands.size(), 1u) << c.line;
        const ScenarioCommand& command = parsed.commands[0];
        // Lines are counted from 1, as an editor shows them.
        EXPECT_EQ(command.line, 1) << c.line;
        EXPECT_EQ(command.verb, c.verb) << c.line;
        EXPECT_EQ(command.args, c.args) << c.line;
        EXPECT_DOUBLE_EQ(command.max_seconds, c.max_seconds) << c.line;
    }
}

// One bad script and its whole message, in the shape file:line: command: expected something, got
// something.
struct Malformed {
    std::string_view script;
    std::string_view message;
};

// The command part of a message grows once the expectation kind is known: "expect bogus" fails as
// expect, while "expect text #T" fails as expect text. A missing token is reported as end of line,
// and a surplus one as a token found where the end of line was expected.
TEST(ScenarioScript, RejectsMalformedLinesWithAHelpfulMessage) {
    // A token that is no number and a number out of range get different messages: "wait abc" asks
    // for a number of seconds, while "wait -1" also names the range from 0 to 86400. Infinity
    // counts as no number. A quoted token is shown with its quotes, which keeps an empty one
    // visible. A quote must stand apart from its neighbours, so text touching it on either side is
    // refused.
    const Malformed cases[] = {
        {"bogus 1", "t.scn:1: bogus: expected a command, got bogus"},
        {"wait abc", "t.scn:1: wait: expected a number of seconds, got abc"},
        {"wait -1", "t.scn:1: wait: expected a number of seconds from 0 to 86400, got -1"},
        {"wait inf", "t.scn:1: wait: expected a number of seconds, got inf"},
        {"wait", "t.scn:1: wait: expected a number of seconds, got end of line"},
        {"wait 1 2", "t.scn:1: wait: expected end of line, got 2"},
        {"wait 1 #2", "t.scn:1: wait: expected end of line, got #2"},
        {"wait-frames 1.5", "t.scn:1: wait-frames: expected a whole number of frames, got 1.5"},
        {"wait-steps -2", "t.scn:1: wait-steps: expected a whole number of physics steps from 0 to 5184000, got -2"},
        {"wait-until", "t.scn:1: wait-until: expected an expectation kind, got end of line"},
        {"wait-until bogus 1", "t.scn:1: wait-until: expected an expectation kind, got bogus"},
        {"wait-until text #T", "t.scn:1: wait-until text: expected a quoted text, got end of line"},
        {"wait-until timescale fast max 5", "t.scn:1: wait-until timescale: expected a time scale, got fast"},
        {"wait-until scene 1 max 0", "t.scn:1: wait-until: expected a positive number of seconds after max, got 0"},
        {"wait-until scene 1 max soon",
         "t.scn:1: wait-until: expected a positive number of seconds after max, got soon"},
        {"wait-until scene 1 max", "t.scn:1: wait-until: expected a number of seconds after max, got end of line"},
        {"key", "t.scn:1: key: expected a key name, got end of line"},
        {"key space hold", "t.scn:1: key: expected down, up or tap, got hold"},
        {"stick 2 0", "t.scn:1: stick: expected release or a stick deflection from -1 to 1, got 2"},
        {"stick 0.5", "t.scn:1: stick: expected a stick deflection from -1 to 1, got end of line"},
        {"stick release now", "t.scn:1: stick: expected end of line, got now"},
        {"look 1", "t.scn:1: look: expected a drag in pixels, got end of line"},
        {"slider Options.music loud", "t.scn:1: slider: expected a slider value, got loud"},
        {"tap 0.5", "t.scn:1: tap: expected a screen fraction from 0 to 1, got end of line"},
        {"tap 1.5 0.5", "t.scn:1: tap: expected a screen fraction from 0 to 1, got 1.5"},
        {"kill cod", "t.scn:1: kill: expected a fish kind, target, wrong or any, got cod"},
        {"kill shark 0", "t.scn:1: kill: expected a number of fish from 1 to 1000000, got 0"},
        {"player-die now", "t.scn:1: player-die: expected end of line, got now"},
        {"quit 1", "t.scn:1: quit: expected end of line, got 1"},
        {"pref set k double 1", "t.scn:1: pref: expected int, float or string, got double"},
        {"pref set k int 1.5", "t.scn:1: pref: expected an int value, got 1.5"},
        {"pref set k float x", "t.scn:1: pref: expected a float value, got x"},
        {"pref set k string", "t.scn:1: pref: expected a string value, got end of line"},
        {"pref drop k", "t.scn:1: pref: expected set or del, got drop"},
        {"pref del", "t.scn:1: pref: expected a preference key, got end of line"},
        {"ad rewarded maybe", "t.scn:1: ad: expected ready, nofill or finish, got maybe"},
        {"ad banner", "t.scn:1: ad: expected interstitial, rewarded or close, got banner"},
        {"ad close now", "t.scn:1: ad: expected end of line, got now"},
        {"screenshot shot.jpg", "t.scn:1: screenshot: expected a file name ending in .png, got shot.jpg"},
        {"screenshot", "t.scn:1: screenshot: expected a file name ending in .png, got end of line"},
        {"scene 1.5", "t.scn:1: scene: expected a scene build index or name, got 1.5"},
        {"scene -1", "t.scn:1: scene: expected a scene build index or name, got -1"},
        {R"(press "")", R"(t.scn:1: press: expected a button handler (Comp.handler), got "")"},
        {"down", "t.scn:1: down: expected a button handler (Comp.handler), got end of line"},
        {"up A.b Up", "t.scn:1: up: expected end of line, got Up"},
        {"expect", "t.scn:1: expect: expected an expectation kind, got end of line"},
        {"expect bogus", "t.scn:1: expect: expected an expectation kind, got bogus"},
        {"expect active", "t.scn:1: expect active: expected an object name, got end of line"},
        {"expect text #T", "t.scn:1: expect text: expected a quoted text, got end of line"},
        {"expect interactable #B yes", "t.scn:1: expect interactable: expected true or false, got yes"},
        {"expect timescale -1", "t.scn:1: expect timescale: expected a time scale from 0 to 1000000, got -1"},
        {"expect pref k", "t.scn:1: expect pref: expected a value or absent, got end of line"},
        {"expect event e -1", "t.scn:1: expect event: expected an event count from 0 to 1000000, got -1"},
        {"expect interstitials", "t.scn:1: expect interstitials: expected a placement number or none, got end of line"},
        {"expect interstitials 3 x", "t.scn:1: expect interstitials: expected a placement number, got x"},
        {"expect interstitials none 3", "t.scn:1: expect interstitials: expected end of line, got 3"},
        {"expect rewarded 1.0", "t.scn:1: expect rewarded: expected a number of rewarded videos, got 1.0"},
        {"expect banner visible", "t.scn:1: expect banner: expected shown or hidden, got visible"},
        {"expect bigbanner 1 2", "t.scn:1: expect bigbanner: expected a banner x, got end of line"},
        {"expect euler #A 0 0", "t.scn:1: expect euler: expected an angle in degrees, got end of line"},
        {"expect position #A 0 0 0 0", "t.scn:1: expect position: expected end of line, got 0"},
        {"expect count Fish many", "t.scn:1: expect count: expected a number of instances, got many"},
        {"expect exit-dialog open", "t.scn:1: expect exit-dialog: expected shown or hidden, got open"},
        {"expect interstitial-count x",
         "t.scn:1: expect interstitial-count: expected a number of interstitials, got x"},
        {"expect volume sfx 1", "t.scn:1: expect volume: expected master or music, got sfx"},
        {"expect toast", "t.scn:1: expect toast: expected a quoted text, got end of line"},
        {R"(expect toast "a" "b")", R"(t.scn:1: expect toast: expected end of line, got "b")"},
        {"expect value Gameplay.moveY", "t.scn:1: expect value: expected a value, got end of line"},
        {R"(expect toast "unterminated)", "t.scn:1: expect toast: expected a closing quote, got end of line"},
        {R"(expect toast "ends with \")", "t.scn:1: expect toast: expected a closing quote, got end of line"},
        {R"(expect toast "a"b)", "t.scn:1: expect toast: expected a space after the closing quote, got b"},
        {R"(expect toast a"b")", R"(t.scn:1: expect toast: expected a space before the opening quote, got a"b")"},
        {R"("wait 1)", R"(t.scn:1: "wait: expected a closing quote, got end of line)"},
    };
    for (const Malformed& c : cases) {
        const ScenarioParse parsed = parse_scenario(c.script);
        // The error must be there before the next line reads it, and a script that parses by
        // mistake ends the test at this point.
        ASSERT_TRUE(parsed.error) << c.script;
        // The whole text is compared, so rewording a message in the parser means changing its row
        // here. A mismatch does not stop the loop, and the remaining rows are still checked.
        EXPECT_EQ(parsed.error->format("t.scn"), c.message);
    }
}

// Code that uses an error without formatting it relies on these parts. The command includes the
// expectation kind, and the expected part leaves out the word "expected", which format() adds
// along with the file name and line.
TEST(ScenarioScript, ErrorCarriesItsParts) {
    const ScenarioParse parsed = parse_scenario("wait 1\nexpect banner up\n");
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->line, 2);
    EXPECT_EQ(parsed.error->command, "expect banner");
    EXPECT_EQ(parsed.error->expected, "shown or hidden");
    EXPECT_EQ(parsed.error->got, "up");
}

// A message may be printed to a terminal, where a raw escape byte could change colours or move the
// cursor. ESC, BEL and NUL are therefore shown by name, and the C1 control U+009B as its code.
TEST(ScenarioScript, ControlBytesAreShownWrittenOutAndAByteOrderMarkIsSkipped) {
    struct Case {
        const char* what;
        // The script is a std::string because one case holds a NUL, which would end a plain C
        // string early and hide the rest.
        std::string text;
        std::string message;
    };
    // The NUL is added as a one-character string for the same reason. The C1 case is split into
    // two literals because a hex escape takes in all the hex digits after it, so the 2 of "2J"
    // would become part of \x9b.
    const Case cases[] = {
        {"escape and bell", "wait 1\n\x1b[31mred\x07\n",
         "f.scn:2: <ESC>[31mred<BEL>: expected a command, got <ESC>[31mred<BEL>"},
        {"a NUL", "wait 1\n" + std::string(1, '\0') + "\n", "f.scn:2: <NUL>: expected a command, got <NUL>"},
        {"a C1 control",
         "\xc2\x9b"
         "2J\n",
         "f.scn:1: \\u009b2J: expected a command, got \\u009b2J"},
    };
    for (const Case& c : cases) {
        // The trace names the case by its description, since the script itself holds bytes that do
        // not print well.
        SCOPED_TRACE(c.what);
        const ScenarioParse parsed = parse_scenario(c.text);
        ASSERT_TRUE(parsed.error);
        EXPECT_EQ(parsed.error->format("f.scn"), c.message);
    }
    // The three bytes EF BB BF are the UTF-8 byte order mark that some editors put at the start of
    // a file. Left in place they would become part of the first verb, and "wait" would not be
    // recognised.
    const ScenarioParse bom = parse_scenario("\xEF\xBB\xBFwait 1\n");
    EXPECT_FALSE(bom.error) << bom.error->format("bom.scn");
    ASSERT_EQ(bom.commands.size(), 1u);
    EXPECT_EQ(bom.commands[0].line, 1);
}

TEST(ScenarioScript, CountsLinesThroughBlanksAndComments) {
    // Counting by hand: 1 is a comment, 2 is blank, 3 is wait, 4 is an indented comment, 5 holds a
    // tab, 6 is wait-frames, 7 is a heading and 8 is quit. Lines without a command still move the
    // count on.
    const ScenarioParse parsed = parse_scenario(
        "# a scenario\n\nwait 1\n   # indented note\n\t\nwait-frames 2 # why\n"
        "## heading\nquit\n");
    ASSERT_FALSE(parsed.error) << parsed.error->format("t.scn");
    ASSERT_EQ(parsed.commands.size(), 3u);
    EXPECT_EQ(parsed.commands[0].line, 3);
    EXPECT_EQ(parsed.commands[1].line, 6);
    // The note after the command is dropped, so it does not turn up as further arguments.
    EXPECT_EQ(parsed.commands[1].args, Args{"2"});
    EXPECT_EQ(parsed.commands[2].line, 8);
}

TEST(ScenarioScript, StopsAtTheFirstMalformedLine) {
    const ScenarioParse parsed = parse_scenario("wait 1\n\n# note\nwait x\nbogus\n");
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->format("a.scn"), "a.scn:4: wait: expected a number of seconds, got x");
}

TEST(ScenarioScript, EmptyScriptHasNoCommands) {
    // The last text mixes spaces, a tab and a Windows line ending, all of which count as blank. An
    // empty script is valid and simply does nothing.
    for (const std::string_view text : {"", "\n", "# only a comment\n", "  \r\n\t\n"}) {
        const ScenarioParse parsed = parse_scenario(text);
        EXPECT_FALSE(parsed.error);
        EXPECT_TRUE(parsed.commands.empty());
    }
}

TEST(ScenarioScript, QuotedHashIsNotAComment) {
    // Inside quotes a # is plain text even with a space after it, and the comment starts at the #
    // that follows the closing quote.
    const ScenarioParse parsed = parse_scenario(R"(expect toast "Level #3 # done" # the toast)");
    ASSERT_FALSE(parsed.error) << parsed.error->format("t.scn");
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(parsed.commands[0].args, (Args{"toast", "Level #3 # done"}));
}

// A # joined to a name is an object reference, while one standing alone or followed by a space
// starts a comment. This is also why "wait 1 #2" in the malformed table complains about #2 instead
// of ignoring it.
TEST(ScenarioScript, HashNameIsAnObjectNotAComment) {
    const ScenarioParse parsed = parse_scenario("expect active #PauseMenu/0 #\nexpect text #Score/1 \"#1\"");
    ASSERT_FALSE(parsed.error) << parsed.error->format("t.scn");
    ASSERT_EQ(parsed.commands.size(), 2u);
    // The lone # at the end of the line is an empty comment and adds no argument.
    EXPECT_EQ(parsed.commands[0].args, (Args{"active", "#PauseMenu/0"}));
    // The quoted "#1" is a text argument that merely starts with a #, and it arrives without its
    // quotes.
    EXPECT_EQ(parsed.commands[1].args, (Args{"text", "#Score/1", "#1"}));
}

TEST(ScenarioScript, QuotesUnescapeOnlyQuoteAndBackslash) {
    const ScenarioParse parsed = parse_scenario(R"(expect text #T "say \"hi\" \\ a\nb")");
    ASSERT_FALSE(parsed.error) << parsed.error->format("t.scn");
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(parsed.commands[0].args, (Args{"text", "#T", R"(say "hi" \ a\nb)"}));
}

TEST(ScenarioScript, ToleratesWindowsLineEndings) {
    // A carriage return left on the line would spoil the tokens: "1" would no longer be a number,
    // "quit" no known verb, and the closing quote would have something stuck to it. The second
    // line holds nothing else and still counts as blank.
    const ScenarioParse good = parse_scenario("wait 1\r\n\r\nexpect toast \"Hi there\"\r\nquit\r\n");
    ASSERT_FALSE(good.error) << good.error->format("t.scn");
    ASSERT_EQ(good.commands.size(), 3u);
    EXPECT_EQ(good.commands[0].args, Args{"1"});
    EXPECT_EQ(good.commands[1].line, 3);
    EXPECT_EQ(good.commands[1].args, (Args{"toast", "Hi there"}));
    EXPECT_EQ(good.commands[2].verb, "quit");

    const ScenarioParse bad = parse_scenario("wait 1\r\nwait x\r\n");
    ASSERT_TRUE(bad.error);
    // The rejected token is reported as a bare x, without the carriage return written out after
    // it.
    EXPECT_EQ(bad.error->format("t.scn"), "t.scn:2: wait: expected a number of seconds, got x");
}

struct NumberCase {
    std::string_view token;
    double value;
};

// parse_number() gives an empty optional for a token it refuses. A sign, a bare leading or
// trailing point and an exponent in either case are allowed.
TEST(ScenarioScript, NumbersAreFiniteDecimalsOnly) {
    const NumberCase accepted[] = {{"0", 0.0},  {"1.5", 1.5}, {"-2", -2.0},    {"+3", 3.0},
                                   {".5", 0.5}, {"5.", 5.0},  {"1e3", 1000.0}, {"-2.5E-1", -0.25}};
    // Comparing an optional with a plain value also fails when the optional is empty, so no
    // separate check is needed. The values are exact in binary, which makes plain equality fit.
    for (const NumberCase& c : accepted) EXPECT_EQ(parse_number(c.token), c.value) << c.token;
    // The whole token has to be a number, so trailing letters, spaces on either side and a comma
    // all fail. Infinity, nan and hexadecimal are refused although the C library's strtod reads
    // them. 1e400 is well formed but too large for a double, and it gives no value instead of
    // infinity.
    for (const std::string_view token :
         {"", "-", ".", "abc", "1.5x", " 1", "1 ", "inf", "-inf", "nan", "0x10", "1e", "1e400", "1,5", "--1", "+-1"}) {
        EXPECT_EQ(parse_number(token), std::nullopt) << '"' << token << '"';
    }
}

struct IntegerCase {
    std::string_view token;
    long long value;
};

// Leading zeros do not switch to octal, so 007 is 7, and one sign of either kind may come first.
TEST(ScenarioScript, IntegersAreWholeTokens) {
    const IntegerCase accepted[] = {{"0", 0}, {"42", 42}, {"-7", -7}, {"+7", 7}, {"007", 7}};
    for (const IntegerCase& c : accepted) EXPECT_EQ(parse_integer(c.token), c.value) << c.token;
    // A whole value written as a decimal is refused too: 1.0 and 1e2 are no integers here, which
    // matches "expect rewarded 1.0" failing in the malformed table. The last token has 20 digits,
    // more than a 64-bit long long can hold, and is refused instead of being cut to the largest
    // value.
    for (const std::string_view token : {"", "-", "+", "1.0", "1e2", "12x", "+-1", "-+1", "99999999999999999999"}) {
        EXPECT_EQ(parse_integer(token), std::nullopt) << '"' << token << '"';
    }
}

}  // namespace
}  // namespace rh
