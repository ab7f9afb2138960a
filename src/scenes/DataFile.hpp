#pragma once
// Reading the game's TOML data files strictly: every key must be known, every
// value of its type, and any fault stops start-up as "file:line: message".
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "platform/Math.hpp"

namespace rh {

class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, long line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

// A table of a data file, remembering which keys were read so that the rest
// can be reported as unknown.
class DataTable {
public:
    DataTable(const toml::table& table, std::string file);

    long line() const;
    const std::string& file() const { return file_; }
    bool has(std::string_view key) const;

    long long integer(std::string_view key);
    long long integer(std::string_view key, long long fallback);
    double number(std::string_view key);  // ints are accepted as numbers
    double number(std::string_view key, double fallback);
    bool boolean(std::string_view key);
    bool boolean(std::string_view key, bool fallback);
    std::string string(std::string_view key);
    std::string string(std::string_view key, std::string_view fallback);
    Vec3 vec3(std::string_view key);
    Vec2 vec2(std::string_view key);
    std::vector<std::string> strings(std::string_view key);
    DataTable table(std::string_view key);
    std::vector<DataTable> tables(std::string_view key);  // an array of tables; empty when absent

    // A non-negative integer / number, or an error at its line.
    long long count(std::string_view key);
    double duration(std::string_view key);

    [[noreturn]] void fail(std::string_view key, const std::string& message) const;
    // Stops on the first key that nothing read.
    void reject_unknown_keys() const;

private:
    const toml::node& require(std::string_view key);
    long line_of(std::string_view key) const;
    void fixed_numbers(std::string_view key, float* out, std::size_t count, const char* shape);

    const toml::table* table_;
    std::string file_;
    std::vector<std::string> read_;
};

// Parses a whole file; a syntax error or an unreadable file is a DataError.
toml::table parse_data_file(const std::string& path);

}  // namespace rh
