/*
 * Fills the recorder's fields in one pass when a dive ends. The countdown gives the time left and
 * the fish group's tally gives the accuracy; together they decide the stars, and the stars decide
 * the coins. The same numbers then go to the record store, whose answer is kept in bests.
 */
#include "level/DiveRecorder.hpp"

#include <algorithm>

#include "kit/CreatureSwarm.hpp"
#include "level/DiveRating.hpp"
#include "level/Gameplay_Script_Handler.hpp"
#include "level/LevelModels.hpp"
#include "level/TimeScript.hpp"
#include "platform/GameObject.hpp"
#include "platform/Services.hpp"

namespace rh {

std::string DiveRecorder::coins_text(int earned) {
    return earned > 0 ? "+" + std::to_string(earned) + " coins" : std::string();
}

void DiveRecorder::finish(bool dive_won) {
    if (finished) return;
    const Gameplay_Script_Handler* gp = GP.get();
    const LevelModels* level = gp != nullptr ? gp->chosen_level() : nullptr;
    // Returns before finished is set, so a later call can still record the dive once a level is
    // found.
    if (level == nullptr) return;
    finished = true;
    won = dive_won;
    const TimeScript* timer = gp->get_component<TimeScript>();
    secondsLeft = timer != nullptr ? std::max(0.0f, timer->TimerVal) : 0.0f;
    const GameObject* group = level->enemies.get();
    const CreatureSwarm* swarm = group != nullptr ? group->get_component<CreatureSwarm>() : nullptr;
    const DiveTally tally = swarm != nullptr ? swarm->tally() : DiveTally{};
    accuracy = tally.accuracy();
    kills = tally.kills();
    shots = tally.spears;
    // With 30 of 120 seconds left this is 0.25; a level without a positive total time counts as
    // none left.
    const float time_left = level->total_Time > 0 ? secondsLeft / static_cast<float>(level->total_Time) : 0.0f;
    // A dive won with nets alone missed nothing: no spear, no accuracy held against it.
    stars = stars_for(level->star_rules(), won, time_left, shots > 0 ? accuracy : 1.0f);
    // Two stars at 10 coins each pay 20; a negative coinsPerStar pays nothing.
    coins = won ? stars * std::max(0, level->coinsPerStar) : 0;
    if (Text* line = coinsLine.get()) line->set_text(coins_text(coins));

    FinishedDive dive;
    dive.level = gp->selectedLevel_Prefs;
    dive.won = won;
    dive.stars = stars;
    dive.seconds_left = secondsLeft;
    dive.accuracy = accuracy;
    dive.coins = coins;
    for (std::size_t k = 0; k < kFishKindCount; ++k) {
        const KindTally& t = tally.by_kind[k];
        if (t.count > 0) dive.catches.push_back({std::string(kFishKinds[k].name), t.count, t.largest});
    }
    // Without a record store bests stays as it was, while the fields above are filled all the
    // same.
    if (RecordStore* records = services().records) bests = records->record(dive);
}

}  // namespace rh
