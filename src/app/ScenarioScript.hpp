#pragma once
// Scenario scripts: lexing and checking every line before any frame runs, so a
// malformed script is reported (exit 2) without touching the game.
//
// Lexing: one command per line, tokens split on whitespace. A double-quoted
// token may hold spaces and the escapes \" and \\. `#` starts a comment when it
// opens a line or stands alone (followed by a space, another `#` or the end);
// otherwise it is the start of a `#Name` object name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct ScenarioVerb;
class ScenarioVocabulary;

struct ScenarioCommand {
    int line = 0;                   // 1-based line in the file
    std::string verb;               // "scene", "wait", ..., "expect"
    std::vector<std::string> args;  // the tokens after the verb, quotes removed
    // For "expect" and "wait-until": args[0] is the expectation kind, args[1..]
    // its arguments; a wait-until's trailing "max S" is moved here.
    double max_seconds = 30.0;
    const ScenarioVerb* definition = nullptr;  // the vocabulary entry that runs it
};

struct ScenarioError {
    int line = 0;
    std::string command;  // the verb ("expect <kind>" for expectations), or the unknown word
    std::string expected;
    std::string got;
    // "FILE:LINE: <command>: expected <x>, got <y>"
    std::string format(std::string_view file) const;
};

struct ScenarioParse {
    std::vector<ScenarioCommand> commands;
    std::optional<ScenarioError> error;  // the first malformed line, if any
};

// Checks every line against a vocabulary: the game's own, unless one is given.
ScenarioParse parse_scenario(std::string_view text);
ScenarioParse parse_scenario(std::string_view text, const ScenarioVocabulary& vocabulary);

// A finite decimal number (optional sign, digits, fraction, exponent), the whole token.
std::optional<double> parse_number(std::string_view token);
// A whole number with optional sign, the whole token.
std::optional<long long> parse_integer(std::string_view token);

}  // namespace rh
