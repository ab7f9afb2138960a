/*
 * Builds the text that a dialog shows about the dive as it opens. OnEnable gathers the numbers
 * from the chosen level, the countdown and the DiveRecorder beside the controller, then hands them
 * to static functions that only format. The tally and the stars are added only once the recorder
 * has finished, so DiveRecorder::finish must run before the dialog is enabled.
 */
#include "level/DiveSummary.hpp"

#include <algorithm>
#include <cmath>

#include "level/DiveRecorder.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "level/LevelModels.hpp"
#include "state/MyGameConstants.hpp"
#include "level/TimeScript.hpp"
#include "platform/GameObject.hpp"
#include "platform/Records.hpp"

namespace rh {

std::string DiveSummary::summary(Moment moment, int speared, int target, float seconds_left, FailCause cause) {
    // Short, so each fits the dialog on one line. A won dive took every target.
    const std::string of = std::to_string(std::max(0, target));
    std::string clock;
    // Whole seconds, so a fraction never rounds up to ":60".
    const float left = std::isfinite(seconds_left) ? std::floor(std::max(0.0f, seconds_left)) : 0.0f;
    // For example, 125.7 seconds are floored to 125 above and passed on as 2 minutes and 5
    // seconds.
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
    // Reached when a loss carries no cause.
    return "Dive over: " + tally;
}

std::string DiveSummary::tally_line(int kills, int shots, float accuracy) {
    // Held to 0..1 so that the percentage below stays within 0 to 100; 0.666 gives 67%.
    const float a = std::isfinite(accuracy) ? std::clamp(accuracy, 0.0f, 1.0f) : 0.0f;
    const int k = std::max(0, kills), s = std::max(0, shots);
    const std::string tally =
        std::to_string(k) + (k == 1 ? " kill, " : " kills, ") + std::to_string(s) + (s == 1 ? " shot" : " shots");
    // Without a spear fired there is nothing to aim by (the fish were netted).
    if (s == 0) return tally;
    return tally + ", accuracy " + std::to_string(static_cast<int>(std::lround(a * 100.0f))) + "%";
}

std::string DiveSummary::rating_line(int stars, const NewBests& bests) {
    const std::string line = star_rating(stars);
    return bests.any() ? line + "  New best!" : line;
}

void DiveSummary::OnEnable() {
    Text* text = line.get();
    const Gameplay_Script_Handler* gp = GP.get();
    if (text == nullptr || gp == nullptr) return;
    const LevelModels* models = gp->chosen_level();
    if (models == nullptr) return;
    const int target = MyGameConstants::Total_Fish_To_Be_Killed;
    const TimeScript* timer = gp->get_component<TimeScript>();
    // total_Fish is taken as the fish still to spear: a target of 5 with 2 left reads "3 of 5". A
    // negative count is taken as 0, so the speared number can't exceed the target.
    std::string lines = summary(moment, target - std::max(0, models->total_Fish), target,
                                timer != nullptr ? timer->TimerVal : 0.0f, gp->failCause);
    const DiveRecorder* dive = gp->get_component<DiveRecorder>();
    // The recorder's fields mean something only after finish, and a paused dive is still running,
    // so it gets the summary alone.
    if (moment != Moment::paused && dive != nullptr && dive->finished) {
        lines += "\n" + tally_line(dive->kills, dive->shots, dive->accuracy);
        if (moment == Moment::won) lines += "\n" + rating_line(dive->stars, dive->bests);
    }
    text->set_text(lines);
}

}  // namespace rh
