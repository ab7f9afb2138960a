/*
 * Turns scenario text into commands and checks them against a vocabulary, so that a mistake is
 * reported with its line before anything is played. A line is cut into tokens, its verb is looked
 * up, and the remaining tokens are fitted to the forms of the verb or of an expectation, after a
 * trailing time limit has been taken off where the verb allows one. The stages pass an
 * expected/got pair upwards; callers add the command and line number, and parse_scenario stops at
 * the first error. The strict number parsers at the end serve the argument checks as well as other
 * files.
 */
#include "app/ScenarioScript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>

#include "app/ScenarioCommands.hpp"
#include "engine/InputNames.hpp"
#include "engine/Printable.hpp"
#include "app/ScenarioVocabulary.hpp"

namespace rh {

namespace {

constexpr std::string_view kEndOfLine = "end of line";

struct Token {
    std::string text;
    // Remembers the quotes after they are stripped: quoted text never counts as a verb, an
    // expectation kind, a listed choice or the max keyword.
    bool quoted = false;
};

// The "expected X, got Y" half of an error; the caller knows line and command.
struct Complaint {
    std::string expected;
    std::string got;
};

// '\r' is included, so lines ending in CRLF lex like others; '\n' is not, because parse_scenario
// has already split the text there.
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

// The line: say "a \"b\"" # note gives two tokens, the word say and the quoted text a "b". A blank
// or comment-only line gives no tokens and no error, while a # inside a bare word, as in a#b,
// stays part of that word.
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
                // Only an escaped quote and an escaped backslash are special; any other backslash
                // stays in the text, so "a\n" holds a backslash and the letter n.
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
            // Without this test a"b c" would be split at its space and the quotes kept as ordinary
            // characters.
            if (tok.text.find('"') != std::string::npos) {
                out.error = Complaint{"a space before the opening quote", tok.text};
                return out;
            }
        }
        out.tokens.push_back(std::move(tok));
    }
    return out;
}

using grammar::Arg;
using grammar::Form;
using grammar::Kind;

// Whole choices are compared: with "on|off" the word "of" does not match.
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
        case Kind::Name: return !t.text.empty();
        case Kind::Text: return true;
        case Kind::Number: {
            const auto v = parse_number(t.text);
            return v && in_range(a, *v);
        }
        case Kind::Whole: {
            const auto v = parse_integer(t.text);
            return v && in_range(a, static_cast<double>(*v));
        }
        case Kind::Words: return !t.quoted && is_choice(a.what, t.text);
        case Kind::Scene: {
            // Anything numeric is taken as a build index, so it has to be a valid one.
            if (t.text.empty()) return false;
            // So Level1 is a name and 3 an index, while 2.5 is refused, because it parses as a
            // number but not as an integer.
            if (!parse_number(t.text)) return true;
            const auto v = parse_integer(t.text);
            return v && in_range(a, static_cast<double>(*v));
        }
        // The length test refuses a bare ".png", which has no name in front of it.
        case Kind::Png: return t.text.size() > 4 && t.text.ends_with(".png");
        case Kind::Key: {
            // A misspelt key would press nothing, and the lines after it would fail for no clear reason.
            const InputName* n = find_input_name(t.text);
            return n != nullptr && is_button_kind(n->kind);
        }
    }
    return false;
}

std::string range_text(const Arg& a) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "from %.15g to %.15g", a.lo, a.hi);
    return buf;
}

// A number that parsed but lies outside its range; the message then names the range.
bool out_of_range(const Arg& a, const Token& t) {
    // This runs only after accepts() refused the token, so a number that parses can have failed on
    // nothing but its range.
    if (a.kind == Kind::Number) return parse_number(t.text).has_value();
    if (a.kind != Kind::Whole) return false;
    // Digits too many for any integer type are out of range as well.
    std::string_view digits = t.text;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    // 99999999999999999999 thus counts as out of range, while 2.5 is simply not a whole number.
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), is_digit);
}

// Appends what the argument would have taken. A list of choices without a label becomes one entry
// per choice, so check_forms can drop duplicates and join_alternatives can mix them with the
// wishes of other forms. offending is null when the token is missing, and then no range is added.
void describe(const Arg& a, std::vector<std::string>& out, const Token* offending = nullptr) {
    if (a.kind != Kind::Words) {
        std::string what(a.what);
        if (offending != nullptr && out_of_range(a, *offending)) {
            const std::string range = range_text(a);
            if (!what.ends_with(range)) what += " " + range;
        }
        out.push_back(std::move(what));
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

// Walks tokens and arguments side by side; an empty result means the form fits. required must not
// exceed args.size(), and repeat_last needs at least one argument, since args is indexed without a
// further test. With at_least(1, {A, B}), no token misses at 0, one or two acceptable tokens fit,
// and a third misses at 2 with "end of line" expected.
std::optional<Miss> match(const Form& form, std::span<const Token> tokens) {
    for (std::size_t i = 0;; ++i) {
        if (i >= tokens.size()) {
            if (i >= form.required) return std::nullopt;
            Miss miss{i, {}};
            describe(form.args[i], miss.expected);
            return miss;
        }
        if (i >= form.args.size() && !form.repeat_last) return Miss{i, {std::string(kEndOfLine)}};
        // With repeat_last the index stays at the last argument, so one_or_more checks its single
        // Arg against each token.
        const Arg& arg = form.args[std::min(i, form.args.size() - 1)];
        if (!accepts(arg, tokens[i])) {
            Miss miss{i, {}};
            describe(arg, miss.expected, &tokens[i]);
            return miss;
        }
    }
}

// Three items read "a, b or c" and two read "a or b"; an empty list gives an empty string.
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
    // An empty list of forms accepts nothing, not even a bare verb: a verb without arguments needs
    // one form that has none.
    std::vector<Miss> misses;
    for (const Form& form : forms) {
        auto miss = match(form, tokens);
        if (!miss) return std::nullopt;
        misses.push_back(std::move(*miss));
    }
    // If one form misses at token 0 and two others at token 2, only the wishes of those two are
    // reported, with token 2 as what was got.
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
std::optional<Failure> check_expectation(const ScenarioVocabulary& vocabulary, const std::string& verb,
                                         std::span<const Token> body) {
    if (body.empty()) return Failure{verb, {"an expectation kind", std::string(kEndOfLine)}};
    const ScenarioExpectation* kind = body[0].quoted ? nullptr : vocabulary.expectation(body[0].text);
    if (kind == nullptr) return Failure{verb, {"an expectation kind", shown(body[0])}};
    if (auto complaint = check_forms(kind->forms, body.subspan(1))) {
        return Failure{verb + " " + body[0].text, std::move(*complaint)};
    }
    return std::nullopt;
}

// Moves a trailing "max S" into the command.
std::optional<Failure> take_limit(std::span<const Token>& rest, ScenarioCommand& command) {
    const std::size_t n = rest.size();
    if (n >= 2 && is_word(rest[n - 1], "max")) {
        return Failure{command.verb, {"a number of seconds after max", std::string(kEndOfLine)}};
    }
    // Three tokens are needed so that one is left for the expectation; "max 5" alone goes on to be
    // judged as the expectation itself.
    if (n < 3 || !is_word(rest[n - 2], "max")) return std::nullopt;
    const auto limit = parse_number(rest[n - 1].text);
    if (!limit || *limit <= 0) {
        return Failure{command.verb, {"a positive number of seconds after max", shown(rest[n - 1])}};
    }
    if (*limit > grammar::kMaxSeconds) {
        char most[64];
        std::snprintf(most, sizeof most, "at most %.15g seconds after max", grammar::kMaxSeconds);
        return Failure{command.verb, {most, shown(rest[n - 1])}};
    }
    command.max_seconds = *limit;
    // Shrinks the caller's span, so neither the form check nor the stored args see the limit.
    rest = rest.first(n - 2);
    return std::nullopt;
}

// tokens must not be empty; parse_scenario skips such lines first. On failure the command may be
// half filled and has to be dropped.
std::optional<Failure> build_command(const ScenarioVocabulary& vocabulary, std::span<const Token> tokens,
                                     ScenarioCommand& command) {
    command.verb = tokens[0].text;
    std::span<const Token> rest = tokens.subspan(1);
    const ScenarioVerb* verb = tokens[0].quoted ? nullptr : vocabulary.verb(tokens[0].text);
    if (verb == nullptr) return Failure{command.verb, {"a command", shown(tokens[0])}};
    // This pointer saves the runner a second lookup, but it ties the command to the vocabulary,
    // which has to outlive it.
    command.definition = verb;
    switch (verb->body) {
        case ScenarioBody::Arguments:
            if (auto complaint = check_forms(verb->forms, rest)) return Failure{command.verb, std::move(*complaint)};
            break;
        case ScenarioBody::TimedExpectation:
            // The limit comes off first, since its two tokens would otherwise be checked as
            // arguments of the expectation.
            if (auto failure = take_limit(rest, command)) return failure;
            [[fallthrough]];
        case ScenarioBody::Expectation:
            if (auto failure = check_expectation(vocabulary, command.verb, rest)) return failure;
            break;
    }
    // From here on it is lost which arguments were quoted. For an expectation args[0] is the kind,
    // which ScenarioRunner::run counts on when it names a failed expect line.
    for (const Token& t : rest) command.args.push_back(t.text);
    return std::nullopt;
}

// Names a line that failed to lex as well as what was read of it allows.
std::string lexed_command(const ScenarioVocabulary& vocabulary, const std::vector<Token>& tokens,
                          std::string_view line) {
    // The first token itself failed to lex, so the raw text up to the next space stands in for the
    // command.
    if (tokens.empty()) {
        std::size_t start = 0;
        while (start < line.size() && is_space(line[start])) ++start;
        std::size_t end = start;
        while (end < line.size() && !is_space(line[end])) ++end;
        return std::string(line.substr(start, end - start));
    }
    const ScenarioVerb* verb = tokens[0].quoted ? nullptr : vocabulary.verb(tokens[0].text);
    const bool has_kind = verb != nullptr && verb->body != ScenarioBody::Arguments;
    if (has_kind && tokens.size() >= 2) return tokens[0].text + " " + tokens[1].text;
    return tokens[0].text;
}

}  // namespace

std::string ScenarioError::format(std::string_view file) const {
    // What a line or the game holds is shown, never sent to the terminal as it is.
    return printable(std::string(file) + ":" + std::to_string(line) + ": " + command + ": expected " + expected +
                     ", got " + got);
}

ScenarioParse parse_scenario(std::string_view text) { return parse_scenario(text, scenario_vocabulary()); }

ScenarioParse parse_scenario(std::string_view text, const ScenarioVocabulary& vocabulary) {
    ScenarioParse out;
    // An editor's UTF-8 byte-order mark is no part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int line_number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // On the last line find gives npos, which min turns into the end of the text; start then
        // becomes size + 1 and the loop ends. Text that ends in a newline yields one more empty
        // line, which adds no command.
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, newline - start);
        start = newline + 1;
        ++line_number;

        LexedLine lexed = lex_line(line);
        if (lexed.error) {
            out.error = ScenarioError{line_number, lexed_command(vocabulary, lexed.tokens, line),
                                      std::move(lexed.error->expected), std::move(lexed.error->got)};
            return out;
        }
        if (lexed.tokens.empty()) continue;

        ScenarioCommand command;
        command.line = line_number;
        if (auto failure = build_command(vocabulary, lexed.tokens, command)) {
            // Commands from earlier lines stay in the result, so a caller has to test error before
            // it runs any of them.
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
    // One digit on either side of the point is enough: "5." and ".5" pass, a lone point or sign
    // does not.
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
    // Parsing starts after the sign because from_chars takes no '+'; the return puts a minus back,
    // and token[0] exists there since a digit was found.
    const char* first = token.data() + body;
    const char* last = token.data() + token.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // "1e999" has the right form but overflows a double, so it is refused here instead of becoming
    // infinity.
    if (ec != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
    return token[0] == '-' ? -value : value;
}

std::optional<long long> parse_integer(std::string_view token) {
    // from_chars takes a leading '-' but not '+'.
    const bool plus = !token.empty() && token[0] == '+';
    if (plus) token.remove_prefix(1);
    // After a '+' no '-' is allowed, so "+-5" fails the digit test below instead of giving -5.
    const std::size_t digits_at = !plus && !token.empty() && token[0] == '-' ? 1 : 0;
    if (token.size() <= digits_at || !is_digit(token[digits_at])) return std::nullopt;
    long long value = 0;
    const char* last = token.data() + token.size();
    const auto [end, ec] = std::from_chars(token.data(), last, value);
    // Leftover characters, such as the ".0" of "3.0", are refused, and so is a value too large for
    // long long.
    if (ec != std::errc{} || end != last) return std::nullopt;
    return value;
}

}  // namespace rh
