#include "app/Autoplay.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/AutoplayPilot.hpp"
#include "app/Game.hpp"
#include "app/ScenarioRunner.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "level/LevelModels.hpp"
#include "level/TimeScript.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"

namespace rh {

namespace {

constexpr double kLevelLimit = 400.0;  // real seconds of frames before the bot gives a level up

bool shown(const Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o != nullptr && o->active_in_hierarchy();
}

// The bot walks the menus with scenario lines (button presses, as a player would)
// and hunts through its pilot, which only touches the on-screen controls.
class Bot {
public:
    explicit Bot(Game& game) : game_(game), hands_(game, "autoplay") {}

    bool act(const std::string& line) {
        const ScenarioParse parsed = parse_scenario(line + "\n");
        if (parsed.error || hands_.run(parsed.commands) != 0) {
            if (game_.quit_requested()) return false;  // the window was closed
            std::printf("autoplay: stuck at \"%s\"\n", line.c_str());
            return false;
        }
        return true;
    }
    bool sees(const std::string& expectation) {
        const ScenarioParse parsed = parse_scenario("expect " + expectation + "\n");
        return !parsed.error && hands_.expect(parsed.commands[0].args).holds;
    }

    // Plays one level; won tells how it ended. False when the bot could not get through a screen.
    bool play_level(int number, bool last, bool& won) {
        won = false;
        if (!act("wait-until inactive Gameplay_Script_Handler.loadingScreenObject max 10") ||
            !act("wait-until active Gameplay_Script_Handler.objective_dailoug max 60") ||
            !act("press Gameplay_Script_Handler.Ok_dailoug_pressed") ||
            !act("wait-until value MyGameConstants.buttons_Visible true max 5")) {
            return false;
        }
        AutoplayPilot pilot(game_.world());
        Gameplay_Script_Handler* gp = find_component<Gameplay_Script_Handler>();
        const TimeScript* timer = find_component<TimeScript>();
        if (gp == nullptr) return false;
        float left = 0.0f;
        const long long frames = static_cast<long long>(kLevelLimit / Game::kFrameSeconds);
        long long f = 0;
        bool ended = false;
        for (; f < frames && !game_.quit_requested(); ++f) {
            // A chest swum into mid-dive opens the reward dialog saying fish are left: close it, hunt on.
            if (shown(gp->GoldCoinsGetDialogue) && !gp->level_complete_or_fail_event) {
                pilot.let_go();
                if (!act("press DialogueFalseScript.OnCrossBtn")) return false;
                continue;
            }
            if (shown(gp->level_fail) || shown(gp->level_complete) || shown(gp->GoldCoinsGetDialogue) ||
                shown(gp->rate_us_dialoug) || sees("active #HouseAd")) {
                ended = true;
                break;
            }
            if (timer != nullptr && !gp->level_complete_or_fail_event) left = timer->TimerVal;
            pilot.frame();
            game_.frame();
        }
        pilot.let_go();
        // The window was closed: the bot stops with the game, reporting nothing more.
        if (game_.quit_requested()) return false;
        game_.frame();
        won = ended && !shown(gp->level_fail);
        if (won && sees("active #HouseAd") && !act("ad close")) return false;
        if (!won && sees("active #HouseAd") && !act("ad close")) return false;
        const HuntScore s = pilot.score();
        kills_ += s.kills;
        wrong_ += s.wrong;
        shots_ += s.shots;
        std::printf("autoplay: level %d %s: %d kills (%d wrong), %d shots, %d s left\n", number, won ? "won" : "lost",
                    s.kills, s.wrong, s.shots, static_cast<int>(std::ceil(std::max(0.0f, left))));
        std::fflush(stdout);  // a line per level as it ends, for whoever watches
        if (!won) return true;
        won_ += 1;
        if (sees("active Gameplay_Script_Handler.rate_us_dialoug") &&
            !act("press Gameplay_Script_Handler.not_now_rate")) {
            return false;
        }
        if (!act("wait-until active Gameplay_Script_Handler.level_complete max 10")) return false;
        return act(last ? "press Gameplay_Script_Handler.home" : "press Gameplay_Script_Handler.next_button_pressed");
    }

    void totals(int levels) const {
        const UnsavedProgress lost = game_.unsaved();
        const std::string unsaved = lost.changes > 0 ? "; " + lost.summary() : "";
        std::printf("autoplay: total: %d of %d won: %d kills (%d wrong), %d shots%s\n", won_, levels, kills_, wrong_,
                    shots_, unsaved.c_str());
        std::fflush(stdout);
    }

private:
    Game& game_;
    ScenarioRunner hands_;
    int won_ = 0, kills_ = 0, wrong_ = 0, shots_ = 0;
};

}  // namespace

int run_autoplay(Game& game) {
    Bot bot(game);
    // Stopped by a quit (the window closed, a quit signal), the bot has not failed.
    const auto failed = [&game] { return game.quit_requested() ? 0 : 1; };
    if (!bot.act("wait-until scene Menu max 30")) return failed();
    // A fresh store asks for consent first, as it would ask a player.
    if (!bot.act("wait-frames 1")) return failed();
    if (bot.sees("active Consent") &&
        (!bot.act("wait-until active Consent.AcceptButton max 10") || !bot.act("press Consent.ConsentAccepted"))) {
        return failed();
    }
    if (bot.sees("active GDPR_InitializeOnGameStart.GDPRPopup") &&
        (!bot.act("press GDRPPopupCallbacks.IAcceptedButtonClicked") ||
         !bot.act("press GDRPPopupCallbacks.AfterOkButtonClicked"))) {
        return failed();
    }
    if (!bot.act("wait-until inactive Menus_Script_Handler.loadingScreenObject max 10") ||
        !bot.act("press Menus_Script_Handler.playButton")) {
        return failed();
    }
    if (bot.sees("active #HouseAd") && !bot.act("ad close")) return failed();
    if (!bot.act("press Menus_Script_Handler.PlayLevel")) return failed();
    const int levels = static_cast<int>(game.content().levels.size());
    for (int level = 1; level <= levels; ++level) {
        bool won = false;
        if (!bot.play_level(level, level == levels, won) || !won) {
            if (game.quit_requested()) return 0;
            bot.totals(levels);
            return 1;
        }
    }
    bot.totals(levels);
    if (!bot.act("wait-until scene Menu max 30")) return failed();
    return 0;
}

}  // namespace rh
