#pragma once
// Plays a scenario against the game, headless, through the paths a player or
// the platform uses: pointer events, keys, frames of 1/60 s.
#include <optional>
#include <string>
#include <vector>

#include "app/ScenarioExtensions.hpp"
#include "app/ScenarioScript.hpp"
#include "platform/Math.hpp"

namespace rh {

class Game;
class Button;
class GameObject;

class ScenarioRunner {
public:
    ScenarioRunner(Game& game, std::string file_name);

    // 0 when every line held, 1 at the first that did not (printed to stdout).
    int run(const std::vector<ScenarioCommand>& commands);

    Game& game() { return game_; }
    void run_frames(long long count);
    // Canvas point of a screen fraction (0…1 of width and height).
    Vec2 screen_point(double fx, double fy) const;
    void tap_at(Vec2 canvas_point);
    Check expect(const std::vector<std::string>& body);

private:
    Check execute(const ScenarioCommand& c);
    Check press(const ScenarioCommand& c);
    Check key(const ScenarioCommand& c);
    Check wait_until(const ScenarioCommand& c);
    Check pref(const ScenarioCommand& c);
    Check slider(const ScenarioCommand& c);
    Check restart();
    Check extension(const ScenarioCommand& c);
    Check builtin_expect(const std::string& kind, const std::vector<std::string>& body, bool& known);
    // A visible, interactable button bound to Comp.handler (and arg), reachable at its centre.
    Button* find_button(const std::string& name, const std::optional<std::string>& arg, std::string& problem);

    Game& game_;
    std::string file_;
    bool quit_ = false;
};

// Reads, parses and plays a script file; the process exit status.
int run_scenario_file(Game& game, const std::string& path);

}  // namespace rh
