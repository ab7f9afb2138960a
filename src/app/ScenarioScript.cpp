#include "app/ScenarioScript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>

namespace rh {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::string_view kEndOfLine = "end of line";

struct Token {
    std::string text;
    bool quoted = false;
};

// The "expected X, got Y" half of an error; the caller knows line and command.
struct Complaint {
    std::string expected;
    std::string got;
};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Quoted and empty tokens are echoed in quotes so the message shows what was written.
std::string shown(const Token& t) {
    if (t.quoted || t.text.empty()) return '"' + t.text + '"';
    return t.text;
}

bool is_word(const Token& t, std::string_view word) { return !t.quoted && t.text == word; }

struct LexedLine {
    std::vector<Token> tokens;  // up to the error, if there is one
    std::optional<Complaint> error;
};

LexedLine lex_line(std::string_view line) {
    LexedLine out;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && is_space(line[i])) ++i;
        if (i == line.size()) break;
        if (line[i] == '#') {
            // `#Name` is an object name, so only a line-leading or free-standing `#` opens a comment.
            const bool alone = i + 1 == line.size() || is_space(line[i + 1]) || line[i + 1] == '#';
            if (out.tokens.empty() || alone) break;
        }
        Token tok;
        if (line[i] == '"') {
            tok.quoted = true;
            bool closed = false;
            for (++i; i < line.size();) {
                const char c = line[i];
                if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    tok.text += line[i + 1];
                    i += 2;
                    continue;
                }
                ++i;
                if (c == '"') {
                    closed = true;
                    break;
                }
                tok.text += c;
            }
            if (!closed) {
                out.error = Complaint{"a closing quote", std::string(kEndOfLine)};
                return out;
            }
            if (i < line.size() && !is_space(line[i])) {
                std::size_t end = i;
                while (end < line.size() && !is_space(line[end])) ++end;
                out.error = Complaint{"a space after the closing quote", std::string(line.substr(i, end - i))};
                return out;
            }
        } else {
            const std::size_t start = i;
            while (i < line.size() && !is_space(line[i])) ++i;
            tok.text = std::string(line.substr(start, i - start));
            if (tok.text.find('"') != std::string::npos) {
                out.error = Complaint{"a space before the opening quote", tok.text};
                return out;
            }
        }
        out.tokens.push_back(std::move(tok));
    }
    return out;
}

// Argument kinds a line can be checked against without running the game.
enum class Kind { Name, Text, Number, Whole, Words, Scene, Png };

struct Arg {
    Kind kind = Kind::Text;
    std::string_view what;  // how errors describe it; for Words the '|'-separated choices
    double lo = -kInf;      // inclusive range for Number and Whole
    double hi = kInf;
    std::string_view label = {};  // Words: a shorter description than listing every choice
};

Arg name(std::string_view what) { return {Kind::Name, what}; }
Arg text(std::string_view what) { return {Kind::Text, what}; }
Arg number(std::string_view what, double lo = -kInf, double hi = kInf) { return {Kind::Number, what, lo, hi}; }
Arg whole(std::string_view what, double lo = -kInf) { return {Kind::Whole, what, lo}; }
Arg words(std::string_view choices, std::string_view label = {}) { return {Kind::Words, choices, -kInf, kInf, label}; }
Arg scene_ref() { return {Kind::Scene, "a scene build index or name"}; }
Arg png_file() { return {Kind::Png, "a file name ending in .png"}; }

struct Form {
    std::vector<Arg> args;
    std::size_t required = 0;  // the arguments after these are optional
    bool repeat_last = false;  // the last argument may be given any number of times
};

Form exactly(std::vector<Arg> args) {
    const std::size_t n = args.size();
    return {std::move(args), n, false};
}
Form at_least(std::size_t required, std::vector<Arg> args) { return {std::move(args), required, false}; }
Form one_or_more(Arg arg) { return {{arg}, 1, true}; }

struct Syntax {
    std::string_view word;
    std::vector<Form> forms;  // alternatives; a line must fit one
};

constexpr std::string_view kFishKinds =
    "shark|baracuda|mantaray|sunfish|tunafish|stonefish|napolean|bluetang|eel|target|wrong|any";

std::vector<Syntax> make_command_table() {
    const Arg handler = name("a button handler (Comp.handler)");
    const Arg key = name("a preference key");
    const Arg deflection = number("a stick deflection from -1 to 1", -1, 1);
    const Arg fraction = number("a screen fraction from 0 to 1", 0, 1);
    const Arg pixels = number("a drag in pixels");
    return std::vector<Syntax>{
        {"scene", {exactly({scene_ref()})}},
        {"wait", {exactly({number("a number of seconds", 0)})}},
        {"wait-frames", {exactly({whole("a whole number of frames", 0)})}},
        {"wait-steps", {exactly({whole("a whole number of physics steps", 0)})}},
        {"press", {at_least(1, {handler, text("a handler argument")})}},
        {"down", {exactly({handler})}},
        {"up", {exactly({handler})}},
        {"key", {at_least(1, {name("a key name"), words("down|up|tap")})}},
        {"stick", {exactly({words("release")}), exactly({deflection, deflection})}},
        {"look", {exactly({pixels, pixels})}},
        {"slider", {exactly({name("a slider (Comp.field)"), number("a slider value")})}},
        {"tap", {exactly({}), exactly({fraction, fraction})}},
        {"kill",
         {at_least(
             1, {words(kFishKinds, "a fish kind, target, wrong or any"), whole("a number of fish (1 or more)", 1)})}},
        {"player-die", {exactly({})}},
        {"pref",
         {exactly({words("set"), key, words("int"), whole("an int value")}),
          exactly({words("set"), key, words("float"), number("a float value")}),
          exactly({words("set"), key, words("string"), text("a string value")}), exactly({words("del"), key})}},
        {"ad",
         {exactly({words("interstitial"), words("ready|nofill")}),
          exactly({words("rewarded"), words("ready|nofill|finish")}), exactly({words("close")})}},
        {"quit", {exactly({})}},
        {"restart", {exactly({})}},
        {"screenshot", {exactly({png_file()})}},
    };
}

std::vector<Syntax> make_expect_table() {
    const Arg object = name("an object name");
    const Arg event = name("an event name");
    const Arg notification = name("a notification id");
    const Arg angle = number("an angle in degrees");
    const Arg coordinate = number("a coordinate");
    const Arg shown_hidden = words("shown|hidden");
    return std::vector<Syntax>{
        {"scene", {exactly({scene_ref()})}},
        {"active", {exactly({object})}},
        {"inactive", {exactly({object})}},
        {"text", {exactly({object, text("a quoted text")})}},
        {"text-contains", {exactly({object, text("a quoted text")})}},
        {"interactable", {exactly({object, words("true|false")})}},
        {"timescale", {exactly({number("a time scale", 0)})}},
        {"pref",
         {exactly({name("a preference key"), text("a value")}), exactly({name("a preference key"), words("absent")})}},
        {"event", {at_least(1, {event, whole("an event count", 0)})}},
        {"no-event", {exactly({event})}},
        {"interstitials", {one_or_more(whole("a placement number", 0)), exactly({words("none")})}},
        {"rewarded", {exactly({whole("a number of rewarded videos", 0)})}},
        {"banner", {exactly({shown_hidden})}},
        {"bigbanner",
         {exactly({words("none")}),
          exactly({number("a banner width"), number("a banner height"), number("a banner x"), number("a banner y")})}},
        {"toast", {exactly({text("a quoted text")})}},
        {"log", {exactly({text("a quoted text")})}},
        {"no-log", {exactly({text("a quoted text")})}},
        {"notification",
         {exactly({notification, words("in"), number("a number of hours", 0)}),
          exactly({notification, words("absent")})}},
        {"euler", {exactly({object, angle, angle, angle})}},
        {"position", {exactly({object, coordinate, coordinate, coordinate})}},
        {"count", {exactly({name("a component name"), whole("a number of instances", 0)})}},
        {"url", {exactly({text("a quoted URL")})}},
        {"exit-dialog", {exactly({shown_hidden})}},
        {"interstitial-count", {exactly({whole("a number of interstitials", 0)})}},
        {"volume", {exactly({words("master|music"), number("a volume", 0)})}},
        {"quality", {exactly({whole("a quality level", 0)})}},
        {"value", {exactly({name("a field (Comp.field)"), text("a value")})}},
    };
}

const std::vector<Syntax>& command_table() {
    static const std::vector<Syntax> table = make_command_table();
    return table;
}

const std::vector<Syntax>& expect_table() {
    static const std::vector<Syntax> table = make_expect_table();
    return table;
}

const Syntax* find_syntax(const std::vector<Syntax>& table, const Token& word) {
    if (word.quoted) return nullptr;
    const auto it = std::find_if(table.begin(), table.end(), [&](const Syntax& s) { return s.word == word.text; });
    return it == table.end() ? nullptr : &*it;
}

bool is_choice(std::string_view choices, std::string_view word) {
    while (true) {
        const std::size_t bar = choices.find('|');
        if (choices.substr(0, bar) == word) return true;
        if (bar == std::string_view::npos) return false;
        choices.remove_prefix(bar + 1);
    }
}

bool in_range(const Arg& a, double v) { return v >= a.lo && v <= a.hi; }

bool accepts(const Arg& a, const Token& t) {
    switch (a.kind) {
        case Kind::Name:
            return !t.text.empty();
        case Kind::Text:
            return true;
        case Kind::Number: {
            const auto v = parse_number(t.text);
            return v && in_range(a, *v);
        }
        case Kind::Whole: {
            const auto v = parse_integer(t.text);
            return v && in_range(a, static_cast<double>(*v));
        }
        case Kind::Words:
            return !t.quoted && is_choice(a.what, t.text);
        case Kind::Scene: {
            // Anything numeric is taken as a build index, so it has to be a valid one.
            if (t.text.empty()) return false;
            if (!parse_number(t.text)) return true;
            const auto v = parse_integer(t.text);
            return v && *v >= 0;
        }
        case Kind::Png:
            return t.text.size() > 4 && t.text.ends_with(".png");
    }
    return false;
}

void describe(const Arg& a, std::vector<std::string>& out) {
    if (a.kind != Kind::Words) {
        out.emplace_back(a.what);
    } else if (!a.label.empty()) {
        out.emplace_back(a.label);
    } else {
        std::string_view choices = a.what;
        for (std::size_t bar = choices.find('|'); bar != std::string_view::npos; bar = choices.find('|')) {
            out.emplace_back(choices.substr(0, bar));
            choices.remove_prefix(bar + 1);
        }
        out.emplace_back(choices);
    }
}

// Where a form stopped fitting the tokens, and what it wanted there.
struct Miss {
    std::size_t at = 0;
    std::vector<std::string> expected;
};

std::optional<Miss> match(const Form& form, std::span<const Token> tokens) {
    for (std::size_t i = 0;; ++i) {
        if (i >= tokens.size()) {
            if (i >= form.required) return std::nullopt;
            Miss miss{i, {}};
            describe(form.args[i], miss.expected);
            return miss;
        }
        if (i >= form.args.size() && !form.repeat_last) return Miss{i, {std::string(kEndOfLine)}};
        const Arg& arg = form.args[std::min(i, form.args.size() - 1)];
        if (!accepts(arg, tokens[i])) {
            Miss miss{i, {}};
            describe(arg, miss.expected);
            return miss;
        }
    }
}

std::string join_alternatives(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " or " : ", ";
        out += items[i];
    }
    return out;
}

// Fits the tokens to one of the alternatives. On failure, reports the alternatives
// that got furthest, since those are the ones the author most likely meant.
std::optional<Complaint> check_forms(const std::vector<Form>& forms, std::span<const Token> tokens) {
    std::vector<Miss> misses;
    for (const Form& form : forms) {
        auto miss = match(form, tokens);
        if (!miss) return std::nullopt;
        misses.push_back(std::move(*miss));
    }
    std::size_t furthest = 0;
    for (const Miss& m : misses) furthest = std::max(furthest, m.at);
    std::vector<std::string> expected;
    for (const Miss& m : misses) {
        if (m.at != furthest) continue;
        for (const std::string& e : m.expected) {
            if (std::find(expected.begin(), expected.end(), e) == expected.end()) expected.push_back(e);
        }
    }
    const bool has_token = furthest < tokens.size();
    // With a token there, "end of line" is the least useful thing to suggest.
    if (has_token && expected.size() > 1) std::erase(expected, std::string(kEndOfLine));
    return Complaint{join_alternatives(expected), has_token ? shown(tokens[furthest]) : std::string(kEndOfLine)};
}

struct Failure {
    std::string command;
    Complaint complaint;
};

// An expectation body: the kind, then its arguments.
std::optional<Failure> check_expectation(const std::string& verb, std::span<const Token> body) {
    if (body.empty()) return Failure{verb, {"an expectation kind", std::string(kEndOfLine)}};
    const Syntax* syntax = find_syntax(expect_table(), body[0]);
    if (syntax == nullptr) return Failure{verb, {"an expectation kind", shown(body[0])}};
    if (auto complaint = check_forms(syntax->forms, body.subspan(1))) {
        return Failure{verb + " " + body[0].text, std::move(*complaint)};
    }
    return std::nullopt;
}

std::optional<Failure> build_command(std::span<const Token> tokens, ScenarioCommand& command) {
    command.verb = tokens[0].text;
    std::span<const Token> rest = tokens.subspan(1);
    if (is_word(tokens[0], "expect")) {
        if (auto failure = check_expectation(command.verb, rest)) return failure;
    } else if (is_word(tokens[0], "wait-until")) {
        const std::size_t n = rest.size();
        if (n >= 2 && is_word(rest[n - 1], "max")) {
            return Failure{command.verb, {"a number of seconds after max", std::string(kEndOfLine)}};
        }
        if (n >= 3 && is_word(rest[n - 2], "max")) {
            const auto limit = parse_number(rest[n - 1].text);
            if (!limit || *limit <= 0) {
                return Failure{command.verb, {"a positive number of seconds after max", shown(rest[n - 1])}};
            }
            command.max_seconds = *limit;
            rest = rest.first(n - 2);
        }
        if (auto failure = check_expectation(command.verb, rest)) return failure;
    } else {
        const Syntax* syntax = find_syntax(command_table(), tokens[0]);
        if (syntax == nullptr) return Failure{command.verb, {"a command", shown(tokens[0])}};
        if (auto complaint = check_forms(syntax->forms, rest)) return Failure{command.verb, std::move(*complaint)};
    }
    for (const Token& t : rest) command.args.push_back(t.text);
    return std::nullopt;
}

// Names a line that failed to lex as well as what was read of it allows.
std::string lexed_command(const std::vector<Token>& tokens, std::string_view line) {
    if (tokens.empty()) {
        std::size_t start = 0;
        while (start < line.size() && is_space(line[start])) ++start;
        std::size_t end = start;
        while (end < line.size() && !is_space(line[end])) ++end;
        return std::string(line.substr(start, end - start));
    }
    const bool has_kind = is_word(tokens[0], "expect") || is_word(tokens[0], "wait-until");
    if (has_kind && tokens.size() >= 2) return tokens[0].text + " " + tokens[1].text;
    return tokens[0].text;
}

}  // namespace

std::string ScenarioError::format(std::string_view file) const {
    return std::string(file) + ":" + std::to_string(line) + ": " + command + ": expected " + expected + ", got " + got;
}

ScenarioParse parse_scenario(std::string_view text) {
    ScenarioParse out;
    int line_number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, newline - start);
        start = newline + 1;
        ++line_number;

        LexedLine lexed = lex_line(line);
        if (lexed.error) {
            out.error = ScenarioError{line_number, lexed_command(lexed.tokens, line), std::move(lexed.error->expected),
                                      std::move(lexed.error->got)};
            return out;
        }
        if (lexed.tokens.empty()) continue;

        ScenarioCommand command;
        command.line = line_number;
        if (auto failure = build_command(lexed.tokens, command)) {
            out.error = ScenarioError{line_number, std::move(failure->command), std::move(failure->complaint.expected),
                                      std::move(failure->complaint.got)};
            return out;
        }
        out.commands.push_back(std::move(command));
    }
    return out;
}

std::optional<double> parse_number(std::string_view token) {
    // Checked by hand first: from_chars would also take "inf", "nan" and hex forms.
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
    const std::size_t body = i;
    std::size_t digits = 0;
    for (; i < token.size() && is_digit(token[i]); ++i) ++digits;
    if (i < token.size() && token[i] == '.') {
        for (++i; i < token.size() && is_digit(token[i]); ++i) ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
        const std::size_t exponent = i;
        while (i < token.size() && is_digit(token[i])) ++i;
        if (i == exponent) return std::nullopt;
    }
    if (i != token.size()) return std::nullopt;

    double value = 0;
    const char* first = token.data() + body;
    const char* last = token.data() + token.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
    return token[0] == '-' ? -value : value;
}

std::optional<long long> parse_integer(std::string_view token) {
    // from_chars takes a leading '-' but not '+'.
    const bool plus = !token.empty() && token[0] == '+';
    if (plus) token.remove_prefix(1);
    const std::size_t digits_at = !plus && !token.empty() && token[0] == '-' ? 1 : 0;
    if (token.size() <= digits_at || !is_digit(token[digits_at])) return std::nullopt;
    long long value = 0;
    const char* last = token.data() + token.size();
    const auto [end, ec] = std::from_chars(token.data(), last, value);
    if (ec != std::errc{} || end != last) return std::nullopt;
    return value;
}

}  // namespace rh
