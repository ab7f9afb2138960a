/*
 * Reads typed, checked values out of a parsed TOML table and turns a failed check into a DataError
 * with the file name and a line. The typed readers get their node from require(), which calls
 * has(), so a key that is asked for is noted in known_ whether or not it is present.
 * reject_unknown_keys() compares the table with that record, so it belongs after the last read,
 * optional keys included. The table is held by pointer and nested tables point into the same
 * document, which must outlive them all.
 */
#include "content/DataFile.hpp"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/Printable.hpp"

namespace rh {

namespace {

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Bounds as a designer wrote them: 9, 0.5, 1e+06.
std::string number_text(double v) {
    // The size test comes first so that the cast to long long cannot overflow. Whole values print
    // without a point or exponent, 9.0 as 9; 1e15 and beyond go to to_chars below.
    if (std::fabs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, end) : std::string("?");
}

long line_of_node(const toml::node& n) { return static_cast<long>(n.source().begin.line); }

// The column breaks ties, since an inline table can hold several keys on one line.
bool earlier(const toml::node& a, const toml::node& b) {
    const auto& x = a.source().begin;
    const auto& y = b.source().begin;
    return x.line != y.line ? x.line < y.line : x.column < y.column;
}

}  // namespace

// The joined text goes through printable() as a whole, so the file name and any key quoted from
// the data are covered too.
DataError::DataError(const std::string& file, long line, const std::string& message)
    : std::runtime_error(printable(file + ":" + std::to_string(line) + ": " + message)) {}

DataError::DataError(const std::string& file, const std::string& message)
    : std::runtime_error(printable(file + ": " + message)) {}

DataTable::DataTable(const toml::table& table, std::string file) : table_(&table), file_(std::move(file)) {}

long DataTable::line() const { return static_cast<long>(table_->source().begin.line); }

// Notes the key even when the table lacks it: an optional key left out still counts as known and
// can be offered as a suggestion for a misspelt one.
bool DataTable::has(std::string_view key) {
    if (known_.find(key) == known_.end()) known_.emplace(key);
    return table_->contains(key);
}

// A key that is absent has no position of its own, so the line of the table stands in for it.
long DataTable::line_of(std::string_view key) const {
    const toml::node* n = table_->get(key);
    return n != nullptr ? line_of_node(*n) : line();
}

void DataTable::fail(std::string_view key, const std::string& message) const {
    throw DataError(file_, line_of(key), message);
}

// The table iterates in key order, not file order, so the earliest position is searched for; the
// error then names the first unknown key a reader meets. Null means every key has been asked for.
const toml::key* DataTable::first_unknown() const {
    const toml::key* first = nullptr;
    for (const auto& [k, node] : *table_) {
        if (known_.find(k.str()) != known_.end()) continue;
        if (first == nullptr || earlier(node, *table_->get(first->str()))) first = &k;
    }
    return first;
}

const toml::node& DataTable::require(std::string_view key) {
    // Called for its side effect: the key is on record before the search below, and is not
    // reported as unknown later.
    has(key);
    const toml::node* n = table_->get(key);
    if (n != nullptr) return *n;
    // A key that nothing has asked for and that is one slip away is the missing key
    // misspelt: it is the fault to show, at its own line.
    std::vector<std::string_view> unknown;
    // Keys that are present but not yet read are in this list as well, so the order of reads
    // decides which ones can be taken for a misspelling.
    for (const auto& [k, node] : *table_) {
        if (known_.find(k.str()) == known_.end()) unknown.push_back(k.str());
    }
    for (std::string_view candidate : unknown) {
        if (nearest_name(candidate, {key}) == key) {
            fail(candidate, "unknown key " + quoted(candidate) + " (did you mean " + std::string(key) + "?)");
        }
    }
    throw DataError(file_, line(), "missing key " + quoted(key));
}

// Throws for one key at a time, with the names asked for so far as possible suggestions.
void DataTable::reject_unknown_keys() const {
    const toml::key* k = first_unknown();
    if (k == nullptr) return;
    const std::vector<std::string_view> known(known_.begin(), known_.end());
    fail(k->str(), "unknown key " + quoted(k->str()) + did_you_mean(k->str(), known));
}

// fail() throws, so the second line is reached only for a lower bound. A minimum of 0 reads "must
// not be negative", a minimum of 2 "must be at least 2".
void DataTable::out_of_range(std::string_view key, bool below, double bound) const {
    if (!below) fail(key, quoted(key) + " must be at most " + number_text(bound));
    fail(key, quoted(key) + (bound == 0 ? " must not be negative" : " must be at least " + number_text(bound)));
}

// No conversion is made: 3.0 is a float in TOML and is refused here.
long long DataTable::integer(std::string_view key) {
    const toml::node& n = require(key);
    if (!n.is_integer()) fail(key, quoted(key) + " must be a whole number");
    return n.as_integer()->get();
}

// The fallback covers only an absent key; one that is present with the wrong type still throws.
long long DataTable::integer(std::string_view key, long long fallback) { return has(key) ? integer(key) : fallback; }

double DataTable::number(std::string_view key) {
    const toml::node& n = require(key);
    if (n.is_integer()) return static_cast<double>(n.as_integer()->get());
    if (!n.is_floating_point()) fail(key, quoted(key) + " must be a number");
    const double v = n.as_floating_point()->get();
    // TOML allows inf and nan. A NaN would pass both comparisons in number_in(), so it has to stop
    // here.
    if (!std::isfinite(v)) fail(key, quoted(key) + " must be a finite number");
    return v;
}

double DataTable::number(std::string_view key, double fallback) { return has(key) ? number(key) : fallback; }

long long DataTable::integer_in(std::string_view key, long long min, long long max) {
    const long long v = integer(key);
    // Compared as integers: as doubles, 2^63 - 1 would round onto a bound near it.
    if (v < min) out_of_range(key, true, static_cast<double>(min));
    if (v > max) out_of_range(key, false, static_cast<double>(max));
    return v;
}

// The cast loses nothing, because integer_in() has thrown unless the value lies between two ints.
int DataTable::int_in(std::string_view key, int min, int max) { return static_cast<int>(integer_in(key, min, max)); }

// The fallback is returned as given, without a check against min and max.
int DataTable::int_in(std::string_view key, int min, int max, int fallback) {
    return has(key) ? int_in(key, min, max) : fallback;
}

double DataTable::number_in(std::string_view key, double min, double max) {
    const double v = number(key);
    if (v < min) out_of_range(key, true, min);
    if (v > max) out_of_range(key, false, max);
    return v;
}

// The range is checked on the double, before it is rounded to float.
float DataTable::float_in(std::string_view key, double min, double max) {
    return static_cast<float>(number_in(key, min, max));
}

float DataTable::float_in(std::string_view key, double min, double max, float fallback) {
    return has(key) ? float_in(key, min, max) : fallback;
}

bool DataTable::boolean(std::string_view key) {
    const toml::node& n = require(key);
    if (!n.is_boolean()) fail(key, quoted(key) + " must be true or false");
    return n.as_boolean()->get();
}

bool DataTable::boolean(std::string_view key, bool fallback) { return has(key) ? boolean(key) : fallback; }

std::string DataTable::string(std::string_view key) {
    const toml::node& n = require(key);
    if (!n.is_string()) fail(key, quoted(key) + " must be a string");
    return n.as_string()->get();
}

std::string DataTable::string(std::string_view key, std::string_view fallback) {
    return has(key) ? string(key) : std::string(fallback);
}

// The problem text completes a sentence that starts with the quoted key.
std::string DataTable::link(std::string_view key, LinkKind kind) {
    std::string url = string(key);
    if (const auto problem = link_problem(url, kind)) fail(key, quoted(key) + " " + *problem);
    return url;
}

// The caller provides room for count floats. Elements are written as they pass, so a throw can
// leave the first few already set.
void DataTable::fixed_numbers(std::string_view key, float* out, std::size_t count, const char* shape, double min,
                              double max) {
    const toml::node& n = require(key);
    const toml::array* a = n.as_array();
    if (a == nullptr || a->size() != count) fail(key, quoted(key) + " must be " + shape);
    for (std::size_t i = 0; i < count; ++i) {
        const toml::node& e = *a->get(i);
        // An element that is no number, such as a string, leaves v as NaN. The negated test below
        // is false for NaN inside the brackets, so it refuses that element, and a nan in the file,
        // along with values out of range.
        double v = NAN;
        if (e.is_integer()) v = static_cast<double>(e.as_integer()->get());
        if (e.is_floating_point()) v = e.as_floating_point()->get();
        if (!(v >= min && v <= max)) {
            fail(key, quoted(key) + " must be " + shape + " of numbers from " + number_text(min) + " to " +
                          number_text(max));
        }
        out[i] = static_cast<float>(v);
    }
}

Vec3 DataTable::vec3(std::string_view key, double min, double max) {
    float v[3];
    fixed_numbers(key, v, 3, "[x, y, z]", min, max);
    return {v[0], v[1], v[2]};
}

Vec2 DataTable::vec2(std::string_view key, double min, double max) {
    float v[2];
    fixed_numbers(key, v, 2, "[x, y]", min, max);
    return {v[0], v[1]};
}

// An empty list is accepted and gives an empty vector.
std::vector<std::string> DataTable::strings(std::string_view key) {
    const toml::node& n = require(key);
    const toml::array* a = n.as_array();
    if (a == nullptr) fail(key, quoted(key) + " must be a list of strings");
    std::vector<std::string> out;
    for (const toml::node& e : *a) {
        if (!e.is_string()) fail(key, quoted(key) + " must be a list of strings");
        out.push_back(e.as_string()->get());
    }
    return out;
}

namespace {

// Why text cannot be shown as a label, if it cannot: the first control character, by name.
std::optional<std::string> control_character(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so the position is in characters:
        // in "é" followed by a tab, the tab is the third byte but character 2.
        if ((c & 0xC0) != 0x80) ++characters;
        // U+0080 to U+009F are control characters too, encoded as C2 followed by 80 to 9F. Both
        // bytes are tested, so C2 A0, a no-break space, passes.
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80;
        if ((c < 0x20 && c != '\n') || c == 0x7F || c1) {
            const std::string name = c == 0 ? "a NUL, which would end the text there" : "a control character";
            return name + " (character " + std::to_string(characters) + ")";
        }
    }
    return std::nullopt;
}

// Counts code points, by the same rule as above: "é" is one, though it takes two bytes.
std::size_t characters_in(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// The line is passed in because a list entry may stand on a different line from its key. Control
// characters are ruled out first, which is why the blank test looks only for spaces and line
// breaks.
void DataTable::check_shown(std::string_view key, const std::string& text, const ShownText& limits, long line) const {
    const auto refuse = [&](const std::string& why) { throw DataError(file_, line, quoted(key) + " " + why); };
    if (const auto control = control_character(text)) refuse("holds " + *control + "; only line breaks may be in it");
    if (text.find_first_not_of(" \n") == std::string::npos) refuse("is blank; it needs words a player can read");
    // A line break at the end counts as starting another line: "a\n" has two.
    const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    if (lines > limits.max_lines) {
        refuse("has " + std::to_string(lines) + " lines; at most " + std::to_string(limits.max_lines) + " show " +
               limits.where);
    }
    // Line breaks count towards the length, so "ab\ncd" is 5 characters.
    const std::size_t characters = characters_in(text);
    if (characters > limits.max_characters) {
        refuse("is " + std::to_string(characters) + " characters long; at most " +
               std::to_string(limits.max_characters) + " show " + limits.where);
    }
}

std::string DataTable::shown_text(std::string_view key, const ShownText& limits) {
    std::string text = string(key);
    check_shown(key, text, limits, line_of(key));
    return text;
}

std::vector<std::string> DataTable::shown_texts(std::string_view key, const ShownText& limits) {
    std::vector<std::string> texts = strings(key);
    // strings() has already thrown unless the key holds an array, so these dereferences rely on it
    // running first. Its result has one text per entry in the same order, which lets index i find
    // the line of each.
    const toml::array& entries = *table_->get(key)->as_array();
    for (std::size_t i = 0; i < texts.size(); ++i) check_shown(key, texts[i], limits, line_of_node(*entries.get(i)));
    return texts;
}

// Unknown keys inside the nested table are not seen by the parent's reject_unknown_keys(); the
// returned table needs its own call.
DataTable DataTable::table(std::string_view key) {
    const toml::node& n = require(key);
    if (!n.is_table()) fail(key, quoted(key) + " must be a table");
    return DataTable(*n.as_table(), file_);
}

std::vector<DataTable> DataTable::tables(std::string_view key) {
    std::vector<DataTable> out;
    // An absent key means no tables, not an error.
    if (!has(key)) return out;
    const toml::node& n = require(key);
    const toml::array* a = n.as_array();
    if (a == nullptr || !a->is_array_of_tables())
        fail(key, quoted(key) + " must be a list of tables ([[" + std::string(key) + "]])");
    for (const toml::node& e : *a) out.emplace_back(*e.as_table(), file_);
    return out;
}

std::vector<DataTable> DataTable::tables(std::string_view key, std::size_t max) {
    std::vector<DataTable> out = tables(key);
    if (out.size() > max) {
        // Points at the first table too many: with max 3 and five tables, out[3] is the fourth.
        throw DataError(file_, out[max].line(),
                        "at most " + std::to_string(max) + " [[" + std::string(key) + "]] tables");
    }
    return out;
}

// Capped at INT_MAX so that the result fits an int.
long long DataTable::count(std::string_view key) { return integer_in(key, 0, INT_MAX); }

// Capped at FLT_MAX so that the result stays finite when narrowed to float.
double DataTable::duration(std::string_view key) { return number_in(key, 0, FLT_MAX); }

}  // namespace rh
