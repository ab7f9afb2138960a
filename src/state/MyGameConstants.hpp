#pragma once
// Process-wide values shared by the level scene and the touch-input mapping. They live only
// in memory: a restart of the app starts them over.
#include <cstdint>

namespace rh {

class MyGameConstants {
public:
    enum class ControlState : std::int32_t { sharkControls = 0, IslandControls = 1, MixhuntingControls = 2 };

    MyGameConstants() = delete;

    static int Total_Fish_To_Be_Killed;
    // Kept because the design names them; nothing in the game acts on them (total_Enemies
    // is written as a level starts, enemyHealth never), though a scenario may read both.
    // A fish's life is its hit points in the reef simulation.
    static int total_Enemies;
    static int enemyHealth;
    static ControlState currentControls;
    static bool buttons_Visible;

    // Back to the values the process starts with, for a game restarted inside one process.
    static void reset_statics();
};

}  // namespace rh
