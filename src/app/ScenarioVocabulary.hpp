#pragma once
// The scenario language's words: each verb and expectation is declared once,
// with its grammar and the handler that runs it, so the parser accepts exactly
// what this build can run.
//
// Adding a verb: in the subsystem's *ScenarioCommands.cpp, inside its
// add_*_scenario_lines(ScenarioVocabulary&), write
//     v.add({"verb", {exactly({grammar::number("a speed", 0, 10)})}, handler});
//     v.add(ScenarioExpectation{"kind", {exactly({grammar::name("an object name")})}, check});
// A new subsystem adds its add_*_scenario_lines to ScenarioCommands.hpp and to the
// list in ScenarioCommands.cpp. Handlers act through the runner (frames, pointer
// events, keys) and may rely on their arguments fitting the grammar, ranges included.
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioGrammar.hpp"
#include "app/ScenarioScript.hpp"

namespace rh {

class ScenarioRunner;

struct Check {
    bool holds = true;
    std::string expected;
    std::string got;

    static Check ok() { return {}; }
    static Check fail(std::string expected, std::string got) { return {false, std::move(expected), std::move(got)}; }
    static Check equal(const std::string& expected, const std::string& got) {
        return expected == got ? ok() : fail(expected, got);
    }

    // How failures show texts and numbers.
    static std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
    static std::string number(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
};

// Acts (and runs frames) through the runner; returns whether the line held.
using ScenarioCommandFn = std::function<Check(ScenarioRunner&, const ScenarioCommand&)>;
// Checks the state; body is the expectation's tokens after its kind.
using ScenarioExpectFn = std::function<Check(ScenarioRunner&, const std::vector<std::string>& body)>;

// What follows a verb: arguments of its own forms, or an expectation body
// (`expect`), optionally ending in `max S` (`wait-until`).
enum class ScenarioBody { Arguments, Expectation, TimedExpectation };

struct ScenarioVerb {
    std::string word;
    std::vector<grammar::Form> forms;  // alternatives; a line must fit one
    ScenarioCommandFn run;
    ScenarioBody body = ScenarioBody::Arguments;
};

struct ScenarioExpectation {
    std::string kind;
    std::vector<grammar::Form> forms;
    ScenarioExpectFn check;
};

class ScenarioVocabulary {
public:
    // A second entry for a word, or one without a handler, is a programming
    // error: std::logic_error.
    void add(ScenarioVerb verb);
    void add(ScenarioExpectation expectation);

    const ScenarioVerb* verb(std::string_view word) const;
    const ScenarioExpectation* expectation(std::string_view kind) const;
    const std::deque<ScenarioVerb>& verbs() const { return verbs_; }
    const std::deque<ScenarioExpectation>& expectations() const { return expectations_; }

private:
    // Parsed commands point at their entries, so entries never move.
    std::deque<ScenarioVerb> verbs_;
    std::deque<ScenarioExpectation> expectations_;
};

}  // namespace rh
