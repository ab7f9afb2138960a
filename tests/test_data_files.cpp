// Every data file as a designer or a hostile file meets the loaders: misspelt
// keys, values out of range, files the parser must never see.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/BoundedFile.hpp"
#include "content/DataFile.hpp"
#include "support/DataCopy.hpp"

namespace rh {
namespace {

// One change to one shipped file: the text `from` becomes `to`. Only the end of the expected
// message is kept here, because the path and line number are known only once the copy is made and
// edited.
struct Edit {
    const char* file;
    std::string from, to;
    std::string message;  // after "file:line: "
};

// Applies each edit to a fresh copy of the shipped files and expects start-up to
// stop at the edited line with the message.
void expect_refused(const std::vector<Edit>& edits) {
    for (const Edit& e : edits) {
        // A new copy for each edit keeps faults from piling up. Start-up reports one fault, so an
        // earlier edit left in place could hide the one being tried.
        test::DataCopy data;
        // The edit gives back the line it changed, so rows need no line numbers of their own and
        // go on working when the shipped files grow or shrink.
        const long line = data.edit(e.file, e.from, e.to);
        // The whole report is compared, not searched for a part, so a wrong line, a missing
        // suggestion or an extra one fails the row.
        const std::string want = data.path(e.file) + ":" + std::to_string(line) + ": " + e.message;
        EXPECT_EQ(data.load_error(), want) << e.file << ": " << e.to;
    }
}

// The ground the other tests stand on: an empty string means a clean load. If the shipped files
// had a fault of their own, a refusal after an edit could come from that fault instead.
TEST(DataFiles, TheShippedFilesLoad) { EXPECT_EQ(test::DataCopy().load_error(), ""); }

// The diver's settings, the reload and breath sounds, the line and the aim's reach may all
// be left out: the built-in ones hold.
TEST(DataFiles, TheHuntsFeedbackSettingsMayBeLeftOut) {
    test::DataCopy data;
    const std::string weapons = data.read("weapons.toml");
    // Everything from reloadSound up to the [net] header is cut as one block. Both marks must be
    // found and in order before the subtraction below, which is unsigned and would wrap to a huge
    // length otherwise.
    const std::size_t from = weapons.find("reloadSound"), to = weapons.find("[net]");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
    data.edit("weapons.toml", weapons.substr(from, to - from), "");
    // Each text includes its line break, and the first its trailing comment too, so the whole line
    // goes and nothing is left behind for the parser to trip on.
    for (const char* line :
         {"spearLine = true        # a line ties the spear to the gun while it flies\n", "aimRange = 25.0\n"}) {
        data.edit("weapons.toml", line, "");
    }
    EXPECT_EQ(data.load_error(), "");
    const WeaponSettings s = load_weapon_settings(data.path("weapons.toml"));
    // The two sounds are compared with literal names, which pins the built-in clips. The numbers
    // below are compared with default-built structs, so they follow a change of the default
    // without an edit here.
    EXPECT_EQ(s.reloadSound, "reload");
    EXPECT_EQ(s.hardBreathSound, "breath_heavy");
    EXPECT_FLOAT_EQ(s.diver.regenDelay, DiverVitals{}.regenDelay);
    // The shipped file turned the line on; with that setting cut out the built-in value, off, must
    // hold.
    EXPECT_FALSE(s.weapons[0].unit.spearLine);
    EXPECT_FLOAT_EQ(s.weapons[2].unit.aimRange, WeaponUnit{}.aimRange);
}

// The slips are dropped, doubled and swapped letters and wrong case, in plain keys, table headers,
// inline tables and values from a fixed set. Clip names cross files: weapons.toml names a clip
// that game.toml must list, and the fault is reported at the weapons.toml line. An empty clip
// name, or one like gasp with nothing near it, is refused without a suggestion.
TEST(DataFiles, AMisspeltKeyIsNamedAtItsOwnLineWithTheKeyMeant) {
    expect_refused({
        {"levels.toml", "total_Time = 80", "total_Tme = 45", "unknown key \"total_Tme\" (did you mean total_Time?)"},
        {"levels.toml", "total_Time = 80", "Total_time = 45", "unknown key \"Total_time\" (did you mean total_Time?)"},
        {"levels.toml", "count = 4", "cont = 4", "unknown key \"cont\" (did you mean count?)"},
        {"levels.toml", "rotation = [0, 0, 0] }", "rotaton = [0, 0, 0] }",
         "unknown key \"rotaton\" (did you mean rotation?)"},
        {"levels.toml", "[[level.school]]\nkind", "[[level.schol]]\nkind",
         "unknown key \"schol\" (did you mean school?)"},
        {"game.toml",
         "gameplay_rate =", "gameplay_rat =", "unknown key \"gameplay_rat\" (did you mean gameplay_rate?)"},
        {"weapons.toml", "startSlot = 1", "startSolt = 1", "unknown key \"startSolt\" (did you mean startSlot?)"},
        {"weapons.toml", "[view]\ngunPosSide", "[veiw]\ngunPosSide", "unknown key \"veiw\" (did you mean view?)"},
        {"weapons.toml", "defaultFov =", "defaultFOV =", "unknown key \"defaultFOV\" (did you mean defaultFov?)"},
        {"weapons.toml", "fireInterval = 0.9", "fireIntervall = 0.9",
         "unknown key \"fireIntervall\" (did you mean fireInterval?)"},
        {"weapons.toml", "name = \"Speargun\"", "nmae = \"Speargun\"", "unknown key \"nmae\" (did you mean name?)"},
        {"input.toml", "name = \"Forward\"", "naem = \"Forward\"", "unknown key \"naem\" (did you mean name?)"},
        {"input.toml", "scale = 0.025", "sacle = 0.025", "unknown key \"sacle\" (did you mean scale?)"},
        {"input.toml", "movement = \"stick\"", "movemnt = \"stick\"",
         "unknown key \"movemnt\" (did you mean movement?)"},
        {"input.toml", "movement = \"stick\"", "movement = \"stik\"",
         "\"movement\" is \"stick\" or \"buttons\", not \"stik\" (did you mean stick?)"},
        {"ads.toml", "load_delay = 1.0", "lod_delay = 1.0", "unknown key \"lod_delay\" (did you mean load_delay?)"},
        {"ads.toml", "store_page =", "store_pages =", "unknown key \"store_pages\" (did you mean store_page?)"},
        // The sound bank's clip names are keys too: the clips the game plays by name must be there,
        // and a weapon's sound must name one of them.
        {"game.toml", "click = 0.12", "clik = 0.12", "unknown key \"clik\" (did you mean click?)"},
        {"game.toml", "ambient_reef =", "ambient_Reef =", "unknown key \"ambient_Reef\" (did you mean ambient_reef?)"},
        {"weapons.toml", "sightsUpSound = \"sights_up\"", "sightsUpSound = \"sight_up\"",
         "\"sightsUpSound\" names no clip of [sounds] in game.toml (did you mean sights_up?)"},
        {"weapons.toml", "sightsDownSound = \"sights_down\"", "sightsDownSound = \"\"",
         "\"sightsDownSound\" names no clip of [sounds] in game.toml"},
        {"game.toml", "full_volume_within = 4.0", "full_volume_whithin = 4.0",
         "unknown key \"full_volume_whithin\" (did you mean full_volume_within?)"},
        {"game.toml", "[spatial_sound]", "[spatial_sounds]",
         "unknown key \"spatial_sounds\" (did you mean spatial_sound?)"},
        {"game.toml", "muffle = 0.35", "mufle = 0.35", "unknown key \"mufle\" (did you mean muffle?)"},
        {"weapons.toml", "regenRate = 2.5", "regenRat = 2.5", "unknown key \"regenRat\" (did you mean regenRate?)"},
        {"weapons.toml", "reloadSound = \"reload\"", "reloadSound = \"relaod\"",
         "\"reloadSound\" names no clip of [sounds] in game.toml (did you mean reload?)"},
        {"weapons.toml", "hardBreathSound = \"breath_heavy\"", "hardBreathSound = \"gasp\"",
         "\"hardBreathSound\" names no clip of [sounds] in game.toml"},
        {"game.toml", "rolloff = \"inverse\"", "rolloff = \"inverce\"",
         "unknown rolloff \"inverce\" (one of inverse, linear) (did you mean inverse?)"},
        // Nothing near: no guess.
        {"levels.toml", "total_Time = 80", "colour = 1\ntotal_Time = 80", "unknown key \"colour\""},
    });
}

// The report names the family the name seems to belong to: a mouse_ or pad_ prefix gives a mouse
// or controller message, a bare name a key or analogue source message. Case counts, so Space is
// refused and space suggested. f11 is one letter from f1 and gets a suggestion; enter is near
// nothing and gets none. A real name in the wrong place is told what it is instead of being called
// unknown.
TEST(DataFiles, AMisspeltDeviceNameInTheBindingsIsNamedWithTheNameMeant) {
    expect_refused({
        {"input.toml", "keys = [\"space\", \"pad_a\"]", "keys = [\"Spce\", \"pad_a\"]",
         "unknown key name \"Spce\" (did you mean space?)"},
        {"input.toml", "keys = [\"space\", \"pad_a\"]", "keys = [\"Space\", \"pad_a\"]",
         "unknown key name \"Space\" (did you mean space?)"},
        {"input.toml", "keys = [\"w\"]", "keys = [\"enter\"]", "unknown key name \"enter\""},
        {"input.toml", "keys = [\"f1\", ", "keys = [\"f11\", ", "unknown key name \"f11\" (did you mean f1?)"},
        {"input.toml", "keys = [\"mouse_left\"]", "keys = [\"mouse_lfet\"]",
         "unknown mouse button \"mouse_lfet\" (did you mean mouse_left?)"},
        {"input.toml", "\"pad_start\"", "\"pad_strat\"",
         "unknown controller button \"pad_strat\" (did you mean pad_start?)"},
        {"input.toml", "negative = \"pad_dpleft\"", "negative = \"pad_dplft\"",
         "unknown controller button \"pad_dplft\" (did you mean pad_dpleft?)"},
        {"input.toml", "positive = \"pad_dpup\"", "positive = \"pad_dup\"",
         "unknown controller button \"pad_dup\" (did you mean pad_dpup?)"},
        {"input.toml", "source = \"pad_leftx\"", "source = \"pad_lefx\"",
         "unknown controller axis \"pad_lefx\" (did you mean pad_leftx?)"},
        {"input.toml", "source = \"mouse_wheel\"", "source = \"mouse_weel\"",
         "unknown mouse axis \"mouse_weel\" (did you mean mouse_wheel?)"},
        {"input.toml", "source = \"pad_righttrigger\"", "source = \"trigger\"", "unknown analogue source \"trigger\""},
        // A real name of the wrong family.
        {"input.toml", "source = \"mouse_x\"", "source = \"mouse_left\"",
         "\"mouse_left\" is a mouse button, not an analogue source"},
        {"input.toml", "keys = [\"w\"]", "keys = [\"pad_leftx\"]",
         "\"pad_leftx\" is a controller axis, not a button (bind it under [[analog]])"},
    });
}

// The bounds must be tested on the wide value read from the file. 4294967298 is 2^32 + 2 and
// -4294967294 is -2^32 + 2; cut to 32 bits both become 2, a valid slot, and would pass a later
// check. In the same way 4294967297 would become 1, a valid zoomMode, and 1e300 does not fit in a
// float at all.
TEST(DataFiles, NumbersOutOfRangeAreRefusedBeforeTheyAreNarrowed) {
    // Some rows pass the plain range and fail against another setting: slot 1 is already taken,
    // startSlot 3 is below 9 but no weapon has it, and silent_beyond at 4.0 only equals
    // full_volume_within when it must be more. The nan rows need a check of their own, since
    // comparing nan with either bound is false.
    expect_refused({
        {"weapons.toml", "slot = 2", "slot = 4294967298", "\"slot\" must be at most 9"},
        {"weapons.toml", "slot = 2", "slot = -4294967294", "\"slot\" must not be negative"},
        {"weapons.toml", "slot = 2", "slot = 1", "slot 1 is already Speargun's"},
        {"weapons.toml", "startSlot = 1", "startSlot = 99", "\"startSlot\" must be at most 9"},
        {"weapons.toml", "startSlot = 1", "startSlot = -1", "\"startSlot\" must not be negative"},
        {"weapons.toml", "startSlot = 1", "startSlot = 9223372036854775807", "\"startSlot\" must be at most 9"},
        {"weapons.toml", "startSlot = 1", "startSlot = 3", "\"startSlot\" 3 is no [[weapon]]'s slot"},
        {"weapons.toml", "defaultFov = 75.0", "defaultFov = 0", "\"defaultFov\" must be at least 20"},
        {"weapons.toml", "defaultFov = 75.0", "defaultFov = -90", "\"defaultFov\" must be at least 20"},
        {"weapons.toml", "defaultFov = 75.0", "defaultFov = 180", "\"defaultFov\" must be at most 150"},
        {"weapons.toml", "defaultFov = 75.0", "defaultFov = 1e300", "\"defaultFov\" must be at most 150"},
        {"weapons.toml", "defaultFov = 75.0", "defaultFov = nan", "\"defaultFov\" must be a finite number"},
        {"weapons.toml", "gunPosSide", "zoomMode = 4294967297\ngunPosSide", "\"zoomMode\" must be at most 2"},
        {"weapons.toml", "gunPosSide", "newFov = 1e300\ngunPosSide", "\"newFov\" must be at most 1000000"},
        {"weapons.toml", "fireInterval = 0.9", "fireInterval = -1", "\"fireInterval\" must be at least 0.01"},
        {"weapons.toml", "aimFov = 55.0", "aimFov = 1e300", "\"aimFov\" must be at most 150"},
        {"weapons.toml", "spearDrop = 0.8 ", "spearDrop = -0.8 ", "\"spearDrop\" must not be negative"},
        {"weapons.toml", "hipOffset = [0.12, -0.14, 0.32]", "hipOffset = [0.12, 1e300, 0.32]",
         "\"hipOffset\" must be [x, y, z] of numbers from -2 to 2"},
        {"weapons.toml", "walkBobScale = [1.0, 1.0]", "walkBobScale = [-1.0, 1.0]",
         "\"walkBobScale\" must be [x, y] of numbers from 0 to 10"},
        {"weapons.toml", "walkBobYawAmount", "gunBobRoll = 720\nwalkBobYawAmount", "\"gunBobRoll\" must be at most 90"},
        {"weapons.toml", "noDeadzoneAiming", "maxFreeAimFOV = -1\nnoDeadzoneAiming",
         "\"maxFreeAimFOV\" must not be negative"},
        {"input.toml", "scale = 0.025", "scale = 1e300", "\"scale\" must be at most 100"},
        {"game.toml", "menu_music = 64.0", "menu_music = 1e300", "\"menu_music\" must be at most 3600"},
        {"ads.toml", "load_delay = 1.0", "load_delay = 1e300", "\"load_delay\" must be at most 600"},
        {"ads.toml", "video_length = 5.0", "video_length = -1", "\"video_length\" must not be negative"},
        {"game.toml", "full_volume_within = 4.0", "full_volume_within = -1",
         "\"full_volume_within\" must not be negative"},
        {"game.toml", "silent_beyond = 60.0", "silent_beyond = 1e300", "\"silent_beyond\" must be at most 10000"},
        {"game.toml", "silent_beyond = 60.0", "silent_beyond = nan", "\"silent_beyond\" must be a finite number"},
        {"game.toml", "silent_beyond = 60.0", "silent_beyond = 4.0",
         "\"silent_beyond\" must be more than \"full_volume_within\""},
        {"game.toml", "muffle = 0.35", "muffle = 1.5", "\"muffle\" must be at most 1"},
        {"game.toml", "reverb_deep = 0.45", "reverb_deep = -0.1", "\"reverb_deep\" must not be negative"},
        {"game.toml", "decay_deep = 2.6", "decay_deep = 0.01", "\"decay_deep\" must be at least 0.1"},
        {"game.toml", "deep_at = 20.0", "deep_at = 0", "\"deep_at\" must be at least 0.5"},
        {"weapons.toml", "lowHealth = 35.0", "lowHealth = 150", "\"lowHealth\" must be at most 100"},
        {"weapons.toml", "regenRate = 2.5", "regenRate = -1", "\"regenRate\" must not be negative"},
        {"weapons.toml", "aimRange = 15.0", "aimRange = 0.1", "\"aimRange\" must be at least 0.5"},
        {"weapons.toml", "hardBreathEvery = 2.1", "hardBreathEvery = 0", "\"hardBreathEvery\" must be at least 0.5"},
    });
}

// With the shipped difference of 10, an aimFov of 14 leaves 4 degrees and passes, 10 leaves 0 and
// 9 leaves -1. Zero is refused along with the negatives. These values get past the plain range
// check of their own key, so only the subtraction shows the fault.
TEST(DataFiles, AFieldOfViewNoLensCanHaveIsRefusedWhereverTheNumbersMakeIt) {
    // The weapon camera draws at the main camera's field of view less weaponCamFovDiff.
    expect_refused({
        {"weapons.toml", "aimFov = 14.0", "aimFov = 9.0",
         "\"aimFov\" 9 leaves the weapon camera 9 - 10 = -1 degrees (weaponCamFovDiff); a field of view must be "
         "above 0 and below 180"},
        {"weapons.toml", "aimFov = 14.0", "aimFov = 10.0",
         "\"aimFov\" 10 leaves the weapon camera 10 - 10 = 0 degrees (weaponCamFovDiff); a field of view must be "
         "above 0 and below 180"},
        {"weapons.toml", "deadzoneAimFov = 60.0", "deadzoneAimFov = 6.0",
         "\"deadzoneAimFov\" 6 leaves the weapon camera 6 - 10 = -4 degrees (weaponCamFovDiff); a field of view "
         "must be above 0 and below 180"},
        {"weapons.toml", "defaultFov = 75.0\nsprintFov = 85.0\nweaponCamFovDiff = 10.0",
         "defaultFov = 40.0\nsprintFov = 85.0\nweaponCamFovDiff = 45.0",
         "\"defaultFov\" 40 leaves the weapon camera 40 - 45 = -5 degrees (weaponCamFovDiff); a field of view must "
         "be above 0 and below 180"},
    });
}

// The [sounds] row expects the fault at the table's header, which is the line its edit starts on,
// and not at the clip that goes over the limit.
TEST(DataFiles, ListsAreBoundedWhereEachEntryCostsStartUpTime) {
    std::string clips, buttons;
    // 513 and 257 are each one more than the limits of 512 clips and 256 buttons, so a limit that
    // is off by one fails here.
    for (int i = 0; i < 513; ++i) clips += "clip" + std::to_string(i) + " = 1.0\n";
    for (int i = 0; i < 257; ++i) buttons += "[[button]]\nname = \"B" + std::to_string(i) + "\"\nkeys = [\"x\"]\n";
    expect_refused({
        {"game.toml", "[sounds]\n", "[sounds]\n" + clips, "[sounds] may list at most 512 clips"},
    });
    test::DataCopy data;
    // Added at the end of the file, after the shipped buttons, so the line reported depends on how
    // many of those there are. That is why the checks below take only the path at the start and
    // the message, and leave the number between them open.
    data.write("input.toml", data.read("input.toml") + buttons);
    const std::string error = data.load_error();
    // rfind with position 0 can match only at the very start, so this asks whether the report
    // begins with the path.
    EXPECT_EQ(error.rfind(data.path("input.toml") + ":", 0), 0u) << error;
    EXPECT_NE(error.find(": at most 256 [[button]] tables"), std::string::npos) << error;
}

TEST(DataFiles, EveryLinkInTheDataPassesTheLinkCheck) {
    expect_refused({
        {"game.toml", "gameplay_rate = \"https://", "gameplay_rate = \"javascript://",
         "\"gameplay_rate\" must be an http or https address"},
        {"game.toml", "gameplay_rate = \"https://",
         "gameplay_rate = \"mailto:a@b.example?x=", "\"gameplay_rate\" must be an http or https address"},
        {"game.toml", "https://play.google.com", "https://", "\"gameplay_rate\" must name a host after //"},
        {"game.toml", "https://play.google.com", "https://play.google.com\\u202E",
         "\"gameplay_rate\" must not contain bidirectional or invisible formatting characters"},
        {"ads.toml", "https://play.google.com", "https://user@play.google.com",
         "\"store_page\" must not carry a user name before the host"},
        {"ads.toml", "https://play.google.com", "file:///play.google.com",
         "\"store_page\" must be an http or https address"},
        {"ads.toml", "https://play.google.com", "https://play.google.com\\n",
         "\"store_page\" must not contain control characters or spaces"},
        {"ads.toml", "support@reefhunt.example", "a@b.example?attach=/etc/passwd",
         "\"feedback_mail\" must be a bare address (name@host), without ?parameters"},
        {"ads.toml", "support@reefhunt.example", "support",
         "\"feedback_mail\" must name an address (mailto:name@host)"},
        {"ads.toml", "support@reefhunt.example", "support@reefhunt.example\\u2066",
         "\"feedback_mail\" must not contain bidirectional or invisible formatting characters"},
    });
    // The scheme is matched without regard to case, as the opener matches it.
    test::DataCopy data;
    data.edit("ads.toml", "https://play.google.com", "HTTPS://play.google.com");
    data.edit("game.toml", "https://play.google.com", "Https://play.google.com");
    EXPECT_EQ(data.load_error(), "");
}

// A file of `lines` lines, each `line` long.
std::string repeated(const std::string& line, std::size_t lines) {
    std::string out;
    for (std::size_t i = 0; i < lines; ++i) out += line + "\n";
    return out;
}

TEST(DataFiles, HostileFilesStopBeforeTheParserSeesThem) {
    // One letter and 40,000 times two more make a line of 80,001 bytes. It breaks both limits, and
    // the expected message shows that the length of the line is checked before its parts are
    // counted.
    std::string deep_key = "a";
    for (int i = 0; i < 40000; ++i) deep_key += ".a";
    struct Case {
        const char* name;
        std::string text;
        std::string message;  // after "file"
    };
    // In the last row each line is 2 + 98 characters and a line break, 101 bytes; 11,000 of them
    // make 1,111,000, above the cap of 1,048,576. That fault belongs to the whole file, so its
    // message carries no line number.
    const Case cases[] = {
        {"a 40,000-part key on an 80 KB line", "x = 1\n" + deep_key + " = 1\n", ":2: line is longer than 4096 bytes"},
        {"a nine-part key", "a.b.c.d.e.f.g.h.i = 1\n", ":1: key has more than 8 dotted parts"},
        {"spaced and quoted parts", "x = 2\n\"a\" . 'b'.c.d.e.f.g.h.\"i\" = 1\n",
         ":2: key has more than 8 dotted parts"},
        {"a table header", "[a.b.c.d.e.f.g.h.i]\n", ":1: key has more than 8 dotted parts"},
        {"an array of tables", "[[a.b.c.d.e.f.g.h.i]]\n", ":1: key has more than 8 dotted parts"},
        {"inside an inline table", "x = { y = 1, a.b.c.d.e.f.g.h.i = 1 }\n", ":1: key has more than 8 dotted parts"},
        {"after a multi-line string", "s = \"\"\"\nq.r\n\"\"\"\na.b.c.d.e.f.g.h.i = 1\n",
         ":4: key has more than 8 dotted parts"},
        {"over a megabyte", repeated("# " + std::string(98, 'x'), 11000),
         ": is larger than the 1048576 bytes an input file may hold"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string path = (dir.path() / "levels.toml").string();
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the parser opens it on the next line.
        std::ofstream(path, std::ios::binary) << c.text;
        // Calls the file parser directly instead of loading a whole data set, so the other data
        // files play no part in the result.
        EXPECT_EQ(test::data_error([&] { parse_data_file(path); }), path + c.message) << c.name;
    }
}

TEST(DataFiles, TextsShownOnScreenMustFitTheirBoxAndHoldNoControlCharacters) {
    // Once a NUL cut the objective short, 4,000 characters spilled over the dialog and 500
    // line breaks left it blank.
    const std::string warm_up =
        "objective_Text = \"Warm up on the sand flats: spear any 4 fish before the clock runs out.\"";
    std::string breaks;
    // Two characters, a backslash and an n, go into the file and TOML decodes them to a line
    // break. A real line break here would end the quoted string early and give a syntax error
    // instead.
    for (int i = 0; i < 500; ++i) breaks += "\\n";
    struct Case {
        const char* what;
        const char* file;
        std::string from, to;
        std::string message;  // after "file:line: "
    };
    // Positions count from 1 in the decoded text: "Warm up" has 7 characters, so the NUL is the
    // 8th, and the tab after "Warm" is the 5th. 500 breaks split a text into 501 lines. Spaces and
    // breaks alone count as blank. The last row shows that the hints in game.toml go through the
    // same control character check.
    const Case cases[] = {
        {"a NUL", "levels.toml", warm_up, "objective_Text = \"Warm up\\u0000 on the reef\"",
         "\"objective_Text\" holds a NUL, which would end the text there (character 8); only line breaks may be in it"},
        {"a tab", "levels.toml", warm_up, "objective_Text = \"Warm\\tup\"",
         "\"objective_Text\" holds a control character (character 5); only line breaks may be in it"},
        {"4,000 characters", "levels.toml", warm_up, "objective_Text = \"" + std::string(4000, 'x') + "\"",
         "\"objective_Text\" is 4000 characters long; at most 100 show in the objective dialog"},
        {"500 line breaks", "levels.toml", warm_up, "objective_Text = \"" + breaks + "Spear 3 fish.\"",
         "\"objective_Text\" has 501 lines; at most 4 show in the objective dialog"},
        {"nothing to read", "levels.toml", warm_up, "objective_Text = \" \\n \"",
         "\"objective_Text\" is blank; it needs words a player can read"},
        {"an escape in a hint", "game.toml", "\"Sharks circle before they strike",
         "\"\\u001b[2JSharks circle before they strike",
         "\"texts\" holds a control character (character 1); only line breaks may be in it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DataCopy data;
        const long line = data.edit(c.file, c.from, c.to);
        EXPECT_EQ(data.load_error(), data.path(c.file) + ":" + std::to_string(line) + ": " + c.message);
    }
}

// A quoted TOML key may hold any character through escapes, and the report repeats the key.
// Printed raw, ESC [31m would turn a terminal's text red and a line break would split the report
// in two, so control characters come out as names such as <ESC> and the break as a backslash and
// an n.
TEST(DataFiles, WhatAFaultQuotesFromTheFileIsPrintedWrittenOut) {
    struct Case {
        const char* what;
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"escape and bell", "\"\\u001b[31m\\u0007\" = 1", "unknown key \"<ESC>[31m<BEL>\""},
        {"a NUL", "\"\\u0000\" = 1", "unknown key \"<NUL>\""},
        {"a line break", "\"a\\nb\" = 1", "unknown key \"a\\nb\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DataCopy data;
        const std::string ads = data.read("ads.toml");
        data.write("ads.toml", ads + c.line + "\n");
        const long line = 1 + static_cast<long>(std::count(ads.begin(), ads.end(), '\n'));
        EXPECT_EQ(data.load_error(), data.path("ads.toml") + ":" + std::to_string(line) + ": " + c.message);
    }
    // An editor's byte-order mark opens a file that is otherwise fine.
    test::DataCopy data;
    // The three bytes are the UTF-8 form of the mark. They go in front of the first line without a
    // break, so a parser that did not skip them would take them as part of that line.
    data.write("levels.toml", "\xEF\xBB\xBF" + data.read("levels.toml"));
    EXPECT_EQ(data.load_error(), "");
}

// The other side of the limits above: dots count only where they separate the parts of a key.
// Those in numbers, dates, strings and comments do not, and an escaped quote must not be taken for
// the end of its string, or the text after it would be read as keys. The last entry is a comment
// one byte short of the line limit.
TEST(DataFiles, TheLimitsLeaveOrdinaryTomlAlone) {
    const std::string ok[] = {
        "a.b.c.d.e.f.g.h = 1\n",  // eight parts is allowed
        "v = 1.5\nw = [1.5, 2.5, -3.25e2]\nd = 1979-05-27T07:32:00.999Z\n",
        "s = \"a.b.c.d.e.f.g.h.i.j\"\nt = 'x.y.z.w.v.u.t.s.r'\n",  // dots inside strings
        "# a.b.c.d.e.f.g.h.i.j\nx = 1\n",                          // and in comments
        "m = \"\"\"\na.b.c.d.e.f.g.h.i = 1\n\"\"\"\n",             // and in multi-line strings
        "e = \"say \\\"a.b\\\" \"\n",
        std::string(kMaxDataLineBytes - 1, '#') + "\n",
    };
    // Faults are thrown, so getting through without an exception is the whole check. The second
    // argument is only a name here; no such file is written.
    for (const std::string& text : ok) EXPECT_NO_THROW(parse_data_text(text, "ok.toml")) << text;
}

// Covers what a path can lead to besides an ordinary file. Each refusal must leave the text empty,
// so a caller cannot go on with half a file.
TEST(BoundedFile, ReadsOnlyRegularFilesUpToTheCap) {
    test::TempDir dir;
    const std::string small = (dir.path() / "small.txt").string();
    std::ofstream(small) << "0123456789";
    const std::string empty = (dir.path() / "empty.txt").string();
    // The braces matter: with round brackets this line would declare a variable called `empty`
    // instead of creating the file.
    std::ofstream{empty};
    const std::string fifo = (dir.path() / "fifo").string();
    // ASSERT, because without the pipe its row below would only repeat the missing file. Opening a
    // pipe to read normally waits until somebody writes, so a reader that did not look at the kind
    // of file first would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = (dir.path() / "link.txt").string();
    std::filesystem::create_symlink(small, link);
    struct Case {
        std::string path;
        std::size_t cap;
        std::string text, error;
    };
    // The cap is inclusive: ten bytes fit a cap of 10 and are refused at 9, with nothing returned
    // instead of the first nine. A symbolic link is followed and judged by the file it leads to.
    // /dev/zero never ends, so it is turned away for being a device and not for its size.
    const Case cases[] = {
        {small, 10, "0123456789", ""},
        {link, 10, "0123456789", ""},
        {empty, 10, "", ""},
        {small, 9, "", "is larger than the 9 bytes an input file may hold"},
        {dir.path().string(), 10, "", "is a directory, not a file"},
        {"/dev/zero", 10, "", "is a device, not a regular file"},
        {fifo, 10, "", "is a pipe, not a regular file"},  // and it does not wait for a writer
        {(dir.path() / "missing").string(), 10, "", "No such file or directory"},
    };
    for (const Case& c : cases) {
        const BoundedFile f = read_bounded_file(c.path, c.cap);
        EXPECT_EQ(f.error, c.error) << c.path;
        EXPECT_EQ(f.text, c.text) << c.path;
        // Success is told by the error being empty, not by the text: the empty file gives empty
        // text and is still ok.
        EXPECT_EQ(f.ok(), c.error.empty()) << c.path;
    }
}

// The answer is the name probably meant, or an empty string when there is nothing to suggest; the
// messages above then leave out their "did you mean".
TEST(DataFiles, NearestNameFindsSlipsOnly) {
    // total_Time and total_Fish share their first six characters, so the nearer one has to be
    // picked: total_Fihs is one swap from total_Fish but differs from total_Time in three places.
    const std::vector<std::string_view> names = {"total_Time", "total_Fish", "inCage", "count"};
    struct Case {
        const char* typed;
        const char* meant;
    };
    // A dropped letter, a wrong case and two swapped neighbours count as slips. "total" is five
    // characters short of both long names, too far for a guess, even though it begins them.
    const Case cases[] = {
        {"total_Tme", "total_Time"},
        {"total_TIme", "total_Time"},
        {"total_Fihs", "total_Fish"},
        {"inCgae", "inCage"},
        {"coutn", "count"},
        {"total", ""},
        {"colour", ""},
        {"count", ""},  // an exact name is no slip
    };
    for (const Case& c : cases) EXPECT_EQ(nearest_name(c.typed, names), c.meant) << c.typed;
}

}  // namespace
}  // namespace rh
