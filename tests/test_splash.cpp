/*
 * Steps a test game frame by frame to check the splash videos, the way from scene 0 to the menu in
 * scene 1, and the hint lines shown while loading. SplashGame starts the game but runs no frame,
 * so a test sets its switches or folder first and then calls seconds_to_menu(), which steps frames
 * until the scene changes. The player tests turn every switch off to reach the menu at once and
 * create their own VideoPlayer there. Durations are frame counts divided by 60, not clock
 * readings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/DataDir.hpp"
#include "app/Game.hpp"
#include "engine/DebugLog.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"
#include "platform/Video.hpp"
#include "presentation/Hint_Populate_Data.hpp"
#include "shell/SplashVideo.hpp"
#include "support/MenuFixture.hpp"
#include "support/TestGame.hpp"
#include "support/TestVideos.hpp"

namespace rh {
namespace {

// The game started on its splash scene, stopped before the splash's first frame.
class SplashGame {
public:
    SplashGame() {
        game_ = test::make_test_game(dir_);
        // A constructor cannot use ASSERT, so a failed start is thrown and GoogleTest reports it
        // as a failure of the test.
        if (auto started = game_->start(); !started) throw std::runtime_error(started.message());
    }
    Game& game() { return *game_; }
    // The lookup is dereferenced unchecked, so call this only while the splash component still
    // exists, before the menu opens.
    SplashVideo& splash() { return *find_component<SplashVideo>(); }
    // The order is Brisk, ORV, Cobalt, Lantern, Mosk. Call it before the first frame; an empty
    // list {} turns all five off.
    void switches(std::array<bool, 5> on) {
        SplashVideo& s = splash();
        s.briskSplash = on[0];
        s.orvSplash = on[1];
        s.cobaltSplash = on[2];
        s.lanternSplash = on[3];
        s.moskSplash = on[4];
    }
    // Frames until the menu scene is current; the seconds that took.
    double seconds_to_menu(double limit = 10.0) {
        int frames = 0;
        // The limit keeps a splash that never ends from hanging the test. Reaching it is no
        // failure here: the default returns 10.0 after 600 frames, which the callers' bounds then
        // reject.
        while (game_->world().current_scene() != 1 && frames < limit * 60) {
            game_->frame();
            ++frames;
        }
        return frames / 60.0;
    }

private:
    // Declared before the game so that it is destroyed after it: the directory outlives the game
    // built on it.
    test::TempDir dir_;
    std::unique_ptr<Game> game_;
};

TEST(SplashVideoFiles, EachBrandVideoDecodesForItsOwnLength) {
    SplashGame g;
    g.switches({});
    g.seconds_to_menu();  // the player below lives in a scene that stays
    GameObject& holder = create_object("VideoTest");
    VideoPlayer& player = holder.add_component<VideoPlayer>();
    player.playOnAwake = false;
    for (std::string_view file : SplashVideo::kVideoFiles) {
        SCOPED_TRACE(std::string(file));
        player.url = find_video_dir() + "/" + std::string(file);
        ASSERT_TRUE(player.play());
        EXPECT_NEAR(player.length(), 3.0, 0.05);
        EXPECT_EQ(player.frame().width, 640);
        EXPECT_EQ(player.frame().height, 360);
        ASSERT_NE(player.frame().rgba, nullptr);
        // Read after play(), so the picture already showing is not counted. Three seconds at 30 a
        // second are 90 pictures, which leaves 89 changes of serial.
        const std::uint64_t first = player.frame().serial;
        int frames = 0;
        // The cap of 600 frames is ten seconds, well past a three-second video, and ends the loop
        // if playback never stops.
        while (player.is_playing() && frames < 600) {
            g.game().frame();
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0, 3.0, 0.1);
        EXPECT_NEAR(static_cast<double>(player.frame().serial - first), 89.0, 2.0) << "every frame of 30 per second";
    }
}

// A file that cannot be opened gives an empty string, which the size check in the caller then
// fails.
std::string file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SplashVideoFiles, TheGeneratorMakesTheSameSmallFileEveryTime) {
    test::TempDir dir;
    std::string first;
    for (int run = 0; run < 2; ++run) {
        // Each run writes to its own name, so equal bytes also show that the output name does not
        // get into the file.
        const auto out = dir.path() / ("run" + std::to_string(run) + ".mp4");
        const std::string command = std::string(REEFHUNT_VIDEO_MAKER) + " " + out.string() + " REEF 0.2 0.6 0.9 2";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string bytes = file_bytes(out);
        EXPECT_GT(bytes.size(), 1000u);
        EXPECT_LT(bytes.size(), 200u * 1024) << "a splash video stays small";
        if (run == 0) {
            first = bytes;
        } else {
            // Compared inside EXPECT_TRUE so that a mismatch does not print two binary files into
            // the test log.
            EXPECT_TRUE(bytes == first) << "two runs differ";
        }
    }
    // The same command shape with 99 in place of the length 2. Its error output is discarded,
    // since only the exit status matters.
    const std::string bad =
        std::string(REEFHUNT_VIDEO_MAKER) + " " + (dir.path() / "x.mp4").string() + " X 1 1 1 99 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0) << "a length out of range is refused";
}

TEST(SplashVideoFiles, AMissingOrBrokenFileIsRefusedWithALogLine) {
    SplashGame g;
    g.switches({});
    g.seconds_to_menu();
    test::TempDir dir;
    const auto broken = dir.path() / "Broken.mp4";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // player opens the file.
    std::ofstream(broken) << "this is not a video at all";
    const auto truncated = dir.path() / "Truncated.mp4";
    {
        std::ifstream in(find_video_dir() + "/Brisk.mp4", std::ios::binary);
        // The first 2000 bytes of a real video: it begins like a playable file and then breaks
        // off, unlike the plain text above.
        std::string head(2000, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(truncated, std::ios::binary) << head;
    }
    GameObject& holder = create_object("VideoTest");
    VideoPlayer& player = holder.add_component<VideoPlayer>();
    // One player takes all three paths in turn, so each refusal also has to leave it ready to try
    // another url.
    for (const std::string& path : {(dir.path() / "Missing.mp4").string(), broken.string(), truncated.string()}) {
        SCOPED_TRACE(path);
        player.url = path;
        EXPECT_FALSE(player.play());
        EXPECT_FALSE(player.is_playing());
        // The line holds the full path, so an entry logged for an earlier path cannot satisfy this
        // check.
        EXPECT_TRUE(DebugLog::instance().contains("Video " + path + " cannot be played"));
    }
}

TEST(SplashVideoFiles, AFrameSizeThatChangesMidStreamIsShownWholeAtEachSize) {
    SplashGame g;
    g.switches({});
    g.seconds_to_menu();
    test::TempDir dir;
    const std::string file = (dir.path() / "ORV.mp4").string();
    const test::Colour red{200, 30, 30}, green{30, 200, 30};
    ASSERT_EQ(test::write_two_size_stream(file, red, green), "");
    VideoPlayer& player = create_object("VideoTest").add_component<VideoPlayer>();
    player.playOnAwake = false;
    player.url = file;
    ASSERT_TRUE(player.play());
    // Every frame shown, at either size, is whole: its last pixel is the colour of its part.
    std::set<std::pair<int, int>> sizes;
    std::uint64_t serial = 0;
    // The game runs faster than the pictures change, so one picture can stay for several frames;
    // comparing serials checks each one once.
    for (int frames = 0; player.is_playing() && frames < 600; ++frames) {
        const VideoFrame& f = player.frame();
        if (f.serial != serial) {
            serial = f.serial;
            ASSERT_NE(f.rgba, nullptr);
            const bool small = f.width == 64 && f.height == 64;
            ASSERT_TRUE(small || (f.width == 1280 && f.height == 720)) << f.width << " x " << f.height;
            sizes.insert({f.width, f.height});
            // The size tells which part of the stream a picture belongs to: 64 x 64 is the red
            // part, 1280 x 720 the green.
            const test::Colour want = small ? red : green;
            // Four bytes a pixel, so at 64 x 64 the last one starts at 4095 * 4 = 16380 of 16384
            // bytes. A picture filled only in part, or still read at the old size, would show the
            // wrong colour here.
            const std::uint8_t* last = f.rgba + (static_cast<std::size_t>(f.width) * f.height - 1) * 4;
            for (int c = 0; c < 3; ++c) {
                // The margin of 12 leaves room for the small colour shifts of lossy video coding.
                EXPECT_NEAR(last[c], (&want.r)[c], 12) << f.width << " x " << f.height << ", channel " << c;
            }
        }
        g.game().frame();
    }
    // Both sizes must have been seen, or a player that stopped at the change would pass.
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{64, 64}, {1280, 720}}));
}

TEST(SplashScene, TheFirstSwitchOnPicksTheVideoAndItsEndOpensTheMenu) {
    struct Case {
        const char* name;
        std::array<bool, 5> on;
        std::string_view file;
        double seconds;
    };
    const std::vector<Case> cases = {
        {"all off: the menu at once", {false, false, false, false, false}, "", 0.05},
        {"one on", {false, false, false, true, false}, "Lantern.mp4", 3.0},
        {"two on: the first in table order", {false, true, false, false, true}, "ORV.mp4", 3.0},
        {"all on", {true, true, true, true, true}, "Brisk.mp4", 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplashGame g;
        g.switches(c.on);
        // Asked before any frame runs, while the splash component is sure to be there.
        EXPECT_EQ(g.splash().chosen_file(), c.file);
        EXPECT_NEAR(g.seconds_to_menu(), c.seconds, 0.1);
    }
}

TEST(SplashScene, ATouchOrAKeySkipsTheVideo) {
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "touch" : "key");
        SplashGame g;
        // Half a second in, the three-second video is still playing. The check on the scene below
        // makes sure that the input, not the video's end, opens the menu.
        for (int i = 0; i < 30; ++i) g.game().frame();
        ASSERT_EQ(g.game().world().current_scene(), 0);
        if (touch) {
            g.game().world().ui().queue_pointer(UiSystem::PointerAction::Down, {320, 180});
            g.game().world().ui().queue_pointer(UiSystem::PointerAction::Up, {320, 180});
        } else {
            g.game().world().input().queue_key("space", true);
        }
        // Left alone, the video would run about 150 more frames; the skip has three.
        EXPECT_LE(g.seconds_to_menu(), 3.0 / 60.0);
    }
}

TEST(SplashScene, AVideoThatCannotPlayOpensTheMenuWithALogLine) {
    SplashGame g;
    // Set before the first frame, when no video has been opened yet. The switches keep their
    // defaults, which pick ORV.mp4, the name expected in the log line.
    g.splash().videoFolder = "/nonexistent-folder";
    EXPECT_LE(g.seconds_to_menu(), 2.0 / 60.0);
    EXPECT_TRUE(DebugLog::instance().contains("Splash video ORV.mp4 could not be played; opening the menu"));
}

// Hint lines on the menu's loading screen, and on lines of our own.
std::vector<std::string> texts_over(test::MenuFixture& f, Text& line, double seconds) {
    std::vector<std::string> seen;
    for (int i = 0; i < seconds * 60; ++i) {
        // Only changes are recorded, so a text that comes back later is listed again: a, b, a
        // gives three entries. The text is read before each frame, so what the last frame writes
        // is not seen.
        if (seen.empty() || seen.back() != line.text) seen.push_back(line.text);
        f.game().frame();
    }
    return seen;
}

TEST(Hints, TheMenuLoadingScreenShowsThreeHintsInFiveSeconds) {
    test::MenuFixture f;
    Text& line = *find_object("HintLine")->get_component<Text>();
    // 4.95 seconds are 297 frames, just short of five seconds. Three texts here and four in 6.9
    // seconds below fit a change about every two seconds.
    const auto seen = texts_over(f, line, 4.95);
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].rfind("Hint: ", 0), 0u) << seen[i];
        if (i > 0) {
            EXPECT_NE(seen[i], seen[i - 1]);
        }
    }
}

TEST(Hints, FewHintsOrHintsOffBehaveSoundly) {
    struct Case {
        const char* name;
        bool enabled;
        std::vector<std::string> hints;
        // Left empty for the alternating case, where the test checks the number of texts and
        // leaves open which hint comes first.
        std::vector<std::string> seen;
    };
    const std::vector<Case> cases = {
        {"two alternate", true, {"a", "b"}, {}},
        {"one stays", true, {"only"}, {"Hint: only"}},
        {"none keeps the scene's text", true, {}, {"Loading"}},
        {"off keeps the scene's text", false, {"a", "b"}, {"Loading"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MenuFixture f;
        // A static switch shared by all hint components, so each case sets it anew before adding
        // its own.
        Hint_Populate_Data::enableHints = c.enabled;
        GameObject& o = create_object("TestHint");
        Text& text = o.add_component<Text>();
        text.text = "Loading";
        o.add_component<Hint_Populate_Data>().hint_data = c.hints;
        // One frame lets the component write its first hint. Without it the starting "Loading"
        // would be recorded first, and "one stays" would see two texts.
        f.game().frame();
        const auto seen = texts_over(f, text, 6.9);
        if (c.seen.empty()) {
            ASSERT_EQ(seen.size(), 4u);
            for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);
        } else {
            EXPECT_EQ(seen, c.seen);
        }
    }
}

}  // namespace
}  // namespace rh
