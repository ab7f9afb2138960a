#pragma once
// What ended a lost dive, as the fail request that won the level's end told it: the
// fail dialog names this, not what the clock or the diver read by the time it opened.
namespace rh {

enum class FailCause : int {
    none = 0,        // a request that did not say (a debug trigger, a scene's own binding)
    wrong_fish = 1,  // a wrong kind killed on a strict level, 5 s before
    time_over = 2,   // the countdown reached zero, 3 s before
    diver_died = 3,  // the diver died, 2 s before
};

}  // namespace rh
