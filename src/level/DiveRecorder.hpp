#pragma once
// A dive's end, kept once: when its end dialog opens, what the dive did (the tally of its fish
// group, the time it left, its stars and coins) is worked out and written to the records as one
// finished dive. The dive summary and the reward dialog read it from here. A dive left by Home
// or Restart never reaches an end dialog, so it is never recorded.
#include <string>

#include "platform/Component.hpp"
#include "platform/Records.hpp"
#include "platform/Ui.hpp"
#include "kit/DiveTally.hpp"

namespace rh {

class Gameplay_Script_Handler;

class DiveRecorder : public Behaviour<DiveRecorder> {
public:
    static constexpr std::string_view kTypeName = "DiveRecorder";

    // Fields, each declared once: type, name, initial value.
#define DIVERECORDER_FIELDS(X)                                             \
    X(Ref<Gameplay_Script_Handler>, GP)                                    \
    X(Ref<Text>, coinsLine) /* the reward dialog's line of coins earned */ \
    /* The finished dive, valid once `finished`. */                        \
    X(bool, finished, false)                                               \
    X(bool, won, false)                                                    \
    X(int, stars, 0)                                                       \
    X(int, coins, 0)                                                       \
    X(float, secondsLeft, 0.0f)                                            \
    X(float, accuracy, 0.0f)                                               \
    X(int, kills, 0)                                                       \
    X(int, shots, 0)
    RH_LIVE_FIELDS(DIVERECORDER_FIELDS)
#undef DIVERECORDER_FIELDS

    NewBests bests;  // what the finished dive bettered

    // The end dialog opened: works the dive out and records it, the first time only.
    void finish(bool dive_won);

    // "+30 coins" for a dive that earned some, else empty.
    static std::string coins_text(int coins);
};

}  // namespace rh
