#pragma once
// Scenario commands and expectations that belong to a subsystem (ads, fish,
// the player's controls …) are registered here by the code that wires it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioScript.hpp"

namespace rh {

class ScenarioRunner;

struct Check {
    bool holds = true;
    std::string expected;
    std::string got;

    static Check ok() { return {}; }
    static Check fail(std::string expected, std::string got) { return {false, std::move(expected), std::move(got)}; }
};

// Acts (and runs frames) through the runner; returns whether the line held.
using ScenarioCommandFn = std::function<Check(ScenarioRunner&, const ScenarioCommand&)>;
// Checks the state; body is the expectation's tokens after its kind.
using ScenarioExpectFn = std::function<Check(ScenarioRunner&, const std::vector<std::string>& body)>;

class ScenarioExtensions {
public:
    static ScenarioExtensions& instance();

    void add_command(std::string verb, ScenarioCommandFn fn);
    void add_expectation(std::string kind, ScenarioExpectFn fn);
    const ScenarioCommandFn* command(std::string_view verb) const;
    const ScenarioExpectFn* expectation(std::string_view kind) const;

private:
    struct Command {
        std::string verb;
        ScenarioCommandFn fn;
    };
    struct Expectation {
        std::string kind;
        ScenarioExpectFn fn;
    };
    std::vector<Command> commands_;
    std::vector<Expectation> expectations_;
};

}  // namespace rh
