/*
 * Keeps one process-wide registry of scenario handlers in two separate lists, searched by exact
 * name, so a command and an expectation may share a name.
 */
#include "app/ScenarioExtensions.hpp"

namespace rh {

ScenarioExtensions& ScenarioExtensions::instance() {
    static ScenarioExtensions extensions;
    return extensions;
}

// A verb already present has its function replaced in place, so the last registration wins.
void ScenarioExtensions::add_command(std::string verb, ScenarioCommandFn fn) {
    for (Command& c : commands_) {
        if (c.verb == verb) {
            c.fn = std::move(fn);
            return;
        }
    }
    commands_.push_back({std::move(verb), std::move(fn)});
}

void ScenarioExtensions::add_expectation(std::string kind, ScenarioExpectFn fn) {
    for (Expectation& e : expectations_) {
        if (e.kind == kind) {
            e.fn = std::move(fn);
            return;
        }
    }
    expectations_.push_back({std::move(kind), std::move(fn)});
}

// Null for an unknown verb. The pointer aims into the vector, so adding a new verb may leave it
// dangling.
const ScenarioCommandFn* ScenarioExtensions::command(std::string_view verb) const {
    for (const Command& c : commands_) {
        if (c.verb == verb) return &c.fn;
    }
    return nullptr;
}

const ScenarioExpectFn* ScenarioExtensions::expectation(std::string_view kind) const {
    for (const Expectation& e : expectations_) {
        if (e.kind == kind) return &e.fn;
    }
    return nullptr;
}

}  // namespace rh
