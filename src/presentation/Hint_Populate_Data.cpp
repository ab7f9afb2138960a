/*
 * Start tests the switch and the list once, then shows a lone hint for good or starts a routine
 * that draws, shows and waits in turn. show() records each index in previousHint, and the routine
 * rejects a draw equal to it.
 */
#include "presentation/Hint_Populate_Data.hpp"

#include "platform/GameObject.hpp"
#include "platform/Random.hpp"
#include "platform/Ui.hpp"

namespace rh {

bool Hint_Populate_Data::enableHints = false;

void Hint_Populate_Data::Start() {
    if (!enableHints || hint_data.empty()) return;
    // No index is -1, so the first draw is accepted whatever it is.
    previousHint = -1;
    if (hint_data.size() == 1) {
        // One hint cannot change; drawing again until it differs would never end.
        show(0);
        return;
    }
    start_routine(showHint());
}

void Hint_Populate_Data::show(int index) {
    display_hintNumber = index;
    if (Text* t = get_component<Text>()) {
        t->set_text("Hint: ");
        t->text += hint_data[static_cast<std::size_t>(index)];
    }
    previousHint = index;
}

Routine Hint_Populate_Data::showHint() {
    // Counted once: hint_data must not shrink while the routine runs, or a draw could pass its
    // end.
    const int count = static_cast<int>(hint_data.size());
    while (true) {
        display_hintNumber = Random::range(0, count);
        if (display_hintNumber == previousHint) continue;  // draw again at once
        show(display_hintNumber);
        co_await wait_seconds(kHintSeconds);
    }
}

void Hint_Populate_Data::reset_statics() { enableHints = false; }

}  // namespace rh
