#include "level/DiveSummary.hpp"

#include <algorithm>
#include <cmath>

#include "level/Gameplay_Script_Handler.hpp"
#include "level/LevelModels.hpp"
#include "state/MyGameConstants.hpp"
#include "level/TimeScript.hpp"
#include "platform/GameObject.hpp"

namespace rh {

std::string DiveSummary::summary(Moment moment, int speared, int target, float seconds_left, FailCause cause) {
    // Short, so each fits the dialog on one line. A won dive took every target.
    const std::string of = std::to_string(std::max(0, target));
    std::string clock;
    // Whole seconds, so a fraction never rounds up to ":60".
    const float left = std::isfinite(seconds_left) ? std::floor(std::max(0.0f, seconds_left)) : 0.0f;
    TimeScript::format_mm_ss(std::floor(left / 60.0f), std::fmod(left, 60.0f), clock);
    if (moment == Moment::won) return "All " + of + " fish speared, " + clock + " left.";
    const std::string speared_of = std::to_string(std::max(0, speared)) + " of " + of + " fish speared";
    if (moment == Moment::paused) return speared_of + ", " + clock + " left.";
    const std::string tally = speared_of + ".";
    switch (cause) {
        case FailCause::diver_died: return "A shark got you: " + tally;
        case FailCause::time_over: return "Out of time: " + tally;
        case FailCause::wrong_fish: return "Wrong fish: " + tally;
        case FailCause::none: break;
    }
    return "Dive over: " + tally;
}

void DiveSummary::OnEnable() {
    Text* text = line.get();
    const Gameplay_Script_Handler* gp = GP.get();
    if (text == nullptr || gp == nullptr) return;
    const LevelModels* models = gp->chosen_level();
    if (models == nullptr) return;
    const int target = MyGameConstants::Total_Fish_To_Be_Killed;
    const TimeScript* timer = gp->get_component<TimeScript>();
    text->set_text(summary(moment, target - std::max(0, models->total_Fish), target,
                           timer != nullptr ? timer->TimerVal : 0.0f, gp->failCause));
}

}  // namespace rh
