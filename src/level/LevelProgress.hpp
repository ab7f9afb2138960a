#pragma once
// How the stored level numbers move on: which level a stored number plays, the number
// after it, what a completion unlocks, when the rate prompt opens, and where Next
// leads. Kept apart from the level-end dialogs that call on it.
#include <optional>

#include "state/GamePrefs.hpp"

namespace rh {

class LevelProgress {
public:
    LevelProgress() = delete;
    static constexpr int kRatePromptLevel = 3;

    // The level a stored number plays: itself when a level object stands behind it, else level 1.
    static int playable_level(int stored, int level_count);
    // The number after a stored one; a store holding the largest int keeps it rather than wrap.
    static int following_level(int stored);
    // A completed level unlocks the next when it was the highest unlocked: the number then
    // stored under unlockLevel, or nothing when it stays as it was.
    static std::optional<int> unlock_after(GamePrefs& prefs, int selected);
    // Whether this completion opens the rate prompt (once in the game's life, on its level);
    // when it does, it is marked as shown.
    static bool take_rate_prompt(GamePrefs& prefs, int selected);
    // Next: the stored level moves on by one; the number now stored.
    static int select_following(GamePrefs& prefs);
    // Next after the last level: back to the menu's level selection, a menu ad due again.
    static void return_to_selection(GamePrefs& prefs);
};

}  // namespace rh
