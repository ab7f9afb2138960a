#pragma once
// Reading the game's TOML data files strictly: every key must be known, every
// value of its type and range, and any fault stops start-up as "file:line: message".
#include <cstddef>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "engine/LinkCheck.hpp"
#include "platform/Math.hpp"

namespace rh {

// The message is printed as it stands, so what it quotes from the file has its control
// characters written out (printable()).
class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, long line, const std::string& message);
    // A fault of the file as a whole (it cannot be read), which has no line.
    DataError(const std::string& file, const std::string& message);
};

// Limits checked before the TOML parser sees a file: the parser recurses on
// dotted keys, so a hostile key could take the stack down with it. No data
// file of the game comes near any of them.
inline constexpr std::size_t kMaxDataLineBytes = 4096;
inline constexpr int kMaxKeySegments = 8;  // a.b.c... in a key or a [table.header]

// Any coordinate, offset or angle read as [x, y, z] stays within this, far
// inside what a float holds exactly enough to place things.
inline constexpr double kMaxCoordinate = 1.0e6;

// What a text shown on screen may hold: the box it is shown in cuts anything longer with
// "…", so a designer's text must fit it whole.
struct ShownText {
    std::size_t max_characters;
    int max_lines;
    const char* where;  // "in the objective dialog"
};

// A table of a data file, remembering which keys were asked for so that the
// rest can be reported as unknown, with the nearest known key as a hint.
class DataTable {
public:
    DataTable(const toml::table& table, std::string file);

    long line() const;
    const std::string& file() const { return file_; }
    // Asking counts as knowing the key: an absent optional key is still a known one.
    bool has(std::string_view key);

    long long integer(std::string_view key);
    long long integer(std::string_view key, long long fallback);
    double number(std::string_view key);  // finite; ints are accepted as numbers
    double number(std::string_view key, double fallback);
    bool boolean(std::string_view key);
    bool boolean(std::string_view key, bool fallback);
    std::string string(std::string_view key);
    std::string string(std::string_view key, std::string_view fallback);
    std::vector<std::string> strings(std::string_view key);
    // A string a player reads on screen: words to read, no control character but line breaks
    // (a NUL would end it early), and no more characters or lines than its box shows.
    std::string shown_text(std::string_view key, const ShownText& limits);
    std::vector<std::string> shown_texts(std::string_view key, const ShownText& limits);
    DataTable table(std::string_view key);
    std::vector<DataTable> tables(std::string_view key);  // an array of tables; empty when absent
    // The same, refusing more than max tables at the first one too many.
    std::vector<DataTable> tables(std::string_view key, std::size_t max);

    // Values checked against their range before they are narrowed; out of range
    // is an error at the value's line ("must not be negative", "must be at most 9").
    long long integer_in(std::string_view key, long long min, long long max);
    int int_in(std::string_view key, int min, int max);
    int int_in(std::string_view key, int min, int max, int fallback);
    double number_in(std::string_view key, double min, double max);
    float float_in(std::string_view key, double min, double max);
    float float_in(std::string_view key, double min, double max, float fallback);
    Vec3 vec3(std::string_view key, double min = -kMaxCoordinate, double max = kMaxCoordinate);
    Vec2 vec2(std::string_view key, double min = -kMaxCoordinate, double max = kMaxCoordinate);
    // A link that passes the game's link check for its kind.
    std::string link(std::string_view key, LinkKind kind);

    // A non-negative integer that fits an int / number that fits a float, or an
    // error at its line. Prefer the ranged readers: few values are fine up to 2^31.
    long long count(std::string_view key);
    double duration(std::string_view key);

    [[noreturn]] void fail(std::string_view key, const std::string& message) const;
    // Stops on the first key (in file order) that nothing asked for.
    void reject_unknown_keys() const;

private:
    const toml::node& require(std::string_view key);
    long line_of(std::string_view key) const;
    [[noreturn]] void out_of_range(std::string_view key, bool below, double bound) const;
    void check_shown(std::string_view key, const std::string& text, const ShownText& limits, long line) const;
    void fixed_numbers(std::string_view key, float* out, std::size_t count, const char* shape, double min, double max);
    // The first key nothing has asked for, in file order.
    const toml::key* first_unknown() const;

    const toml::table* table_;
    std::string file_;
    std::set<std::string, std::less<>> known_;
};

// Parses a whole file: read as a bounded regular file, checked against the
// limits above, then parsed. Any fault is a DataError.
toml::table parse_data_file(const std::string& path);
// The same for text already in memory; path only names it in errors.
toml::table parse_data_text(std::string_view text, const std::string& path);

// The candidate closest to name when it is close enough to be a slip of the
// keyboard (a letter missing, doubled, swapped or of the other case); else empty.
std::string_view nearest_name(std::string_view name, const std::vector<std::string_view>& candidates);
// " (did you mean X?)" with the nearest candidate, or nothing when none is close.
std::string did_you_mean(std::string_view name, const std::vector<std::string_view>& candidates);

}  // namespace rh
