#pragma once
// The line under a level-end dialog's title: how many of the dive's fish were
// speared and, on a win, the time left; on a loss, what ended the dive
// (the clock, a shark, or a wrong fish on a strict dive). Written as the dialog opens.
#include <string>

#include "platform/Component.hpp"
#include "platform/Ui.hpp"

namespace rh {

class Gameplay_Script_Handler;

class LevelEndSummary : public Behaviour<LevelEndSummary> {
public:
    static constexpr std::string_view kTypeName = "LevelEndSummary";

    bool won = false;
    Ref<Text> line;
    Ref<Gameplay_Script_Handler> GP;

    void OnEnable() override;
    void reflect(FieldVisitor& v) override;

    // The line itself, from the dive's numbers (seconds_left on the countdown).
    static std::string summary(bool won, int speared, int target, float seconds_left, bool diver_dead);
};

}  // namespace rh
