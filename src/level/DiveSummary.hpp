#pragma once
// A dialog's lines on how the dive goes: in the pause dialog, the fish speared so far
// and the time left; at a win, the time left, then the tally (kills, shots, accuracy) and
// the stars with what the dive bettered; at a loss, what ended the dive (the clock, a
// shark, or a wrong fish on a strict dive, as the level's end recorded it) with the tally.
// Written as the dialog opens.
#include <string>

#include "level/LevelEnd.hpp"
#include "platform/Component.hpp"
#include "platform/Records.hpp"
#include "platform/Ui.hpp"

namespace rh {

class Gameplay_Script_Handler;

class DiveSummary : public Behaviour<DiveSummary> {
public:
    static constexpr std::string_view kTypeName = "DiveSummary";
    enum class Moment : int { paused = 0, won = 1, lost = 2 };

    // Fields, each declared once: type, name, initial value.
#define DIVESUMMARY_FIELDS(X)         \
    X(Moment, moment, Moment::paused) \
    X(Ref<Text>, line)                \
    X(Ref<Gameplay_Script_Handler>, GP)
    RH_LIVE_FIELDS(DIVESUMMARY_FIELDS)
#undef DIVESUMMARY_FIELDS

    void OnEnable() override;

    // The line itself, from the dive's numbers (seconds_left on the countdown) and, at a
    // loss, what ended it.
    static std::string summary(Moment moment, int speared, int target, float seconds_left, FailCause cause);
    // "3 kills, 6 shots, accuracy 50%".
    static std::string tally_line(int kills, int shots, float accuracy);
    // "★★☆", and "★★★  New best!" when the dive bettered the level's record.
    static std::string rating_line(int stars, const NewBests& bests);
};

}  // namespace rh
