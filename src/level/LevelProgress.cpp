/*
 * Works out level numbers and keeps them in the preferences; the two arithmetic helpers touch no
 * storage, and the other methods read and write through the GamePrefs passed in.
 */
#include "level/LevelProgress.hpp"

#include <cstdint>
#include <limits>

namespace rh {

int LevelProgress::playable_level(int stored, int level_count) {
    // With 5 levels, a stored 5 plays 5, while 0 or 6 plays 1.
    return stored >= 1 && stored <= level_count ? stored : 1;
}

int LevelProgress::following_level(int stored) {
    // Widened to 64 bits first, because adding 1 to the largest int would overflow.
    const std::int64_t next = std::int64_t{stored} + 1;
    return next > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(next);
}

std::optional<int> LevelProgress::unlock_after(GamePrefs& prefs, int selected) {
    // Replaying level 2 with 5 unlocked changes nothing; completing 5 stores 6.
    if (selected != prefs.get(PrefKeys::unlockLevel)) return std::nullopt;
    prefs.set(PrefKeys::unlockLevel, following_level(selected));
    return prefs.get(PrefKeys::unlockLevel);
}

bool LevelProgress::take_rate_prompt(GamePrefs& prefs, int selected) {
    if (selected != kRatePromptLevel || prefs.get(PrefKeys::rateDialoug_show) == 1) return false;
    prefs.set(PrefKeys::rateDialoug_show, 1);
    return true;
}

int LevelProgress::select_following(GamePrefs& prefs) {
    prefs.set(PrefKeys::Selected_level, following_level(prefs.get(PrefKeys::Selected_level)));
    return prefs.get(PrefKeys::Selected_level);
}

void LevelProgress::return_to_selection(GamePrefs& prefs) {
    prefs.set(PrefKeys::Coming_From_GP, "Yes");
    prefs.set(PrefKeys::ChartBoastPart, 0);
}

}  // namespace rh
