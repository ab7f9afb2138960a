// The records through the real binary: --records and --catch-log read what the game wrote, a
// finished dive survives the game being killed straight after it, and the catch log of a
// seeded autoplay run holds exactly the fish the bot says it speared.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "support/BinaryRun.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

using test::BinaryRun;
using test::run_binary;

bool says(const BinaryRun& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

TEST(RecordsBinary, AFreshDataDirectoryListsEveryLevelWithNothingYet) {
    test::TempDir dir;
    const BinaryRun r = run_binary("--records --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(says(r, "level 1: stars 0, best 0 s left, accuracy 0%\n")) << r.output;
    EXPECT_TRUE(says(r, "level 8: stars 0, best 0 s left, accuracy 0%\ncoins: 0\n")) << r.output;
    const BinaryRun log = run_binary("--catch-log --data-dir " + dir.path().string());
    EXPECT_EQ(log.status, 0);
    EXPECT_EQ(log.output, "no fish speared yet\n");
}

TEST(RecordsBinary, AFinishedDiveIsKeptWhenTheGameIsKilledRightAfter) {
    test::TempDir dir;
    const std::string data = (dir.path() / "save").string();
    const std::string script = (dir.path() / "dive.scn").string();
    {
        std::ofstream lines(script);
        lines << "pref set ConsentValue int 2\npref set GDRPEnable int 1\nscene Level1\n"
                 "wait-until inactive Gameplay_Script_Handler.loadingScreenObject max 10\n"
                 "wait-until active Gameplay_Script_Handler.objective_dailoug max 10\n"
                 "press Gameplay_Script_Handler.Ok_dailoug_pressed\nwait 2.1\nkill target 4\n"
                 "wait-until active Gameplay_Script_Handler.GoldCoinsGetDialogue max 10\n";
        for (int day = 0; day < 100; ++day) lines << "wait 86400\n";  // then on and on, until killed
    }
    const pid_t game =
        test::spawn_binary({"--headless", "--data-dir", data, "--script", script}, (dir.path() / "game.out").string());
    ASSERT_GT(game, 0);
    // As soon as another process can read the dive, the game is killed without a chance to tidy up.
    BinaryRun listed;
    for (int i = 0; i < 600 && !says(listed, "level 1: stars "); ++i) {
        usleep(20000);
        listed = run_binary("--records --data-dir " + data);
        if (says(listed, "level 1: stars 0")) listed.output.clear();
    }
    kill(game, SIGKILL);
    EXPECT_EQ(test::wait_binary(game, 30).signal, SIGKILL);
    const BinaryRun after = run_binary("--records --data-dir " + data);
    EXPECT_EQ(after.status, 0) << after.output;
    EXPECT_TRUE(std::regex_search(after.output, std::regex("level 1: stars [123], best [0-9]+ s left")))
        << after.output;
    const BinaryRun log = run_binary("--catch-log --data-dir " + data);
    EXPECT_TRUE(says(log, "total: 4 fish")) << log.output;
}

TEST(RecordsBinary, TheCatchLogOfASeededAutoplayRunHoldsTheBotsKills) {
    test::TempDir dir;
    const std::string data = dir.path().string();
    const BinaryRun bot = run_binary("--headless --autoplay --seed 5 --data-dir " + data);
    ASSERT_EQ(bot.status, 0) << bot.output;
    std::smatch total;
    ASSERT_TRUE(
        std::regex_search(bot.output, total, std::regex("total: 8 of 8 won: ([0-9]+) kills \\(([0-9]+) wrong\\)")))
        << bot.output;
    const int speared = std::stoi(total[1]) + std::stoi(total[2]);
    const BinaryRun log = run_binary("--catch-log --data-dir " + data);
    EXPECT_TRUE(says(log, "total: " + std::to_string(speared) + " fish\n")) << bot.output << log.output;
    // Every level won once: its stars, its time left as the bot saw it.
    const BinaryRun records = run_binary("--records --data-dir " + data);
    const std::regex level_line(
        "autoplay: level ([0-9]+) won: [0-9]+ kills \\([0-9]+ wrong\\), [0-9]+ shots, ([0-9]+) s left");
    int levels = 0;
    for (std::sregex_iterator it(bot.output.begin(), bot.output.end(), level_line), end; it != end; ++it, ++levels) {
        const std::string n = (*it)[1], left = (*it)[2];
        // The bot rounds the time left up, the records keep whole seconds down.
        const std::regex mine("level " + n + ": stars [123], best (" + left + "|" +
                              std::to_string(std::stoi(left) - 1) + ") s left");
        EXPECT_TRUE(std::regex_search(records.output, mine)) << "level " << n << "\n" << records.output;
    }
    EXPECT_EQ(levels, 8);
}

}  // namespace
}  // namespace rh
