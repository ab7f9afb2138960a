/*
 * Gives the shared game values their start state from one set of constants, used by both the
 * definitions and reset_statics, so that a reset matches a fresh process.
 */
#include "state/MyGameConstants.hpp"

namespace rh {
namespace {

constexpr int kStartCount = 0;
constexpr MyGameConstants::ControlState kStartControls = MyGameConstants::ControlState::sharkControls;
constexpr bool kStartButtonsVisible = true;

}  // namespace

// Constant-initialised, so they hold their start values before any code runs.
constinit int MyGameConstants::Total_Fish_To_Be_Killed = kStartCount;
constinit int MyGameConstants::total_Enemies = kStartCount;
constinit int MyGameConstants::enemyHealth = kStartCount;
constinit MyGameConstants::ControlState MyGameConstants::currentControls = kStartControls;
constinit bool MyGameConstants::buttons_Visible = kStartButtonsVisible;

// A static added above needs a line here too, or its old value carries over into the next game.
void MyGameConstants::reset_statics() {
    Total_Fish_To_Be_Killed = kStartCount;
    total_Enemies = kStartCount;
    enemyHealth = kStartCount;
    currentControls = kStartControls;
    buttons_Visible = kStartButtonsVisible;
}

}  // namespace rh
