#pragma once
// Plays a scenario against the game, headless, through the paths a player or
// the platform uses: pointer events, keys, frames of 1/60 s.
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/ScenarioScript.hpp"
#include "app/ScenarioVocabulary.hpp"
#include "platform/Math.hpp"

namespace rh {

class Game;
class Button;

class ScenarioRunner {
public:
    ScenarioRunner(Game& game, std::string file_name);
    ScenarioRunner(Game& game, std::string file_name, const ScenarioVocabulary& vocabulary);

    // 0 when every line held, 1 at the first that did not (printed to stdout).
    int run(const std::vector<ScenarioCommand>& commands);

    Game& game() { return game_; }
    // One frame of the game; every line runs its frames through here.
    void frame();
    void run_frames(long long count);
    // Frames last 1/60 s unless a line asks for another rate (a player on a slower or faster screen).
    void set_frame_rate(double per_second) { frame_seconds_ = 1.0 / per_second; }
    double frame_seconds() const { return frame_seconds_; }
    // Whole frames of at least that many real seconds.
    long long frames_of(double seconds) const;
    // At most this many more frames; then the game quits, so every wait ends (fuzzing).
    void limit_frames(long long count) { frame_budget_ = count; }
    // Canvas point of a screen fraction (0…1 of width and height).
    Vec2 screen_point(double fx, double fy) const;
    void tap_at(Vec2 canvas_point);
    // An expectation body (kind, then its arguments) checked now.
    Check expect(const std::vector<std::string>& body);
    // A visible, interactable button bound to Comp.handler (and arg), reachable at its centre.
    Button* find_button(const std::string& name, const std::optional<std::string>& arg, std::string& problem);
    // No line after this one runs (quit).
    void end_script() { ended_ = true; }
    // Ends the game's process state and starts it again; line state goes with it.
    Check restart();

    // State a subsystem's lines keep from one line to the next (a finger held on
    // the stick). It belongs to this run, and a restart clears it, since whatever
    // it pointed into is gone. Anything in a scene is held by Ref, never by pointer.
    template <class T>
    T& line_state() {
        for (LineState& s : line_state_) {
            if (*s.type == typeid(T)) return *static_cast<T*>(s.value.get());
        }
        auto value = std::make_shared<T>();
        T& out = *value;
        line_state_.push_back({&typeid(T), std::move(value)});
        return out;
    }

private:
    struct LineState {
        const std::type_info* type;
        std::shared_ptr<void> value;
    };

    Game& game_;
    std::string file_;
    const ScenarioVocabulary& vocabulary_;
    bool ended_ = false;
    double frame_seconds_ = 1.0 / 60.0;
    std::optional<long long> frame_budget_;
    std::vector<LineState> line_state_;
};

// Reads, parses and plays a script file; the process exit status.
int run_scenario_file(Game& game, const std::string& path);

}  // namespace rh
