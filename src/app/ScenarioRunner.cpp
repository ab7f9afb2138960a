/*
 * Plays scenario commands against a game in order and stops at the first that fails. Each
 * command's verb receives the runner and acts on the game through it, with run_frames and tap_at
 * to let time pass. Once the game has quit, run_frames stops early and the next line fails.
 * run_scenario_file reads and parses the whole script before it builds a runner, and returns 2 if
 * either step fails, so that a broken script differs from a failed line, which gives 1.
 */
#include "app/ScenarioRunner.hpp"

#include <cmath>
#include <cstdio>

#include "app/Game.hpp"
#include "app/ScenarioCommands.hpp"
#include "engine/BoundedFile.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"

namespace rh {

ScenarioRunner::ScenarioRunner(Game& game, std::string file_name)
    : ScenarioRunner(game, std::move(file_name), scenario_vocabulary()) {}

ScenarioRunner::ScenarioRunner(Game& game, std::string file_name, const ScenarioVocabulary& vocabulary)
    : game_(game), file_(std::move(file_name)), vocabulary_(vocabulary) {}

void ScenarioRunner::frame() {
    // After limit_frames(2), two calls run a frame and the third only asks the game to quit.
    // run_frames checks for that quit, so it ends even with a huge count.
    if (frame_budget_ && *frame_budget_ <= 0) {
        game_.quit();
        return;
    }
    if (frame_budget_) --*frame_budget_;
    game_.frame(frame_seconds_);
}

long long ScenarioRunner::frames_of(double seconds) const {
    // The 1e-6 keeps rounding noise from adding a frame: 0.5 s at 1/60 s stays 30 frames even if
    // the division lands a hair above 30, while 0.51 s gives 30.6 and becomes 31.
    return static_cast<long long>(std::ceil(seconds / frame_seconds_ - 1e-6));
}

void ScenarioRunner::run_frames(long long count) {
    for (long long i = 0; i < count && !game_.quit_requested(); ++i) frame();
}

Vec2 ScenarioRunner::screen_point(double fx, double fy) const {
    const Vec2 size = game_.world().ui().canvas_size(game_.world());
    return {static_cast<float>(fx) * size.x, static_cast<float>(fy) * size.y};
}

void ScenarioRunner::tap_at(Vec2 p) {
    UiSystem& ui = game_.world().ui();
    ui.queue_pointer(UiSystem::PointerAction::Down, p);
    ui.queue_pointer(UiSystem::PointerAction::Up, p);
    run_frames(1);
}

int ScenarioRunner::run(const std::vector<ScenarioCommand>& commands) {
    for (const ScenarioCommand& c : commands) {
        // Commands from parse_scenario carry their definition; the lookup by name serves commands
        // built without one.
        const ScenarioVerb* verb = c.definition != nullptr ? c.definition : vocabulary_.verb(c.verb);
        // A game quit from outside (the window closed, a quit signal) runs no further line.
        const Check result = game_.quit_requested() ? Check::fail("to run", "the game quit first")
                             : verb != nullptr      ? verb->run(*this, c)
                                               : Check::fail("an available command", "not available in this build");
        if (!result.holds) {
            ScenarioError e;
            e.line = c.line;
            e.command = c.verb == "expect" && !c.args.empty() ? "expect " + c.args[0] : c.verb;
            e.expected = result.expected;
            // A window closed or a display lost mid-line ends the frames the line waited for.
            e.got = game_.quit_requested() ? "the game quit first" : result.got;
            std::printf("%s\n", e.format(file_).c_str());
            return 1;
        }
        // Tested after the result, so a line that ends the script can still fail it.
        if (ended_) break;
    }
    return 0;
}

Check ScenarioRunner::expect(const std::vector<std::string>& body) {
    const ScenarioExpectation* kind = body.empty() ? nullptr : vocabulary_.expectation(body[0]);
    if (kind == nullptr) return Check::fail("an available expectation", "not available in this build");
    return kind->check(*this, std::vector<std::string>(body.begin() + 1, body.end()));
}

Check ScenarioRunner::restart() {
    // Cleared first, so what the lines kept is destroyed before the game restarts. A reference
    // obtained earlier from line_state() is dead after this, even when the restart fails.
    line_state_.clear();
    if (auto restarted = game_.restart(); !restarted) return Check::fail("a restarted game", restarted.message());
    return Check::ok();
}

Button* ScenarioRunner::find_button(const std::string& name, const std::optional<std::string>& arg,
                                    std::string& problem) {
    const auto dot = name.find('.');
    if (dot == std::string::npos) {
        problem = "a name of the form Comp.handler";
        return nullptr;
    }
    const std::string type = name.substr(0, dot);
    const std::string handler = name.substr(dot + 1);
    World& w = game_.world();
    std::vector<Component*> buttons;
    w.find_components(Button::kTypeName, buttons);
    // The text counts only when null is returned: rejected buttons overwrite it, and a later
    // success leaves the old reason in place.
    problem = "none";
    for (Component* c : buttons) {
        auto* b = static_cast<Button*>(c);
        bool bound = false;
        for (const auto* list : {&b->on_click, &b->on_down, &b->on_up}) {
            for (const UiBinding& binding : *list) {
                const Component* target = binding.target.get();
                // Without arg, a binding of the handler counts whatever its argument is.
                bound = bound || (target != nullptr && target->type_name() == type && binding.handler == handler &&
                                  (!arg || binding.argument == arg));
            }
        }
        if (!bound) continue;
        if (!b->is_active_and_enabled()) {
            // Being hidden is the weakest reason, so it never replaces one already noted, while
            // the reasons below do replace it.
            if (problem == "none") problem = "only hidden ones";
            continue;
        }
        if (!b->interactable) {
            problem = b->game_object().name() + " not interactable";
            continue;
        }
        const UiRect* rect = b->game_object().get_component<UiRect>();
        if (rect == nullptr) continue;
        const Component* receiver = w.ui().receiver_at(w, rect->world_rect().center());
        // The button must itself be the receiver at its centre. One that is covered is passed
        // over, and a later button with the same binding may still be returned.
        if (receiver != b) {
            const GameObject* cover = w.ui().hit_test(w, rect->world_rect().center());
            problem = b->game_object().name() + " covered by " + (cover != nullptr ? "#" + cover->name() : "nothing");
            continue;
        }
        return b;
    }
    return nullptr;
}

int run_scenario_file(Game& game, const std::string& path) {
    // Only a regular file under the cap: /dev/zero or a directory is refused, not read.
    const BoundedFile script = read_bounded_file(path);
    if (!script.ok()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), script.error.c_str());
        return 2;
    }
    const ScenarioParse parsed = parse_scenario(script.text);
    if (parsed.error) {
        std::printf("%s\n", parsed.error->format(path).c_str());
        return 2;
    }
    // Allowed, but a script that tests nothing should not pass silently.
    if (parsed.commands.empty()) {
        std::printf("%s: the script has no command; nothing ran\n", path.c_str());
        return 0;
    }
    ScenarioRunner runner(game, path);
    return runner.run(parsed.commands);
}

}  // namespace rh
