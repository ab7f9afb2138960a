#include "app/Autoplay.hpp"

#include <cstdio>
#include <string>

#include "app/Game.hpp"
#include "app/ScenarioRunner.hpp"
#include "level/LevelModels.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"

namespace rh {

namespace {

// The bot's hands: scenario lines, so it plays through the same paths a player does.
class Bot {
public:
    explicit Bot(Game& game) : hands_(game, "autoplay") {}

    bool act(const std::string& line) {
        const ScenarioParse parsed = parse_scenario(line + "\n");
        if (parsed.error || hands_.run(parsed.commands) != 0) {
            std::printf("autoplay: stuck at \"%s\"\n", line.c_str());
            return false;
        }
        return true;
    }
    bool sees(const std::string& expectation) {
        const ScenarioParse parsed = parse_scenario("expect " + expectation + "\n");
        return !parsed.error && hands_.expect(parsed.commands[0].args).holds;
    }

    bool play_level(int number, bool last) {
        const double started = Time::unscaled_time();
        if (!act("wait-until inactive Gameplay_Script_Handler.loadingScreenObject max 10") ||
            !act("wait-until active Gameplay_Script_Handler.objective_dailoug max 10") ||
            !act("press Gameplay_Script_Handler.Ok_dailoug_pressed") ||
            !act("wait-until value MyGameConstants.buttons_Visible true max 5")) {
            return false;
        }
        const LevelModels* level = find_component<LevelModels>();
        const int target = level != nullptr ? level->total_Fish : 0;
        if (!act("kill target " + std::to_string(target))) return false;
        // The deciding kill's dialog comes five seconds later.
        if (!act("wait 5.2")) return false;
        // The level-end interstitial covers the screen until the bot closes it, as a player would.
        if (sees("active #HouseAd") && !act("ad close")) return false;
        if (sees("active Gameplay_Script_Handler.rate_us_dialoug") && !act("press Gameplay_Script_Handler.not_now_rate")) {
            return false;
        }
        if (!act("wait-until active Gameplay_Script_Handler.level_complete max 10")) return false;
        std::printf("autoplay: level %d complete: %d fish in %.1f s\n", number, target,
                    static_cast<double>(Time::unscaled_time()) - started);
        return act(last ? "press Gameplay_Script_Handler.home" : "press Gameplay_Script_Handler.next_button_pressed");
    }

private:
    ScenarioRunner hands_;
};

}  // namespace

int run_autoplay(Game& game) {
    Bot bot(game);
    if (!bot.act("wait-until scene Menu max 30")) return 1;
    std::printf("autoplay: menu reached\n");
    // A fresh store asks for consent first, as it would ask a player.
    if (!bot.act("wait-frames 1")) return 1;
    if (bot.sees("active Consent") &&
        (!bot.act("wait-until active Consent.AcceptButton max 10") || !bot.act("press Consent.ConsentAccepted"))) {
        return 1;
    }
    if (bot.sees("active GDPR_InitializeOnGameStart.GDPRPopup") &&
        (!bot.act("press GDRPPopupCallbacks.IAcceptedButtonClicked") ||
         !bot.act("press GDRPPopupCallbacks.AfterOkButtonClicked"))) {
        return 1;
    }
    if (!bot.act("wait-until inactive Menus_Script_Handler.loadingScreenObject max 10") ||
        !bot.act("press Menus_Script_Handler.playButton")) {
        return 1;
    }
    if (bot.sees("active #HouseAd") && !bot.act("ad close")) return 1;
    if (!bot.act("press Menus_Script_Handler.PlayLevel")) return 1;
    const int levels = static_cast<int>(game.content().levels.size());
    for (int level = 1; level <= levels; ++level) {
        if (!bot.play_level(level, level == levels)) return 1;
    }
    if (!bot.act("wait-until scene Menu max 30")) return 1;
    std::printf("autoplay: all %d levels complete\n", levels);
    return 0;
}

}  // namespace rh
